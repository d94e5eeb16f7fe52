#include "Kivo/Values/Internal/KivoConfiguration.h"

#include "Platform/Json/JsonCoding.h"

namespace kivo {

KivoConfiguration::APSSlotUUID KivoConfiguration::APSSlotUUID::fromJson(platform::JsonObjectReader& reader) {
  APSSlotUUID slot;
  slot.type = reader.require<std::string>("type");
  slot.uuid = reader.require<std::string>("uuid");
  return slot;
}

KivoConfiguration KivoConfiguration::fromJson(platform::JsonObjectReader& reader) {
  // The order of the reads decides which error is reported first.
  KivoConfiguration c;
  c.appKey = reader.require<std::string>("appKey");
  c.platform = reader.require<std::string>("platform");
  c.storeURL = reader.optional<std::string>("storeUrl");
  c.storeID = reader.require<std::string>("storeId");
  c.admobKey = reader.optional<std::string>("admobKey");
  c.applovinSDKKey = reader.optional<std::string>("applovinSdkKey");
  c.apsAppID = reader.optional<std::string>("apsAppId");
  c.apsSlotUUIDs = reader.optional<std::vector<APSSlotUUID>>("apsSlotUUIDs");
  c.verveToken = reader.optional<std::string>("verveToken");
  c.smaatoPublisherID = reader.optional<std::string>("smaatoPublisherId");
  c.isEnabledAPSTestMode = false;
  c.environment = Environment::production;
  return c;
}

platform::Result<KivoConfiguration> KivoConfiguration::decode(const platform::Bytes& json) {
  return platform::decodeJson<KivoConfiguration>(json);
}

}  // namespace kivo
