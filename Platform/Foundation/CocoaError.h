#pragma once

#include <filesystem>

#include "Platform/Foundation/Error.h"

namespace platform {

inline constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";

// The platform's codes in kCocoaErrorDomain for files and property lists.
namespace CocoaErrorCode {
inline constexpr long fileNoSuchFile = 4;
inline constexpr long fileReadUnknown = 256;
inline constexpr long fileReadNoPermission = 257;
inline constexpr long fileReadInvalidFileName = 258;
inline constexpr long fileReadNoSuchFile = 260;
inline constexpr long fileWriteUnknown = 512;
inline constexpr long fileWriteNoPermission = 513;
inline constexpr long fileWriteInvalidFileName = 514;
inline constexpr long fileWriteFileExists = 516;
inline constexpr long fileWriteOutOfSpace = 640;
inline constexpr long fileWriteVolumeReadOnly = 642;
inline constexpr long propertyListReadCorrupt = 3840;
inline constexpr long propertyListWriteStream = 3851;
}  // namespace CocoaErrorCode

enum class FileAccess { reading, writing };

// The platform's error for a failed system call (`errnoValue`) on `path`, with its localized
// description naming the file.
ErrorPtr makeFileError(FileAccess access, int errnoValue, const std::filesystem::path& path);

}  // namespace platform
