#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Kivo/Telemetry/Internal/StageResult.h"
#include "Platform/Foundation/RawValue.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// Which cache operation of the app-info fetch a stage result belongs to.
struct CacheStageResult {
  enum class Operation { load, save };

  Operation operation = Operation::load;
  StageResult result = StageResult::inProgress;

  static CacheStageResult load(StageResult result) { return {Operation::load, result}; }
  static CacheStageResult save(StageResult result) { return {Operation::save, result}; }

  bool operator==(const CacheStageResult&) const = default;

  // An unknown "type" fails as corrupt data: "Unknown cache operation type: <type>".
  static CacheStageResult fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::CacheStageResult::Operation> {
  using O = kivo::CacheStageResult::Operation;
  static constexpr std::string_view typeName = "CacheStageResult.Operation";
  static constexpr std::array<std::pair<O, std::string_view>, 2> cases = {{{O::load, "load"}, {O::save, "save"}}};
};
