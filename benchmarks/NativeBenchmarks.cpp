// A native ad in the host's own views, on a host app's real main run loop after start-up against the
// local backend:
//   NativeLoadAndRender  a new KivoAdNativeView bound to the host's card views and placed, its
//                        loadAd() until the success callback, the ad rendered into the views and the
//                        window laid out
//                        vs the stand-in's native ad view with the same views registered, its loader's
//                           load, the views filled with the ad's assets and laid out
//   NativeLoadFloor      the same stand-in load into the tree a native view builds, started on the
//                        threads a native view's set-up and load go through, with the event logger's
//                        work for the events each load logs and the marker removals each load makes:
//                        what any native view spends at least, against the same baseline;
//                        NativeLoadAndRender's goal is set against this floor
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/Native/KivoAdNativeView.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/AdLogEventType.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/AdServing/Native/AdLoader.h"
#include "Platform/AdServing/Native/AdLoaderDelegate.h"
#include "Platform/AdServing/Native/MediaView.h"
#include "Platform/AdServing/Native/NativeAd.h"
#include "Platform/AdServing/Native/NativeAdView.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/AdServing/ResponseInfo.h"
#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Json/Json.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/Task.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Views/LayoutConstraint.h"
#include "benchmarks/HostApp.h"
#include "benchmarks/HostScreen.h"
#include "benchmarks/PlainEventLog.h"
#include "benchmarks/PlainMarkerFile.h"

namespace {

namespace adserving = platform::adserving;
namespace ui = platform::ui;
using bench::Backend;
using bench::HostApp;
using bench::HostScreen;
using bench::runMainLoop;

// Where the host puts the card, in its root view.
const ui::Rect kCardFrame{15, 120, 360, 320};

void stopMainLoop() { platform::MainRunLoop::shared().stop(); }

// The host's views for the ad's assets, added to `parent` and laid out against `card`, one below
// the other: icon beside title and advertiser, then the body, the media (`media`: the host's
// container, or the stand-in's media view itself) and the call to action.
struct CardViews {
  std::shared_ptr<ui::Label> title = std::make_shared<ui::Label>();
  std::shared_ptr<ui::Label> advertiser = std::make_shared<ui::Label>();
  std::shared_ptr<ui::Label> body = std::make_shared<ui::Label>();
  std::shared_ptr<ui::ImageView> icon = std::make_shared<ui::ImageView>();
  std::shared_ptr<ui::View> media;
  std::shared_ptr<ui::Button> callToAction = std::make_shared<ui::Button>();

  CardViews(ui::View& card, std::shared_ptr<ui::View> mediaView) : CardViews(card, card, std::move(mediaView)) {}

  CardViews(ui::View& card, ui::View& parent, std::shared_ptr<ui::View> mediaView) : media(std::move(mediaView)) {
    for (const std::shared_ptr<ui::View>& asset :
         {std::shared_ptr<ui::View>(icon), std::shared_ptr<ui::View>(title), std::shared_ptr<ui::View>(advertiser),
          std::shared_ptr<ui::View>(body), media, std::shared_ptr<ui::View>(callToAction)}) {
      asset->setTranslatesAutoresizingMaskIntoConstraints(false);
      parent.addSubview(asset);
    }
    title->setFont(ui::Font::boldSystemFont(16));
    advertiser->setFont(ui::Font::systemFont(12));
    body->setFont(ui::Font::systemFont(13));
    body->setNumberOfLines(2);
    ui::LayoutConstraint::activate({
        icon->leadingAnchor().constraintEqualTo(card.leadingAnchor(), 12),
        icon->topAnchor().constraintEqualTo(card.topAnchor(), 12),
        icon->widthAnchor().constraintEqualToConstant(40),
        icon->heightAnchor().constraintEqualToConstant(40),
        title->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 8),
        title->trailingAnchor().constraintLessThanOrEqualTo(card.trailingAnchor(), -12),
        title->topAnchor().constraintEqualTo(icon->topAnchor()),
        advertiser->leadingAnchor().constraintEqualTo(title->leadingAnchor()),
        advertiser->bottomAnchor().constraintEqualTo(icon->bottomAnchor()),
        body->leadingAnchor().constraintEqualTo(card.leadingAnchor(), 12),
        body->trailingAnchor().constraintEqualTo(card.trailingAnchor(), -12),
        body->topAnchor().constraintEqualTo(icon->bottomAnchor(), 8),
        media->leadingAnchor().constraintEqualTo(card.leadingAnchor(), 12),
        media->trailingAnchor().constraintEqualTo(card.trailingAnchor(), -12),
        media->topAnchor().constraintEqualTo(body->bottomAnchor(), 8),
        media->bottomAnchor().constraintEqualTo(callToAction->topAnchor(), -8),
        callToAction->trailingAnchor().constraintEqualTo(card.trailingAnchor(), -12),
        callToAction->bottomAnchor().constraintEqualTo(card.bottomAnchor(), -12),
    });
  }
};

// Each iteration places a new view bound to the host's card views and calls its loadAd(), on the
// main thread; the main run loop runs until the listener, which lays the window out. The view is
// then taken away.
void BM_NativeLoadAndRender(benchmark::State& state) {
  HostApp app(Backend::local);
  if (auto error = bench::startSdk()) return state.SkipWithError(error->message().c_str());
  HostScreen screen;
  kivo::KivoErrorPtr loadError;
  for (auto _ : state) {
    std::shared_ptr<kivo::KivoAdNativeView> view;
    std::optional<CardViews> card;
    runMainLoop([&] {
      view = kivo::KivoAdNativeView::make({bench::kNativeUnitId, std::nullopt}, false);
      card.emplace(*view, std::make_shared<ui::View>());
      view->bindViews(card->title, card->advertiser, card->body, card->icon, card->media, card->callToAction);
      view->listener().onAdLoadSuccess = [&screen](const kivo::KivoAdUnit&, const std::optional<kivo::KivoAdInfo>&) {
        screen.window().layoutIfNeeded();
        stopMainLoop();
      };
      view->listener().onAdLoadFail = [&loadError](const kivo::KivoErrorPtr& error) {
        loadError = error;
        stopMainLoop();
      };
      view->setFrame(kCardFrame);
      screen.rootController()->view()->addSubview(view);
      view->loadAd();
    });
    if (loadError) return state.SkipWithError(loadError->message().c_str());
    view->removeFromSuperview();
  }
}
BENCHMARK(BM_NativeLoadAndRender)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a native view does around a load besides the stand-in's work, the plain way: the events its
// loader logs (request and response: the stand-in's ad records no impression unless scripted to),
// with the event logger's work for them, and the removals of the flags around binding, rendering
// and the host's success callback, which run with markers off too and find nothing.
class NativeViewChores {
 public:
  explicit NativeViewChores(const HostApp& app)
      : events_(bench::PlainEventLog::make({
            .apiBaseUrl = app.server().apiBaseUrl(),
            .appKey = bench::kServerAppKey,
            .secret = bench::kInfoPlistAppKey,
            .sessionId = kivo::currentSessionId(),
            .backlogFile = platform::AppDataRoot::defaultsFile()->parent_path() / "NativeLoadFloor-backlog",
        })),
        folder_(*platform::AppDataRoot::cachesDirectory() / "NativeLoadFloor"),
        nativeAdFlag_(folder_ / kivo::CrashMarkerStore::flagFileName(kivo::CrashMarkerCheckpoint::nativeAd)),
        adCallbackFlag_(folder_ / kivo::CrashMarkerStore::flagFileName(kivo::CrashMarkerCheckpoint::adCallback)) {
    std::filesystem::create_directories(folder_);
  }

  // On the load's thread, before the stand-in's loader is made.
  void requested() {
    platform::Json payload = platform::Json::object();
    payload["adFormat"] = "native";
    payload["adUnitId"] = bench::kNativeUnitId;
    events_->log(kivo::AdLogEventType::adRequest, std::move(payload));
  }
  // Where the stand-in delivers the ad.
  void received(const adserving::NativeAd& ad) {
    const adserving::ResponseInfo& response = *ad.responseInfo();
    double seconds = 0;
    for (const auto& network : response.adNetworkResponses) seconds += network.latency;
    platform::Json payload = platform::Json::object();
    payload["adFormat"] = "native";
    payload["adUnitId"] = bench::kNativeUnitId;
    if (response.loadedAdNetworkResponseInfo) payload["adNetwork"] = response.loadedAdNetworkResponseInfo->adSourceName;
    payload["latency"] = seconds * 1000;
    events_->log(kivo::AdLogEventType::adResponse, std::move(payload));
  }
  void bound() { nativeAdFlag_.remove(); }
  void rendered() { nativeAdFlag_.remove(); }
  void hostCalledBack() { adCallbackFlag_.remove(); }

  bool anyUploadRefused() const { return events_->refusedUploads() > 0; }

 private:
  const std::shared_ptr<bench::PlainEventLog> events_;
  const std::filesystem::path folder_;
  bench::PlainMarkerFile nativeAdFlag_;
  bench::PlainMarkerFile adCallbackFlag_;
};

// An app using the stand-in alone: each ad it receives goes into the registered views, which the
// window then lays out; with `chores`, the native view's own work around that.
class CardFiller final : public adserving::AdLoaderDelegate {
 public:
  CardFiller(const HostScreen& screen, std::shared_ptr<adserving::NativeAdView> adView, const CardViews& card,
             std::shared_ptr<adserving::MediaView> mediaView, NativeViewChores* chores)
      : screen_(screen), adView_(std::move(adView)), card_(card), mediaView_(std::move(mediaView)), chores_(chores) {}

  bool failed = false;

  void adLoaderDidReceiveNativeAd(adserving::AdLoader&, const std::shared_ptr<adserving::NativeAd>& ad) override {
    if (!chores_) return show(ad);
    chores_->received(*ad);
    // A native view's load result reaches the view in a turn of the main thread of its own.
    platform::MainQueue::async([this, ad] { show(ad); });
  }
  void adLoaderDidFailToReceiveAd(adserving::AdLoader&, const platform::ErrorPtr&) override {
    failed = true;
    stopMainLoop();
  }

 private:
  void show(const std::shared_ptr<adserving::NativeAd>& ad) {
    showText(*card_.title, ad->headline());
    showText(*card_.advertiser, ad->advertiser());
    showText(*card_.body, ad->body());
    card_.icon->setImage(ad->icon() ? ad->icon()->image() : nullptr);
    card_.icon->setHidden(!ad->icon());
    mediaView_->setMediaContent(ad->mediaContent());
    card_.callToAction->setTitle(ad->callToAction(), ui::ControlState::normal);
    card_.callToAction->setHidden(!ad->callToAction());
    adView_->setNativeAd(ad);
    if (chores_) chores_->rendered();
    screen_.window().layoutIfNeeded();
    if (chores_) chores_->hostCalledBack();
    stopMainLoop();
  }

  static void showText(ui::Label& label, const std::optional<std::string>& text) {
    label.setText(text.value_or(""));
    label.setHidden(!text);
  }

  const HostScreen& screen_;
  const std::shared_ptr<adserving::NativeAdView> adView_;
  const CardViews& card_;
  const std::shared_ptr<adserving::MediaView> mediaView_;
  NativeViewChores* const chores_;
};

// The host's card views registered with the stand-in's native ad view, and the view the host places.
struct StandInCard {
  std::shared_ptr<ui::View> placed;
  std::shared_ptr<adserving::NativeAdView> adView = std::make_shared<adserving::NativeAdView>();
  std::shared_ptr<adserving::MediaView> mediaView = std::make_shared<adserving::MediaView>();
  std::optional<CardViews> card;

  void registerViews() {
    adView->setHeadlineView(card->title);
    adView->setAdvertiserView(card->advertiser);
    adView->setBodyView(card->body);
    adView->setIconView(card->icon);
    adView->setMediaView(mediaView);
    adView->setCallToActionView(card->callToAction);
  }
};

// As a host using the stand-in alone builds it: the card is the native ad view, and the media view
// is one of its assets.
std::unique_ptr<StandInCard> hostBuiltCard() {
  auto built = std::make_unique<StandInCard>();
  built->placed = built->adView;
  built->card.emplace(*built->adView, built->mediaView);
  built->registerViews();
  return built;
}

// Pins `inner` to the edges of `outer`, its superview.
void pinToEdges(ui::View& inner, ui::View& outer) {
  inner.setTranslatesAutoresizingMaskIntoConstraints(false);
  ui::LayoutConstraint::activate({
      outer.leadingAnchor().constraintEqualTo(inner.leadingAnchor()),
      outer.trailingAnchor().constraintEqualTo(inner.trailingAnchor()),
      outer.topAnchor().constraintEqualTo(inner.topAnchor()),
      outer.bottomAnchor().constraintEqualTo(inner.bottomAnchor()),
  });
}

// The tree a native view builds, with none of its code: the host places a plain view, the native
// ad view fills it, the host's views go inside the native ad view but are laid out against the
// placed view, and the media view fills the host's own media container.
std::unique_ptr<StandInCard> nativeViewShapedCard() {
  auto built = std::make_unique<StandInCard>();
  built->placed = std::make_shared<ui::View>();
  built->placed->addSubview(built->adView);
  pinToEdges(*built->adView, *built->placed);
  built->card.emplace(*built->placed, *built->adView, std::make_shared<ui::View>());
  built->card->media->addSubview(built->mediaView);
  pinToEdges(*built->mediaView, *built->card->media);
  built->registerViews();
  return built;
}

// Each iteration places a card that `buildCard` makes, then `startLoad` runs a task that makes the
// stand-in's loader and starts its load; the main run loop runs until the card is filled and laid
// out. With `nativeViewChores`, the native view's own work around the load is done too.
template <class StartLoad>
void runStandInLoads(benchmark::State& state, std::unique_ptr<StandInCard> (*buildCard)(), StartLoad startLoad,
                     bool nativeViewChores = false) {
  HostApp app(Backend::local);
  HostScreen screen;
  std::optional<NativeViewChores> chores;
  if (nativeViewChores) chores.emplace(app);
  NativeViewChores* const choresDone = chores ? &*chores : nullptr;
  for (auto _ : state) {
    std::unique_ptr<StandInCard> built;
    std::shared_ptr<CardFiller> filler;
    std::shared_ptr<adserving::AdLoader> loader;
    runMainLoop([&] {
      built = buildCard();
      if (choresDone) choresDone->bound();
      built->placed->setFrame(kCardFrame);
      screen.rootController()->view()->addSubview(built->placed);
      filler = std::make_shared<CardFiller>(screen, built->adView, *built->card, built->mediaView, choresDone);
      startLoad([&] {
        if (choresDone) choresDone->requested();
        loader =
            std::make_shared<adserving::AdLoader>(bench::kNativeMediationAdUnitId, std::weak_ptr<ui::ViewController>(),
                                                  std::vector{adserving::AdLoaderAdType::native},
                                                  std::vector<std::shared_ptr<const adserving::AdLoaderOptions>>());
        loader->setDelegate(filler);
        loader->load(adserving::Request::request());
      });
    });
    if (filler->failed) return state.SkipWithError("the stand-in's native load failed");
    built->placed->removeFromSuperview();
  }
  if (chores && chores->anyUploadRefused()) state.SkipWithError("the backend refused an event upload");
}

void BM_NativeLoadAndRender_Baseline(benchmark::State& state) {
  runStandInLoads(state, hostBuiltCard, [](const platform::Task& load) { load(); });
}
BENCHMARK(BM_NativeLoadAndRender_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Posts `onLoadThread` to the background pool after `roundTrips` trips from there to the main
// thread and back.
void afterRoundTrips(int roundTrips, platform::Task onLoadThread) {
  platform::BackgroundPool::shared().post(
      platform::TaskPriority::userInitiated, [roundTrips, onLoadThread = std::move(onLoadThread)]() mutable {
        if (roundTrips == 0) return onLoadThread();
        platform::MainQueue::async([roundTrips, onLoadThread = std::move(onLoadThread)]() mutable {
          afterRoundTrips(roundTrips - 1, std::move(onLoadThread));
        });
      });
}

// What any native view must spend, with none of the SDK's own work: the stand-in's load into the
// tree a native view builds, made and started on the threads a native view uses, with the event
// logger's work for the events it logs (PlainEventLog.h) and its marker removals. The set-up task
// runs off the main thread, its unit lookup on the main run loop, the loader factory back in the
// task; the loader reaches the view on the main thread, and the load task makes and starts the
// stand-in's loader off it.
void BM_NativeLoadFloor(benchmark::State& state) {
  runStandInLoads(
      state, nativeViewShapedCard, [](platform::Task load) { afterRoundTrips(2, std::move(load)); }, true);
}
BENCHMARK(BM_NativeLoadFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_NativeLoadAndRender_Baseline)
    ->Name("BM_NativeLoadFloor_Baseline")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
