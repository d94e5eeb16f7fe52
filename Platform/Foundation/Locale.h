#pragma once

#include <optional>
#include <string>

namespace platform {

// A locale named the POSIX way: language[_REGION][.codeset][@modifier], such as "ko_KR.UTF-8".
class Locale {
 public:
  // The process locale: LC_ALL, else LANG (empty counts as unset), else "C".
  static Locale current();

  explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}

  const std::string& identifier() const { return identifier_; }
  // Two letters in upper case ("KR") or three digits ("419"); nothing when the name has no region
  // ("C", "POSIX", "en", "C.UTF-8").
  std::optional<std::string> regionCode() const;

 private:
  std::string identifier_;
};

}  // namespace platform
