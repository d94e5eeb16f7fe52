#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// The decrypted configuration file the host ships in its bundle.
struct KivoConfiguration {
  struct APSSlotUUID {
    std::string type;  // an ad-format raw value such as "banner"
    std::string uuid;

    static APSSlotUUID fromJson(platform::JsonObjectReader& reader);
    bool operator==(const APSSlotUUID&) const = default;
  };

  enum class Environment { production, development };

  std::string platform;
  std::string storeID;
  std::optional<std::string> admobKey;
  std::optional<std::vector<APSSlotUUID>> apsSlotUUIDs;
  std::string appKey;  // sent as "Kivo-App-Key"
  std::optional<std::string> applovinSDKKey;
  std::optional<std::string> apsAppID;
  std::optional<std::string> verveToken;
  std::optional<std::string> smaatoPublisherID;
  std::optional<std::string> storeURL;
  // Not in the file.
  bool isEnabledAPSTestMode = false;
  Environment environment = Environment::production;

  // Every text empty, every optional absent: the configuration of an unconfigured core.
  static KivoConfiguration empty() { return {}; }

  static KivoConfiguration fromJson(platform::JsonObjectReader& reader);
  // The plaintext of the configuration file; the first error names what is wrong.
  static platform::Result<KivoConfiguration> decode(const platform::Bytes& json);

  bool operator==(const KivoConfiguration&) const = default;
};

}  // namespace kivo
