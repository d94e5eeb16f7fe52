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
  platform::Duration refreshInterval() const override { return platform::Duration(30); }
  void loadAd(LoadCompletion completion) override {
    loadsStartedOnMainThread.push_back(platform::isMainThread());
    pending = std::move(completion);
  }

  std::vector<bool> loadsStartedOnMainThread;
  LoadCompletion pending;

 private:
  KivoAdListener<void> listener_;
};

// A subclass of the base that overrides none of its drawing steps.
class PlainNativeView final : public CommonAdNativeView {
 public:
  static std::shared_ptr<PlainNativeView> make(std::shared_ptr<KivoServiceProtocol> service,
                                               std::shared_ptr<FakeNativeLoader> loader) {
    std::shared_ptr<PlainNativeView> view(new PlainNativeView(std::move(service), std::move(loader)));
    view->startUnitSetUp();
    view->setFrame(ui::Rect{0, 100, 390, 120});
    return view;
  }
  using CommonAdNativeView::adView;
  using CommonAdNativeView::titleLabel;

 private:
  PlainNativeView(std::shared_ptr<KivoServiceProtocol> service, std::shared_ptr<FakeNativeLoader> loader)
      : CommonAdNativeView(
            KivoAdUnit{kNativeUnitId, std::nullopt}, true,
            [loader](KivoAdUnitItem, auto completion) { completion(std::shared_ptr<AdNativeLoadable>(loader)); },
            std::make_shared<ui::View>(), std::move(service)) {}
};

class CommonAdNativeViewTest : public NativeTest {
 protected:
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
  EXPECT_EQ(view->subviews(), std::vector<std::shared_ptr<ui::View>>{view->adView()});
  const auto first = std::make_shared<ui::Label>();
  view->bindViews(first, nullptr, nullptr, nullptr, nullptr, nullptr);
  view->bindViews(added, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(view->titleLabel(), added);
}

TEST_F(CommonAdNativeViewTest, ALoadErrorOfAnotherKindReachesTheHostAsUnspecified) {
  KivoLogger::setCurrentLevel(KivoLogLevel::debug);
  LogCapture log;
  loader->pending(platform::NSError::make("com.example.other", 7, "Something else"));
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{"failed: Unspecified error"});
  EXPECT_EQ(log.messages(KivoLogLevel::debug),
            std::vector<std::string>{"❌ 네이티브 광고 로드 실패 - 단위ID: native-1, 에러: Something else"});
  KivoLogger::setCurrentLevel(KivoLogLevel::off);
}

}  // namespace
}  // namespace kivo::testing
