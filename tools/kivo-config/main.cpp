// kivo-config: makes and checks the encrypted configuration file a host app ships.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/kivo-config/CommandLine.h"
#include "tools/kivo-config/Conversion.h"

using namespace kivoconfig;

namespace {

// These two values match the exit statuses promised in the usage text.
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

int fail(const platform::ErrorPtr& error) {
  std::fprintf(stderr, "kivo-config: %s\n", error->localizedDescription().c_str());
  return kFailed;
}

// Converts fully before any output, so a failure prints nothing to stdout.
int run(const ConvertCommand& command) {
  auto output = convertFile(command);
  if (!output) return fail(output.error());
  if (!command.output) {
    std::fwrite(output->data(), 1, output->size(), stdout);
    // Ends terminal output with a line break unless one is there: "abc" gains one, "abc\n" does
    // not. A file given with --out gets the exact bytes instead.
    if (output->empty() || output->back() != '\n') std::fputc('\n', stdout);
    return 0;
  }
  if (auto written = writeOutputFile(*command.output, *output); !written) return fail(written.error());
  return 0;
}

}  // namespace

// Only argument errors print the usage text after the message; a failed conversion prints its
// message alone.
int main(int argc, char** argv) {
  auto command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!command) {
    std::fprintf(stderr, "kivo-config: %s\n\n%s", command.error()->localizedDescription().c_str(), usageText().c_str());
    return kBadArguments;
  }
  // The remaining alternative is HelpCommand, which is a success and so prints to stdout with
  // status 0.
  if (const auto* convertCommand = std::get_if<ConvertCommand>(&command.value())) return run(*convertCommand);
  std::fputs(usageText().c_str(), stdout);
  return 0;
}
