// The app-info cache as the user defaults hold it: unscrambled with the key byte of the cache's key,
// then decoded. What decodes must survive being saved and read back the same way.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Kivo/Core/KivoApi.h"
#include "Kivo/Core/KivoAppInfo.h"
#include "Platform/Json/JsonCoding.h"

namespace {

using kivo::KivoApi;

platform::Result<kivo::KivoAppInfo> readCache(const platform::Bytes& stored, std::uint8_t key) {
  return platform::decodeJson<kivo::KivoAppInfo>(KivoApi::xorBytes(stored, key));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t key = KivoApi::xorKeyByte(KivoApi::kCacheKey);
  const platform::Bytes stored = kivo::fuzz::bytesOf(data, size);
  FUZZ_CHECK(KivoApi::xorBytes(KivoApi::xorBytes(stored, key), key) == stored);

  auto read = readCache(stored, key);
  if (!read) return 0;
  kivo::KivoAppInfo info = *read;
  info.sdkConfig.reset();  // never part of the cache form
  auto encoded = platform::encodeJson(info);
  FUZZ_CHECK(encoded);
  auto again = readCache(KivoApi::xorBytes(*encoded, key), key);
  FUZZ_CHECK(again && *again == info);
  return 0;
}
