#pragma once

#include <filesystem>
#include <string>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"

namespace demo {

// The app as a host ships it, in its app-data root: Info.plist with the app key and the encrypted
// configuration file in the bundle. The SDK's caches and defaults go under the same root.
class DemoAppRoot {
 public:
  // A new app at `root`: Info.plist with KivoAppKey and "ios-kivo-key.txt" sealed from
  // `configurationJson` with it. The configuration's own app key is used for both, as a publisher
  // has one key.
  static platform::Result<DemoAppRoot> prepare(const std::filesystem::path& root,
                                               const platform::Bytes& configurationJson);
  // A host's prepared root, read as the SDK reads it: its app key and configuration must be usable.
  static platform::Result<DemoAppRoot> adopt(const std::filesystem::path& root);

  const std::filesystem::path& path() const { return root_; }
  // What the configuration sends as "Kivo-App-Key": the key the backend must expect.
  const std::string& backendAppKey() const { return backendAppKey_; }
  // Where that key is set on the devserver, for a person to read. A host's own key is not shown.
  std::string backendKeyAdvice() const;

  // Sets Info.plist's KivoApiBaseURL to `origin`, keeping every other key.
  platform::Result<void> pointAt(const std::string& origin) const;
  // Makes this root the one in force, as at the app's launch; the SDK's first use reads it then.
  platform::Result<void> launch() const;

 private:
  DemoAppRoot(std::filesystem::path root, std::string backendAppKey, bool demoConfiguration)
      : root_(std::move(root)), backendAppKey_(std::move(backendAppKey)), demoConfiguration_(demoConfiguration) {}

  std::filesystem::path infoPlist() const;

  std::filesystem::path root_;
  std::string backendAppKey_;
  bool demoConfiguration_;  // examples/demo/config/kivo-config.json, whose key is no secret
};

}  // namespace demo
