#include <gtest/gtest.h>

#include <string>

#include "Platform/Net/URLError.h"
#include "examples/demo/BackendDiagnosis.h"

namespace demo {
namespace {

constexpr const char* kInit = "http://127.0.0.1:8080/api/v1/sdk/init";
constexpr const char* kEvents = "http://127.0.0.1:8080/api/v1/analytics/events";
constexpr const char* kAdvice = "devserver --app-key demo-app-key";

BackendExchange answered(const char* method, const char* url, int status) { return {method, url, status, nullptr, {}}; }

BackendExchange failed(const char* method, const char* url, long code) {
  return {method, url, std::nullopt, platform::makeURLError(code, "127.0.0.1"), {}};
}

TEST(BackendDiagnosisTest, StartUpFailureSaysWhatTheBackendAnswered) {
  struct Case {
    std::optional<BackendExchange> lastRequest;
    std::string expected;  // a part of it; empty: exactly empty
  } cases[] = {
      {std::nullopt, ""},
      {answered("GET", kInit, 401),
       std::string("the backend refused the app key (401 to GET ") + kInit +
           "): it must expect the appKey of the app's configuration, which the SDK sends as \"Kivo-App-Key\" (" +
           kAdvice + "); Info.plist's KivoAppKey only decrypts the configuration file"},
      {failed("GET", kInit, platform::kNSURLErrorServerCertificateUntrusted),
       "run the demo with --ca-file DIR/devserver-cert.pem"},
      {answered("GET", kInit, 503), std::string("the backend answered 503 to GET ") + kInit + ", the last of the"},
      {failed("GET", kInit, platform::kNSURLErrorCannotConnectToHost),
       "the backend did not answer (Could not connect to the server.) to GET"},
      {answered("GET", kInit, 200), "the SDK's log lines above tell what it made of the reply"},
  };
  for (const auto& c : cases) {
    const std::string diagnosis = BackendDiagnosis::startUpFailure(c.lastRequest, kAdvice);
    if (c.expected.empty()) {
      EXPECT_EQ(diagnosis, "");
    } else {
      EXPECT_NE(diagnosis.find(c.expected), std::string::npos) << diagnosis;
    }
  }
}

TEST(BackendDiagnosisTest, AnUploadNotAcceptedSaysTheBatchIsKept) {
  EXPECT_EQ(BackendDiagnosis::uploadNotAccepted(answered("POST", kEvents, 500)),
            "the backend refused the upload (500): the SDK kept the batch for a later upload");
  EXPECT_EQ(BackendDiagnosis::uploadNotAccepted(failed("POST", kEvents, platform::kNSURLErrorTimedOut)),
            "the upload did not reach the backend (The request timed out.): the SDK kept the batch for a later upload");
}

TEST(BackendDiagnosisTest, MissingAdUnitsAreNamedWithWhereTheyAre) {
  EXPECT_EQ(BackendDiagnosis::missingAdUnits({}), "");
  EXPECT_EQ(BackendDiagnosis::missingAdUnits({"demo-native", "demo-line-banner"}),
            "the backend's app info has no ad unit \"demo-native\", \"demo-line-banner\": the ad formats load the "
            "units of examples/demo/config/app-info.json, so the backend must serve them (devserver --app-info "
            "examples/demo/config/app-info.json does)");
}

}  // namespace
}  // namespace demo
