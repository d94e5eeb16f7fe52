#include "examples/demo/PublishedAppInfo.h"

#include <algorithm>

#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Platform/Json/JsonCoding.h"
#include "examples/demo/DemoResources.h"

namespace demo::PublishedAppInfo {

std::optional<kivo::KivoAppInfo> latest() {
  std::optional<kivo::KivoAppInfo> info;
  auto subscription = kivo::KivoAdsInternal::core(kivo::KivoAds::shared())
                          ->appInfoPublisher()
                          .sink([&](const std::optional<kivo::KivoAppInfo>& published) { info = published; });
  return info;
}

std::vector<std::string> missingDemoUnits() {
  const auto text = DemoResources::read("app-info.json");
  if (!text) return {};
  const auto demo = platform::decodeJson<kivo::KivoAppInfo>(*text);
  if (!demo) return {};
  const auto published = latest();
  std::vector<std::string> missing;
  for (const kivo::KivoAdUnitItem& unit : demo->adUnits) {
    const bool found = published && std::any_of(published->adUnits.begin(), published->adUnits.end(),
                                                [&](const kivo::KivoAdUnitItem& item) {
                                                  return item.kivoAdUnitId == unit.kivoAdUnitId;
                                                });
    if (!found) missing.push_back(unit.kivoAdUnitId);
  }
  return missing;
}

}  // namespace demo::PublishedAppInfo
