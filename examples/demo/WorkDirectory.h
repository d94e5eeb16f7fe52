#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "Platform/Foundation/Result.h"

namespace demo {

// A fresh directory in the temporary directory, removed with everything in it when this goes.
class WorkDirectory {
 public:
  static platform::Result<WorkDirectory> make();

  WorkDirectory(WorkDirectory&& other) noexcept : path_(std::exchange(other.path_, std::nullopt)) {}
  WorkDirectory& operator=(WorkDirectory&&) = delete;
  WorkDirectory(const WorkDirectory&) = delete;
  ~WorkDirectory();

  const std::filesystem::path& path() const { return *path_; }
  // Now rather than at destruction; then never again.
  void remove();

 private:
  explicit WorkDirectory(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<std::filesystem::path> path_;
};

}  // namespace demo
