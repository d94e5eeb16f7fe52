// kivo-config: makes and checks the encrypted configuration file a host app ships.
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "tools/kivo-config/CommandLine.h"
#include "tools/kivo-config/ConfigurationSealer.h"

using namespace kivoconfig;

namespace {

platform::Result<platform::Bytes> convert(const ConvertCommand& command, const platform::Bytes& input) {
  if (command.direction == ConvertCommand::Direction::encrypt) {
    auto text = sealConfiguration(input, command.appKey);
    if (!text) return text.error();
    return platform::bytesOf(*text);
  }
  return openConfiguration(platform::stringOf(input), command.appKey);
}

int run(const ConvertCommand& command) {
  auto input = platform::FileManager::contents(command.input);
  if (!input) {
    std::fprintf(stderr, "kivo-config: %s\n", input.error()->localizedDescription().c_str());
    return 1;
  }
  auto output = convert(command, *input);
  if (!output) {
    std::fprintf(stderr, "kivo-config: %s: %s\n", command.input.c_str(),
                 output.error()->localizedDescription().c_str());
    return 1;
  }
  if (!command.output) {
    std::fwrite(output->data(), 1, output->size(), stdout);
    if (output->empty() || output->back() != '\n') std::fputc('\n', stdout);
    return 0;
  }
  if (auto written = platform::FileManager::writeAtomically(*command.output, *output); !written) {
    std::fprintf(stderr, "kivo-config: %s\n", written.error()->localizedDescription().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!command) {
    std::fprintf(stderr, "kivo-config: %s\n\n%s", command.error()->localizedDescription().c_str(), usageText().c_str());
    return 2;
  }
  if (const auto* convertCommand = std::get_if<ConvertCommand>(&command.value())) return run(*convertCommand);
  std::fputs(usageText().c_str(), stdout);
  return 0;
}
