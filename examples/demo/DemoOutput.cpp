/*
 * Formats the demo's console output, with indentation showing the level: none for headings, two
 * spaces for steps, four for blocks.
 */
#include "examples/demo/DemoOutput.h"

#include <cstdio>
#include <string>

namespace demo::output {

void heading(std::string_view title) { std::printf("\n%.*s\n", static_cast<int>(title.size()), title.data()); }

void step(std::string_view text) { std::printf("  %.*s\n", static_cast<int>(text.size()), text.data()); }

void block(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.empty()) {
      std::printf("\n");
    } else {
      std::printf("    %.*s\n", static_cast<int>(line.size()), line.data());
    }
    // Skips the newline itself, so "a\n\nb" gives a, an empty line and b, while a final newline
    // adds no extra line.
    start = end + 1;
  }
}

void failure(const platform::ErrorPtr& error) {
  // Standard output may be buffered, so earlier steps could otherwise appear after the reason.
  std::fflush(stdout);
  const std::string reason = error ? error->localizedDescription() : std::string("unknown error");
  std::fprintf(stderr, "kivo-demo: failed: %s\n", reason.c_str());
}

void flush() { std::fflush(stdout); }

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", value);
  return text;
}

}  // namespace demo::output
