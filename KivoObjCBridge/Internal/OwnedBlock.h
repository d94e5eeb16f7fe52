#pragma once

#include <Block.h>

#include <utility>

namespace kivo::objc {

// A host's block kept for a call that comes later, on another stack: copied to the heap when taken,
// released after its one call, or when dropped uncalled. Share it through a std::shared_ptr when the
// closure that holds it must be copyable.
//
// On this runtime the copy does not retain the Objective-C objects the block captures.
template <class Block>
class OwnedBlock {
 public:
  explicit OwnedBlock(Block block) noexcept : block_(block == nullptr ? block : Block_copy(block)) {}
  ~OwnedBlock() {
    if (block_ != nullptr) Block_release(block_);
  }
  OwnedBlock(const OwnedBlock&) = delete;
  OwnedBlock& operator=(const OwnedBlock&) = delete;

  // The first call reaches the block and lets go of it; any later call does nothing.
  template <class... Args>
  void callOnce(Args&&... args) {
    Block block = std::exchange(block_, nullptr);
    if (block == nullptr) return;
    block(std::forward<Args>(args)...);
    Block_release(block);
  }

 private:
  Block block_;
};

}  // namespace kivo::objc
