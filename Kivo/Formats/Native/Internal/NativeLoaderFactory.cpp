#include "Kivo/Formats/Native/Internal/NativeLoaderFactory.h"

#include <memory>
#include <utility>

#include "Kivo/Formats/Native/Internal/KivoAdNativeLoader.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"

namespace kivo {

CommonAdNativeView::NativeLoaderFactory nativeLoaderFactory() {
  return [](KivoAdUnitItem unit, std::function<void(platform::Result<std::shared_ptr<AdNativeLoadable>>)> completion) {
    completion(std::shared_ptr<AdNativeLoadable>(std::make_shared<KivoAdNativeLoader>(std::move(unit))));
  };
}

}  // namespace kivo
