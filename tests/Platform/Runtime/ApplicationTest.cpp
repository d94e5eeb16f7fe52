/*
 * Checks which notifications Application::setState posts for a change of state, and in what order.
 * The four observers record names into one list, and the posts happen inside setState, so each
 * result is compared directly afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform {
namespace {

TEST(ApplicationTest, StateChangesPostThePlatformsNotificationsInOrder) {
  TaskEnvironment env;
  std::vector<std::string> seen;
  // Destroying a token removes its observer, so the tokens are kept for the whole test.
  std::vector<ObservationToken> tokens;
  for (const char* name : {kApplicationDidBecomeActiveNotification, kApplicationWillResignActiveNotification,
                           kApplicationDidEnterBackgroundNotification, kApplicationWillEnterForegroundNotification}) {
    tokens.push_back(
        NotificationCenter::defaultCenter().addObserver(name, [&](const Notification& n) { seen.push_back(n.name); }));
  }
  auto& app = Application::shared();
  ASSERT_EQ(app.state(), ApplicationState::active);

  struct Case {
    ApplicationState to;
    std::vector<std::string> posted;
  };
  // The rows form one walk: each starts in the state the row before left, the first in active.
  // Going from active to background passes through the resign step and posts two names, while
  // inactive to inactive posts none.
  const std::vector<Case> cases = {
      {ApplicationState::background,
       {kApplicationWillResignActiveNotification, kApplicationDidEnterBackgroundNotification}},
      {ApplicationState::active,
       {kApplicationWillEnterForegroundNotification, kApplicationDidBecomeActiveNotification}},
      {ApplicationState::inactive, {kApplicationWillResignActiveNotification}},
      {ApplicationState::inactive, {}},
      {ApplicationState::background, {kApplicationDidEnterBackgroundNotification}},
      {ApplicationState::inactive, {kApplicationWillEnterForegroundNotification}},
      {ApplicationState::active, {kApplicationDidBecomeActiveNotification}},
  };
  for (const auto& c : cases) {
    seen.clear();
    app.setState(c.to);
    EXPECT_EQ(app.state(), c.to);
    EXPECT_EQ(seen, c.posted);
  }
}

}  // namespace
}  // namespace platform
