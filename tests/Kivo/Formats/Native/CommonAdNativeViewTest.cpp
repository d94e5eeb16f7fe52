/*
 * Drives the shared native ad view with a loader that never finishes by itself, to see when the
 * view loads, what it reports and what it asks of a subclass. The fake loader parks each
 * completion; a test calls it with an ad or an error and runs the environment, and the listener's
 * entries then appear in heard. One subclass overrides nothing and shows the base's own behaviour.
 * Another notes its clear and render calls in a journal shared with its loader, which puts the
 * steps of both in one sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/Native/CommonAdNativeView.h"
#include "Kivo/Formats/Native/Internal/KivoAdNativeInternal.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Kivo/Formats/Native/NativeTestSupport.h"
#include "tests/Support/LogCapture.h"

namespace kivo::testing {
namespace {

namespace ui = platform::ui;

// A loader whose loads the test ends.
class FakeNativeLoader final : public AdNativeLoadable {
 public:
  KivoAdListener<void>& listener() override { return listener_; }
  // The refresh step of the last test advances the clock by this same 30, so the two have to
  // change together.
  platform::Duration refreshInterval() const override { return platform::Duration(30); }
  void loadAd(LoadCompletion completion) override {
    loadsStartedOnMainThread.push_back(platform::isMainThread());
    if (journal) journal->push_back("load");
    // The view's load stays open until the test calls this. A further load overwrites it.
    pending = std::move(completion);
  }

  std::vector<bool> loadsStartedOnMainThread;
  LoadCompletion pending;
  // Not owned, and null unless a test wants the order of loads; the vector must outlive its use
  // here.
  std::vector<std::string>* journal = nullptr;

 private:
  KivoAdListener<void> listener_;
};

// A subclass of the base that overrides none of its drawing steps.
class PlainNativeView : public CommonAdNativeView {
 public:
  static std::shared_ptr<PlainNativeView> make(std::shared_ptr<KivoServiceProtocol> service,
                                               std::shared_ptr<FakeNativeLoader> loader) {
    // The constructor is not public, so make_shared cannot reach it and the object is created with
    // new.
    return setUp(std::shared_ptr<PlainNativeView>(new PlainNativeView(std::move(service), std::move(loader))));
  }
  using CommonAdNativeView::adView;
  using CommonAdNativeView::titleLabel;

 protected:
  template <class View>
  static std::shared_ptr<View> setUp(std::shared_ptr<View> view) {
    // Set-up starts here and not in the constructor, because only now is the subclass complete and
    // owned by a shared_ptr.
    view->startUnitSetUp();
    view->setFrame(ui::Rect{0, 100, 390, 120});
    return view;
  }
  // The loader factory ignores the unit item and answers at once with the given fake, so the test
  // keeps hold of the very loader the view uses.
  PlainNativeView(std::shared_ptr<KivoServiceProtocol> service, std::shared_ptr<FakeNativeLoader> loader)
      : CommonAdNativeView(
            KivoAdUnit{kNativeUnitId, std::nullopt}, true,
            [loader](KivoAdUnitItem, auto completion) { completion(std::shared_ptr<AdNativeLoadable>(loader)); },
            std::make_shared<ui::View>(), std::move(service)) {}
};

// A subclass that notes when it is asked to let go of its ad and to show the next.
class JournalingNativeView final : public PlainNativeView {
 public:
  static std::shared_ptr<JournalingNativeView> make(std::shared_ptr<KivoServiceProtocol> service,
                                                    std::shared_ptr<FakeNativeLoader> loader,
                                                    std::vector<std::string>& journal) {
    return setUp(std::shared_ptr<JournalingNativeView>(
        new JournalingNativeView(std::move(service), std::move(loader), journal)));
  }
  // Neither override calls the base, so the journal is the only trace of these steps.
  void clearNativeAd() override { journal_.push_back("clear"); }
  void renderAd(const KivoAdNative&, const std::shared_ptr<AdNativeLoadable>&) override {
    journal_.push_back("render");
  }

 private:
  JournalingNativeView(std::shared_ptr<KivoServiceProtocol> service, std::shared_ptr<FakeNativeLoader> loader,
                       std::vector<std::string>& journal)
      : PlainNativeView(std::move(service), std::move(loader)), journal_(journal) {}

  std::vector<std::string>& journal_;
};

class CommonAdNativeViewTest : public NativeTest {
 protected:
  // Entering the window and running the loop makes the view start its first load, so each test
  // begins with a completion waiting in the loader.
  CommonAdNativeViewTest() {
    view->listener().onAdLoadSuccess = [this](const KivoAdUnit& unit, const std::optional<KivoAdInfo>&) {
      heard.push_back("loaded " + unit.unitId);
    };
    view->listener().onAdLoadFail = [this](const KivoErrorPtr& error) {
      heard.push_back("failed: " + error->message());
    };
    window->addSubview(view);
    env.runUntilIdle();
  }

  // Declared before the view, whose initialiser uses it; members are initialised in the order of
  // declaration.
  const std::shared_ptr<FakeNativeLoader> loader = std::make_shared<FakeNativeLoader>();
  const std::shared_ptr<PlainNativeView> view = PlainNativeView::make(service, loader);
  const std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
  std::vector<std::string> heard;
};

TEST_F(CommonAdNativeViewTest, ASubclassThatDrawsNothingStillLoadsAndReports) {
  ASSERT_TRUE(loader->pending) << "seen when its set-up ended";
  EXPECT_EQ(loader->loadsStartedOnMainThread, std::vector<bool>{false}) << "loads start off the main thread";
  loader->pending(KivoAdNativeInternal::make({.unitId = kNativeUnitId, .title = "T"}));
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{"loaded native-1"});
  EXPECT_EQ(view->adView()->subviews().size(), 0u);

  // What the host adds goes into the container; the last binding is the one kept.
  const auto added = std::make_shared<ui::Label>();
  view->addSubview(added);
  EXPECT_EQ(added->superview(), view->adView());
  // The label went into the container, so the view still has that container as its one direct
  // child.
  EXPECT_EQ(view->subviews(), std::vector<std::shared_ptr<ui::View>>{view->adView()});
  const auto first = std::make_shared<ui::Label>();
  view->bindViews(first, nullptr, nullptr, nullptr, nullptr, nullptr);
  view->bindViews(added, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(view->titleLabel(), added);
}

TEST_F(CommonAdNativeViewTest, ALoadErrorOfAnotherKindReachesTheHostAsUnspecified) {
  // The log line is written at debug level. The level is global, so the end of the test sets it
  // back to off.
  KivoLogger::setCurrentLevel(KivoLogLevel::debug);
  LogCapture log;
  // This error is not a KivoError: the host hears the generic text, while the original message
  // goes to the debug log.
  loader->pending(platform::NSError::make("com.example.other", 7, "Something else"));
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{"failed: Unspecified error"});
  EXPECT_EQ(log.messages(KivoLogLevel::debug),
            std::vector<std::string>{"❌ 네이티브 광고 로드 실패 - 단위ID: native-1, 에러: Something else"});
  KivoLogger::setCurrentLevel(KivoLogLevel::off);
}

// Whatever starts a load, the view lets go of its ad first, and a failed load therefore renders
// nothing afterwards.
TEST_F(CommonAdNativeViewTest, EveryLoadFirstLetsGoOfTheShownAd) {
  std::vector<std::string> journal;
  const auto journaled = std::make_shared<FakeNativeLoader>();
  journaled->journal = &journal;
  const auto view = JournalingNativeView::make(service, journaled, journal);
  const auto ad = KivoAdNativeInternal::make({.unitId = kNativeUnitId, .title = "T"});
  const auto end = [&](platform::Result<KivoAdNative> result) {
    // Taken out before the call, since a load started from inside it would assign to pending while
    // that same function is running.
    auto pending = std::move(journaled->pending);
    ASSERT_TRUE(pending);
    pending(std::move(result));
    env.runUntilIdle();
  };
  struct Step {
    const char* load;
    std::function<void()> start;
    std::optional<KivoAdNative> result;  // none: a failure
  };
  // The steps build on each other: the failure that ends the second is what the third sees retried
  // after 1 second, so they cannot be reordered freely.
  const Step steps[] = {
      {"seen once set up", [&] { window->addSubview(view); }, ad},
      {"the host's loadAd()", [&] { view->loadAd(); }, std::nullopt},
      {"the retry", [&] { env.advanceBy(platform::Duration(1)); }, ad},
      {"the refresh",
       [&] {
         view->setHidden(false);  // seen with the unit's interval known: the refresh timer runs
         env.advanceBy(platform::Duration(30));
       },
       ad},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.load);
    // Drops the previous step's entries, so each step is compared from its own clear onwards.
    journal.clear();
    step.start();
    env.runUntilIdle();
    EXPECT_EQ(journal, (std::vector<std::string>{"clear", "load"})) << "let go before the load starts";
    end(step.result ? platform::Result<KivoAdNative>(*step.result)
                    : platform::Result<KivoAdNative>(platform::ErrorPtr(KivoError::unspecified())));
    EXPECT_EQ(journal, step.result ? (std::vector<std::string>{"clear", "load", "render"})
                                   : (std::vector<std::string>{"clear", "load"}));
  }
}

}  // namespace
}  // namespace kivo::testing
