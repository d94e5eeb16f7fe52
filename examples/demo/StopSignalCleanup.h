#pragma once

#include <filesystem>
#include <optional>

// Ctrl-C (SIGINT) or SIGTERM ends the demo as it ends any program, but its temporary directory goes
// first. Removing a tree is not possible in a signal handler: both signals are blocked in every
// thread, and one thread of its own waits for them, removes the directory, then lets the signal end
// the process. Signal dispositions are the process's, so this is too.
namespace demo::StopSignalCleanup {

// Call before any other thread starts, so that every later thread inherits the blocked signals.
void start();

// What to remove when a stop signal arrives; none: nothing. Waits while a removal runs.
void removeOnStop(std::optional<std::filesystem::path> directory);

}  // namespace demo::StopSignalCleanup
