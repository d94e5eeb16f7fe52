#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// HTTP header fields in the order they were first set; names compare case-insensitively.
class HTTPHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  // Replaces the value of a field with the same name (keeping its place), else appends.
  void setValue(std::string value, std::string_view field);
  // Joins the value to an existing field's with ", ", as repeated HTTP fields combine.
  void addValue(std::string_view value, std::string_view field);
  std::optional<std::string> value(std::string_view field) const;

  const std::vector<Field>& fields() const { return fields_; }
  static bool sameName(std::string_view a, std::string_view b);
  bool empty() const { return fields_.empty(); }
  std::size_t size() const { return fields_.size(); }

 private:
  Field* find(std::string_view field);
  const Field* find(std::string_view field) const;

  std::vector<Field> fields_;
};

}  // namespace platform
