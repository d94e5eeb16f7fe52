#pragma once

#include <filesystem>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "tools/kivo-config/CommandLine.h"

// The files of a conversion. Every error starts with the path it concerns as it was given, so that
// a file in another directory is not taken for one of the same name here.
namespace kivoconfig {

// The command's input file, encrypted or decrypted and checked.
platform::Result<platform::Bytes> convertFile(const ConvertCommand& command);

platform::Result<void> writeOutputFile(const std::filesystem::path& file, const platform::Bytes& bytes);

}  // namespace kivoconfig
