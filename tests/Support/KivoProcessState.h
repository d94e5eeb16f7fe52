#pragma once

namespace kivo::testing {

// Tears down every process-wide object of the SDK and resets the platform's SDK stand-ins and its
// shared URL session, as if the process had ended: the next use of KivoAds assembles a new core. Call with no SDK work
// running (inside a TaskEnvironment, before and after a scenario).
void resetProcessState();

}  // namespace kivo::testing
