#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "Platform/Foundation/Result.h"

namespace demo {

// A fresh directory in the temporary directory, removed with everything in it when this goes.
class WorkDirectory {
 public:
  // Named `prefix` and six random characters.
  static platform::Result<WorkDirectory> make(std::string_view prefix = "kivo-demo");

  WorkDirectory(WorkDirectory&& other) noexcept : path_(std::exchange(other.path_, std::nullopt)) {}
  WorkDirectory& operator=(WorkDirectory&&) = delete;
  WorkDirectory(const WorkDirectory&) = delete;
  ~WorkDirectory();

  const std::filesystem::path& path() const { return *path_; }
  // Now rather than at destruction; then never again.
  void remove();
  // Left in place for good, for a person to look at.
  std::filesystem::path keep() { return *std::exchange(path_, std::nullopt); }

 private:
  explicit WorkDirectory(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<std::filesystem::path> path_;
};

}  // namespace demo
