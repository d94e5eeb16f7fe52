#include "Platform/UI/Controls/Control.h"

#include "Platform/UI/Views/MainThread.h"

namespace platform::ui {

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  stateDidChange();
}

void Control::setSelected(bool selected) {
  selected_ = selected;
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  stateDidChange();
}

ControlState Control::state() const {
  if (!enabled_) return ControlState::disabled;
  if (highlighted_) return ControlState::highlighted;
  if (selected_) return ControlState::selected;
  return ControlState::normal;
}

void Control::addAction(ControlEvent event, std::function<void()> action) {
  assertMainThread();
  actions_.push_back({event, std::move(action)});
}

void Control::sendActions(ControlEvent event) {
  assertMainThread();
  auto actions = actions_;
  for (const auto& registration : actions) {
    if (registration.event == event && registration.action) registration.action();
  }
}

bool Control::handleTap(const Point&) {
  if (enabled_) sendActions(ControlEvent::touchUpInside);
  return true;
}

}  // namespace platform::ui
