#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace kivo {

class KivoLightPopupViewController;

// The presentations of pending light-popup loads, by load key, for the whole process: each is kept
// alive here until its load's first result. Any thread; no caller's code runs under the lock.
class LightPopupLoadContexts {
 public:
  static LightPopupLoadContexts& shared();

  // Replaces any entry of the key.
  void store(const std::string& loadKey, std::shared_ptr<KivoLightPopupViewController> viewController);
  std::shared_ptr<KivoLightPopupViewController> find(const std::string& loadKey) const;
  void remove(const std::string& loadKey);
  std::size_t count() const;

 private:
  struct CachedLoadContext {
    std::shared_ptr<KivoLightPopupViewController> viewController;
  };

  mutable std::recursive_mutex mutex_;
  std::map<std::string, CachedLoadContext> contexts_;
};

}  // namespace kivo
