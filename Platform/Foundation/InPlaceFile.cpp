#include "Platform/Foundation/InPlaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "Platform/Foundation/CocoaError.h"
#include "Platform/Foundation/FileManager.h"

namespace platform {
namespace {

constexpr std::uint8_t kBlank = ' ';

// The most one write copies without a point where a fatal signal can stop it.
std::size_t pageSize() {
  static const long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

ErrorPtr writeError(int errnoValue, const std::filesystem::path& path) {
  return makeFileError(FileAccess::writing, errnoValue, path);
}

// From offset 0; a regular file takes it in one call unless the disk is full.
bool writeAtStart(int fd, std::span<const std::uint8_t> bytes) {
  off_t offset = 0;
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

}  // namespace

Result<InPlaceFile> InPlaceFile::open(std::filesystem::path path) {
  InPlaceFile file(std::move(path), -1, 0);
  if (auto opened = file.reopen(); !opened) return opened.error();
  return file;
}

InPlaceFile::InPlaceFile(std::filesystem::path path, int fd, std::size_t length)
    : path_(std::move(path)), fd_(fd), length_(length) {}

InPlaceFile::InPlaceFile(InPlaceFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), length_(other.length_) {}

InPlaceFile& InPlaceFile::operator=(InPlaceFile&& other) noexcept {
  if (this != &other) {
    close();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
    length_ = other.length_;
  }
  return *this;
}

InPlaceFile::~InPlaceFile() { close(); }

void InPlaceFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Result<void> InPlaceFile::reopen() {
  close();
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return writeError(errno, path_);
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return writeError(errno, path_);
  length_ = static_cast<std::size_t>(info.st_size);
  return {};
}

Result<void> InPlaceFile::replace(std::span<const std::uint8_t> bytes) {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0 || info.st_nlink == 0) {
    if (auto opened = reopen(); !opened) return opened;
  } else {
    length_ = static_cast<std::size_t>(info.st_size);
  }
  const std::size_t length = std::max(bytes.size(), length_);
  if (length > pageSize()) {
    if (auto swapped = FileManager::writeAtomically(path_, bytes, ReplaceSafety::processCrash); !swapped) {
      return swapped;
    }
    return reopen();
  }
  std::vector<std::uint8_t> padded(length, kBlank);
  std::copy(bytes.begin(), bytes.end(), padded.begin());
  if (!writeAtStart(fd_, padded)) return writeError(errno, path_);
  length_ = length;
  return {};
}

}  // namespace platform
