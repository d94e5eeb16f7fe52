/*
 * Converts checkpoint metadata to and from JSON, where a type name selects one case of a variant.
 * Reading tries the name against each case in turn and then reads that case's payload; writing
 * visits the case held and emits its name and payload. Adding a case to the variant extends both
 * directions without changes here.
 */
#include "Kivo/Telemetry/Internal/CheckpointMetadata.h"

#include <optional>
#include <type_traits>

#include "Platform/Json/JsonObjectReader.h"
#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {
namespace {

// Names the case; the case's payload sits under the case's name.
constexpr std::string_view kTypeKey = "type";

// Detects a payload member at compile time; SdkInit is the case without one, so its payload steps
// are compiled out.
template <class C>
constexpr bool hasPayload = requires(C c) {
  c.payload;
};

template <class C>
C readCase(platform::JsonObjectReader& reader) {
  if constexpr (hasPayload<C>) {
    return C{reader.require<decltype(C::payload)>(C::type)};
  } else {
    return C{};
  }
}

// The case whose name is `type`, its payload read; none for an unknown name.
template <class... Cases>
std::optional<CheckpointMetadata::Case> readMatching(std::string_view type, platform::JsonObjectReader& reader,
                                                     std::variant<Cases...>* /*cases*/) {
  // Kept optional because a default Case would hold a ConfigFetch, which could not be told from a
  // real match.
  std::optional<CheckpointMetadata::Case> found;
  auto tryCase = [&]<class C>(std::type_identity<C>) {
    if (!found && C::type == type) found.emplace(readCase<C>(reader));
  };
  (tryCase(std::type_identity<Cases>{}), ...);
  return found;
}

}  // namespace

std::string_view CheckpointMetadata::type() const {
  return std::visit([](const auto& item) { return std::decay_t<decltype(item)>::type; }, value);
}

CheckpointMetadata CheckpointMetadata::fromJson(platform::JsonObjectReader& reader) {
  auto type = reader.require<std::string>(kTypeKey);
  // Stops here so that a missing type is not reported a second time as an unknown one.
  if (reader.failed()) return {};
  // The null pointer only carries the variant's type, from which the list of cases is deduced; it
  // is never dereferenced.
  auto found = readMatching(type, reader, static_cast<Case*>(nullptr));
  if (!found) {
    reader.failCorrupted(kTypeKey, "Unknown checkpoint type: " + type);
    return {};
  }
  return {std::move(*found)};
}

platform::Json CheckpointMetadata::toJson() const {
  platform::JsonObjectWriter writer;
  std::visit(
      [&writer](const auto& item) {
        using C = std::decay_t<decltype(item)>;
        writer.set(kTypeKey, C::type);
        // A Resync for unit "u1" becomes {"type": "resync", "resync": "u1"}.
        if constexpr (hasPayload<C>) writer.set(C::type, item.payload);
      },
      value);
  return writer.take();
}

}  // namespace kivo
