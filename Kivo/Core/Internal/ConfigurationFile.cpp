#include "Kivo/Core/Internal/ConfigurationFile.h"

#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/KivoSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Utf8.h"

namespace kivo {
namespace {

platform::ErrorPtr failure(std::string message) {
  return KivoError::make(KivoError::Code::initializationFailed, std::move(message));
}

}  // namespace

std::string missingAppKeyMessage() { return "KivoAppKey not found in Info.plist"; }

std::string configurationFileNotFoundMessage() {
  return "ios-kivo-key.txt file not found. Please ensure the file is included in your project. Download it from " +
         std::string(kWebConsoleAddress);
}

std::string configurationFileDecryptionMessage() {
  return "Failed to decrypt ios-kivo-key.txt, Please verify your ios-kivo-key.txt file and Kivo App Key at " +
         std::string(kWebConsoleAddress);
}

platform::Result<KivoConfiguration> loadConfigurationFile(const std::string& appKey) {
  const auto bundle = platform::Bundle::main();
  // The second name only stands in for a missing first file, never for one that fails later.
  auto path = bundle->pathForResource("ios-kivo-key", "txt");
  if (!path) path = bundle->pathForResource("kivo-key", "txt");
  if (!path) return failure(configurationFileNotFoundMessage());

  platform::Result<platform::Bytes> contents = platform::FileManager::contents(*path);
  if (!contents) return failure("loadConfigurationFile: " + contents.error()->localizedDescription());
  const std::string text = platform::stringOf(*contents);
  if (!platform::isValidUtf8(text)) return failure(configurationFileDecryptionMessage());

  const auto plaintext = KivoCrypto::decryptBase64(text, appKey);
  if (!plaintext) return failure(configurationFileDecryptionMessage());

  platform::Result<KivoConfiguration> configuration = KivoConfiguration::decode(*plaintext);
  if (!configuration) return failure("loadConfigurationFile: " + configuration.error()->localizedDescription());
  return configuration;
}

}  // namespace kivo
