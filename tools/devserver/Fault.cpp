/*
 * Reads a fault from command-line text or from a JSON object, and writes one back as JSON. Both
 * readers look up the names first and collect the numbers as optionals, then pass them to
 * checked(), which applies the ranges and narrows the values. Failures come back as error Results,
 * and those from the text form quote the whole text. No state is kept between calls.
 */
#include "tools/devserver/Fault.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "tools/devserver/DevServerError.h"
#include "tools/devserver/IntegerText.h"
#include "tools/devserver/JsonBody.h"

namespace devserver {
namespace {

constexpr int kMaxCount = 1'000'000;
// Long enough to outlast a client's 60-second time-out.
constexpr std::chrono::milliseconds kMaxDelay{120'000};

// There is at least one part, an empty one for empty text, so callers may read element 0 without a
// check. Empty parts are kept: "a::b" gives "a", "" and "b". The parts are views into `text` and
// must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// One check for both forms, so that the command line and the admin endpoint accept the same faults.
platform::Result<Fault> checked(Fault fault, std::optional<long long> value, std::optional<long long> count) {
  switch (fault.kind) {
    case FaultKind::status:
      // The range is tested before the cast to int, so an oversized number cannot wrap into range:
      // with a 32-bit int, 4294967796 would otherwise turn into 500.
      if (!value || *value < 200 || *value > 599) return devServerError("a status fault needs a status 200...599");
      fault.status = static_cast<int>(*value);
      break;
    case FaultKind::delay:
      if (!value || *value < 0 || *value > kMaxDelay.count()) {
        return devServerError("a delay fault needs milliseconds 0..." + std::to_string(kMaxDelay.count()));
      }
      fault.delay = std::chrono::milliseconds(*value);
      break;
    case FaultKind::drop:
    case FaultKind::notJson:
      if (value) return devServerError("a " + std::string(rawValue(fault.kind)) + " fault takes no value");
      break;
  }
  if (count) {
    // Zero has to be refused: FaultInjector::apply() decrements first and then compares with 0, so
    // a count starting at 0 would go to -1 and not be removed. An absent count keeps the default
    // of 1.
    if (*count < 1 || *count > kMaxCount) return devServerError("count must be 1..." + std::to_string(kMaxCount));
    fault.count = static_cast<int>(*count);
  }
  return fault;
}

}  // namespace

platform::Result<Fault> Fault::parse(std::string_view text) {
  // For example, "init:status=500:count=3" splits into "init", "status=500" and "count=3", which
  // gives the value 500 and the count 3.
  const auto parts = split(text, ':');
  if (parts.size() < 2) return devServerError("fault \"" + std::string(text) + "\": expected ENDPOINT:KIND");
  Fault fault;
  const auto endpoint = fromRawValue<Endpoint>(parts[0]);
  if (!endpoint) return devServerError("fault \"" + std::string(text) + "\": endpoint must be init or events");
  fault.endpoint = *endpoint;

  const auto kindAndValue = split(parts[1], '=');
  const auto kind = fromRawValue<FaultKind>(kindAndValue[0]);
  // More than two pieces means a second '=', as in "status=500=1". "status=" has two pieces and
  // gets past this test, but parseInteger() then rejects the empty number.
  if (!kind || kindAndValue.size() > 2) {
    return devServerError("fault \"" + std::string(text) + "\": kind must be status=N, delay=MS, drop or not-json");
  }
  fault.kind = *kind;
  std::optional<long long> value;
  if (kindAndValue.size() == 2) {
    value = parseInteger(kindAndValue[1]);
    if (!value)
      return devServerError("fault \"" + std::string(text) + "\": not a number: " + std::string(kindAndValue[1]));
  }

  std::optional<long long> count;
  for (std::size_t i = 2; i < parts.size(); ++i) {
    const auto option = split(parts[i], '=');
    // Testing `count` itself refuses a second count option, so "init:drop:count=2:count=3" is an
    // error and not a matter of which one wins.
    if (option.size() != 2 || option[0] != "count" || count) {
      return devServerError("fault \"" + std::string(text) + "\": unknown option " + std::string(parts[i]));
    }
    count = parseInteger(option[1]);
    if (!count) return devServerError("fault \"" + std::string(text) + "\": not a number: " + std::string(option[1]));
  }
  auto result = checked(fault, value, count);
  if (!result) return devServerError("fault \"" + std::string(text) + "\": " + result.error()->localizedDescription());
  return result;
}

platform::Result<Fault> Fault::fromJson(const nlohmann::json& object) {
  if (!object.is_object()) return devServerError("a fault is a JSON object");
  // A missing key and a value that is not a string give the same result, so both end in the
  // message that lists the accepted names.
  auto text = [&](const char* key) -> std::optional<std::string> {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  // Present but not an integer is an error, absent is nullopt.
  auto integer = [&](const char* key, std::optional<long long>& out) -> bool {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    const auto value = int64Value(*it);
    // JSON null and 3.0 are present but are not integers, so they fail here and `out` stays as it
    // was.
    if (!value) return false;
    out = *value;
    return true;
  };

  Fault fault;
  const auto endpoint = fromRawValue<Endpoint>(text("endpoint").value_or(""));
  if (!endpoint) return devServerError("\"endpoint\" must be \"init\" or \"events\"");
  fault.endpoint = *endpoint;
  const auto kind = fromRawValue<FaultKind>(text("kind").value_or(""));
  if (!kind) return devServerError("\"kind\" must be \"status\", \"delay\", \"drop\" or \"not-json\"");
  fault.kind = *kind;

  std::optional<long long> status, delayMs, count;
  // All three numbers are type-checked whatever the kind is. A drop with "status": "x" therefore
  // fails, while a drop with "status": 500 passes, because the choice below ignores the number.
  if (!integer("status", status)) return devServerError("\"status\" must be an integer");
  if (!integer("delayMs", delayMs)) return devServerError("\"delayMs\" must be an integer");
  if (!integer("count", count)) return devServerError("\"count\" must be an integer");
  // The conditional yields a temporary copy, which the const reference keeps alive until the
  // function returns.
  const auto& value = fault.kind == FaultKind::status  ? status
                      : fault.kind == FaultKind::delay ? delayMs
                                                       : std::optional<long long>();
  return checked(fault, value, count);
}

nlohmann::json Fault::toJson() const {
  // The number is written only for the kind that uses it, under the key fromJson() reads, so a
  // fault made by either reader comes back equal.
  nlohmann::json object{{"endpoint", rawValue(endpoint)}, {"kind", rawValue(kind)}, {"count", count}};
  if (kind == FaultKind::status) object["status"] = status;
  if (kind == FaultKind::delay) object["delayMs"] = delay.count();
  return object;
}

}  // namespace devserver
