/*
 * Tests the file layer of the tool: reading an input, converting it and writing the result. The
 * first test goes from plain file to sealed file and back, the second checks that failures on
 * either side start with the full path of the file concerned. Files live in a temporary root that
 * must outlast the conversions using it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "tools/kivo-config/Conversion.h"

namespace kivoconfig {
namespace {

constexpr const char* kJson = R"({"appKey":"server-key","platform":"ios","storeId":"1234"})";

// Brings results of different types down to one error pointer, null on success, so that reads and
// writes fit in the same table.
template <class T>
platform::ErrorPtr errorOf(const platform::Result<T>& result) {
  return result ? nullptr : result.error();
}

// Both directions share one fixed key, without which the round trip could not decrypt. The output
// is left empty because these tests call writeOutputFile themselves.
ConvertCommand command(ConvertCommand::Direction direction, std::filesystem::path input) {
  return ConvertCommand{direction, "conversion-test-key", std::move(input), std::nullopt};
}

TEST(ConversionTest, RoundTripsThroughFiles) {
  platform::testing::TemporaryAppRoot directory;
  const auto plain = directory.path() / "config.json", sealed = directory.path() / "ios-kivo-key.txt";
  ASSERT_TRUE(platform::FileManager::writeAtomically(plain, platform::bytesOf(kJson)));

  auto encrypted = convertFile(command(ConvertCommand::Direction::encrypt, plain));
  ASSERT_TRUE(encrypted.ok()) << encrypted.error()->localizedDescription();
  ASSERT_TRUE(writeOutputFile(sealed, *encrypted));
  auto decrypted = convertFile(command(ConvertCommand::Direction::decrypt, sealed));
  ASSERT_TRUE(decrypted.ok()) << decrypted.error()->localizedDescription();
  // The comparison is on the exact text, so a conversion that reordered or reformatted the JSON
  // would fail.
  EXPECT_EQ(platform::stringOf(*decrypted), kJson);
}

TEST(ConversionTest, ErrorsNameTheFileByItsWholePath) {
  platform::testing::TemporaryAppRoot directory;
  const auto notJson = directory.path() / "not-json.txt";
  ASSERT_TRUE(platform::FileManager::writeAtomically(notJson, platform::bytesOf("appKey=1")));
  // The directory "elsewhere" is never created, so this one path serves both as a missing input
  // and as an output that cannot be written.
  const auto missing = directory.path() / "elsewhere" / "config.json";

  // The conversions run while the table is being built, so each row already holds its finished
  // error when the loop starts.
  struct Case {
    const char* name;
    platform::ErrorPtr error;
    std::string path;
    std::string reason;  // a part of it
  } cases[] = {
      {"missing input", errorOf(convertFile(command(ConvertCommand::Direction::encrypt, missing))), missing.string(),
       "there is no such file"},
      {"unreadable input", errorOf(convertFile(command(ConvertCommand::Direction::encrypt, notJson))), notJson.string(),
       "not a configuration the SDK can read"},
      {"output in a missing directory", errorOf(writeOutputFile(missing, platform::bytesOf("x"))), missing.string(),
       "config.json"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.error) << c.name;
    const std::string message = c.error->localizedDescription();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the path, a colon and a space must come first.
    EXPECT_EQ(message.rfind(c.path + ": ", 0), 0u) << c.name << ": " << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
  }
}

}  // namespace
}  // namespace kivoconfig
