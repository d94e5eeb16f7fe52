/*
 * Converts a cache operation and its stage result to and from a JSON object with two keys. The
 * operation is read as plain text first, so that an unknown name can be quoted in the error.
 */
#include "Kivo/Telemetry/Internal/CacheStageResult.h"

#include <string>
#include <string_view>

#include "Platform/Json/JsonObjectReader.h"
#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {
namespace {

constexpr std::string_view kTypeKey = "type";
constexpr std::string_view kResultKey = "result";

}  // namespace

CacheStageResult CacheStageResult::fromJson(platform::JsonObjectReader& reader) {
  auto type = reader.require<std::string>(kTypeKey);
  auto result = reader.require<StageResult>(kResultKey);
  // For example, "save" gives Operation::save, while "reload" matches no case and marks the reader
  // as failed.
  auto operation = platform::fromRawValue<Operation>(type);
  if (!operation) {
    reader.failCorrupted(kTypeKey, "Unknown cache operation type: " + type);
    return {};
  }
  return {*operation, result};
}

platform::Json CacheStageResult::toJson() const {
  return platform::JsonObjectWriter().set(kTypeKey, operation).set(kResultKey, result).take();
}

}  // namespace kivo
