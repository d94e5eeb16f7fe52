// A native ad in the host's own views, on a host app's real main run loop after start-up against the
// local backend:
//   NativeLoadAndRender  a new KivoAdNativeView bound to the host's card views and placed, its
//                        loadAd() until the success callback, the ad rendered into the views and the
//                        window laid out
//                        vs the stand-in's native ad view with the same views registered, its loader's
//                           load, the views filled with the ad's assets and laid out
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "Kivo/Formats/Native/KivoAdNativeView.h"
#include "Platform/AdServing/Native/AdLoader.h"
#include "Platform/AdServing/Native/AdLoaderDelegate.h"
#include "Platform/AdServing/Native/MediaView.h"
#include "Platform/AdServing/Native/NativeAd.h"
#include "Platform/AdServing/Native/NativeAdView.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Views/LayoutConstraint.h"
#include "benchmarks/HostApp.h"
#include "benchmarks/HostScreen.h"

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

// The host's views for the ad's assets in `card`, one below the other: icon beside title and
// advertiser, then the body, the media (`media`: the host's container, or the stand-in's media view
// itself) and the call to action.
struct CardViews {
  std::shared_ptr<ui::Label> title = std::make_shared<ui::Label>();
  std::shared_ptr<ui::Label> advertiser = std::make_shared<ui::Label>();
  std::shared_ptr<ui::Label> body = std::make_shared<ui::Label>();
  std::shared_ptr<ui::ImageView> icon = std::make_shared<ui::ImageView>();
  std::shared_ptr<ui::View> media;
  std::shared_ptr<ui::Button> callToAction = std::make_shared<ui::Button>();

  CardViews(ui::View& card, std::shared_ptr<ui::View> mediaView) : media(std::move(mediaView)) {
    for (const std::shared_ptr<ui::View>& asset :
         {std::shared_ptr<ui::View>(icon), std::shared_ptr<ui::View>(title), std::shared_ptr<ui::View>(advertiser),
          std::shared_ptr<ui::View>(body), media, std::shared_ptr<ui::View>(callToAction)}) {
      asset->setTranslatesAutoresizingMaskIntoConstraints(false);
      card.addSubview(asset);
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

// An app using the stand-in alone: each ad it receives goes into the registered views, which the
// window then lays out.
class CardFiller final : public adserving::AdLoaderDelegate {
 public:
  CardFiller(const HostScreen& screen, std::shared_ptr<adserving::NativeAdView> adView, const CardViews& card)
      : screen_(screen), adView_(std::move(adView)), card_(card) {}

  bool failed = false;

  void adLoaderDidReceiveNativeAd(adserving::AdLoader&, const std::shared_ptr<adserving::NativeAd>& ad) override {
    showText(*card_.title, ad->headline());
    showText(*card_.advertiser, ad->advertiser());
    showText(*card_.body, ad->body());
    card_.icon->setImage(ad->icon() ? ad->icon()->image() : nullptr);
    card_.icon->setHidden(!ad->icon());
    std::static_pointer_cast<adserving::MediaView>(card_.media)->setMediaContent(ad->mediaContent());
    card_.callToAction->setTitle(ad->callToAction(), ui::ControlState::normal);
    card_.callToAction->setHidden(!ad->callToAction());
    adView_->setNativeAd(ad);
    screen_.window().layoutIfNeeded();
    stopMainLoop();
  }
  void adLoaderDidFailToReceiveAd(adserving::AdLoader&, const platform::ErrorPtr&) override {
    failed = true;
    stopMainLoop();
  }

 private:
  static void showText(ui::Label& label, const std::optional<std::string>& text) {
    label.setText(text.value_or(""));
    label.setHidden(!text);
  }

  const HostScreen& screen_;
  const std::shared_ptr<adserving::NativeAdView> adView_;
  const CardViews& card_;
};

void BM_NativeLoadAndRender_Baseline(benchmark::State& state) {
  HostApp app(Backend::local);
  HostScreen screen;
  for (auto _ : state) {
    std::shared_ptr<adserving::NativeAdView> adView;
    std::optional<CardViews> card;
    std::shared_ptr<CardFiller> filler;
    std::shared_ptr<adserving::AdLoader> loader;
    runMainLoop([&] {
      adView = std::make_shared<adserving::NativeAdView>();
      card.emplace(*adView, std::make_shared<adserving::MediaView>());
      adView->setHeadlineView(card->title);
      adView->setAdvertiserView(card->advertiser);
      adView->setBodyView(card->body);
      adView->setIconView(card->icon);
      adView->setMediaView(std::static_pointer_cast<adserving::MediaView>(card->media));
      adView->setCallToActionView(card->callToAction);
      adView->setFrame(kCardFrame);
      screen.rootController()->view()->addSubview(adView);
      filler = std::make_shared<CardFiller>(screen, adView, *card);
      loader =
          std::make_shared<adserving::AdLoader>(bench::kNativeMediationAdUnitId, std::weak_ptr<ui::ViewController>(),
                                                std::vector{adserving::AdLoaderAdType::native},
                                                std::vector<std::shared_ptr<const adserving::AdLoaderOptions>>());
      loader->setDelegate(filler);
      loader->load(adserving::Request::request());
    });
    if (filler->failed) return state.SkipWithError("the stand-in's native load failed");
    adView->removeFromSuperview();
  }
}
BENCHMARK(BM_NativeLoadAndRender_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
