// Layout solving: an incremental re-solve against solving the same system from scratch, and how
// both grow with the size of the system.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Layout/Solver.h"

namespace {

using platform::layout::Constraint;
using platform::layout::Expression;
using platform::layout::Solver;
using platform::layout::Variable;
namespace strength = platform::layout::strength;

struct Box {
  explicit Box(const std::string& name)
      : left(name + ".left"), top(name + ".top"), width(name + ".width"), height(name + ".height") {}
  Expression right() const { return left + width; }
  Expression bottom() const { return top + height; }
  Expression centerX() const { return left + width * 0.5; }

  Variable left, top, width, height;
};

// A screen of cards stacked under each other, each an icon and a label beside it, placed the way
// a UI toolkit places them: edges, fixed and preferred sizes, centring, inequalities and priorities
// (hugging 250, compression resistance 750). 21 constraints a card and 4 for the screen: 24 cards
// make about 500.
struct Screen {
  static constexpr int kCards = 24;

  explicit Screen(int cards = kCards) : root("root") {
    add(Expression(root.left) == 0);
    add(Expression(root.top) == 0);
    add(Expression(root.width) == 375);
    add(Expression(root.height) == 812);
    std::optional<Box> previous;
    for (int i = 0; i < cards; ++i) {
      Box card("card" + std::to_string(i)), icon("icon" + std::to_string(i)), label("label" + std::to_string(i));
      add(Expression(card.left) >= root.left + 16);
      add(card.right() <= root.right() - 16);
      add(card.centerX() == root.centerX());
      add((Expression(card.width) == 343) | strength::fromPriority(500));
      add(Expression(card.top) == (previous ? previous->bottom() + 8 : root.top + 20));
      add(Expression(card.height) >= 60);
      add(card.bottom() >= label.bottom() + 12);
      add((Expression(card.height) == 60) | strength::fromPriority(250));

      add(Expression(icon.left) == card.left + 12);
      add(Expression(icon.top) == card.top + 12);
      add(Expression(icon.width) == 36);
      add(Expression(icon.height) == 36);
      add(icon.bottom() <= card.bottom() - 12);

      double intrinsicWidth = 90 + 7 * i;
      add(Expression(label.left) == icon.right() + 8);
      add(label.right() <= card.right() - 12);
      add(Expression(label.top) == card.top + 12);
      Constraint compression = (Expression(label.width) >= intrinsicWidth) | strength::fromPriority(750);
      add(compression);
      if (i == cards / 2) changed = compression;
      add((Expression(label.width) <= intrinsicWidth) | strength::fromPriority(250));
      add((Expression(label.height) >= 20.0 * (1 + i % 3)) | strength::fromPriority(750));
      add((Expression(label.height) <= 20.0 * (1 + i % 3)) | strength::fromPriority(250));
      add(Expression(label.height) >= 0);
      previous = card;
    }
  }

  void add(const Constraint& constraint) { constraints.push_back(constraint); }

  void solveInto(Solver& solver) const {
    for (const Constraint& constraint : constraints) {
      if (!solver.addConstraint(constraint).ok()) std::abort();
    }
    solver.updateVariables();
  }

  Box root;
  std::vector<Constraint> constraints;
  Constraint changed{Expression(), platform::layout::Relation::equal};
};

// One label's intrinsic width changes, between fitting its card and overflowing it (so the
// re-solve pivots), and the solution is written back to the variables.
void resolve(benchmark::State& state, const Screen& screen) {
  Solver solver;
  screen.solveInto(solver);
  // The constraint is width - intrinsic >= 0: its constant is minus the intrinsic width.
  const double constants[] = {-120, -400};
  int next = 0;
  for (auto _ : state) {
    if (!solver.setConstant(screen.changed, constants[next]).ok()) std::abort();
    next ^= 1;
    solver.updateVariables();
  }
  state.counters["constraints"] = static_cast<double>(screen.constraints.size());
}

void solveFromScratch(benchmark::State& state, const Screen& screen) {
  for (auto _ : state) {
    Solver solver;
    screen.solveInto(solver);
  }
  state.counters["constraints"] = static_cast<double>(screen.constraints.size());
}

void BM_LayoutConstantChange(benchmark::State& state) { resolve(state, Screen()); }
BENCHMARK(BM_LayoutConstantChange)->Unit(benchmark::kMicrosecond);

// The same system solved from scratch.
void BM_LayoutConstantChange_Baseline(benchmark::State& state) { solveFromScratch(state, Screen()); }
BENCHMARK(BM_LayoutConstantChange_Baseline)->Unit(benchmark::kMicrosecond);

// Growth with the number of cards (the argument): a screen solved from scratch, and re-solved after
// one constant change.
void BM_LayoutSolve(benchmark::State& state) { solveFromScratch(state, Screen(int(state.range(0)))); }
BENCHMARK(BM_LayoutSolve)->Arg(24)->Arg(240)->Unit(benchmark::kMicrosecond);

void BM_LayoutResolve(benchmark::State& state) { resolve(state, Screen(int(state.range(0)))); }
BENCHMARK(BM_LayoutResolve)->Arg(24)->Arg(240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
