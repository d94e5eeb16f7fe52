#include "examples/demo/BackendDiagnosis.h"

#include "Platform/Net/URLError.h"

namespace demo::BackendDiagnosis {
namespace {

bool isUntrustedCertificate(const platform::ErrorPtr& failure) {
  return failure && failure->domain() == platform::kNSURLErrorDomain &&
         (failure->errorCode() == platform::kNSURLErrorServerCertificateUntrusted ||
          failure->errorCode() == platform::kNSURLErrorSecureConnectionFailed);
}

// "answered 500", "did not answer (Could not connect to the server.)".
std::string answer(const BackendExchange& exchange) {
  if (exchange.status) return "answered " + std::to_string(*exchange.status);
  if (exchange.failure) return "did not answer (" + exchange.failure->localizedDescription() + ")";
  return "gave no HTTP reply";
}

}  // namespace

std::string startUpFailure(const std::optional<BackendExchange>& lastAppInfoRequest, std::string_view keyAdvice) {
  if (!lastAppInfoRequest) return "";
  const BackendExchange& request = *lastAppInfoRequest;
  const std::string what = request.method + " " + request.url;
  if (request.status == 401) {
    return "the backend refused the app key (401 to " + what +
           "): it must expect the appKey of the app's configuration, which the SDK sends as \"Kivo-App-Key\" (" +
           std::string(keyAdvice) + "); Info.plist's KivoAppKey only decrypts the configuration file";
  }
  if (isUntrustedCertificate(request.failure)) {
    return "the backend's certificate is not trusted (" + request.failure->localizedDescription() + ", " + what +
           "): for devserver --https DIR, run the demo with --ca-file DIR/devserver-cert.pem";
  }
  if (request.accepted()) {
    return "the backend answered " + std::to_string(*request.status) + " to " + what +
           ": the SDK's log lines above tell what it made of the reply";
  }
  return "the backend " + answer(request) + " to " + what + ", the last of the SDK's attempts";
}

std::string uploadNotAccepted(const BackendExchange& upload) {
  const std::string outcome =
      upload.status
          ? "the backend refused the upload (" + std::to_string(*upload.status) + ")"
          : "the upload did not reach the backend (" +
                (upload.failure ? upload.failure->localizedDescription() : std::string("no HTTP reply")) + ")";
  return outcome + ": the SDK kept the batch for a later upload";
}

std::string missingAdUnits(const std::vector<std::string>& unitIds) {
  if (unitIds.empty()) return "";
  std::string names;
  for (const std::string& unitId : unitIds) names += (names.empty() ? "\"" : ", \"") + unitId + "\"";
  return "the backend's app info has no ad unit " + names +
         ": the ad formats load the units of examples/demo/config/app-info.json, so the backend must serve them "
         "(devserver --app-info examples/demo/config/app-info.json does)";
}

}  // namespace demo::BackendDiagnosis
