#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/RawValue.h"
#include "Platform/Foundation/Result.h"
#include "tools/devserver/Endpoint.h"

namespace devserver {

// How a faulty answer misbehaves; raw values "status", "delay", "drop", "not-json".
enum class FaultKind {
  status,   // answer this status code instead
  delay,    // hold the answer back, then answer normally
  drop,     // close the connection without answering
  notJson,  // answer 200 with a body that is not JSON
};

// One fault for the next `count` requests of one endpoint.
struct Fault {
  Endpoint endpoint = Endpoint::init;
  FaultKind kind = FaultKind::status;
  int status = 0;                      // kind status only: 200...599
  std::chrono::milliseconds delay{0};  // kind delay only: up to two minutes
  int count = 1;                       // 1...1000000 requests

  // The command-line form: "ENDPOINT:KIND[=VALUE][:count=N]", e.g. "init:status=500:count=3",
  // "events:delay=200", "init:drop", "events:not-json:count=2".
  static platform::Result<Fault> parse(std::string_view text);

  // The admin form: {"endpoint": "init", "kind": "status", "status": 500, "count": 3};
  // "delayMs" for a delay; "count" defaults to 1.
  static platform::Result<Fault> fromJson(const nlohmann::json& object);

  nlohmann::json toJson() const;

  bool operator==(const Fault&) const = default;
};

}  // namespace devserver

template <>
struct platform::RawValueTable<devserver::FaultKind> {
  using K = devserver::FaultKind;
  static constexpr std::string_view typeName = "FaultKind";
  static constexpr CaseTable<K, std::string_view, 4> cases = {
      {{K::status, "status"}, {K::delay, "delay"}, {K::drop, "drop"}, {K::notJson, "not-json"}}};
};
