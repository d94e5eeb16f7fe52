#include <gtest/gtest.h>

#include "Kivo/Formats/LightPopup/KivoLightPopupConfiguration.h"

namespace kivo {
namespace {

using platform::ui::Color;

TEST(KivoLightPopupConfigurationTest, StartsWithTheTenDefaults) {
  const KivoLightPopupConfiguration configuration;
  EXPECT_EQ(configuration.backgroundColor, Color::clear());
  EXPECT_EQ(configuration.cardViewBackgroundColor, Color::systemGroupedBackground());
  EXPECT_EQ(configuration.adMarkLabelTextColor, Color::label());
  EXPECT_EQ(configuration.adMarkLabelBackgroundColor, Color::secondarySystemBackground().withAlphaComponent(0.32));
  EXPECT_EQ(configuration.closeButtonText, "Close");
  EXPECT_EQ(configuration.closeButtonTextColor, Color::label());
  EXPECT_EQ(configuration.titleTextColor, Color::label());
  EXPECT_EQ(configuration.bodyTextColor, Color::label());
  EXPECT_EQ(configuration.ctaButtonTextColor, Color::white());
  EXPECT_EQ(configuration.ctaButtonBackgroundColor, Color::systemRed());
}

}  // namespace
}  // namespace kivo
