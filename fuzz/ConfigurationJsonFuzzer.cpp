// The decrypted configuration file: JSON into KivoConfiguration.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "Kivo/Values/Internal/KivoConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)kivo::KivoConfiguration::decode(kivo::fuzz::bytesOf(data, size));
  return 0;
}
