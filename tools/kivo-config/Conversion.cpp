/*
 * Reads the input file, converts its bytes in memory and hands the result back; writing is a
 * separate call, so the caller may send the bytes elsewhere. A failed conversion therefore leaves
 * an output file untouched.
 */
#include "tools/kivo-config/Conversion.h"

#include <string>

#include "Platform/Foundation/FileManager.h"
#include "tools/kivo-config/ConfigurationSealer.h"
#include "tools/kivo-config/KivoConfigError.h"

namespace kivoconfig {
namespace {

// The platform's file errors name the file alone.
platform::ErrorPtr aboutFile(const std::filesystem::path& file, const platform::ErrorPtr& error) {
  // For in/config.json the message becomes "in/config.json: " followed by the original text.
  return kivoConfigError(file.string() + ": " + error->localizedDescription());
}

// Brings both directions to bytes in and bytes out, though the encrypted side is text. Its errors
// carry no path; convertFile() adds it.
platform::Result<platform::Bytes> convert(const ConvertCommand& command, const platform::Bytes& input) {
  if (command.direction == ConvertCommand::Direction::encrypt) {
    auto text = sealConfiguration(input, command.appKey);
    if (!text) return text.error();
    return platform::bytesOf(*text);
  }
  return openConfiguration(platform::stringOf(input), command.appKey);
}

}  // namespace

platform::Result<platform::Bytes> convertFile(const ConvertCommand& command) {
  auto input = platform::FileManager::contents(command.input);
  if (!input) return aboutFile(command.input, input.error());
  auto output = convert(command, *input);
  // Conversion errors are blamed on the input file, since its content or the key given for it is
  // at fault.
  if (!output) return aboutFile(command.input, output.error());
  return output;
}

platform::Result<void> writeOutputFile(const std::filesystem::path& file, const platform::Bytes& bytes) {
  if (auto written = platform::FileManager::writeAtomically(file, bytes); !written) {
    return aboutFile(file, written.error());
  }
  return {};
}

}  // namespace kivoconfig
