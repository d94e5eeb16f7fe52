// The app-info cache as the user defaults hold it: unscrambled with the key byte of the cache's key,
// then decoded. Scrambling again gives back the stored bytes, and what decodes must survive the cache
// form's round trip.
#include <cstddef>
#include <cstdint>

#include "AppInfoCacheForm.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Values/Internal/KivoAppInfo.h"
#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kivo::KivoApi;
  const std::uint8_t key = KivoApi::xorKeyByte(KivoApi::kCacheKey);
  const platform::Bytes stored = kivo::fuzz::bytesOf(data, size);
  const platform::Bytes json = KivoApi::xorBytes(stored, key);
  FUZZ_CHECK(KivoApi::xorBytes(json, key) == stored);

  kivo::fuzz::decodeAndRoundTrip<kivo::KivoAppInfo>(json.data(), json.size(), kivo::fuzz::cacheFormOf);
  return 0;
}
