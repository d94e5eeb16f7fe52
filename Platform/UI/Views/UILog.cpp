/*
 * Writes the line to standard error and flushes it immediately.
 */
#include "Platform/UI/Views/UILog.h"

#include <iostream>

namespace platform::ui {

void uiLog(std::string_view line) { std::cerr << line << std::endl; }

}  // namespace platform::ui
