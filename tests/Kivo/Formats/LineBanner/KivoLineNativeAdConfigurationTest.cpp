/*
 * Pins the six colours a new line banner configuration starts with; five of them are also what
 * KivoAdLineBannerViewTest expects of a banner's parts before any assignment, so both sets have to
 * change together.
 */
#include <gtest/gtest.h>

#include "Kivo/Formats/LineBanner/KivoLineNativeAdConfiguration.h"

namespace kivo {
namespace {

using platform::ui::Color;

TEST(KivoLineNativeAdConfigurationTest, StartsWithTheSixDefaults) {
  const KivoLineNativeAdConfiguration configuration;
  EXPECT_EQ(configuration.backgroundColor(), Color::systemBackground());
  EXPECT_EQ(configuration.adMarkTextColor(), Color::label());
  EXPECT_EQ(configuration.adMarkBackgroundColor(), Color::systemGray3().withAlphaComponent(0.3));
  EXPECT_EQ(configuration.titleTextColor(), Color::label());
  EXPECT_EQ(configuration.ctaTextColor(), Color::label());
  EXPECT_EQ(configuration.ctaBackgroundColor(), Color::secondarySystemBackground().withAlphaComponent(0.5));
}

}  // namespace
}  // namespace kivo
