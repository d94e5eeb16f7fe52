#pragma once

namespace platform::layout::strength {

// A strength is a priority: required constraints must hold; among the others, strengths compare
// lexicographically, so any violation at a stronger level outweighs any amount of violation at all
// weaker levels together. Constraints of equal strength weigh their violations equally.
double required();

// A UI priority 1...1000 (1000 = required) as a strength.
double fromPriority(double priority);

}  // namespace platform::layout::strength
