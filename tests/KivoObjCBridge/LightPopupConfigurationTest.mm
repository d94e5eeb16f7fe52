#include <gtest/gtest.h>

#import "KivoObjCBridge/Internal/LightPopupConfigurationConversion.h"
#import "KivoObjCBridge/KivoObjCLightPopupConfiguration.h"
#import "KivoObjCBridge/UIKit/UIColor.h"
#include "Platform/UI/Graphics/Color.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

namespace {

using platform::ui::Color;

class LightPopupConfigurationTest : public ObjCTest {};

TEST_F(LightPopupConfigurationTest, ANewConfigurationHoldsTheTenDefaults) {
  KivoObjCLightPopupConfiguration* configuration = [[KivoObjCLightPopupConfiguration new] autorelease];
  EXPECT_OBJC_EQ(configuration.backgroundColor, UIColor.clearColor);
  EXPECT_OBJC_EQ(configuration.cardViewBackgroundColor, UIColor.systemGroupedBackgroundColor);
  EXPECT_OBJC_EQ(configuration.adMarkLabelTextColor, UIColor.labelColor);
  EXPECT_OBJC_EQ(configuration.adMarkLabelBackgroundColor,
                 [UIColor.secondarySystemBackgroundColor colorWithAlphaComponent:0.32]);
  EXPECT_OBJC_EQ(configuration.closeButtonText, @"Close");
  EXPECT_OBJC_EQ(configuration.closeButtonTextColor, UIColor.labelColor);
  EXPECT_OBJC_EQ(configuration.titleTextColor, UIColor.labelColor);
  EXPECT_OBJC_EQ(configuration.bodyTextColor, UIColor.labelColor);
  EXPECT_OBJC_EQ(configuration.ctaButtonTextColor, UIColor.whiteColor);
  EXPECT_OBJC_EQ(configuration.ctaButtonBackgroundColor, UIColor.systemRedColor);
}

TEST_F(LightPopupConfigurationTest, TheTextIsCopiedAndNilKeepsEveryValue) {
  KivoObjCLightPopupConfiguration* configuration = [[KivoObjCLightPopupConfiguration new] autorelease];
  NSMutableString* text = [NSMutableString stringWithString:@"닫기"];
  configuration.closeButtonText = text;
  [text appendString:@" now"];
  EXPECT_OBJC_EQ(configuration.closeButtonText, @"닫기");

  configuration.closeButtonText = (NSString* _Nonnull)nil;
  configuration.titleTextColor = (UIColor* _Nonnull)nil;
  EXPECT_OBJC_EQ(configuration.closeButtonText, @"닫기");
  EXPECT_OBJC_EQ(configuration.titleTextColor, UIColor.labelColor);
}

TEST_F(LightPopupConfigurationTest, TheSdksConfigurationIsANewCopyOfTheTenValues) {
  KivoObjCLightPopupConfiguration* configuration = [[KivoObjCLightPopupConfiguration new] autorelease];
  configuration.ctaButtonBackgroundColor = [UIColor colorWithRed:0 green:0.5 blue:1 alpha:1];
  configuration.closeButtonText = @"Skip";
  const auto made = kivo::objc::makeLightPopupConfiguration(configuration);
  const kivo::KivoLightPopupConfiguration defaults;
  EXPECT_EQ(made->ctaButtonBackgroundColor, (Color{0, 0.5, 1, 1}));
  EXPECT_EQ(made->closeButtonText, "Skip");
  EXPECT_EQ(made->backgroundColor, defaults.backgroundColor);
  EXPECT_EQ(made->cardViewBackgroundColor, defaults.cardViewBackgroundColor);
  EXPECT_EQ(made->adMarkLabelTextColor, defaults.adMarkLabelTextColor);
  EXPECT_EQ(made->adMarkLabelBackgroundColor, defaults.adMarkLabelBackgroundColor);
  EXPECT_EQ(made->closeButtonTextColor, defaults.closeButtonTextColor);
  EXPECT_EQ(made->titleTextColor, defaults.titleTextColor);
  EXPECT_EQ(made->bodyTextColor, defaults.bodyTextColor);
  EXPECT_EQ(made->ctaButtonTextColor, defaults.ctaButtonTextColor);

  configuration.ctaButtonBackgroundColor = UIColor.whiteColor;
  EXPECT_EQ(made->ctaButtonBackgroundColor, (Color{0, 0.5, 1, 1})) << "not linked to the object it came from";
  EXPECT_NE(kivo::objc::makeLightPopupConfiguration(configuration), made);
}

}  // namespace
