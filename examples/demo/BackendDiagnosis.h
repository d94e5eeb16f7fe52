#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "examples/demo/BackendTraffic.h"

// What went wrong between the SDK and its backend, said so that a newcomer knows what to fix.
namespace demo::BackendDiagnosis {

// Why start-up failed, from the last app-info request; empty when the SDK sent none.
// `keyAdvice` says where the backend's expected key is set, e.g. "devserver --app-key demo-app-key".
std::string startUpFailure(const std::optional<BackendExchange>& lastAppInfoRequest, std::string_view keyAdvice);

// An upload that the backend did not accept, and what the SDK did about it.
std::string uploadNotAccepted(const BackendExchange& upload);

// The ad units of the demo's app info that the backend's lacks (none: empty), and where they are.
std::string missingAdUnits(const std::vector<std::string>& unitIds);

}  // namespace demo::BackendDiagnosis
