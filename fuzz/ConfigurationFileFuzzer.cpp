// The bundled configuration file as the core assembly reads it: decrypt with the app key, decode.
#include <cstddef>
#include <cstdint>

#include "FuzzAppKey.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Kivo/Values/Internal/KivoConfiguration.h"
#include "Kivo/Values/Internal/KivoCrypto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto plaintext = kivo::KivoCrypto::decryptBase64(kivo::fuzz::textOf(data, size), kivo::fuzz::kAppKey);
  if (!plaintext) return 0;
  // Nonce and tag take 28 of the decoded bytes, and the routine refuses an empty plaintext.
  FUZZ_CHECK(!plaintext->empty() && plaintext->size() + 28 <= size);
  (void)kivo::KivoConfiguration::decode(*plaintext);
  return 0;
}
