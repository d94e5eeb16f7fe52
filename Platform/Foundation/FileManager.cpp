#include "Platform/Foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Foundation/CocoaError.h"

namespace platform {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting the error close() may carry for delayed writes.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

ErrorPtr writeError(int errnoValue, const std::filesystem::path& path) {
  return makeFileError(FileAccess::writing, errnoValue, path);
}

// Moves `temporary` to `target`; 0 or an errno. Swapping with an existing regular file leaves the
// old contents under the temporary name, to be unlinked; anything else (no target, a directory, a
// filesystem that cannot swap) takes a plain rename, which fails as it always did.
int moveIntoPlace(const std::string& temporary, const std::filesystem::path& target, ReplaceSafety safety) {
  struct stat existing {};
  if (safety == ReplaceSafety::processCrash && ::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(temporary.c_str());
    return 0;
  }
  return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::filesystem::path> FileManager::cachesDirectory() { return AppDataRoot::cachesDirectory(); }

Result<void> FileManager::createDirectory(const std::filesystem::path& path, bool withIntermediateDirectories) {
  if (!withIntermediateDirectories) {
    if (::mkdir(path.c_str(), 0777) != 0) return writeError(errno, path);
    return {};
  }
  std::error_code error;
  const auto existing = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(existing)) return {};                  // the common case: one lookup, no more
  if (std::filesystem::exists(existing)) return writeError(EEXIST, path);  // a file is in the way
  std::filesystem::create_directories(path, error);
  if (error) return writeError(error.value(), path);
  return {};
}

Result<void> FileManager::writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                          ReplaceSafety safety) {
  return writeAtomically(
      path, [bytes](const ByteSink& sink) { return sink(bytes); }, safety);
}

Result<void> FileManager::writeAtomically(const std::filesystem::path& path,
                                          const std::function<bool(const ByteSink&)>& produce, ReplaceSafety safety) {
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  std::filesystem::path pattern = directory / ".";
  pattern += path.filename();
  pattern += ".XXXXXX";
  std::string temporary = pattern.string();
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return writeError(errno, path);

  int failure = 0;
  // Not flushed to disk, as the platform's atomic write: the rename alone gives every reader and a
  // killed process the old file or the new. A flush costs about a millisecond here, and crash
  // markers are written this way on the main thread, one before each network starts.
  const ByteSink sink = [&file, &failure](std::span<const std::uint8_t> piece) {
    if (writeAll(file.get(), piece)) return true;
    failure = errno;
    return false;
  };
  if (!produce(sink) && failure == 0) failure = ECANCELED;  // the producer gave up on its own
  if (file.close() != 0 && failure == 0) failure = errno;
  if (failure == 0) failure = moveIntoPlace(temporary, path, safety);
  if (failure != 0) {
    ::unlink(temporary.c_str());
    return writeError(failure, path);
  }
  return {};
}

Result<Bytes> FileManager::contents(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return makeFileError(FileAccess::reading, errno, path);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return makeFileError(FileAccess::reading, errno, path);
  if (S_ISDIR(info.st_mode)) return makeFileError(FileAccess::reading, EISDIR, path);

  Bytes bytes;
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return makeFileError(FileAccess::reading, errno, path);
    }
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  return bytes;
}

bool FileManager::fileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

Result<void> FileManager::removeItem(const std::filesystem::path& path) {
  // The common case, a file or a link, in one call; a folder (EISDIR, or EPERM where unlink refuses
  // folders that way) takes the long way.
  if (::unlink(path.c_str()) == 0) return {};
  if (errno != EISDIR && errno != EPERM) return writeError(errno, path);
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    return writeError(error ? error.value() : ENOENT, path);
  }
  std::filesystem::remove_all(path, error);
  if (error) return writeError(error.value(), path);
  return {};
}

}  // namespace platform
