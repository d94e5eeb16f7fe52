#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Kivo/Telemetry/MarkerFolderFixture.h"
#include "tests/Kivo/Telemetry/MarkerWriterSteps.h"

extern char** environ;

namespace kivo {
namespace {

namespace writer = testing::markerWriter;

constexpr int kRounds = 40;
constexpr std::uint64_t kMostStepsBeforeTheKill = 600;

// Runs the writer child in `root` and kills it with SIGKILL once it reported `steps` steps done;
// gives how many it reported in all, or nothing when it did not run as it should.
std::optional<std::uint64_t> killWriterAfter(const std::filesystem::path& root, std::uint64_t steps) {
  int progress[2];
  if (::pipe(progress) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, progress[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addclose(&actions, progress[0]);
  ::posix_spawn_file_actions_addclose(&actions, progress[1]);
  std::string program = KIVO_CRASH_MARKER_WRITER, rootArgument = root.string();
  char* argv[] = {program.data(), rootArgument.data(), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(progress[1]);
  if (spawned != 0) {
    ::close(progress[0]);
    return std::nullopt;
  }
  std::uint64_t reported = 0;
  char buffer[4096];
  bool killed = false;
  for (;;) {
    const ssize_t count = ::read(progress[0], buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // the child is gone
    reported += static_cast<std::uint64_t>(count);
    if (!killed && reported >= steps) {
      ::kill(pid, SIGKILL);  // wherever it is now: the pipe lets it run ahead of what was read
      killed = true;
    }
  }
  ::close(progress[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return std::nullopt;
  return reported;
}

class CrashMarkerKillTest : public testing::MarkerFolderTest {
 protected:
  // What the next launch reads in a flag file: the marker's metadata text (the network phase, or the
  // callback's unit), none when there is no file or an empty one (made, its first record not yet
  // written). A file that holds something other than a whole marker fails the test.
  template <class Read>
  std::optional<std::string> markerIn(const std::string& name, Read read) const {
    auto contents = platform::FileManager::contents(file(name));
    if (!contents || contents->empty()) return std::nullopt;
    const std::optional<CrashMarkerInfo> marker = CrashMarkerStore::readMarker(file(name));
    EXPECT_TRUE(marker && marker->metadata)
        << name << " holds a torn or mixed record: " << std::string(contents->begin(), contents->end());
    if (!marker || !marker->metadata) return "(torn)";
    return read(marker->metadata->value);
  }
};

// A process killed at any point of recording or removing a marker leaves each flag file holding
// the marker of the last step it finished or of the step it was in, or no marker, never a mix.
TEST_F(CrashMarkerKillTest, AProcessKilledAtAnyPointLeavesEveryMarkerWhole) {
  const auto seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 random(seed);
  for (int round = 0; round < kRounds; ++round) {
    std::filesystem::remove_all(folder());
    const auto reported = killWriterAfter(root_.path(), 1 + random() % kMostStepsBeforeTheKill);
    ASSERT_TRUE(reported) << "the writer child did not run until killed";

    const auto network = markerIn("kivo_crash_ad_network_init.flag", [](const auto& metadata) {
      const auto* step = std::get_if<CheckpointMetadata::AdNetworkInit>(&metadata);
      return step ? std::optional(step->payload) : std::nullopt;
    });
    const auto callback = markerIn("kivo_crash_ad_callback.flag", [](const auto& metadata) {
      const auto* step = std::get_if<CheckpointMetadata::AdCallback>(&metadata);
      return step ? step->payload.adUnitId : std::nullopt;
    });
    // Each step touches one file, so the step in progress may have changed either one.
    const writer::Expected done = writer::after(*reported), next = writer::after(*reported + 1);
    EXPECT_TRUE(network == done.networkPhase || network == next.networkPhase)
        << "round " << round << ", " << *reported << " steps: " << network.value_or("(none)");
    EXPECT_TRUE(callback == done.callbackUnit || callback == next.callbackUnit)
        << "round " << round << ", " << *reported << " steps: " << callback.value_or("(none)");
  }
}

}  // namespace
}  // namespace kivo
