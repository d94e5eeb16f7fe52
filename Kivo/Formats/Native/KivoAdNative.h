#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Platform/UI/Graphics/Image.h"

namespace kivo {

struct KivoAdNativeInternal;

// One loaded native ad, as a native view renders it. Hosts may keep one and hand it back to the
// SDK; only the SDK reads or makes one.
class KivoAdNative {
 private:
  friend struct KivoAdNativeInternal;

  struct Fields {
    std::string unitId{};  // the SDK's unit ID, not the mediation one
    std::optional<std::string> title{};
    std::optional<std::string> advertiser{};
    std::optional<std::string> body{};
    std::shared_ptr<const platform::ui::Image> icon{};  // null without an icon
    std::any mediaContent{};                            // the ad-serving SDK's media content
    std::optional<std::string> callToAction{};
    std::any origin{};                // the ad-serving SDK's native ad, kept alive here
    std::optional<double> latency{};  // milliseconds
    std::optional<std::string> network{};
  };

  explicit KivoAdNative(Fields fields) : fields_(std::move(fields)) {}

  Fields fields_;
};

}  // namespace kivo
