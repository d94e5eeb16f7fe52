#include <gtest/gtest.h>

#include "tools/devserver/CommandLine.h"

namespace devserver {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineTest, ReadsTheServeCommand) {
  const auto command =
      parseCommandLine({"--app-key", "k", "--app-info", "app.json", "--db", "events.db", "--port", "8443", "--https",
                        "tls", "--fault", "init:status=500:count=3", "--fault", "events:drop"});
  ASSERT_TRUE(command.ok()) << command.error()->localizedDescription();
  const auto& options = std::get<ServeCommand>(command.value()).options;
  EXPECT_EQ(options.appKey, "k");
  EXPECT_EQ(options.appInfoFile, "app.json");
  EXPECT_EQ(options.databaseFile, "events.db");
  EXPECT_EQ(options.port, 8443);
  EXPECT_EQ(options.tlsDirectory, std::filesystem::path("tls"));
  EXPECT_EQ(options.faults,
            (std::vector<Fault>{Fault::parse("init:status=500:count=3").value(), Fault::parse("events:drop").value()}));

  const auto defaults = parseCommandLine({"--app-key", "k", "--app-info", "a", "--db", "d"});
  ASSERT_TRUE(defaults.ok());
  EXPECT_EQ(std::get<ServeCommand>(defaults.value()).options.port, 0);
  EXPECT_EQ(std::get<ServeCommand>(defaults.value()).options.tlsDirectory, std::nullopt);
}

TEST(CommandLineTest, ReadsTheEventsCommandAndHelp) {
  const auto events = parseCommandLine({"events", "--db", "events.db", "--last", "5"});
  ASSERT_TRUE(events.ok());
  EXPECT_EQ(std::get<EventsCommand>(events.value()).databaseFile, "events.db");
  EXPECT_EQ(std::get<EventsCommand>(events.value()).last, 5u);
  EXPECT_EQ(std::get<EventsCommand>(parseCommandLine({"events", "--db", "d"}).value()).last, 20u);

  for (const Arguments& help : {Arguments{"--help"}, Arguments{"-h"}, Arguments{"events", "--help"}}) {
    EXPECT_TRUE(std::holds_alternative<HelpCommand>(parseCommandLine(help).value()));
  }
}

TEST(CommandLineTest, RefusesIncompleteOrUnknownArguments) {
  const Arguments refused[] = {
      {},
      {"--app-info", "a", "--db", "d"},
      {"--app-key", "k", "--db", "d"},
      {"--app-key", "k", "--app-info", "a"},
      {"--app-key", "k", "--app-info", "a", "--db", "d", "--port", "65536"},
      {"--app-key", "k", "--app-info", "a", "--db", "d", "--port", "80a"},
      {"--app-key", "k", "--app-info", "a", "--db", "d", "--fault", "init:explode"},
      {"--app-key", "k", "--app-info", "a", "--db", "d", "--verbose", "1"},
      {"--app-key", "k", "--app-info", "a", "--db"},
      {"events"},
      {"events", "--db", "d", "--last", "-1"},
  };
  for (const auto& arguments : refused) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    EXPECT_FALSE(parseCommandLine(arguments).ok());
  }
}

}  // namespace
}  // namespace devserver
