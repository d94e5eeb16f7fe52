#include <gtest/gtest.h>

#include <memory>

#include "Kivo/Formats/LineBanner/Internal/KivoLineNativeAdConfigurationInternal.h"
#include "Kivo/Formats/LineBanner/KivoLineNativeAdConfiguration.h"
#include "Platform/Runtime/TaskEnvironment.h"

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

TEST(KivoLineNativeAdConfigurationTest, EveryChangeReachesTheLivingObserversUntilTheyStop) {
  platform::TaskEnvironment env;
  KivoLineNativeAdConfiguration configuration;
  auto first = std::make_shared<int>(0);
  auto second = std::make_shared<int>(0);
  KivoLineNativeAdConfigurationInternal::observe(configuration, first, [&first] { ++*first; });
  KivoLineNativeAdConfigurationInternal::observe(configuration, second, [&second] { ++*second; });

  configuration.setBackgroundColor(Color::black());
  configuration.setAdMarkTextColor(Color::black());
  configuration.setAdMarkBackgroundColor(Color::black());
  configuration.setTitleTextColor(Color::black());
  configuration.setCtaTextColor(Color::black());
  configuration.setCtaBackgroundColor(Color::black());
  EXPECT_EQ(*first, 6);
  EXPECT_EQ(*second, 6);

  KivoLineNativeAdConfigurationInternal::stopObserving(configuration, first);
  configuration.setTitleTextColor(Color::white());
  EXPECT_EQ(*first, 6);
  EXPECT_EQ(*second, 7);
  EXPECT_EQ(configuration.titleTextColor(), Color::white());
}

}  // namespace
}  // namespace kivo
