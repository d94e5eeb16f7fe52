#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Result.h"

namespace demo {

// Another process of a program, sharing this one's output. Its standard input is a pipe that this
// side holds: closing it, or this process ending, tells the child to finish.
class ChildProcess {
 public:
  static platform::Result<std::unique_ptr<ChildProcess>> spawn(const std::filesystem::path& program,
                                                               const std::vector<std::string>& arguments);
  // Closes the input and waits for the child, if that has not happened yet.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The child's side: true once the parent has closed this process's standard input. Never waits.
  static bool parentClosedInput();

  // Waits for the end: its exit status (128 + N for a signal N).
  int wait();

 private:
  ChildProcess(pid_t pid, int input) : pid_(pid), input_(input) {}
  void closeInput();
  void collect(int status);

  pid_t pid_;
  int input_;
  std::optional<int> exitStatus_;
};

}  // namespace demo
