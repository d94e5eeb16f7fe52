// The "/sdk/init" reply; what decodes must survive the cache form, which drops the SDK configuration.
// The reply read as it is parsed must give what decoding the whole document gives, and the cache
// form written straight to text must be its Json value written out.
#include <cstddef>
#include <cstdint>
#include <span>

#include "AppInfoCacheForm.h"
#include "FuzzCheck.h"
#include "Kivo/Values/Internal/KivoAppInfo.h"
#include "Platform/Json/JsonCoding.h"
#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto whole = kivo::fuzz::decodeAndRoundTrip<kivo::KivoAppInfo>(data, size, kivo::fuzz::cacheFormOf);
  const auto streamed = kivo::KivoAppInfo::decode(std::span(data, size));
  FUZZ_CHECK(streamed.ok() == whole.has_value());
  if (!whole) return 0;
  FUZZ_CHECK(*streamed == *whole);
  FUZZ_CHECK(platform::encodeJson(*whole).value() == platform::writeJson(whole->toJson()).value());
  return 0;
}
