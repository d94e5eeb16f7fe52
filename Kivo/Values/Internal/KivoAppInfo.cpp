#include "Kivo/Values/Internal/KivoAppInfo.h"

#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Json/JsonCoding.h"
#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;

constexpr std::string_view kUnitsKey = "adUnits";

constexpr platform::JsonFields kFields{
    JsonField(kUnitsKey, &KivoAppInfo::adUnits),
    // The units take their fee rate from it.
    JsonField("feeRate", &KivoAppInfo::feeRate).readFirst(),
    // Never cached.
    JsonField("sdkConfig", &KivoAppInfo::sdkConfig).lenient().readOnly(),
};

// The units of "adUnits" as the parser hands them over, each decoded from its own small value; the
// first failure is kept for when the rest of the reply has been read.
class UnitStream {
 public:
  UnitStream() {
    stream_.key = std::string(kUnitsKey);
    stream_.begin = [this] {
      units_.clear();
      error_ = nullptr;
    };
    stream_.element = [this](platform::Json&& element) { receive(element); };
  }
  UnitStream(const UnitStream&) = delete;
  UnitStream& operator=(const UnitStream&) = delete;

  platform::JsonElementStream& stream() { return stream_; }
  const platform::ErrorPtr& error() const { return error_; }
  std::vector<KivoAdUnitItem> take() { return std::move(units_); }

 private:
  void receive(const platform::Json& element) {
    if (error_) return;
    platform::Result<KivoAdUnitItem> unit =
        platform::decodeJson<KivoAdUnitItem>(element, platform::appending({std::string(kUnitsKey)}, units_.size()));
    if (!unit) {
      error_ = unit.error();
      return;
    }
    units_.push_back(std::move(unit).value());
  }

  platform::JsonElementStream stream_;
  std::vector<KivoAdUnitItem> units_;
  platform::ErrorPtr error_;
};

}  // namespace

platform::Result<KivoAppInfo> KivoAppInfo::decode(std::span<const std::uint8_t> bytes) {
  UnitStream units;
  platform::Result<platform::Json> document = platform::parseJson(bytes, units.stream());
  if (!document) return document.error();
  // The document keeps "adUnits" as an empty array: its presence and type are checked in the
  // fields' order, and a unit's failure counts only after them, where the fields would meet it.
  platform::Result<KivoAppInfo> info = platform::decodeJson<KivoAppInfo>(*document);
  if (!info) return info.error();
  if (units.error()) return units.error();
  info.value().adUnits = AdUnitTable(units.take()).withFeeRate(info->feeRate);
  return info;
}

KivoAppInfo KivoAppInfo::fromJson(platform::JsonObjectReader& reader) {
  KivoAppInfo info = kFields.read(reader);
  info.adUnits = std::move(info.adUnits).withFeeRate(info.feeRate);
  return info;
}

platform::Json KivoAppInfo::toJson() const { return kFields.write(*this); }

bool KivoAppInfo::appendJsonText(std::string& out) const { return kFields.writeText(*this, out); }

}  // namespace kivo
