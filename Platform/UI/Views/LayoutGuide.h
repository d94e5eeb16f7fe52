#pragma once

#include <memory>

#include "Platform/UI/Geometry/Rect.h"
#include "Platform/UI/Views/LayoutItem.h"

namespace platform::ui {

// A view's safe area as a constraint item: the view's bounds inset by its safe-area insets.
class LayoutGuide : public LayoutItem, public std::enable_shared_from_this<LayoutGuide> {
 public:
  explicit LayoutGuide(const std::shared_ptr<View>& owner) : owner_(owner) {}

  std::shared_ptr<View> owningView() const override { return owner_.lock(); }
  std::string debugName() const override;
  // In the owning view's coordinates.
  Rect layoutFrame() const;

 protected:
  std::shared_ptr<LayoutItem> itemPointer() override { return shared_from_this(); }

 private:
  std::weak_ptr<View> owner_;
};

}  // namespace platform::ui
