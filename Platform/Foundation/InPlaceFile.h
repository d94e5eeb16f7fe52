#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "Platform/Foundation/Result.h"

namespace platform {

// A small text record kept in one open file and rewritten in place, for records that only tell a
// later process how this one ended. Making and deleting a file per record costs most of such a
// write; rewriting the same file costs one system call.
//
// A record of a page or less is written with one write at offset 0, padded with blanks to the
// file's length so that no tail of a longer record stays behind (the record's format must take
// trailing blanks, as JSON does). The kernel copies a page into a file without stopping for a
// signal, so a process killed at any point leaves the whole old record or the whole new one (or,
// in a file just made, none: it is empty until its first record lands). Longer records are
// swapped in by rename. Nothing is flushed to disk: after a power loss the file may hold anything,
// as `ReplaceSafety::processCrash` says.
class InPlaceFile {
 public:
  // Opens `path`, making it (readable and writable by its owner only) when it is missing.
  static Result<InPlaceFile> open(std::filesystem::path path);

  InPlaceFile(InPlaceFile&& other) noexcept;
  InPlaceFile& operator=(InPlaceFile&& other) noexcept;
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;
  ~InPlaceFile();

  const std::filesystem::path& path() const { return path_; }

  // Replaces the record. A file that was removed or replaced behind this object's back is opened
  // anew at the path first (made again when it was removed), so the record always lands there.
  Result<void> replace(std::span<const std::uint8_t> bytes);

 private:
  InPlaceFile(std::filesystem::path path, int fd, std::size_t length);
  Result<void> reopen();
  void close();

  std::filesystem::path path_;
  int fd_ = -1;
  std::size_t length_ = 0;  // the file's length as this object last wrote or saw it
};

}  // namespace platform
