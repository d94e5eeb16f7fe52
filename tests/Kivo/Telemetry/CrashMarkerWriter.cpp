// The child of CrashMarkerKillTest: with crash markers on, in the app root it is given, runs the
// writer's steps without end and writes one byte to standard output after each, until it is killed.
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Foundation/AppDataRoot.h"
#include "tests/Kivo/Telemetry/MarkerWriterSteps.h"

int main(int argc, char** argv) {
  if (argc != 2 || !platform::AppDataRoot::set(argv[1])) {
    std::fprintf(stderr, "usage: %s APP_ROOT\n", argv[0]);
    return 2;
  }
  kivo::CrashMarkerStore::setMarkerCheckpointsEnabled(true);
  for (std::uint64_t step = 0;; ++step) {
    kivo::testing::markerWriter::run(step);
    const char done = 's';
    if (::write(STDOUT_FILENO, &done, 1) != 1) return 1;  // the test is gone
  }
}
