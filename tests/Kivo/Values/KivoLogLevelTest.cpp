#include <gtest/gtest.h>

#include "Kivo/Values/KivoLogLevel.h"

namespace kivo {
namespace {

TEST(KivoLogLevelTest, RawValuesAndLevelWords) {
  struct Case {
    KivoLogLevel level;
    int raw;
    const char* word;
  };
  for (const Case& c :
       {Case{KivoLogLevel::off, 0, ""}, Case{KivoLogLevel::error, 1, "ERROR"}, Case{KivoLogLevel::debug, 2, "DEBUG"}}) {
    EXPECT_EQ(rawValue(c.level), c.raw);
    EXPECT_EQ(fromRawValue<KivoLogLevel>(c.raw), c.level);
    EXPECT_EQ(description(c.level), c.word);
  }
  for (int unknown : {-1, 3, 100}) EXPECT_FALSE(fromRawValue<KivoLogLevel>(unknown)) << unknown;
}

TEST(KivoLogLevelTest, OrderedByRawValue) {
  EXPECT_LT(KivoLogLevel::off, KivoLogLevel::error);
  EXPECT_LT(KivoLogLevel::error, KivoLogLevel::debug);
  EXPECT_GT(KivoLogLevel::debug, KivoLogLevel::off);
}

}  // namespace
}  // namespace kivo
