#include "Kivo/Values/Internal/KivoAdUnitItem.h"

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

KivoAdUnitItem KivoAdUnitItem::fromJson(platform::JsonObjectReader& reader) {
  KivoAdUnitItem unit;
  unit.kivoAdUnitId = reader.require<std::string>("kivoAdUnitId");
  unit.mediationAdUnitId = reader.require<std::string>("mediationAdUnitId");
  unit.name = reader.require<std::string>("name");
  unit.type = reader.require<std::string>("type");
  unit.refreshInterval = reader.lenient<double>("refreshInterval").value_or(kDefaultRefreshInterval);
  return unit;
}

platform::Json KivoAdUnitItem::toJson() const {
  return platform::JsonObjectWriter()
      .set("kivoAdUnitId", kivoAdUnitId)
      .set("mediationAdUnitId", mediationAdUnitId)
      .set("refreshInterval", refreshInterval)
      .set("name", name)
      .set("type", type)
      .take();
}

}  // namespace kivo
