#include "Kivo/Values/Internal/KivoAdUnitItem.h"

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;

// The fee rate is the app info's, never the unit's own.
constexpr platform::JsonFields kFields{
    JsonField("kivoAdUnitId", &KivoAdUnitItem::kivoAdUnitId),
    JsonField("mediationAdUnitId", &KivoAdUnitItem::mediationAdUnitId),
    JsonField("refreshInterval", &KivoAdUnitItem::refreshInterval).lenient(),
    JsonField("name", &KivoAdUnitItem::name),
    JsonField("type", &KivoAdUnitItem::type),
};

}  // namespace

KivoAdUnitItem KivoAdUnitItem::fromJson(platform::JsonObjectReader& reader) { return kFields.read(reader); }

platform::Json KivoAdUnitItem::toJson() const { return kFields.write(*this); }

bool KivoAdUnitItem::appendJsonText(std::string& out) const { return kFields.writeText(*this, out); }

}  // namespace kivo
