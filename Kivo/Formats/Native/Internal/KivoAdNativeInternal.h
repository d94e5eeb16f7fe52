#pragma once

#include <utility>

#include "Kivo/Formats/Native/KivoAdNative.h"

namespace kivo {

// The SDK's side of KivoAdNative: its fields.
struct KivoAdNativeInternal {
  using Fields = KivoAdNative::Fields;

  static KivoAdNative make(Fields fields) { return KivoAdNative(std::move(fields)); }
  static const Fields& fields(const KivoAdNative& ad) { return ad.fields_; }
};

}  // namespace kivo
