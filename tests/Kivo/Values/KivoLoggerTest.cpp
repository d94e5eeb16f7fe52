#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace kivo {
namespace {

using Level = KivoLogLevel;

// 2026-01-01 14:03:27.045 UTC.
constexpr double kAfternoonUtc = 1767225600.0 + 14 * 3600 + 3 * 60 + 27 + 0.045;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class KivoLoggerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedTimeZone_ = tz;
    useTimeZone("UTC0");
    env_.clock().setWallTime(kAfternoonUtc);
  }

  void TearDown() override {
    KivoLogger::setCurrentLevel(Level::off);
    if (savedTimeZone_) {
      setenv("TZ", savedTimeZone_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  static void useTimeZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

  static std::string captureLog(const std::string& message, Level level) {
    testing::internal::CaptureStdout();
    KivoLogger::log(message, level);
    return testing::internal::GetCapturedStdout();
  }

  platform::TaskEnvironment env_;
  std::optional<std::string> savedTimeZone_;
};

TEST_F(KivoLoggerTest, StartsOffAndThenPrintsNothing) {
  EXPECT_EQ(KivoLogger::currentLevel(), Level::off);
  EXPECT_EQ(captureLog("boom", Level::error), "");
  EXPECT_EQ(captureLog("details", Level::debug), "");
  EXPECT_EQ(captureLog("nothing", Level::off), "");
}

TEST_F(KivoLoggerTest, PrintsOnlyLinesAtOrBelowTheCurrentLevel) {
  struct Case {
    Level current;
    Level line;
    bool printed;
  };
  for (const Case& c : {Case{Level::error, Level::error, true}, Case{Level::error, Level::debug, false},
                        Case{Level::debug, Level::error, true}, Case{Level::debug, Level::debug, true},
                        Case{Level::error, Level::off, true}, Case{Level::debug, Level::off, true}}) {
    KivoLogger::setCurrentLevel(c.current);
    EXPECT_EQ(!captureLog("m", c.line).empty(), c.printed)
        << "current " << rawValue(c.current) << ", line " << rawValue(c.line);
  }
}

TEST_F(KivoLoggerTest, LineHasTagTimeLevelWordAndMessage) {
  KivoLogger::setCurrentLevel(Level::debug);
  EXPECT_EQ(captureLog("광고 로드 실패 🚀", Level::error), "[KIVO] 14:03:27.045 ERROR 광고 로드 실패 🚀\n");
  EXPECT_EQ(captureLog("loaded", Level::debug), "[KIVO] 14:03:27.045 DEBUG loaded\n");
  // No level word at off: two blanks between the time and the message.
  EXPECT_EQ(captureLog("plain", Level::off), "[KIVO] 14:03:27.045  plain\n");
  const std::regex format(R"(\[KIVO\] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\.[0-9]{3} ERROR any\n)");
  EXPECT_TRUE(std::regex_match(captureLog("any", Level::error), format));
}

TEST_F(KivoLoggerTest, TimeIsLocal24HourWithZeroPaddedMilliseconds) {
  KivoLogger::setCurrentLevel(Level::error);
  struct Case {
    const char* timeZone;
    double offsetFromAfternoon;
    const char* time;
  };
  for (const Case& c : {
           Case{"<+09>-9", 0, "23:03:27.045"},      // UTC+9: same instant, evening
           Case{"<-0330>3:30", 0, "10:33:27.045"},  // half-hour zone behind UTC
           Case{"UTC0", -14 * 3600 + 0.005, "00:03:27.050"},
           Case{"UTC0", 0.955, "14:03:28.000"},
           Case{"UTC0", -3 * 60 - 27 - 0.045 + 0.007, "14:00:00.007"},
       }) {
    useTimeZone(c.timeZone);
    env_.clock().setWallTime(kAfternoonUtc + c.offsetFromAfternoon);
    EXPECT_EQ(captureLog("t", Level::error), std::string("[KIVO] ") + c.time + " ERROR t\n") << c.timeZone;
  }
}

TEST_F(KivoLoggerTest, LevelChangesAreSeenByLaterLines) {
  KivoLogger::setCurrentLevel(Level::debug);
  EXPECT_FALSE(captureLog("a", Level::debug).empty());
  KivoLogger::setCurrentLevel(Level::error);
  EXPECT_TRUE(captureLog("b", Level::debug).empty());
  KivoLogger::setCurrentLevel(Level::off);
  EXPECT_TRUE(captureLog("c", Level::error).empty());
}

TEST_F(KivoLoggerTest, ConcurrentLinesStayWhole) {
  KivoLogger::setCurrentLevel(Level::debug);
  testing::internal::CaptureStdout();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      const std::string message = "thread " + std::to_string(t) + " " + std::string(200, static_cast<char>('a' + t));
      for (int i = 0; i < 50; ++i) KivoLogger::log(message, Level::debug);
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStdout());
  ASSERT_EQ(lines.size(), 200u);
  const std::regex whole(R"(\[KIVO\] 14:03:27\.045 DEBUG thread ([0-3]) (a{200}|b{200}|c{200}|d{200}))");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, whole)) << line;
}

}  // namespace
}  // namespace kivo
