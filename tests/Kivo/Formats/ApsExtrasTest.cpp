#include <gtest/gtest.h>

#include <string>

#include "Kivo/Formats/Shared/Internal/ApsExtras.h"
#include "Platform/AdNetworks/ApsAdMobUtils.h"
#include "Platform/AdServing/Request/Request.h"
#include "tests/Kivo/Core/StartUpFixture.h"

namespace kivo::testing {
namespace {

using platform::adnetworks::aps::kAdMobExtrasAdapterName;

class ApsExtrasTest : public StartUpFixture {};

TEST_F(ApsExtrasTest, OnlyTheFormatsApsBidsOnGetTheirOwnSlot) {
  installHostApp(configurationJson(
      R"(,"apsSlotUUIDs":[{"type":"interstitial","uuid":"slot-i"},{"type":"interstitial","uuid":"slot-i2"},)"
      R"({"type":"mrec","uuid":"slot-m"},{"type":"native","uuid":"slot-n"},{"type":"appOpen","uuid":"slot-o"},)"
      R"({"type":"lightPopup","uuid":"slot-p"}])"));
  struct Case {
    KivoAdFormat format;
    std::string slot;  // empty: no extras
    std::string apsFormat;
  };
  const Case cases[] = {
      {KivoAdFormat::interstitial, "slot-i", "3"},  // the first slot of the type
      {KivoAdFormat::mrec, "slot-m", "1"},
      {KivoAdFormat::banner, "", ""},    // no slot of this type
      {KivoAdFormat::rewarded, "", ""},  // no slot of this type
      {KivoAdFormat::native, "", ""},    // a slot, but not a format APS bids on
      {KivoAdFormat::appOpen, "", ""},
      {KivoAdFormat::lightPopup, "", ""},
  };
  for (const auto& c : cases) {
    platform::adserving::Request request;
    registerAPSExtras(request, c.format);
    const auto extras = request.adNetworkExtras(kAdMobExtrasAdapterName);
    ASSERT_EQ(extras.has_value(), !c.slot.empty()) << rawValue(c.format);
    if (!extras) continue;
    EXPECT_EQ(extras->parameters.at("slotUUID"), c.slot);
    EXPECT_EQ(extras->parameters.at("adFormat"), c.apsFormat);
  }
}

TEST_F(ApsExtrasTest, NoExtrasWhenTheApsUtilitiesHaveNone) {
  installHostApp(configurationJson(R"(,"apsSlotUUIDs":[{"type":"rewarded","uuid":"slot-r"}])"));
  platform::adserving::Request withBid;
  registerAPSExtras(withBid, KivoAdFormat::rewarded);
  EXPECT_EQ(withBid.allAdNetworkExtras().size(), 1u);

  platform::adnetworks::aps::setAdMobExtrasAvailable(false);
  platform::adserving::Request withoutBid;
  registerAPSExtras(withoutBid, KivoAdFormat::rewarded);
  EXPECT_TRUE(withoutBid.allAdNetworkExtras().empty());
}

}  // namespace
}  // namespace kivo::testing
