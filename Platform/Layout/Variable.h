#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform::layout {

class Solver;

// A variable of the layout solver. Copies name the same variable: they share its name and value.
class Variable {
 public:
  explicit Variable(std::string name = {});

  const std::string& name() const;
  // What the last Solver::updateVariables() that knew this variable wrote; 0 before.
  double value() const;

  bool operator==(const Variable& other) const { return data_ == other.data_; }

 private:
  friend class Solver;
  friend struct std::hash<Variable>;

  struct Data {
    std::string name;
    double value = 0;
  };

  void setValue(double value) const;

  std::shared_ptr<Data> data_;
};

}  // namespace platform::layout

template <>
struct std::hash<platform::layout::Variable> {
  std::size_t operator()(const platform::layout::Variable& variable) const noexcept {
    return std::hash<const void*>()(variable.data_.get());
  }
};
