#include "Kivo/Values/Internal/KivoConfiguration.h"

#include "Platform/Json/JsonCoding.h"
#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;
using C = KivoConfiguration;

constexpr platform::JsonFields kSlotFields{
    JsonField("type", &C::APSSlotUUID::type),
    JsonField("uuid", &C::APSSlotUUID::uuid),
};

// In reading order, which decides the error reported first. The test mode and the environment
// are not in the file.
constexpr platform::JsonFields kFields{
    JsonField("appKey", &C::appKey),         JsonField("platform", &C::platform),
    JsonField("storeUrl", &C::storeURL),     JsonField("storeId", &C::storeID),
    JsonField("admobKey", &C::admobKey),     JsonField("applovinSdkKey", &C::applovinSDKKey),
    JsonField("apsAppId", &C::apsAppID),     JsonField("apsSlotUUIDs", &C::apsSlotUUIDs),
    JsonField("verveToken", &C::verveToken), JsonField("smaatoPublisherId", &C::smaatoPublisherID),
};

}  // namespace

KivoConfiguration::APSSlotUUID KivoConfiguration::APSSlotUUID::fromJson(platform::JsonObjectReader& reader) {
  return kSlotFields.read(reader);
}

KivoConfiguration KivoConfiguration::fromJson(platform::JsonObjectReader& reader) { return kFields.read(reader); }

platform::Result<KivoConfiguration> KivoConfiguration::decode(const platform::Bytes& json) {
  return platform::decodeJson<KivoConfiguration>(json);
}

}  // namespace kivo
