/*
 * Turns scenario text into a Scenario in three steps: parseJson() checks the syntax, the record
 * structs decode the tree from the top down, and read() refuses duplicate units. Each record's
 * fromJson() refuses unknown keys first and then reads its fields through the reader, which
 * carries the failure state. A record is returned even after a failure, so its contents count only
 * once read() has found that the reader did not fail. Faults in the text become a
 * ScenarioFileError, whose line JsonLineIndex finds in the original text.
 */
#include "Platform/AdServing/Scripting/Scenario.h"

#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "Platform/AdServing/Scripting/ScenarioFileError.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/JsonLineIndex.h"
#include "Platform/Json/JsonObjectReader.h"
#include "Platform/Json/JsonSerialization.h"

namespace platform::adserving {
namespace {

// Icons are made as pictures; a bigger one is a mistake, not a test.
constexpr double kMaxIconSide = 1024;

// Returns the value even when it is negative, so callers must go by reader.failed() and not by the
// result. Zero passes.
double nonNegative(JsonObjectReader& reader, std::string_view key, double value) {
  if (value < 0) reader.failCorrupted(key, "Expected a number of at least 0 but found " + std::to_string(value) + ".");
  return value;
}

// An absent key gives nullopt and is no failure, so the caller picks the default: a load without
// "latency" gets 0, while a latency of -1 fails the file.
std::optional<double> optionalNonNegative(JsonObjectReader& reader, std::string_view key) {
  auto value = reader.optional<double>(key);
  if (value) nonNegative(reader, key, *value);
  return value;
}

// Reads 64 bits first so that a number too big for an int is reported instead of being cut by the
// cast: 2147483647 is kept, 2147483648 is refused.
std::optional<int> optionalInt(JsonObjectReader& reader, std::string_view key) {
  auto value = reader.optional<std::int64_t>(key);
  if (!value) return std::nullopt;
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    reader.failCorrupted(key, "Expected an integer that fits in 32 bits but found " + std::to_string(*value) + ".");
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

struct ChainEntryRecord {
  AdNetworkResponseInfo entry;
  static ChainEntryRecord fromJson(JsonObjectReader& reader) {
    reader.failUnknownKeys({"network", "latency"});
    ChainEntryRecord record;
    record.entry.adSourceName = reader.require<std::string>("network");
    // Required here, unlike the latency of a load: a chain entry must state its time, even if it
    // is 0.
    record.entry.latency = nonNegative(reader, "latency", reader.require<double>("latency"));
    return record;
  }
};

// Both keys are required, because a reward in the file replaces the default reward of ScriptedLoad
// as a whole.
struct RewardRecord {
  AdReward reward;
  static RewardRecord fromJson(JsonObjectReader& reader) {
    reader.failUnknownKeys({"amount", "type"});
    RewardRecord record;
    record.reward.amount = Decimal::fromDouble(reader.require<double>("amount"));
    record.reward.type = reader.require<std::string>("type");
    return record;
  }
};

struct IconRecord {
  ui::Size size;
  static IconRecord fromJson(JsonObjectReader& reader) {
    reader.failUnknownKeys({"width", "height"});
    IconRecord record;
    // Each key is paired with a pointer to its field, so one loop body reads and checks both sides
    // and an error names the side at fault.
    for (auto [key, side] : {std::pair{"width", &record.size.width}, std::pair{"height", &record.size.height}}) {
      *side = reader.require<double>(key);
      // The range is judged only while nothing has failed, so that a side that could not be read
      // is not also reported as a bad size. 0 is refused and 1024 is accepted.
      if (!reader.failed() && (*side <= 0 || *side > kMaxIconSide)) {
        reader.failCorrupted(key, "Expected a size above 0 and at most 1024 but found " + std::to_string(*side) + ".");
      }
    }
    return record;
  }
};

struct MediaRecord {
  NativeAssets::Media media;
  static MediaRecord fromJson(JsonObjectReader& reader) {
    reader.failUnknownKeys({"aspectRatio", "hasVideo", "duration"});
    MediaRecord record;
    // A media object must give its ratio: the 16:9 default of NativeAssets does not stand in for a
    // missing key. The other two keys may be left out, which means no video and a duration of 0.
    record.media.aspectRatio = reader.require<double>("aspectRatio");
    if (!reader.failed() && record.media.aspectRatio <= 0) {
      reader.failCorrupted("aspectRatio", "Expected a ratio above 0.");
    }
    record.media.hasVideoContent = reader.optional<bool>("hasVideo").value_or(false);
    record.media.durationSeconds = optionalNonNegative(reader, "duration").value_or(0);
    return record;
  }
};

// In a file, a native ad has exactly the assets it lists.
struct NativeRecord {
  // Starts out with the sample texts of NativeAssets, so fromJson() must assign every field, also
  // for absent keys, where the nullopt clears the sample. With only "headline" in the file, the
  // other five assets end up absent; a skipped assignment would bring a sample back.
  NativeAssets assets;
  static NativeRecord fromJson(JsonObjectReader& reader) {
    reader.failUnknownKeys({"headline", "advertiser", "body", "callToAction", "icon", "media"});
    NativeRecord record;
    record.assets.headline = reader.optional<std::string>("headline");
    record.assets.advertiser = reader.optional<std::string>("advertiser");
    record.assets.body = reader.optional<std::string>("body");
    record.assets.callToAction = reader.optional<std::string>("callToAction");
    auto icon = reader.optional<IconRecord>("icon");
    record.assets.icon = icon ? std::optional(icon->size) : std::nullopt;
    auto media = reader.optional<MediaRecord>("media");
    record.assets.media = media ? std::optional(media->media) : std::nullopt;
    return record;
  }
};

struct EventRecord {
  ScriptedEvent event;
  static EventRecord fromJson(JsonObjectReader& reader) {
    // The keys of all kinds are allowed on each event, but those after "event" are read only for
    // the kind that uses them; a "value" on a click has no effect.
    reader.failUnknownKeys({"after", "event", "value", "currency", "precision", "errorCode"});
    EventRecord record;
    record.event.after = Duration(optionalNonNegative(reader, "after").value_or(0));
    record.event.kind = reader.require<ScriptedEventKind>("event");
    // The kind decides which keys are read next, so it must have been read properly before the
    // branches below.
    if (reader.failed()) return record;
    if (record.event.kind == ScriptedEventKind::paidEvent) {
      // A paid event needs its value and currency; only the precision may be left out, and is then
      // 0.
      record.event.value.amount = Decimal::fromDouble(reader.require<double>("value"));
      record.event.value.currencyCode = reader.require<std::string>("currency");
      record.event.value.precision = optionalInt(reader, "precision").value_or(0);
    }
    if (record.event.kind == ScriptedEventKind::failPresentation) {
      // Without the key, the event keeps the internalError default of ScriptedEvent.
      if (auto code = reader.optional<std::int64_t>("errorCode")) record.event.errorCode = static_cast<long>(*code);
    }
    return record;
  }
};

// No key is required, and absent ones leave the defaults of ScriptedLoad in place, so an empty
// object {} is an immediate fill.
struct LoadRecord {
  ScriptedLoad load;
  static LoadRecord fromJson(JsonObjectReader& reader) {
    reader.failUnknownKeys({"result", "errorCode", "latency", "neverCompletes", "servingNetwork", "mediationChain",
                            "reward", "native", "handlerThread", "presentErrorCode", "events"});
    LoadRecord record;
    ScriptedLoad& load = record.load;
    load.result = reader.optional<LoadResult>("result").value_or(LoadResult::fill);
    auto errorCode = reader.optional<std::int64_t>("errorCode");
    // True when just one of the two is present: "error" with a code passes, as does "noFill"
    // without one, while "error" alone or "noFill" with a code is refused.
    if (!reader.failed() && (load.result == LoadResult::error) != errorCode.has_value()) {
      reader.failCorrupted("errorCode", errorCode ? "An errorCode needs the result \"error\"."
                                                  : "The result \"error\" needs an errorCode.");
    }
    if (errorCode) load.errorCode = static_cast<long>(*errorCode);
    load.latency = Duration(optionalNonNegative(reader, "latency").value_or(0));
    load.neverCompletes = reader.optional<bool>("neverCompletes").value_or(false);
    // An empty name: the response names no serving network.
    if (auto serving = reader.optional<std::string>("servingNetwork")) {
      // Three cases: an absent key keeps "AdMob", an empty string clears the network, and any
      // other name replaces it.
      load.servingNetwork = serving->empty() ? std::nullopt : std::optional(*serving);
    }
    // value_or() returns the vector by value and the loop keeps it alive to its end, so the
    // entries can be moved out.
    for (auto& entry :
         reader.optional<std::vector<ChainEntryRecord>>("mediationChain").value_or(std::vector<ChainEntryRecord>{})) {
      load.mediationChain.push_back(std::move(entry.entry));
    }
    if (auto reward = reader.optional<RewardRecord>("reward")) load.reward = std::move(reward->reward);
    // A "native" object replaces the sample assets as a whole; without it the ad keeps them all.
    if (auto native = reader.optional<NativeRecord>("native")) load.nativeAssets = std::move(native->assets);
    load.handlerThread = reader.optional<CallbackThread>("handlerThread").value_or(CallbackThread::main);
    if (auto code = reader.optional<std::int64_t>("presentErrorCode")) load.presentErrorCode = static_cast<long>(*code);
    for (auto& event : reader.optional<std::vector<EventRecord>>("events").value_or(std::vector<EventRecord>{})) {
      load.events.push_back(std::move(event.event));
    }
    return record;
  }
};

struct UnitRecord {
  Scenario::Unit unit;
  static UnitRecord fromJson(JsonObjectReader& reader) {
    reader.failUnknownKeys({"adUnitId", "format", "loads"});
    UnitRecord record;
    record.unit.adUnitId = reader.require<std::string>("adUnitId");
    // Checked only after a good read, so a missing ID is not also called empty.
    if (!reader.failed() && record.unit.adUnitId.empty()) reader.failCorrupted("adUnitId", "The ad unit ID is empty.");
    record.unit.format = reader.require<AdFormat>("format");
    for (auto& load : reader.require<std::vector<LoadRecord>>("loads"))
      record.unit.loads.push_back(std::move(load.load));
    // The last load of a unit repeats, so a unit needs one to repeat.
    if (!reader.failed() && record.unit.loads.empty()) reader.failCorrupted("loads", "A unit needs at least one load.");
    return record;
  }
};

struct ScenarioRecord {
  std::vector<UnitRecord> units;
  static ScenarioRecord fromJson(JsonObjectReader& reader) {
    reader.failUnknownKeys({"units"});
    return {reader.require<std::vector<UnitRecord>>("units")};
  }
};

// For errors found after parsing, when the path of the value is known and its line can be looked
// up.
ErrorPtr errorAt(ScenarioFileError::Code code, const JsonLineIndex& index, const CodingPath& path, std::string reason) {
  return std::make_shared<ScenarioFileError>(code, index.line(path), describe(path), std::move(reason));
}

}  // namespace

Result<Scenario> Scenario::read(std::string_view text) {
  auto json = parseJson(text);
  if (!json) {
    const JsonLineIndex index(text);
    auto decoding = errorAs<DecodingError>(json.error());
    std::string reason = decoding ? decoding->debugDescription() : json.error()->localizedDescription();
    return ErrorPtr(std::make_shared<ScenarioFileError>(ScenarioFileError::notJson, index.errorLine().value_or(1),
                                                        describe(index.errorPath()), std::move(reason)));
  }
  JsonObjectReader reader(*json);
  ScenarioRecord record = ScenarioRecord::fromJson(reader);
  if (reader.failed()) {
    auto decoding = errorAs<DecodingError>(reader.error());
    // An error of another type has no coding path, so it is reported with an empty one.
    const CodingPath path = decoding ? decoding->codingPath() : CodingPath{};
    std::string reason = decoding ? decoding->debugDescription() : reader.error()->localizedDescription();
    // The index is built only on failure, so a good file is not scanned for lines.
    return errorAt(ScenarioFileError::badContent, JsonLineIndex(text), path, std::move(reason));
  }
  Scenario scenario;
  // Keyed by unit and format together: one ad unit may be listed once for each format. A repeat is
  // refused because applying a scenario replaces earlier loads, so the second entry would silently
  // win.
  std::set<std::pair<std::string, AdFormat>> seen;
  for (std::size_t i = 0; i < record.units.size(); ++i) {
    auto& unit = record.units[i].unit;
    if (!seen.emplace(unit.adUnitId, unit.format).second) {
      // Points at the later of the two: if units 0 and 2 match, the error is at units[2]. The ID
      // is still intact here, since the unit is moved out only after this check.
      return errorAt(
          ScenarioFileError::badContent, JsonLineIndex(text), {"units", indexComponent(i)},
          "The ad unit " + unit.adUnitId + " is scripted twice for " + std::string(rawValue(unit.format)) + " ads.");
    }
    scenario.units_.push_back(std::move(unit));
  }
  return scenario;
}

Result<Scenario> Scenario::readFile(const std::filesystem::path& path) {
  auto contents = FileManager::contents(path);
  if (!contents) return contents.error();
  return read(stringOf(*contents));
}

}  // namespace platform::adserving
