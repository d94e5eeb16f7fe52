#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "Platform/Foundation/InPlaceFile.h"

namespace kivo {

// The marker files this process writes, each kept open and rewritten in place while it exists, so
// that a marker costs a write rather than a new file. A removal deletes the file by its name; the
// descriptor stays, and the next marker there makes the file anew. Part of the file queue's state:
// used on that queue only.
class OpenMarkerFiles {
 public:
  static OpenMarkerFiles& shared();

  // Replaces whatever `location` holds with `record`, making its folder when missing; errors are
  // ignored, as for every marker.
  void write(const std::filesystem::path& location, std::span<const std::uint8_t> record);

  void closeAll();

 private:
  platform::InPlaceFile* find(const std::filesystem::path& location);
  bool replace(const std::filesystem::path& location, std::span<const std::uint8_t> record);

  std::vector<platform::InPlaceFile> files_;
};

}  // namespace kivo
