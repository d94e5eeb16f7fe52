#include "Kivo/Values/Internal/KivoAppInfo.h"

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

KivoAppInfo KivoAppInfo::fromJson(platform::JsonObjectReader& reader) {
  KivoAppInfo info;
  info.feeRate = platform::Decimal::fromDouble(reader.require<double>("feeRate"));
  info.adUnits = reader.require<std::vector<KivoAdUnitItem>>("adUnits");
  for (KivoAdUnitItem& unit : info.adUnits) unit.feeRate = info.feeRate;
  info.sdkConfig = reader.lenient<SdkConfig>("sdkConfig");
  return info;
}

platform::Json KivoAppInfo::toJson() const {
  return platform::JsonObjectWriter().set("adUnits", adUnits).set("feeRate", feeRate.toDouble()).take();
}

}  // namespace kivo
