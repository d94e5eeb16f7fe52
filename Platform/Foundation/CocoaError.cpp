/*
 * Turns a failed system call's errno into an NSError of the Cocoa domain. The direction of the
 * access selects one of two errno tables, the table gives a code, and the code alone then selects
 * the sentence shown to the user. Everything here works on its arguments only, with no shared
 * state.
 */
#include "Platform/Foundation/CocoaError.h"

#include <cerrno>
#include <string>

namespace platform {
namespace {

// Errno values that have no read code of their own, EEXIST among them, fall to the unknown code.
long readingCode(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
      return CocoaErrorCode::fileReadNoSuchFile;
    case EACCES:
    case EPERM:
      return CocoaErrorCode::fileReadNoPermission;
    case ENAMETOOLONG:
      return CocoaErrorCode::fileReadInvalidFileName;
    default:
      return CocoaErrorCode::fileReadUnknown;
  }
}

// A missing path gives a different code here than when reading: ENOENT is 4 for a write and 260
// for a read, and the two have different sentences.
long writingCode(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
      return CocoaErrorCode::fileNoSuchFile;
    case EACCES:
    case EPERM:
      return CocoaErrorCode::fileWriteNoPermission;
    case ENAMETOOLONG:
      return CocoaErrorCode::fileWriteInvalidFileName;
    case EEXIST:
      return CocoaErrorCode::fileWriteFileExists;
    case ENOSPC:
    case EDQUOT:
      return CocoaErrorCode::fileWriteOutOfSpace;
    case EROFS:
      return CocoaErrorCode::fileWriteVolumeReadOnly;
    default:
      return CocoaErrorCode::fileWriteUnknown;
  }
}

// Both invalid-name codes share a sentence. The default wording is about opening, so a new write
// code needs its own case here or it will be described as a failed read.
std::string describe(long code, const std::string& file) {
  const std::string quoted = "“" + file + "”";
  switch (code) {
    case CocoaErrorCode::fileNoSuchFile:
      return "The file " + quoted + " doesn’t exist.";
    case CocoaErrorCode::fileReadNoSuchFile:
      return "The file " + quoted + " couldn’t be opened because there is no such file.";
    case CocoaErrorCode::fileReadNoPermission:
      return "The file " + quoted + " couldn’t be opened because you don’t have permission to view it.";
    case CocoaErrorCode::fileReadInvalidFileName:
    case CocoaErrorCode::fileWriteInvalidFileName:
      return "The file name " + quoted + " is invalid.";
    case CocoaErrorCode::fileWriteNoPermission:
      return "You don’t have permission to save the file " + quoted + ".";
    case CocoaErrorCode::fileWriteFileExists:
      return "The file " + quoted + " couldn’t be saved because a file with the same name already exists.";
    case CocoaErrorCode::fileWriteOutOfSpace:
      return "The file " + quoted + " couldn’t be saved because there isn’t enough space.";
    case CocoaErrorCode::fileWriteVolumeReadOnly:
      return "The file " + quoted + " couldn’t be saved because the volume is read only.";
    case CocoaErrorCode::fileWriteUnknown:
      return "The file " + quoted + " couldn’t be saved.";
    default:
      return "The file " + quoted + " couldn’t be opened.";
  }
}

}  // namespace

// Only the last path component reaches the text: reading /a/b.plist with ENOENT gives code 260 and
// a sentence naming “b.plist”. The errno comes in as a value, so the caller must take it before
// another call can change it.
ErrorPtr makeFileError(FileAccess access, int errnoValue, const std::filesystem::path& path) {
  const long code = access == FileAccess::reading ? readingCode(errnoValue) : writingCode(errnoValue);
  return NSError::make(kCocoaErrorDomain, code, describe(code, path.filename().string()));
}

}  // namespace platform
