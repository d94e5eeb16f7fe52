#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kivo {

// The app key from the host's Info.plist: the secret of every use of the encryption routine.
// One per process, made on first use.
class KivoKeyManager {
 public:
  static std::shared_ptr<const KivoKeyManager> shared();

  // Empty when Info.plist has none; the core is then built unconfigured.
  const std::string& appKey() const { return appKey_; }

  // `KivoAppKey`, else `KivoAdsKey`, when it holds text.
  static std::optional<std::string> readAppKey();

  explicit KivoKeyManager(std::string appKey) : appKey_(std::move(appKey)) {}

 private:
  std::string appKey_;
};

}  // namespace kivo
