// Start-up costs on a host app's real main run loop, each paired with its baseline:
//   CoreAssembly  the first use of KivoAds in a shipped app (key, configuration file, backend client,
//                 core service, event logger, whether markers are on)
//                                                     vs reading the key from Info.plist, reading,
//                                                      decrypting and parsing the configuration,
//                                                      making sure the marker folder exists, reading
//                                                      "sdkConfig.json" and handing one job to a queue
//                                                      (the saved events' restore from the user
//                                                      defaults, which must not run on the host's
//                                                      thread)
//   CoreAssemblyCold  the same as the first thing a new process does (a child per iteration, which
//                 times itself)                       vs the same reading as the first thing of a child
//   StartUp       initialized(completion:) against the local backend, completion on the main thread,
//                 crash markers off (a first launch)  vs the start-up floor (StartUpFloor.h): the file
//                                                      work and thread hops any start-up makes, with
//                                                      none of the SDK's code
//   StartUpWithMarkers  the same with crash markers on, as every launch after the app info enabled
//                 them                                vs the floor with its markers written
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Kivo/Core/KivoAds.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyListSerialization.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Runtime/SerialQueue.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "benchmarks/HostApp.h"
#include "benchmarks/StartUpFloor.h"

namespace {

using bench::Backend;
using bench::drainMainQueue;
using bench::HostApp;
using bench::Markers;

void BM_CoreAssembly(benchmark::State& state) {
  HostApp app(Backend::compiledIn);
  for (auto _ : state) {
    benchmark::DoNotOptimize(&kivo::KivoAds::shared());
    state.PauseTiming();
    // What the assembly left for the main thread runs, then the next iteration meets a new process,
    // which reads Info.plist and the user defaults anew.
    drainMainQueue();
    platform::TaskEnvironment::resetProcessState();
    app.relaunch();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CoreAssembly);

// The floor of the assembly: the key read from Info.plist, the configuration file read, decrypted
// with it and parsed, the marker folder made sure of and the previous run's "sdkConfig.json" read,
// and one job handed to a queue that reads the user defaults.
bool readConfiguration(const std::filesystem::path& infoPlist, const std::string& path, platform::SerialQueue& queue) {
  const platform::PlistDictionary info = platform::PropertyListSerialization::readDictionary(infoPlist);
  const auto found = info.find("KivoAppKey");
  auto key = found != info.end() ? found->second.string() : std::nullopt;
  auto text = platform::FileManager::contents(path);
  if (!key || !text) return false;
  auto combined = platform::crypto::base64Decode(platform::stringOf(*text));
  auto box = combined ? platform::crypto::SealedBox::fromCombined(*combined) : std::nullopt;
  auto plaintext =
      box ? platform::crypto::aesGcmOpen(platform::crypto::sha256(platform::bytesOf(*key)), *box) : std::nullopt;
  auto json = plaintext ? platform::parseJson(*plaintext) : platform::Result<platform::Json>(platform::Json());
  benchmark::DoNotOptimize(json);
  const std::filesystem::path markers = *platform::AppDataRoot::cachesDirectory() / "KivoMarkersCache";
  std::error_code ignored;
  std::filesystem::create_directories(markers, ignored);
  if (auto sdkConfig = platform::FileManager::contents(markers / "sdkConfig.json")) {
    benchmark::DoNotOptimize(platform::parseJson(*sdkConfig));
  }
  // The saved events' restore, off the host's thread: the backlog looked up in the user defaults.
  queue.async([defaults = platform::AppDataRoot::defaultsFile()] {
    if (defaults) benchmark::DoNotOptimize(platform::PropertyListSerialization::readDictionary(*defaults));
  });
  return plaintext && json;
}

std::filesystem::path infoPlistPath() { return platform::Bundle::main()->bundlePath() / "Info.plist"; }

void BM_CoreAssembly_Baseline(benchmark::State& state) {
  HostApp app(Backend::compiledIn);
  const std::string path = app.configurationPath();
  platform::SerialQueue queue("bench.assembly");
  for (auto _ : state) {
    if (!readConfiguration(infoPlistPath(), path, queue)) state.SkipWithError("configuration did not parse");
  }
}
BENCHMARK(BM_CoreAssembly_Baseline);

constexpr const char* kColdChildFlag = "--cold-child";

// What a child run of this binary printed; nothing when it failed.
std::optional<std::string> childOutput(const std::string& arguments) {
  // Appended piecewise: g++ 12 at -O3 warns falsely on a chain of concatenations.
  std::string command = "'";
  command += std::filesystem::read_symlink("/proc/self/exe").string();
  command += "' ";
  command += arguments;
  FILE* child = ::popen(command.c_str(), "r");
  if (!child) return std::nullopt;
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, child)) output += buffer;
  return ::pclose(child) == 0 ? std::optional(output) : std::nullopt;
}

// Runs this binary again as a child that does `work` on the app's root first thing and prints the
// seconds it took; the iteration's time is that figure.
void runColdChild(benchmark::State& state, const char* work) {
  HostApp app(Backend::compiledIn);
  std::string arguments = kColdChildFlag;
  arguments += " ";
  arguments += work;
  arguments += " '";
  arguments += platform::AppDataRoot::path()->string();
  arguments += "'";
  for (auto _ : state) {
    const std::optional<std::string> output = childOutput(arguments);
    double seconds = 0;
    if (!output || std::sscanf(output->c_str(), "%lf", &seconds) != 1) {
      state.SkipWithError("the child did not report its time");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_CoreAssemblyCold(benchmark::State& state) { runColdChild(state, "assembly"); }
BENCHMARK(BM_CoreAssemblyCold)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_CoreAssemblyCold_Baseline(benchmark::State& state) { runColdChild(state, "configuration"); }
BENCHMARK(BM_CoreAssemblyCold_Baseline)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

// The child's side: the root the parent prepared, then the timed first use.
int coldChild(const std::string& work, const std::string& root) {
  if (!platform::AppDataRoot::set(root)) return 1;
  const auto start = std::chrono::steady_clock::now();
  bool done = true;
  if (work == "assembly") {
    benchmark::DoNotOptimize(&kivo::KivoAds::shared());
  } else {
    // Left to the process's end, as the SDK's queue is.
    auto* queue = new platform::SerialQueue("bench.assembly");
    done = readConfiguration(infoPlistPath(),
                             platform::Bundle::main()->pathForResource("ios-kivo-key", "txt").value_or(""), *queue);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!done) return 1;
  std::printf("%.9f\n", seconds);
  std::fflush(stdout);
  std::_Exit(0);  // the process ends here, as a killed app would: nothing to tear down
}

// Each iteration is a host's call on its main thread; the main run loop runs until the completion.
void runStartUp(benchmark::State& state, Markers markers) {
  HostApp app(Backend::local, markers);
  // The core is assembled before the loop, and reads whether markers are on.
  kivo::KivoAds::shared();
  if (kivo::CrashMarkerStore::markerCheckpointsEnabled() != (markers == Markers::on)) {
    state.SkipWithError("crash markers are not as the launch should have them");
    return;
  }
  for (auto _ : state) {
    if (auto error = bench::startSdk()) state.SkipWithError(error->message().c_str());
  }
}

void BM_StartUp(benchmark::State& state) { runStartUp(state, Markers::off); }
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpWithMarkers(benchmark::State& state) { runStartUp(state, Markers::on); }
BENCHMARK(BM_StartUpWithMarkers)->Unit(benchmark::kMillisecond)->UseRealTime();

void runStartUpFloor(benchmark::State& state, Markers markers) {
  HostApp app(Backend::local, markers);
  bench::StartUpFloor floor(app.server(), markers);
  for (auto _ : state) {
    if (!floor.run()) state.SkipWithError("the app info request failed");
  }
}

void BM_StartUp_Baseline(benchmark::State& state) { runStartUpFloor(state, Markers::off); }
BENCHMARK(BM_StartUp_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpWithMarkers_Baseline(benchmark::State& state) { runStartUpFloor(state, Markers::on); }
BENCHMARK(BM_StartUpWithMarkers_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == kColdChildFlag) return coldChild(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
