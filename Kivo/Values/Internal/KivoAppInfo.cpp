#include "Kivo/Values/Internal/KivoAppInfo.h"

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;

constexpr platform::JsonFields kFields{
    JsonField("adUnits", &KivoAppInfo::adUnits),
    // The units take their fee rate from it.
    JsonField("feeRate", &KivoAppInfo::feeRate).readFirst(),
    // Never cached.
    JsonField("sdkConfig", &KivoAppInfo::sdkConfig).lenient().readOnly(),
};

}  // namespace

KivoAppInfo KivoAppInfo::fromJson(platform::JsonObjectReader& reader) {
  KivoAppInfo info = kFields.read(reader);
  for (KivoAdUnitItem& unit : info.adUnits) unit.feeRate = info.feeRate;
  return info;
}

platform::Json KivoAppInfo::toJson() const { return kFields.write(*this); }

}  // namespace kivo
