/*
 * Keeps a title, title colour and image per control state and shows the current state's through a
 * label and an image view. Content setters and state changes meet in updateContent(), which makes
 * missing subviews, fills or hides them and asks for new size and layout. Layout then centres
 * image and title as one group.
 */
#include "Platform/UI/Controls/Button.h"

#include <algorithm>

#include "Platform/UI/Views/MainThread.h"

namespace platform::ui {
namespace {

// The value is used as an array index, so it must be below 4, the length of the per-state arrays.
std::size_t slot(ControlState state) { return static_cast<std::size_t>(state); }

}  // namespace

void Button::setTitle(std::optional<std::string> title, ControlState state) {
  titles_[slot(state)] = std::move(title);
  updateContent();
}

std::optional<std::string> Button::title(ControlState state) const {
  const auto& own = titles_[slot(state)];
  // An empty string counts as set, so a state can blank the title; only nullopt falls back to
  // normal.
  return own ? own : titles_[slot(ControlState::normal)];
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
  titleColors_[slot(state)] = color;
  updateContent();
}

Color Button::titleColor(ControlState state) const {
  if (const auto& own = titleColors_[slot(state)]) return *own;
  if (const auto& normal = titleColors_[slot(ControlState::normal)]) return *normal;
  return tintColor();
}

void Button::setImage(std::shared_ptr<const Image> image, ControlState state) {
  images_[slot(state)] = std::move(image);
  updateContent();
}

std::shared_ptr<const Image> Button::image(ControlState state) const {
  const auto& own = images_[slot(state)];
  return own ? own : images_[slot(ControlState::normal)];
}

std::shared_ptr<Label> Button::titleLabel() {
  if (!titleLabel_) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setTextAlignment(TextAlignment::center);
    addSubview(titleLabel_);
    // The member is already set here, so the nested update fills this label instead of making
    // another.
    updateContent();
  }
  return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    // Index 0 puts the image behind the title.
    insertSubview(imageView_, 0);
    updateContent();
  }
  return imageView_;
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentEdgeInsets_ = insets;
  invalidateIntrinsicContentSize();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageEdgeInsets_ = insets;
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleEdgeInsets_ = insets;
  setNeedsLayout();
}

void Button::stateDidChange() { updateContent(); }

void Button::updateContent() {
  assertMainThread();
  // The subviews exist once there is something to show in them.
  auto title = currentTitle();
  // Expired means no shared_ptr owns the button yet, as during construction; the subview then
  // waits for a later update.
  if (title && !titleLabel_ && !weak_from_this().expired()) titleLabel();
  if (currentImage() && !imageView_ && !weak_from_this().expired()) imageView();
  if (titleLabel_) {
    titleLabel_->setText(title.value_or(""));
    titleLabel_->setTextColor(titleColor(state()));
    titleLabel_->setHidden(!title || title->empty());
  }
  if (imageView_) {
    imageView_->setImage(currentImage());
    imageView_->setHidden(currentImage() == nullptr);
  }
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

Size Button::titleSize() const {
  // A hidden title takes no room, which leaves the image centred alone.
  if (!titleLabel_ || titleLabel_->isHidden()) return {};
  return titleLabel_->intrinsicContentSize();
}

Size Button::imageSize() const {
  auto image = currentImage();
  return image ? image->size() : Size{};
}

Size Button::intrinsicContentSize() const {
  Size title = titleSize();
  Size image = imageSize();
  return Size{title.width + image.width + contentEdgeInsets_.horizontal(),
              std::max(title.height, image.height) + contentEdgeInsets_.vertical()};
}

Size Button::sizeThatFits(const Size&) const { return intrinsicContentSize(); }

void Button::layoutSubviews() {
  Rect content = bounds().insetBy(contentEdgeInsets_);
  Size image = imageSize();
  Size title = titleSize();
  // Only the title gives way: with content 100 wide, an image of 20 and a title of 120, the title
  // gets 80. An image wider than the content leaves it 0.
  title.width = std::max(0.0, std::min(title.width, content.width() - image.width));
  double left = content.midX() - (image.width + title.width) / 2;
  if (imageView_) {
    Rect frame{left, content.midY() - image.height / 2, image.width, image.height};
    // Half the difference moves the centre as insetting both sides would: left 10 and right 0
    // shift by 5, and equal insets cancel out.
    imageView_->setFrame(frame.offsetBy((imageEdgeInsets_.left - imageEdgeInsets_.right) / 2,
                                        (imageEdgeInsets_.top - imageEdgeInsets_.bottom) / 2));
  }
  if (titleLabel_) {
    Rect frame{left + image.width, content.midY() - title.height / 2, title.width, title.height};
    titleLabel_->setFrame(frame.offsetBy((titleEdgeInsets_.left - titleEdgeInsets_.right) / 2,
                                         (titleEdgeInsets_.top - titleEdgeInsets_.bottom) / 2));
  }
}

}  // namespace platform::ui
