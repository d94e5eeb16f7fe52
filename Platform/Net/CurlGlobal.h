#pragma once

namespace platform::detail {

// libcurl's process-wide set-up, done once before the first use of any curl API; never undone,
// since transfers may still run on pool threads when the process exits.
void ensureCurlInitialized();

}  // namespace platform::detail
