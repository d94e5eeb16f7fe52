#pragma once

#include <string>

#include "Kivo/Values/Internal/KivoConfiguration.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Foundation/Result.h"

namespace kivo {

// The bundle's configuration file ("ios-kivo-key.txt", else "kivo-key.txt"), decrypted with the app
// key and decoded. A failure is a KivoError initializationFailed whose message tells the publisher
// what to fix.
platform::Result<KivoConfiguration> loadConfigurationFile(const std::string& appKey);

// The messages of a missing key and of the three ways the file can fail.
std::string missingAppKeyMessage();
std::string configurationFileNotFoundMessage();
std::string configurationFileDecryptionMessage();

}  // namespace kivo
