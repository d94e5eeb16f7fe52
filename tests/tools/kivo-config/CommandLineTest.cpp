/*
 * Pins down how argument lists become commands and which message each bad list gets. Accepted
 * lists are checked through the variant that parseCommandLine returns, refused ones by their exact
 * error text, so rewording a message breaks a test here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/kivo-config/CommandLine.h"

namespace kivoconfig {
namespace {

using Direction = ConvertCommand::Direction;

TEST(KivoConfigCommandLineTest, ReadsBothDirections) {
  auto encrypt = parseCommandLine({"encrypt", "--app-key", "K", "--in", "config.json", "--out", "ios-kivo-key.txt"});
  ASSERT_TRUE(encrypt.ok()) << encrypt.error()->localizedDescription();
  const auto& e = std::get<ConvertCommand>(encrypt.value());
  EXPECT_EQ(e.direction, Direction::encrypt);
  EXPECT_EQ(e.appKey, "K");
  EXPECT_EQ(e.input, "config.json");
  EXPECT_EQ(e.output, "ios-kivo-key.txt");

  // The options come in the opposite order from the encrypt case, and --out is left out: order
  // must not matter, and a missing output stays an empty optional rather than an error.
  auto decrypt = parseCommandLine({"decrypt", "--in", "ios-kivo-key.txt", "--app-key", "K"});
  ASSERT_TRUE(decrypt.ok());
  const auto& d = std::get<ConvertCommand>(decrypt.value());
  EXPECT_EQ(d.direction, Direction::decrypt);
  EXPECT_FALSE(d.output);

  // Help also wins after a command word, even though encrypt would otherwise demand its options.
  for (const std::vector<std::string>& help : {std::vector<std::string>{"--help"}, {"help"}, {"encrypt", "-h"}}) {
    auto parsed = parseCommandLine(help);
    ASSERT_TRUE(parsed.ok());
    EXPECT_TRUE(std::holds_alternative<HelpCommand>(parsed.value()));
  }
}

TEST(KivoConfigCommandLineTest, SaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{}, "a command is needed: encrypt or decrypt"},  // usage on standard error, status 2
      {{"seal", "--app-key", "K"}, "unknown command seal (encrypt or decrypt)"},
      {{"encrypt", "--in", "c.json"}, "encrypt needs --app-key KEY"},
      {{"decrypt", "--app-key", "K"}, "decrypt needs --in FILE"},
      {{"encrypt", "--app-key", "K", "--in"}, "--in needs a value"},
      {{"encrypt", "--app-key", "K", "--in", "c.json", "--key", "x"}, "unknown option --key"},
  };
  // The message doubles as the case's label, so a list that parses by mistake can still be told
  // apart.
  for (const auto& c : cases) {
    auto parsed = parseCommandLine(c.arguments);
    ASSERT_FALSE(parsed.ok()) << c.message;
    EXPECT_EQ(parsed.error()->localizedDescription(), c.message);
  }
}

}  // namespace
}  // namespace kivoconfig
