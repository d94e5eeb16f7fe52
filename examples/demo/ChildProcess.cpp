/*
 * Starts another program with a pipe as its standard input, and later collects its exit status.
 * spawn() keeps the pipe's write end; the child polls its own standard input through
 * parentClosedInput() and takes end of file as the word to finish. The destructor closes that end
 * before it waits, since a child that runs until end of file would otherwise keep it waiting.
 */
#include "examples/demo/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "examples/demo/DemoError.h"

extern char** environ;

namespace demo {

platform::Result<std::unique_ptr<ChildProcess>> ChildProcess::spawn(const std::filesystem::path& program,
                                                                    const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  // Close-on-exec, so that no later child inherits this side's end and holds the pipe open.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return demoError(std::string("pipe: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 has no close-on-exec flag, so it survives into the child while the
  // original ends close there.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);

  std::vector<std::string> texts{program.string()};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into `texts`, so it must be complete by now and must outlive the
  // posix_spawn call.
  for (auto& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  // The child starts with no signal blocked, whatever this process blocks for its own handling.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[0]);
  // posix_spawn returns the error number itself, so the message uses `spawned` and not errno.
  if (spawned != 0) {
    ::close(pipeEnds[1]);
    return demoError("cannot start " + program.string() + ": " + std::strerror(spawned));
  }
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pipeEnds[1]));
}

bool ChildProcess::parentClosedInput() {
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // A timeout of 0 returns at once. A hang-up is reported even though only POLLIN is asked for,
    // so a closed pipe gets past this line to the read, which returns 0.
    if (::poll(&input, 1, 0) <= 0) return false;
    char discarded[256];
    const ssize_t got = ::read(STDIN_FILENO, discarded, sizeof discarded);
    if (got == 0) return true;
    // An interrupted or empty read says nothing about the parent; another error counts as closed.
    if (got < 0) return errno != EINTR && errno != EAGAIN;
  }
}

ChildProcess::~ChildProcess() {
  closeInput();
  wait();
}

void ChildProcess::closeInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

int ChildProcess::wait() {
  // Repeats after a signal interrupts waitpid. The stored status lets a second call, such as the
  // destructor's, return without waiting for a pid that is already reaped.
  while (!exitStatus_) {
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, 0);
    if (ended == pid_) {
      collect(status);
    } else if (ended < 0 && errno != EINTR) {
      exitStatus_ = 127;  // nothing left to wait for
    }
  }
  return *exitStatus_;
}

void ChildProcess::collect(int status) {
  if (WIFEXITED(status)) {
    exitStatus_ = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // A child killed by SIGKILL (9) gives 128 + 9 = 137.
    exitStatus_ = 128 + WTERMSIG(status);
  }
}

}  // namespace demo
