/*
 * Checks that bindWeak makes closures which reach their owner only while something else keeps it
 * alive, and do nothing afterwards. The owner is given as a shared pointer, a weak pointer or
 * this.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/BindWeak.h"

namespace platform {
namespace {

struct Counter {
  int count = 0;
  void increment() { ++count; }
  void add(int amount) { count += amount; }
};

TEST(BindWeakTest, RunsWhileTheOwnerLivesAndDoesNothingOnceItIsGone) {
  auto counter = std::make_shared<Counter>();
  std::function<void()> increment = bindWeak(counter, &Counter::increment);
  std::function<void(int)> add =
      bindWeak(std::weak_ptr<Counter>(counter), [](Counter& c, int amount) { c.add(amount); });

  increment();
  add(10);
  EXPECT_EQ(counter->count, 11);
  EXPECT_EQ(counter.use_count(), 1) << "the closures hold their owner weakly";

  std::weak_ptr<Counter> watch = counter;
  counter.reset();
  EXPECT_TRUE(watch.expired());
  // Nothing is left to compare; the calls must simply return without touching the destroyed
  // counter.
  increment();
  add(10);
}

TEST(BindWeakTest, HandsOverTheCallsArgumentsAndTheClosuresState) {
  auto log = std::make_shared<std::vector<std::string>>();
  auto unique = std::make_unique<std::string>("moved in");
  // The prefix belongs to the closure and survives between calls: it grows to "got again ", then
  // to "got again again ", hence the doubled word in the second line. The move-only argument has
  // to be passed on by moving.
  auto closure = bindWeak(
      log, [prefix = std::string("got ")](std::vector<std::string>& lines, std::unique_ptr<std::string> text) mutable {
        prefix += "again ";
        lines.push_back(prefix + *text);
      });
  closure(std::move(unique));
  closure(std::make_unique<std::string>("another"));
  EXPECT_EQ(*log, (std::vector<std::string>{"got again moved in", "got again again another"}));
}

// Shared through a base: the closure still reaches the derived owner's members.
class Base : public std::enable_shared_from_this<Base> {
 public:
  virtual ~Base() = default;
};

class Derived : public Base {
 public:
  // The pointer to the private mark() is formed inside the class, so outsiders can run the closure
  // without having access to it.
  std::function<void()> later() { return bindWeak(this, &Derived::mark); }
  std::function<void()> madeInConstructor;
  bool marked = false;

  // Shared ownership is set up only after the constructor returns, so a closure bound here has no
  // owner to find and stays inert even once the object is shared.
  Derived() : madeInConstructor(bindWeak(this, &Derived::mark)) {}

 private:
  void mark() { marked = true; }
};

TEST(BindWeakTest, FromInsideTheOwnerThroughItsSharedBase) {
  auto derived = std::make_shared<Derived>();
  derived->madeInConstructor();
  EXPECT_FALSE(derived->marked) << "nothing was shared yet when the constructor bound it";

  std::function<void()> later = derived->later();
  later();
  EXPECT_TRUE(derived->marked);

  derived.reset();
  later();
}

}  // namespace
}  // namespace platform
