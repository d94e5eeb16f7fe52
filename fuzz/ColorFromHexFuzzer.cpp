// The popup's hex colour text: any text at all gives an opaque colour with components in 0...1.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Kivo/Formats/LightPopup/Internal/ColorFromHex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto color = kivo::colorFromHex(kivo::fuzz::textOf(data, size));
  FUZZ_CHECK(color.alpha() == 1.0);
  for (const double component : {color.red(), color.green(), color.blue()}) {
    FUZZ_CHECK(component >= 0.0 && component <= 1.0);
  }
  return 0;
}
