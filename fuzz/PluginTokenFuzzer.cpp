// A partner plugin's identifier token: accepted exactly when it decrypts, with the app key, to the
// supported plugin identifier.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzAppKey.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Kivo/Core/Internal/KivoKeyManager.h"
#include "Kivo/Core/Plugins/Internal/HasPlugin.h"
#include "Kivo/Core/Plugins/Internal/SupportedPluginIdentifier.h"
#include "Kivo/Core/Plugins/PluginRegisterble.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Foundation/TemporaryAppRoot.h"

namespace {

// Carries the fuzzed token as its identifier; the other values are fixed, so the token is all that
// varies between inputs.
class FuzzPlugin final : public kivo::KivoPlugin {
 public:
  explicit FuzzPlugin(std::string token) : token_(std::move(token)) {}
  std::string identifier() const override { return token_; }
  std::string version() const override { return "1.0.0"; }
  std::string name() const override { return "fuzz"; }
  std::string description() const override { return ""; }
  std::string requiredKivoVersion() const override { return "1.0.0"; }
  EventHandler eventHandler() const override { return {}; }

 private:
  std::string token_;
};

// The smallest plugin holder: it stores what registration sets, for the target to look at
// afterwards. It has to be owned by a shared_ptr, since weak_from_this() would otherwise give an
// empty pointer.
class Owner final : public kivo::PluginRegisterble, public kivo::HasPlugin, public std::enable_shared_from_this<Owner> {
 public:
  std::shared_ptr<kivo::KivoPlugin> plugin() const override { return plugin_; }
  void setPlugin(std::shared_ptr<kivo::KivoPlugin> plugin) override { plugin_ = std::move(plugin); }

 protected:
  std::weak_ptr<kivo::HasPlugin> weakPluginOwner() override { return weak_from_this(); }

 private:
  std::shared_ptr<kivo::KivoPlugin> plugin_;
};

}  // namespace

// The key manager reads the app key from Info.plist once and keeps it; the root is not needed after.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::testing::TemporaryAppRoot root;
  FUZZ_CHECK(root.writeInfoPlist({{"KivoAppKey", kivo::fuzz::kAppKey}}));
  // Also makes the key manager read the key while the temporary root still exists; the root goes
  // when this function returns.
  FUZZ_CHECK(kivo::KivoKeyManager::shared()->appKey() == kivo::fuzz::kAppKey);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string token(kivo::fuzz::textOf(data, size));
  // A new owner for each input starts with no plugin, so one accepted earlier cannot pass for this
  // token's result.
  auto owner = std::make_shared<Owner>();
  owner->registerPlugin(std::make_shared<FuzzPlugin>(token));

  // Works out the expected answer apart from the registration. A token that does not decrypt gives
  // no plaintext, so `supported` is false and the owner must still hold null.
  const auto plaintext = kivo::KivoCrypto::decryptBase64(token, kivo::fuzz::kAppKey);
  const bool supported = plaintext && platform::stringOf(*plaintext) == kivo::supportedPluginIdentifier();
  // Checks both directions: a wrong token that is accepted fails, and so does a right one that is
  // refused. It reads the owner straight after registerPlugin, so registration has to be complete
  // when that call returns.
  FUZZ_CHECK((owner->plugin() != nullptr) == supported);
  return 0;
}
