/*
 * Makes or checks the app-data root that the SDK runs on. prepare() builds one from a JSON
 * configuration, and adopt() verifies one that a host has made; either way pointAt() can then
 * write the backend's origin into Info.plist, and launch() puts the root in force. adopt() already
 * sets the process-wide root, because the SDK's readers it calls take no path, while prepare()
 * leaves that to launch().
 */
#include "examples/demo/DemoAppRoot.h"

#include "Kivo/Core/Backend/Internal/BackendOrigin.h"
#include "Kivo/Core/Internal/ConfigurationFile.h"
#include "Kivo/Core/Internal/KivoKeyManager.h"
#include "Kivo/Values/Internal/KivoConfiguration.h"
#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyListSerialization.h"
#include "examples/demo/DemoError.h"
#include "tools/kivo-config/ConfigurationSealer.h"

namespace demo {
namespace {

constexpr const char* kAppKeyInfoKey = "KivoAppKey";
constexpr const char* kConfigurationFileName = "ios-kivo-key.txt";

platform::Result<void> writeInfoPlist(const std::filesystem::path& file, const platform::PlistDictionary& info) {
  auto bytes = platform::PropertyListSerialization::encode(info, platform::PropertyListFormat::xml);
  if (!bytes) return bytes.error();
  return platform::FileManager::writeAtomically(file, *bytes);
}

}  // namespace

platform::Result<DemoAppRoot> DemoAppRoot::prepare(const std::filesystem::path& root,
                                                   const platform::Bytes& configurationJson) {
  // Decoding comes first because sealing needs the app key found inside the configuration; it also
  // rejects an unusable configuration before a file is written.
  auto configuration = kivo::KivoConfiguration::decode(configurationJson);
  if (!configuration) {
    return demoError("the demo's kivo-config.json: " + configuration.error()->localizedDescription());
  }
  const std::string appKey = configuration->appKey;
  auto sealed = kivoconfig::sealConfiguration(configurationJson, appKey);
  if (!sealed) return demoError("the demo's kivo-config.json: " + sealed.error()->localizedDescription());

  // Built before its files exist, since it holds just the path, the key and a flag, and
  // infoPlist() is needed below. It is returned only after both writes succeed. `true` lets
  // backendKeyAdvice() print the key.
  DemoAppRoot app(root, appKey, true);
  const std::filesystem::path bundle = platform::AppDataRoot::bundleDirectory(root);
  if (auto made = platform::FileManager::createDirectory(bundle, true); !made) return made.error();
  // Replaces the whole Info.plist with this one key; the origin is added later by pointAt().
  if (auto written = writeInfoPlist(app.infoPlist(), {{kAppKeyInfoKey, appKey}}); !written) return written.error();
  if (auto written =
          platform::FileManager::writeAtomically(bundle / kConfigurationFileName, platform::bytesOf(*sealed));
      !written) {
    return written.error();
  }
  return app;
}

platform::Result<DemoAppRoot> DemoAppRoot::adopt(const std::filesystem::path& root) {
  // With an error_code, is_directory() answers false for a path it cannot examine instead of
  // throwing.
  std::error_code error;
  if (!std::filesystem::is_directory(root, error)) return demoError("--app-root: no such directory: " + root.string());
  // The SDK's own readers take the root in force.
  if (auto set = platform::AppDataRoot::set(root); !set) return set.error();
  // Reads from the root just set, not from an argument, so it has to follow that call. An empty
  // key is refused like a missing one.
  const auto appKey = kivo::KivoKeyManager::readAppKey();
  if (!appKey || appKey->empty()) {
    return demoError("--app-root: " + kivo::missingAppKeyMessage() + " (expected in " +
                     platform::AppDataRoot::bundleDirectory(root).string() + "/Info.plist)");
  }
  auto configuration = kivo::loadConfigurationFile(*appKey);
  if (!configuration) return demoError("--app-root: " + configuration.error()->localizedDescription());
  // Keeps the key from inside the configuration, not the Info.plist key that opened it, as that is
  // the one the backend has to expect.
  return DemoAppRoot(root, configuration->appKey, false);
}

platform::Result<void> DemoAppRoot::pointAt(const std::string& origin) const {
  // Starts empty, so a root with no Info.plist gets one holding just the origin. An existing file
  // that cannot be read or decoded is an error, and is left as it was.
  platform::PlistDictionary info;
  if (platform::FileManager::fileExists(infoPlist())) {
    auto bytes = platform::FileManager::contents(infoPlist());
    if (!bytes) return bytes.error();
    auto decoded = platform::PropertyListSerialization::decode(*bytes);
    if (!decoded) return demoError(infoPlist().string() + ": " + decoded.error()->localizedDescription());
    auto dictionary = decoded->dictionary();
    if (!dictionary) return demoError(infoPlist().string() + " does not hold a dictionary");
    info = std::move(*dictionary);
  }
  // Replaces an origin left by an earlier call; a plain insert would keep the old one.
  info.insert_or_assign(kivo::BackendOrigin::kInfoPlistKey, origin);
  return writeInfoPlist(infoPlist(), info);
}

std::string DemoAppRoot::backendKeyAdvice() const {
  if (demoConfiguration_) return "devserver --app-key " + backendAppKey_ + ", from config/kivo-config.json";
  return "devserver --app-key with the appKey of the app's configuration; kivo-config decrypt shows it";
}

platform::Result<void> DemoAppRoot::launch() const { return platform::AppDataRoot::set(root_); }

std::filesystem::path DemoAppRoot::infoPlist() const {
  return platform::AppDataRoot::bundleDirectory(root_) / "Info.plist";
}

}  // namespace demo
