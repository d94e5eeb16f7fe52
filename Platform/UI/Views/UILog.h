#pragma once

#include <string_view>

namespace platform::ui {

// The toolkit's warnings (broken constraints, refused presentations): one line on standard error,
// as the platform writes them to its console.
void uiLog(std::string_view line);

}  // namespace platform::ui
