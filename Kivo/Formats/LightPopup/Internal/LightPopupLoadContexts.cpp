#include "Kivo/Formats/LightPopup/Internal/LightPopupLoadContexts.h"

#include <utility>

#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupViewController.h"
#include "Kivo/Values/Internal/ProcessWide.h"

namespace kivo {

LightPopupLoadContexts& LightPopupLoadContexts::shared() {
  static auto* holder = new ProcessWide<LightPopupLoadContexts>();
  return *holder->get([] { return std::make_shared<LightPopupLoadContexts>(); });
}

void LightPopupLoadContexts::store(const std::string& loadKey,
                                   std::shared_ptr<KivoLightPopupViewController> viewController) {
  std::shared_ptr<KivoLightPopupViewController> replaced;  // released outside the lock
  std::lock_guard lock(mutex_);
  auto& context = contexts_[loadKey];
  replaced = std::exchange(context.viewController, std::move(viewController));
}

std::shared_ptr<KivoLightPopupViewController> LightPopupLoadContexts::find(const std::string& loadKey) const {
  std::lock_guard lock(mutex_);
  const auto found = contexts_.find(loadKey);
  return found == contexts_.end() ? nullptr : found->second.viewController;
}

void LightPopupLoadContexts::remove(const std::string& loadKey) {
  std::shared_ptr<KivoLightPopupViewController> removed;
  std::lock_guard lock(mutex_);
  const auto found = contexts_.find(loadKey);
  if (found == contexts_.end()) return;
  removed = std::move(found->second.viewController);
  contexts_.erase(found);
}

std::size_t LightPopupLoadContexts::count() const {
  std::lock_guard lock(mutex_);
  return contexts_.size();
}

}  // namespace kivo
