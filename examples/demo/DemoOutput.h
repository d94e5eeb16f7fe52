#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Error.h"

// What the demo prints: a heading per part, one indented line per step. The SDK's own log lines
// come in between, as a host app's console shows them.
namespace demo::output {

void heading(std::string_view title);
void step(std::string_view text);
// Each line of `block`, indented one level deeper than a step.
void block(std::string_view text);
// On standard error, after everything printed so far.
void failure(const platform::ErrorPtr& error);
// Before another process writes to the same terminal or pipe.
void flush();
// "0.42 s".
std::string seconds(double value);

}  // namespace demo::output
