#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "Platform/Foundation/AppDataRoot.h"

namespace platform {

// The one object of type T for the app-data root in force, made again whenever the root is set.
// Keep it in a never-destroyed static.
template <class T>
class RootScoped {
 public:
  using Factory = std::shared_ptr<T> (*)(const std::optional<std::filesystem::path>& root);
  explicit RootScoped(Factory make) : make_(make) {}

  std::shared_ptr<T> get() {
    const AppDataRoot::Snapshot root = AppDataRoot::snapshot();
    std::lock_guard lock(mutex_);
    if (!instance_ || generation_ != root.generation) {
      instance_ = make_(root.path);
      generation_ = root.generation;
    }
    return instance_;
  }

 private:
  Factory make_;
  std::mutex mutex_;
  std::shared_ptr<T> instance_;
  std::uint64_t generation_ = 0;
};

}  // namespace platform
