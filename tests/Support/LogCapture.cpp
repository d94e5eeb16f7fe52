#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

namespace kivo::testing {
namespace {

// "[KIVO] HH:mm:ss.SSS ", a digit wherever the pattern has a zero.
constexpr std::string_view kPrefixPattern = "[KIVO] 00:00:00.000 ";

bool hasLogPrefix(std::string_view line) {
  if (line.size() < kPrefixPattern.size()) return false;
  for (std::size_t i = 0; i < kPrefixPattern.size(); ++i) {
    const bool matches = kPrefixPattern[i] == '0' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0
                                                  : line[i] == kPrefixPattern[i];
    if (!matches) return false;
  }
  return true;
}

}  // namespace

LogCapture::LogCapture() { ::testing::internal::CaptureStdout(); }

LogCapture::~LogCapture() { lines(); }

const std::vector<std::string>& LogCapture::lines() {
  if (!capturing_) return lines_;
  capturing_ = false;
  const std::string text = ::testing::internal::GetCapturedStdout();
  std::string_view output = text;
  while (!output.empty()) {
    const auto end = output.find('\n');
    if (end == std::string_view::npos) {  // cut short: kept whole
      lines_.emplace_back(output);
      isLogLine_.push_back(false);
      break;
    }
    std::string_view line = output.substr(0, end);
    const bool logged = hasLogPrefix(line);
    if (logged) line.remove_prefix(kPrefixPattern.size());
    lines_.emplace_back(line);
    isLogLine_.push_back(logged);
    output.remove_prefix(end + 1);
  }
  return lines_;
}

std::vector<std::string> LogCapture::messages(KivoLogLevel level) {
  lines();
  const std::string word = std::string(description(level)) + " ";
  std::vector<std::string> messages;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (isLogLine_[i] && lines_[i].starts_with(word)) messages.push_back(lines_[i].substr(word.size()));
  }
  return messages;
}

}  // namespace kivo::testing
