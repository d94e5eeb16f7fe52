#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Platform/Foundation/Decimal.h"
#include "Platform/Json/JsonValueTraits.h"

namespace kivo {

// The ad units of an app info, in reply order, with an index by unit ID. Never changes once made,
// so every copy of an app info shares one table: the app info travels through the publishers to
// every lookup, and copying a large one's units each time cost more than the lookup itself.
class AdUnitTable {
 public:
  using value_type = KivoAdUnitItem;
  using const_iterator = std::vector<KivoAdUnitItem>::const_iterator;

  AdUnitTable();
  AdUnitTable(std::vector<KivoAdUnitItem> units);            // NOLINT: stands for the list it holds
  AdUnitTable(std::initializer_list<KivoAdUnitItem> units);  // NOLINT
  // Copies share the table. Nothing moves out of one: a table always has its units.
  AdUnitTable(const AdUnitTable&) = default;
  AdUnitTable& operator=(const AdUnitTable&) = default;

  const_iterator begin() const { return storage_->units.begin(); }
  const_iterator end() const { return storage_->units.end(); }
  std::size_t size() const { return storage_->units.size(); }
  bool empty() const { return storage_->units.empty(); }
  const KivoAdUnitItem& operator[](std::size_t index) const { return storage_->units[index]; }
  const KivoAdUnitItem& at(std::size_t index) const { return storage_->units.at(index); }

  // The first unit with this ID (IDs may repeat), without copying anything; null when none has it.
  const KivoAdUnitItem* find(std::string_view kivoAdUnitId) const;

  // The same units, each carrying the app info's fee rate. Done in place on a table nobody else
  // holds yet, as a freshly decoded one.
  AdUnitTable withFeeRate(const platform::Decimal& feeRate) &&;

  bool operator==(const AdUnitTable& other) const;

 private:
  struct Storage {
    explicit Storage(std::vector<KivoAdUnitItem> items);

    std::vector<KivoAdUnitItem> units;
    std::unordered_map<std::string_view, std::size_t> firstById;  // views into `units`
  };

  std::shared_ptr<Storage> storage_;  // shared by copies, changed only while this table alone holds it
};

}  // namespace kivo

// Read and written as the JSON array of its units.
template <>
inline constexpr bool platform::isJsonArray<kivo::AdUnitTable> = true;
