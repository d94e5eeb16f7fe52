#include "Kivo/Values/Internal/AdUnitTable.h"

#include <utility>

namespace kivo {

AdUnitTable::Storage::Storage(std::vector<KivoAdUnitItem> items) : units(std::move(items)) {
  firstById.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) firstById.try_emplace(units[i].kivoAdUnitId, i);
}

AdUnitTable::AdUnitTable() : AdUnitTable(std::vector<KivoAdUnitItem>()) {}

AdUnitTable::AdUnitTable(std::vector<KivoAdUnitItem> units) : storage_(std::make_shared<Storage>(std::move(units))) {}

AdUnitTable::AdUnitTable(std::initializer_list<KivoAdUnitItem> units)
    : AdUnitTable(std::vector<KivoAdUnitItem>(units)) {}

const KivoAdUnitItem* AdUnitTable::find(std::string_view kivoAdUnitId) const {
  const auto found = storage_->firstById.find(kivoAdUnitId);
  return found == storage_->firstById.end() ? nullptr : &storage_->units[found->second];
}

AdUnitTable AdUnitTable::withFeeRate(const platform::Decimal& feeRate) && {
  // The fee rate is no part of the index, which stays as it is.
  if (storage_.use_count() != 1) *this = AdUnitTable(storage_->units);
  for (KivoAdUnitItem& unit : storage_->units) unit.feeRate = feeRate;
  return std::move(*this);
}

bool AdUnitTable::operator==(const AdUnitTable& other) const {
  return storage_ == other.storage_ || storage_->units == other.storage_->units;
}

}  // namespace kivo
