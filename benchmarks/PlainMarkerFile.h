#pragma once

// A crash-marker flag file done the plain way, as the floor of the marker store's: recording is one
// pwrite() of the record into the file, opened (made anew) when it is not open yet and kept open
// while the flag exists; removing is one unlink() of the path, whether or not anything was written,
// as every removal runs with markers off too. Every recording first reads the lifecycle file, whose
// last event the record carries. Each operation holds the folder's one lock.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>

namespace bench {

inline std::mutex& markerFolderLock() {
  static std::mutex lock;
  return lock;
}

// The lifecycle file's JSON object; empty when there is none.
inline std::string plainLifecycleEvent(const std::filesystem::path& path) {
  std::lock_guard lock(markerFolderLock());
  std::string text;
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return text;
  char buffer[512];
  for (ssize_t got; (got = ::read(file, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  ::close(file);
  return text;
}

class PlainMarkerFile {
 public:
  explicit PlainMarkerFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~PlainMarkerFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  PlainMarkerFile(const PlainMarkerFile&) = delete;
  PlainMarkerFile& operator=(const PlainMarkerFile&) = delete;

  // False when the record did not land. JSON allows trailing blanks: a shorter record is padded to
  // the longest one written before, so what a longer one left is overwritten, never mixed in.
  bool record(std::string text) {
    std::lock_guard lock(markerFolderLock());
    if (descriptor_ < 0) {
      descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (descriptor_ < 0) return false;
    }
    text.resize(std::max(text.size(), length_), ' ');
    if (::pwrite(descriptor_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return false;
    length_ = text.size();
    return true;
  }

  // Finds nothing when no marker was recorded.
  void remove() {
    std::lock_guard lock(markerFolderLock());
    ::unlink(path_.c_str());
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    length_ = 0;
  }

 private:
  const std::filesystem::path path_;
  int descriptor_ = -1;
  std::size_t length_ = 0;
};

}  // namespace bench
