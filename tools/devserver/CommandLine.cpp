/*
 * Turns the program's arguments into a serve, events or help command, or into an error with a
 * message for the user. The first argument picks the parser; each parser then walks its option and
 * value pairs from left to right and checks for required options only at the end. The first
 * problem met ends the parse, so just one error is reported.
 */
#include "tools/devserver/CommandLine.h"

#include <optional>

#include "tools/devserver/DevServerError.h"
#include "tools/devserver/IntegerText.h"

namespace devserver {
namespace {

// Accepts min and max themselves and gives nothing for text that parseInteger rejects or for a
// value outside the range. Callers can therefore narrow the result to their own type without
// losing digits.
std::optional<long long> number(const std::string& text, long long min, long long max) {
  const auto value = parseInteger(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

// Walks "--option value" pairs; every option takes exactly one value.
class Arguments {
 public:
  // Keeps a reference to the list, which must outlive the walk. The start index skips a command
  // word: with {"events", "--db", "a.db", "--last", "5"} it starts at 1, moves to 3 after the
  // first pair and reaches 5, the size, after the second.
  Arguments(const std::vector<std::string>& arguments, std::size_t first) : arguments_(arguments), next_(first) {}

  bool done() const { return next_ >= arguments_.size(); }
  // Does not check the bounds, so done() must have returned false just before.
  const std::string& option() { return arguments_[next_++]; }
  // Takes the next argument whatever it looks like: in "--db --last 5" the value of --db is
  // "--last", and "5" is then read as an option.
  platform::Result<std::string> value(const std::string& option) {
    if (done()) return devServerError(option + " needs a value");
    return arguments_[next_++];
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_;
};

bool isHelp(const std::string& argument) { return argument == "-h" || argument == "--help" || argument == "help"; }

platform::Result<Command> parseEvents(const std::vector<std::string>& arguments) {
  EventsCommand command;
  Arguments walk(arguments, 1);
  while (!walk.done()) {
    const std::string option = walk.option();
    // Has to come before the value is fetched, since help takes none. Help also wins over required
    // options that are still missing, but not over an error found further left.
    if (isHelp(option)) return Command(HelpCommand{});
    // The value is fetched before the option's name is checked, so an unknown option in last place
    // is reported as needing a value.
    auto value = walk.value(option);
    if (!value) return value.error();
    if (option == "--db") {
      command.databaseFile = value.value();
    } else if (option == "--last") {
      // Zero is allowed. The lower bound also keeps a negative number from turning into a huge
      // size_t in the cast below.
      const auto last = number(value.value(), 0, 1'000'000);
      if (!last) return devServerError("--last needs a number 0...1000000");
      command.last = static_cast<std::size_t>(*last);
    } else {
      return devServerError("unknown option " + option);
    }
  }
  // An empty path stands for "not given", so passing an empty string as the value ends here as
  // well.
  if (command.databaseFile.empty()) return devServerError("events needs --db FILE");
  return Command(command);
}

// When an option is repeated the last value wins, except for --fault, which adds one more fault
// each time in the order given.
platform::Result<Command> parseServe(const std::vector<std::string>& arguments) {
  DevServerOptions options;
  // Starts at 0 because serving has no command word. A stray word is thus taken for an option:
  // "serve" on its own yields "serve needs a value".
  Arguments walk(arguments, 0);
  while (!walk.done()) {
    const std::string option = walk.option();
    if (isHelp(option)) return Command(HelpCommand{});
    auto value = walk.value(option);
    if (!value) return value.error();
    if (option == "--app-key") {
      options.appKey = value.value();
    } else if (option == "--app-info") {
      options.appInfoFile = value.value();
    } else if (option == "--db") {
      options.databaseFile = value.value();
    } else if (option == "--https") {
      options.tlsDirectory = value.value();
    } else if (option == "--port") {
      const auto port = number(value.value(), 0, 65535);
      if (!port) return devServerError("--port needs a number 0...65535");
      options.port = static_cast<int>(*port);
    } else if (option == "--fault") {
      // Faults are parsed here, so a malformed one is refused before any server is started.
      auto fault = Fault::parse(value.value());
      if (!fault) return fault.error();
      options.faults.push_back(fault.value());
    } else {
      return devServerError("unknown option " + option);
    }
  }
  // Checked in a fixed order, so with no arguments at all the message is the one about --app-key.
  if (options.appKey.empty()) return devServerError("--app-key KEY is required");
  if (options.appInfoFile.empty()) return devServerError("--app-info FILE is required");
  if (options.databaseFile.empty()) return devServerError("--db FILE is required");
  return Command(ServeCommand{std::move(options)});
}

}  // namespace

// The word "events" must come first to be seen as a command. The empty checks guard arguments[0];
// an empty list goes to parseServe, which reports the missing key.
platform::Result<Command> parseCommandLine(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && arguments[0] == "events") return parseEvents(arguments);
  if (!arguments.empty() && isHelp(arguments[0])) return Command(HelpCommand{});
  return parseServe(arguments);
}

// The defaults and ranges here are plain text, so a change to the parsers or options must be
// repeated by hand.
std::string usageText() {
  return R"(Usage:
  devserver --app-key KEY --app-info FILE --db FILE [--port N] [--https DIR] [--fault FAULT]...
      Serves GET /api/v1/sdk/init (FILE as it is, re-read on every request) and
      POST /api/v1/analytics/events (stored in the SQLite database) on 127.0.0.1.
      Prints the origin to give the SDK (KivoApiBaseURL, kivo-demo --backend).
      --app-key KEY  the configuration's appKey, which the SDK sends as "Kivo-App-Key"
                     (not Info.plist's KivoAppKey, which only decrypts the configuration file)
      --port N       port to listen on; 0 or none: any free port (printed on start)
      --https DIR    HTTPS with a self-signed certificate for 127.0.0.1 and localhost,
                     made in DIR on first start and reused; the host trusts DIR/devserver-cert.pem
                     (kivo-demo --ca-file DIR/devserver-cert.pem)
      --fault FAULT  misbehave for the next N requests (1 by default) of one endpoint:
                     ENDPOINT:KIND[=VALUE][:count=N], ENDPOINT init or events,
                     KIND status=CODE, delay=MS, drop or not-json. For example:
                       init:status=500:count=2  start-up starts on the SDK's third and last attempt
                       init:status=500:count=3  all three refused: start-up fails (or uses the cached app info)
                       events:status=500        the next upload is refused; the SDK keeps the batch
                       events:delay=200         the next upload is answered 200 ms late

  devserver events --db FILE [--last N]
      Prints what arrived: uploads, events per type and the last N events (20 by default).

Admin endpoint (loopback, JSON bodies):
  POST /__admin/faults    {"endpoint":"init","kind":"status","status":500,"count":3} or an array
  GET  /__admin/requests  requests per endpoint
  POST /__admin/reset     no faults, counts back to zero
)";
}

}  // namespace devserver
