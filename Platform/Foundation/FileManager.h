#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

#include "Platform/Base/ByteSink.h"
#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"

namespace platform {

// What a replaced file must survive. Both leave readers and a killed process the old file or the
// new, never a mix. `powerLoss` renames over the target, and the filesystem writes the new data
// back before the rename counts (ext4 starts that writeback at once, about 0.2 ms a file here).
// `processCrash` swaps the new file in, which skips that writeback: after a power loss the file
// may be empty. For records worth nothing beyond the run or the crash they describe.
enum class ReplaceSafety { powerLoss, processCrash };

// File work with the platform's semantics: every failure is an NSError in NSCocoaErrorDomain
// (CocoaError.h) with a localized description naming the file; nothing throws.
class FileManager {
 public:
  // The Caches directory of the user domain under the app-data root; nothing when no root is set.
  static std::optional<std::filesystem::path> cachesDirectory();

  // With intermediates an existing directory is success; without, it fails with 516 (exists).
  static Result<void> createDirectory(const std::filesystem::path& path, bool withIntermediateDirectories);
  // Replaces `path` as a whole or not at all: a temporary file in the same directory, moved over
  // the target. A failed write leaves the old file and no temporary file.
  static Result<void> writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                      ReplaceSafety safety = ReplaceSafety::powerLoss);
  // The same for content that `produce` hands piece by piece to the sink it is given, returning
  // false when it gives up (nothing is replaced then): a large file need not be one buffer.
  static Result<void> writeAtomically(const std::filesystem::path& path,
                                      const std::function<bool(const ByteSink&)>& produce,
                                      ReplaceSafety safety = ReplaceSafety::powerLoss);
  static Result<Bytes> contents(const std::filesystem::path& path);
  static bool fileExists(const std::filesystem::path& path);
  // A file, or a directory with everything in it. A missing item fails with 4 (no such file).
  static Result<void> removeItem(const std::filesystem::path& path);
};

}  // namespace platform
