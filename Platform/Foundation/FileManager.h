#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"

namespace platform {

// File work with the platform's semantics: every failure is an NSError in NSCocoaErrorDomain
// (CocoaError.h) with a localized description naming the file; nothing throws.
class FileManager {
 public:
  // The Caches directory of the user domain under the app-data root; nothing when no root is set.
  static std::optional<std::filesystem::path> cachesDirectory();

  // With intermediates an existing directory is success; without, it fails with 516 (exists).
  static Result<void> createDirectory(const std::filesystem::path& path, bool withIntermediateDirectories);
  // Replaces `path` as a whole or not at all: a temporary file in the same directory, renamed over
  // the target. A failed write leaves the old file and no temporary file.
  static Result<void> writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
  static Result<Bytes> contents(const std::filesystem::path& path);
  static bool fileExists(const std::filesystem::path& path);
  // A file, or a directory with everything in it. A missing item fails with 4 (no such file).
  static Result<void> removeItem(const std::filesystem::path& path);
};

}  // namespace platform
