#pragma once

#include <memory>
#include <string>

#include "Platform/UI/Views/LayoutAnchor.h"

namespace platform::ui {

class View;

// What a constraint can relate: a view, or a layout guide of a view.
class LayoutItem {
 public:
  virtual ~LayoutItem() = default;
  // The view itself, or the view a guide belongs to.
  virtual std::shared_ptr<View> owningView() const = 0;
  virtual std::string debugName() const = 0;

  XAxisAnchor leadingAnchor() { return {itemPointer(), LayoutAttribute::leading}; }
  XAxisAnchor trailingAnchor() { return {itemPointer(), LayoutAttribute::trailing}; }
  XAxisAnchor leftAnchor() { return {itemPointer(), LayoutAttribute::left}; }
  XAxisAnchor rightAnchor() { return {itemPointer(), LayoutAttribute::right}; }
  XAxisAnchor centerXAnchor() { return {itemPointer(), LayoutAttribute::centerX}; }
  YAxisAnchor topAnchor() { return {itemPointer(), LayoutAttribute::top}; }
  YAxisAnchor bottomAnchor() { return {itemPointer(), LayoutAttribute::bottom}; }
  YAxisAnchor centerYAnchor() { return {itemPointer(), LayoutAttribute::centerY}; }
  DimensionAnchor widthAnchor() { return {itemPointer(), LayoutAttribute::width}; }
  DimensionAnchor heightAnchor() { return {itemPointer(), LayoutAttribute::height}; }

 protected:
  virtual std::shared_ptr<LayoutItem> itemPointer() = 0;
};

}  // namespace platform::ui
