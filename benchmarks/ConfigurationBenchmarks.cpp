// The configuration file at start-up: what the routine and the record add to the cipher and the parser.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Kivo/Values/Internal/KivoConfiguration.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Json/JsonSerialization.h"

namespace {

constexpr const char* kAppKey = "bench-app-key";

// A configuration as the web console issues it: every network key and a slot per APS format.
constexpr const char* kConfigurationJson =
    R"({"appKey":"ak_live_7f3b2c9e41d04a5f","platform":"ios","storeId":"1456789012",)"
    R"("storeUrl":"https://apps.apple.com/app/id1456789012",)"
    R"("admobKey":"ca-app-pub-3940256099942544~1458002511","applovinSdkKey":)"
    R"("xJ4kq9Zt2m8Wf1Rb7Vn3Lc6Hy0Pd5Sa8Ge2Ku4Ti9Oj1Mw7Qx3Bz6Ny0Rv5Ec8Fl2Ah",)"
    R"("apsAppId":"e5b9c3d1-2a4f-4e6b-8c7d-9f0a1b2c3d4e","apsSlotUUIDs":[)"
    R"({"type":"banner","uuid":"5ab6a4ae-4aa5-43f4-9da4-e30755f2b295"},)"
    R"({"type":"mrec","uuid":"0f2e7f3c-1b5d-4c8e-9a6f-3d2b1c0e9f8a"},)"
    R"({"type":"interstitial","uuid":"4fa4b1f1-8a4c-4a33-9d68-2d6bd35f5a5f"},)"
    R"({"type":"rewarded","uuid":"8c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f"},)"
    R"({"type":"appOpen","uuid":"1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d"}],)"
    R"("verveToken":"vt_9d8c7b6a5f4e3d2c","smaatoPublisherId":"1100042525"})";

const std::string& sealedConfiguration() {
  static const std::string sealed = [] {
    auto text = kivo::KivoCrypto::encryptToBase64(platform::bytesOf(kConfigurationJson), kAppKey);
    if (!text) std::abort();
    return *text;
  }();
  return sealed;
}

// The text form read by the SDK: base64, key from the app key, open, decode the record.
void BM_ConfigurationDecode(benchmark::State& state) {
  const std::string& text = sealedConfiguration();
  for (auto _ : state) {
    auto plaintext = kivo::KivoCrypto::decryptBase64(text, kAppKey);
    auto configuration = kivo::KivoConfiguration::decode(*plaintext);
    if (!configuration) state.SkipWithError("configuration did not decode");
    benchmark::DoNotOptimize(configuration);
  }
}
BENCHMARK(BM_ConfigurationDecode);

// The same sealed bytes already split and keyed: one AES-GCM open and one JSON parse.
void BM_ConfigurationDecode_Baseline(benchmark::State& state) {
  const auto box = *platform::crypto::SealedBox::fromCombined(*platform::crypto::base64Decode(sealedConfiguration()));
  const auto key = platform::crypto::sha256(platform::bytesOf(kAppKey));
  for (auto _ : state) {
    auto plaintext = platform::crypto::aesGcmOpen(key, box);
    auto json = platform::parseJson(*plaintext);
    if (!json) state.SkipWithError("configuration did not parse");
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_ConfigurationDecode_Baseline);

}  // namespace

BENCHMARK_MAIN();
