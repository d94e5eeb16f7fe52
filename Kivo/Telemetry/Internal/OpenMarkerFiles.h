#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "Platform/Foundation/InPlaceFile.h"

namespace kivo {

// The marker files this process writes, each kept open and rewritten in place, so that a marker
// costs a write rather than a new file and a deletion. A removed marker leaves its file blank, which
// every reader takes for no marker. Part of the file queue's state: used on that queue only, apart
// from holdsAny().
class OpenMarkerFiles {
 public:
  static OpenMarkerFiles& shared();

  // Replaces whatever `location` holds with `record`, making its folder when missing; errors are
  // ignored, as for every marker.
  void write(const std::filesystem::path& location, std::span<const std::uint8_t> record);
  // Blanks the marker this process wrote at `location`. False when the location is not one of
  // this process's marker files, which is then left as it is.
  bool erase(const std::filesystem::path& location);
  // Whether any of them holds a marker; when none does, a removal has nothing to do.
  bool holdsAny() const { return holding_.load(std::memory_order_acquire) > 0; }

  void closeAll();

 private:
  struct Entry {
    platform::InPlaceFile file;
    bool holding;
  };

  Entry* find(const std::filesystem::path& location);
  bool replace(const std::filesystem::path& location, std::span<const std::uint8_t> record);

  std::vector<Entry> entries_;
  std::atomic<std::size_t> holding_{0};
};

}  // namespace kivo
