#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::layout {

// A column of the simplex tableau. External symbols stand for variables and may take any value;
// the others are restricted to >= 0, and a dummy must stay at 0 (it marks a required equality).
// One word, the kind below the number: rows of a stacked layout hold thousands of symbols.
class Symbol {
 public:
  enum class Kind : std::uint8_t { external, slack, error, dummy };

  Symbol() = default;  // no symbol
  Symbol(std::uint64_t id, Kind kind) : bits_(id << 2 | static_cast<std::uint64_t>(kind)) {}

  std::uint64_t id() const { return bits_ >> 2; }
  Kind kind() const { return static_cast<Kind>(bits_ & 3); }
  bool valid() const { return id() != 0; }
  bool isExternal() const { return kind() == Kind::external; }
  bool isDummy() const { return kind() == Kind::dummy; }
  // May enter the basis in an optimisation.
  bool isPivotable() const { return kind() == Kind::slack || kind() == Kind::error; }

  // Ids are unique, so the ordering of the words is that of the ids.
  friend bool operator==(Symbol a, Symbol b) { return a.bits_ == b.bits_; }
  friend std::strong_ordering operator<=>(Symbol a, Symbol b) { return a.bits_ <=> b.bits_; }

 private:
  std::uint64_t bits_ = 0;
};

struct SymbolHash {
  std::size_t operator()(Symbol symbol) const noexcept { return std::hash<std::uint64_t>()(symbol.id()); }
};

}  // namespace platform::layout
