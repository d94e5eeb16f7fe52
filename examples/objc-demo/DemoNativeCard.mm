#import "examples/objc-demo/DemoNativeCard.h"

namespace {

constexpr CGFloat kInset = 12;
constexpr CGFloat kIconSize = 44;
constexpr CGFloat kMediaHeight = 150;

}  // namespace

@implementation DemoNativeCard

@synthesize callToAction = _callToAction;

- (void)setupCustomLayout {
  UIImageView* icon = [[UIImageView new] autorelease];
  UILabel* title = [[UILabel new] autorelease];
  UILabel* advertiser = [[UILabel new] autorelease];
  UILabel* body = [[UILabel new] autorelease];
  UIView* media = [[UIView new] autorelease];
  _callToAction = [UIButton new];
  for (UIView* view in @[ icon, title, advertiser, body, media, _callToAction ]) {
    view.translatesAutoresizingMaskIntoConstraints = NO;
    [self addSubview:view];
  }
  [NSLayoutConstraint activateConstraints:@[
    [icon.leadingAnchor constraintEqualToAnchor:self.leadingAnchor constant:kInset],
    [icon.topAnchor constraintEqualToAnchor:self.topAnchor constant:kInset],
    [icon.widthAnchor constraintEqualToConstant:kIconSize],
    [icon.heightAnchor constraintEqualToConstant:kIconSize],
    [title.leadingAnchor constraintEqualToAnchor:icon.trailingAnchor constant:10],
    [title.trailingAnchor constraintEqualToAnchor:self.trailingAnchor constant:-kInset],
    [title.topAnchor constraintEqualToAnchor:icon.topAnchor constant:2],
    [advertiser.leadingAnchor constraintEqualToAnchor:title.leadingAnchor],
    [advertiser.trailingAnchor constraintEqualToAnchor:title.trailingAnchor],
    [advertiser.topAnchor constraintEqualToAnchor:title.bottomAnchor constant:4],
    [body.leadingAnchor constraintEqualToAnchor:self.leadingAnchor constant:kInset],
    [body.trailingAnchor constraintEqualToAnchor:self.trailingAnchor constant:-kInset],
    [body.topAnchor constraintEqualToAnchor:icon.bottomAnchor constant:10],
    [media.leadingAnchor constraintEqualToAnchor:self.leadingAnchor constant:kInset],
    [media.trailingAnchor constraintEqualToAnchor:self.trailingAnchor constant:-kInset],
    [media.topAnchor constraintEqualToAnchor:body.bottomAnchor constant:10],
    [media.heightAnchor constraintEqualToConstant:kMediaHeight],
    [_callToAction.trailingAnchor constraintEqualToAnchor:self.trailingAnchor constant:-kInset],
    [_callToAction.bottomAnchor constraintEqualToAnchor:self.bottomAnchor constant:-24],
  ]];
  [self bindNativeViewsWithIconImageView:icon
                              titleLabel:title
                         advertiserLabel:advertiser
                               bodyLabel:body
                        mediaContentView:media
                      callToActionButton:_callToAction];
}

- (void)dealloc {
  [_callToAction release];
  [super dealloc];
}

@end
