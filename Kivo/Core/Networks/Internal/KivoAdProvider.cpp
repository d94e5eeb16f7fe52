/*
 * Runs the ad networks' start-up as a chain on the main queue. Each step applies one network's
 * consent, starts it and waits for its completion, which queues the next step; after the last
 * network, readiness is published and the caller's completion runs. The run object holds all the
 * state and lives through the closures that capture it.
 */
#include "Kivo/Core/Networks/Internal/KivoAdProvider.h"

#include <memory>
#include <string>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {
namespace {

// Replaces the network-start marker (the same content a recorded checkpoint has), so a crash leaves
// the name and phase of the last step.
void writeNetworkStepMarker(const std::string& phase) {
  CrashMarkerStore::recordCheckpoint(CrashMarkerCheckpoint::adNetworkInit,
                                     CheckpointMetadata{CheckpointMetadata::AdNetworkInit{phase}});
}

// One run of the network loop; it keeps itself alive through the start it waits for.
class NetworkStartRun final : public std::enable_shared_from_this<NetworkStartRun> {
 public:
  NetworkStartRun(AdNetworkList networks, KivoConfiguration config, PrivacySettings settings,
                  platform::CurrentValueSubject<bool, platform::ErrorPtr> readiness, std::function<void()> completion)
      : networks_(std::move(networks)),
        config_(std::move(config)),
        settings_(std::move(settings)),
        readiness_(std::move(readiness)),
        completion_(std::move(completion)) {}

  void startNext() {
    PLATFORM_DCHECK_MAIN_THREAD();
    if (next_ == networks_.size()) {
      finish();
      return;
    }
    // The index moves on before the start, so the callback finds the next network. Each start must
    // call back exactly once: a second call would advance the chain again.
    const ADNetwork& network = *networks_[next_++];
    const std::string name = network.networkName();
    // Each marker is written before its call, so a crash inside the SDK leaves, for example,
    // "AdMob:preparing".
    writeNetworkStepMarker(name + ":privacy");
    network.applyPrivacySettings(settings_);
    writeNetworkStepMarker(name + ":preparing");
    // Whether the network is ready does not matter: readiness means every start was attempted.
    network.initializeNetwork(
        config_, [self = shared_from_this()](bool) { platform::MainQueue::async([self] { self->startNext(); }); });
  }

 private:
  void finish() {
    KivoLogger::log("🎯 광고 네트워크 초기화 완료", KivoLogLevel::debug);
    // Readiness goes out before the completion, which can therefore rely on it.
    readiness_.send(true);
    KivoLogger::log("🏁 SDK 초기화 완료", KivoLogLevel::debug);
    if (completion_) completion_();
  }

  const AdNetworkList networks_;
  const KivoConfiguration config_;
  const PrivacySettings settings_;
  platform::CurrentValueSubject<bool, platform::ErrorPtr> readiness_;
  const std::function<void()> completion_;
  std::size_t next_ = 0;
};

}  // namespace

KivoAdProvider::KivoAdProvider(NetworkFactory makeNetworks) : makeNetworks_(std::move(makeNetworks)) {}

platform::Publisher<bool, platform::ErrorPtr> KivoAdProvider::initializedPublisher() const {
  return initializedSubject.publisher();
}

void KivoAdProvider::initializeAdNetworks(const KivoConfiguration& config, const PrivacySettings& privacySettings,
                                          std::function<void()> completion) {
  platform::MainQueue::async([makeNetworks = makeNetworks_, readiness = initializedSubject, config, privacySettings,
                              completion = std::move(completion)]() mutable {
    KivoLogger::log("🚀 SDK 초기화 시작", KivoLogLevel::debug);
    // std::move is only a cast here: the factory has finished reading config before the
    // constructor moves from it.
    auto run = std::make_shared<NetworkStartRun>(makeNetworks(config), std::move(config), std::move(privacySettings),
                                                 std::move(readiness), std::move(completion));
    run->startNext();
  });
}

}  // namespace kivo
