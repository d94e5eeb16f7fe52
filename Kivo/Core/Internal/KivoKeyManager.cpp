#include "Kivo/Core/Internal/KivoKeyManager.h"

#include "Kivo/Values/Internal/KivoLogger.h"
#include "Kivo/Values/Internal/ProcessWide.h"
#include "Platform/Foundation/Bundle.h"

namespace kivo {
namespace {
ProcessWide<const KivoKeyManager>& instance() {
  static auto* holder = new ProcessWide<const KivoKeyManager>();
  return *holder;
}
}  // namespace

std::optional<std::string> KivoKeyManager::readAppKey() {
  const auto bundle = platform::Bundle::main();
  const std::optional<std::string> fallback = bundle->string("KivoAdsKey");
  if (auto preferred = bundle->string("KivoAppKey")) return preferred;
  return fallback;
}

std::shared_ptr<const KivoKeyManager> KivoKeyManager::shared() {
  return instance().get([] {
    std::optional<std::string> key = readAppKey();
    if (key) KivoLogger::log("initialized with app key", KivoLogLevel::debug);
    return std::make_shared<const KivoKeyManager>(key.value_or(""));
  });
}

}  // namespace kivo
