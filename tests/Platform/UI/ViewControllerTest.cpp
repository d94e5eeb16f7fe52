#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "Platform/UI/Views/ViewController.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace platform::ui {
namespace {

using namespace std::chrono_literals;

class CountingController : public ViewController {
 public:
  int loads = 0;
  void viewDidLoad() override { ++loads; }
};

// Writes down each disappearance, with what the controller saw then.
class DisappearingController : public ViewController {
 public:
  DisappearingController(std::string name, std::vector<std::string>& events)
      : name_(std::move(name)), events_(events) {}
  void viewDidDisappear(bool animated) override {
    events_.push_back(name_ + (animated ? " disappeared animated" : " disappeared") +
                      (isBeingDismissed() ? ", being dismissed" : "") + (view()->window() ? ", in a window" : "") +
                      (presentingViewController() ? ", presented" : ""));
  }

 private:
  const std::string name_;
  std::vector<std::string>& events_;
};

class ViewControllerTest : public UITest {
 protected:
  ViewControllerTest() { window->setRootViewController(root); }

  std::shared_ptr<CountingController> root = std::make_shared<CountingController>();
  std::shared_ptr<View> banner = std::make_shared<View>(Rect{0, 0, 320, 50});
};

TEST_F(ViewControllerTest, ViewIsMadeOnceOnFirstUseAndFillsTheWindow) {
  auto controller = std::make_shared<CountingController>();
  EXPECT_FALSE(controller->isViewLoaded());
  auto view = controller->view();
  EXPECT_EQ(controller->view(), view);
  EXPECT_EQ(controller->loads, 1);
  EXPECT_EQ(root->view()->window(), window);
  EXPECT_RECT(root->view()->frame(), 0, 0, 390, 844);

  // Turning the window resizes the controllers' views, and only them.
  auto presented = std::make_shared<ViewController>();
  root->present(presented, false);
  window->addSubview(banner);
  window->setFrame(Rect{0, 0, 844, 390});
  EXPECT_RECT(root->view()->frame(), 0, 0, 844, 390);
  EXPECT_RECT(presented->view()->frame(), 0, 0, 844, 390);
  EXPECT_RECT(banner->frame(), 0, 0, 320, 50);
}

TEST_F(ViewControllerTest, PresentationCompletesOnALaterTurnAndDismissalUndoesIt) {
  auto popup = std::make_shared<CountingController>();
  popup->setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
  popup->setModalTransitionStyle(ModalTransitionStyle::crossDissolve);
  std::vector<std::string> events;
  root->present(popup, true, [&] { events.push_back("presented"); });
  EXPECT_EQ(root->presentedViewController(), popup);
  EXPECT_EQ(popup->presentingViewController(), root);
  EXPECT_TRUE(popup->isBeingPresented());
  EXPECT_EQ(popup->view()->window(), window);
  EXPECT_RECT(popup->view()->frame(), 0, 0, 390, 844);
  EXPECT_TRUE(events.empty());
  env.runUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"presented"});
  EXPECT_FALSE(popup->isBeingPresented());
  EXPECT_EQ(root->view()->window(), window);  // over full screen: still beneath

  popup->dismiss(true, [&] { events.push_back("dismissed"); });
  EXPECT_EQ(root->presentedViewController(), popup);  // until the dismissal completes
  env.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"presented", "dismissed"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(popup->presentingViewController(), nullptr);
  EXPECT_EQ(popup->view()->window(), nullptr);
}

TEST_F(ViewControllerTest, EveryControllerADismissalTakesOffTheScreenHearsItBeforeTheCompletion) {
  std::vector<std::string> events;
  auto first = std::make_shared<DisappearingController>("first", events);
  auto second = std::make_shared<DisappearingController>("second", events);
  first->setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
  root->present(first, false);
  first->present(second, true);
  env.runUntilIdle();
  EXPECT_TRUE(events.empty()) << "a full-screen presentation over a controller is no dismissal";

  // Its presenter dismisses the whole chain: the top one first.
  root->dismiss(true, [&] { events.push_back("completed"); });
  env.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"second disappeared animated, being dismissed",
                                              "first disappeared animated, being dismissed", "completed"}));
  EXPECT_FALSE(first->isBeingDismissed());
  EXPECT_FALSE(second->isBeingDismissed());

  events.clear();
  root->present(first, true);
  env.runUntilIdle();
  first->dismiss(false);
  env.runUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"first disappeared, being dismissed"});
}

TEST_F(ViewControllerTest, FullScreenTakesThePresenterOutOfTheWindowUntilDismissed) {
  root->view()->addSubview(banner);
  auto ad = std::make_shared<ViewController>();
  window->setTransitionDuration(0.3);
  bool presented = false;
  root->present(ad, true, [&] { presented = true; });
  env.advanceBy(290ms);
  EXPECT_FALSE(presented);
  EXPECT_EQ(banner->window(), window);
  env.advanceBy(20ms);
  EXPECT_TRUE(presented);
  EXPECT_EQ(banner->window(), nullptr);
  root->dismiss(false);
  EXPECT_EQ(banner->window(), window);  // back as soon as the dismissal starts
  env.runUntilIdle();
  EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<View>>{root->view()});
}

TEST_F(ViewControllerTest, PresentingWhilePresentingIsRefusedWithOneWarning) {
  auto first = std::make_shared<ViewController>();
  auto second = std::make_shared<ViewController>();
  root->present(first, false);
  env.runUntilIdle();
  bool completed = false;
  testing::internal::CaptureStderr();
  root->present(second, false, [&] { completed = true; });
  env.runUntilIdle();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("which is already presenting"), std::string::npos) << log;
  EXPECT_FALSE(completed);
  EXPECT_EQ(second->presentingViewController(), nullptr);

  // The presented controller may present in turn; dismissing from the root closes both.
  first->present(second, false);
  env.runUntilIdle();
  EXPECT_EQ(first->presentedViewController(), second);
  root->dismiss(false);
  env.runUntilIdle();
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(first->presentedViewController(), nullptr);
  EXPECT_EQ(second->view()->window(), nullptr);
}

TEST_F(ViewControllerTest, PresentingFromAControllerOutsideAnyWindowIsRefused) {
  auto detached = std::make_shared<ViewController>();
  testing::internal::CaptureStderr();
  detached->present(std::make_shared<ViewController>(), false);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not in the window hierarchy"), std::string::npos);
  EXPECT_EQ(detached->presentedViewController(), nullptr);
  bool completed = false;
  detached->dismiss(false, [&] { completed = true; });  // nothing to dismiss: still completes
  env.runUntilIdle();
  EXPECT_TRUE(completed);
}

TEST_F(ViewControllerTest, KeyWindowIsTheOneMadeKeyWhileItLives) {
  EXPECT_EQ(Window::keyWindow(), nullptr);
  window->makeKeyAndVisible();
  EXPECT_EQ(Window::keyWindow(), window);
  EXPECT_TRUE(window->isKeyWindow());
  window.reset();
  EXPECT_EQ(Window::keyWindow(), nullptr);
}

}  // namespace
}  // namespace platform::ui
