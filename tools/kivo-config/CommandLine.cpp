/*
 * Turns the argument list into a ConvertCommand or a HelpCommand, or an error that says what is
 * wrong. The first argument picks the direction, and the rest are read as option and value pairs
 * in any order. Nothing here touches a file or checks the key's content; that is left to the
 * conversion.
 */
#include "tools/kivo-config/CommandLine.h"

#include "tools/kivo-config/KivoConfigError.h"

namespace kivoconfig {
namespace {

bool isHelp(const std::string& argument) { return argument == "-h" || argument == "--help" || argument == "help"; }

}  // namespace

platform::Result<Command> parseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return kivoConfigError("a command is needed: encrypt or decrypt");
  if (isHelp(arguments[0])) return Command(HelpCommand{});
  ConvertCommand command;
  if (arguments[0] == "encrypt") {
    command.direction = ConvertCommand::Direction::encrypt;
  } else if (arguments[0] == "decrypt") {
    command.direction = ConvertCommand::Direction::decrypt;
  } else {
    return kivoConfigError("unknown command " + arguments[0] + " (encrypt or decrypt)");
  }
  // Tells a missing --app-key from an empty one: --app-key "" passes here and is refused later by
  // the conversion's own key check.
  bool haveKey = false;
  // Each turn consumes two arguments. For encrypt --app-key K --in a.json, next is 1 and takes K
  // at 2, then is 3 and takes a.json at 4. A repeated option overwrites the earlier value.
  for (std::size_t next = 1; next < arguments.size(); ++next) {
    const std::string& option = arguments[next];
    // Help counts only where an option is expected: --app-key help sets the key to "help".
    if (isHelp(option)) return Command(HelpCommand{});
    // Comes before the name is looked at, so an unknown option in last place is reported as
    // needing a value.
    if (next + 1 >= arguments.size()) return kivoConfigError(option + " needs a value");
    const std::string& value = arguments[++next];
    if (option == "--app-key") {
      command.appKey = value;
      haveKey = true;
    } else if (option == "--in") {
      command.input = value;
    } else if (option == "--out") {
      command.output = value;
    } else {
      return kivoConfigError("unknown option " + option);
    }
  }
  if (!haveKey) return kivoConfigError(arguments[0] + " needs --app-key KEY");
  // A missing --in and an empty one look the same here, and both are refused.
  if (command.input.empty()) return kivoConfigError(arguments[0] + " needs --in FILE");
  return Command(std::move(command));
}

std::string usageText() {
  return R"(Usage:
  kivo-config encrypt --app-key KEY --in config.json [--out ios-kivo-key.txt]
      Encrypts a readable JSON configuration into the file the SDK reads from the app bundle,
      with the app key of the host's Info.plist (KivoAppKey). The JSON is checked first as the
      SDK decodes it: "appKey" (one line: the SDK sends it as the "Kivo-App-Key" header),
      "platform" and "storeId" are required.
  kivo-config decrypt --app-key KEY --in ios-kivo-key.txt [--out config.json]
      Decrypts a configuration file and checks it, to see what a host ships.

  Without --out the result goes to standard output. Exit status: 0 done, 1 failed, 2 bad arguments.
)";
}

}  // namespace kivoconfig
