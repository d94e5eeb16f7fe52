#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kivo {

// A partner's plugin. Once registered on a loader or view it receives the revenue of each of that
// owner's paid ad events as encrypted JSON text, always on the main thread.
class KivoPlugin {
 public:
  using EventHandler = std::function<void(const std::optional<std::string>& eventText)>;

  virtual ~KivoPlugin() = default;

  // The identifier token: the supported plugin identifier encrypted with the host's app key.
  virtual std::string identifier() const = 0;
  virtual std::string version() const = 0;
  virtual std::string name() const = 0;
  virtual std::string description() const = 0;
  // Named when the plugin is refused.
  virtual std::string requiredKivoVersion() const = 0;
  virtual EventHandler eventHandler() const = 0;
};

}  // namespace kivo
