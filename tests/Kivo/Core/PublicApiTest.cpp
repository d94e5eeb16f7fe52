// Sees the SDK only as a host does, through the umbrella header.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "Kivo/Kivo.h"

namespace kivo {
namespace {

template <class Info>
concept ExposesAdNetwork = requires(Info info) {
  info.adNetwork_;
}
|| requires(Info info) { info.adNetwork; };

template <class Listener>
concept ExposesInternalEvent = requires(Listener listener) {
  listener.onAdInternalEvent_;
}
|| requires(Listener listener) { listener.onAdInternalEvent; };

template <class Format>
concept HasAnalyticsName = requires(Format format) {
  analyticsName(format);
};

template <class T>
concept IsComplete = requires {
  sizeof(T);
};

TEST(PublicApiTest, InternalPartsStayOutOfReach) {
  static_assert(!ExposesAdNetwork<KivoAdInfo>);
  static_assert(!std::is_default_constructible_v<KivoAdInfo>);
  static_assert(!std::is_constructible_v<KivoAdInfo, KivoAdFormat, std::string, std::optional<double>,
                                         std::optional<std::string>>);
  static_assert(!ExposesInternalEvent<KivoAdListener<KivoAdUnit>>);
  static_assert(!HasAnalyticsName<KivoAdFormat>);
  static_assert(!IsComplete<KivoRevenueInfo>);
  static_assert(!IsComplete<KivoAdInfoInternal>);
  static_assert(!IsComplete<KivoAdListenerInternal>);
  static_assert(!IsComplete<KivoErrorInternal>);
  static_assert(!IsComplete<KivoDisplayListenerInternal>);
  static_assert(!std::is_default_constructible_v<KivoRewardedListener>);
  static_assert(!std::is_default_constructible_v<KivoAppOpenListener>);
}

TEST(PublicApiTest, HostsMakeTheirOwnListenersUnitsAndErrors) {
  static_assert(std::is_default_constructible_v<KivoAdListener<KivoAdUnit>>);
  static_assert(std::is_default_constructible_v<KivoInterstitialListener>);
  static_assert(std::is_default_constructible_v<KivoLightPopupListener>);
  static_assert(std::is_base_of_v<KivoDisplayListener, KivoRewardedListener>);
  static_assert(std::is_base_of_v<KivoDisplayListener, KivoAppOpenListener>);
  static_assert(std::is_base_of_v<platform::Error, KivoError>);

  const auto listener = std::make_shared<KivoAdListener<KivoAdUnit>>();
  listener->onAdImpression = [](const std::optional<KivoAdInfo>&) {};
  EXPECT_TRUE(listener->onAdImpression);

  const KivoAdUnit unit{"unit-1", std::nullopt};
  const KivoRewardedItem reward{5, "coins"};
  const KivoErrorPtr error = std::make_shared<KivoError>(KivoError::Code::notInitialized, "Not yet");
  EXPECT_EQ(error->debugDescription(), "notInitialized, Not yet");
  EXPECT_EQ(errorCode(*error), -2);
  EXPECT_EQ(message(*error), "Not yet");
  EXPECT_EQ(unit.unitId, "unit-1");
  EXPECT_EQ(reward.amount, 5);
}

}  // namespace
}  // namespace kivo
