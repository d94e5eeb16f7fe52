#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::layout {

// A column of the simplex tableau. External symbols stand for variables and may take any value;
// the others are restricted to >= 0, and a dummy must stay at 0 (it marks a required equality).
struct Symbol {
  enum class Kind { external, slack, error, dummy };

  std::uint64_t id = 0;  // 0: no symbol
  Kind kind = Kind::external;

  bool valid() const { return id != 0; }
  bool isExternal() const { return kind == Kind::external; }
  bool isDummy() const { return kind == Kind::dummy; }
  // May enter the basis in an optimisation.
  bool isPivotable() const { return kind == Kind::slack || kind == Kind::error; }

  friend bool operator==(Symbol a, Symbol b) { return a.id == b.id; }
  friend std::strong_ordering operator<=>(Symbol a, Symbol b) { return a.id <=> b.id; }
};

struct SymbolHash {
  std::size_t operator()(Symbol symbol) const noexcept { return std::hash<std::uint64_t>()(symbol.id); }
};

}  // namespace platform::layout
