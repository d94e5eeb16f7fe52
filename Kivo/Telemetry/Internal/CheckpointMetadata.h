#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "Kivo/Telemetry/Internal/AdLoadCrashMetadata.h"
#include "Kivo/Telemetry/Internal/AdMetaData.h"
#include "Kivo/Telemetry/Internal/AdShowCrashMetadata.h"
#include "Kivo/Telemetry/Internal/ConfigFetchMetadata.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// What a crash marker knows about its step. JSON: {"type": <case>, <case>: <payload>}, with no
// payload key for sdkInit.
struct CheckpointMetadata {
  struct ConfigFetch {
    static constexpr std::string_view type = "configFetch";
    ConfigFetchMetadata payload;
    bool operator==(const ConfigFetch&) const = default;
  };
  struct AdNetworkInit {
    static constexpr std::string_view type = "adNetworkInit";
    std::string payload;  // "start", or a network's name followed by ":privacy" or ":preparing"
    bool operator==(const AdNetworkInit&) const = default;
  };
  struct Resync {
    static constexpr std::string_view type = "resync";
    std::string payload;  // the unit ID whose resynchronisation was requested
    bool operator==(const Resync&) const = default;
  };
  struct AdCallback {
    static constexpr std::string_view type = "adCallback";
    AdMetaData payload;
    bool operator==(const AdCallback&) const = default;
  };
  struct NativeAd {
    static constexpr std::string_view type = "nativeAd";
    AdMetaData payload;
    bool operator==(const NativeAd&) const = default;
  };
  struct AdLoadCrash {
    static constexpr std::string_view type = "adLoadCrash";
    AdLoadCrashMetadata payload;
    bool operator==(const AdLoadCrash&) const = default;
  };
  struct AdShowCrash {
    static constexpr std::string_view type = "adShowCrash";
    AdShowCrashMetadata payload;
    bool operator==(const AdShowCrash&) const = default;
  };
  struct SdkInit {
    static constexpr std::string_view type = "sdkInit";
    bool operator==(const SdkInit&) const = default;
  };

  using Case =
      std::variant<ConfigFetch, AdNetworkInit, Resync, AdCallback, NativeAd, AdLoadCrash, AdShowCrash, SdkInit>;

  Case value;

  bool operator==(const CheckpointMetadata&) const = default;

  std::string_view type() const;

  // An unknown "type" fails as corrupt data: "Unknown checkpoint type: <type>". Keys other than
  // "type" and the case's payload key are ignored.
  static CheckpointMetadata fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo
