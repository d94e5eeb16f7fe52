#pragma once

#include <filesystem>
#include <optional>

// Ctrl-C (SIGINT) or SIGTERM ends the demo as it ends any program, but its temporary directory goes
// first. Removing a tree is not possible in a signal handler: both signals are blocked in every
// thread, and one thread of its own waits for them, removes the directory, then lets the signal end
// the process. The SDK's threads may still write there until the process is gone, so a small
// process of its own, started first, removes the directory again once this process (and the
// relaunched demo, which inherits the pipe it listens on) has ended. Signal dispositions are the
// process's, so this is too.
namespace demo::StopSignalCleanup {

// Call before any other thread starts, so that every later thread inherits the blocked signals and
// the remover is forked from a process of one thread.
void start();

// What to remove when a stop signal arrives.
void removeOnStop(std::filesystem::path directory);

// Before the demo ends by itself: nothing to remove any more. Once a stop signal has arrived this
// never returns, and the signal ends the process.
void forget();

}  // namespace demo::StopSignalCleanup
