// The JSON reader under every decoder; what it accepts must write and read back to an equal value.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Platform/Json/JsonSerialization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = platform::parseJson(kivo::fuzz::textOf(data, size));
  if (!parsed) return 0;
  auto written = platform::writeJson(*parsed);
  FUZZ_CHECK(written);
  auto again = platform::parseJson(*written);
  FUZZ_CHECK(again && *again == *parsed);
  return 0;
}
