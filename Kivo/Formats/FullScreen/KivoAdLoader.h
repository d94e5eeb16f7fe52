#pragma once

#include <functional>
#include <memory>

#include "Kivo/Core/Plugins/PluginRegisterble.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoError.h"
#include "Kivo/Values/KivoPlugin.h"

namespace kivo {

template <class Loader>
class KivoAdUnitSynchronizer;
class PluginSlot;

// The base of the full-screen loaders: loads ads of type `T` for one ad unit, keeps the last
// loaded ad until a later load succeeds, and routes every loaded ad's clicks and impressions to
// `listener()` and its paid events to a registered plugin. Every callback reaches the host on the
// main thread; a loader released while a load runs hears nothing of it. Made only by the subclasses
// (KivoInterstitialAdLoader, KivoRewardedAdLoader, KivoAppOpenAdLoader).
template <class T>
class KivoAdLoader : public PluginRegisterble, public std::enable_shared_from_this<KivoAdLoader<T>> {
 public:
  using Ad = std::shared_ptr<T>;
  using Listener = KivoAdListener<Ad>;
  // Exactly one of the two is set.
  using LoadCompletion = std::function<void(Ad ad, KivoErrorPtr error)>;

  ~KivoAdLoader() override;
  KivoAdLoader(const KivoAdLoader&) = delete;
  KivoAdLoader& operator=(const KivoAdLoader&) = delete;

  const KivoAdUnit& unit() const { return unit_; }
  // The host's listener: load results, clicks and impressions.
  Listener& listener() const { return *listener_; }

  // Starts one load and returns at once; any thread. Loads are not serialised: each call reports
  // its own result to the listener, and the ad delivered last is the one kept.
  virtual void loadAd();
  // The same load, whose result also goes to `completion` on the main thread, after the listener;
  // the loader is kept until then.
  virtual void loadAd(LoadCompletion completion);

  // Main thread.
  void registerPlugin(std::shared_ptr<KivoPlugin> plugin) override;

 protected:
  KivoAdLoader(KivoAdUnit unit, std::shared_ptr<KivoAdUnitSynchronizer<Ad>> synchronizer);

  // A subclass's maker: owns what it made and wires the loader's handlers, which hold it weakly.
  template <class Derived>
  static std::shared_ptr<Derived> connected(Derived* made) {
    std::shared_ptr<Derived> loader(made);
    loader->connectInternalListener();
    return loader;
  }

  // Makes `ad` the loader's current ad and routes its listener to this loader. Main thread.
  virtual void attachLoadedAd(const Ad& ad);

 private:
  void connectInternalListener();
  void handleAdLoaded(const Ad& ad);
  void handleAdLoadFailed(const KivoErrorPtr& error);

  const KivoAdUnit unit_;
  const std::shared_ptr<KivoAdUnitSynchronizer<Ad>> kivoAdUnitSynchronizer_;
  const std::shared_ptr<Listener> internalListener_;  // where the synchronizer reports
  Ad ad_;                                             // kept alive, never read
  const std::shared_ptr<PluginSlot> pluginSlot_;
  const std::shared_ptr<Listener> listener_;
};

}  // namespace kivo
