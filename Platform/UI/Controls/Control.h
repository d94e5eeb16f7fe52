#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Base/BindWeak.h"
#include "Platform/UI/Controls/ControlState.h"
#include "Platform/UI/Views/View.h"

namespace platform::ui {

// A view that turns taps into actions (target-action).
class Control : public View {
 public:
  using View::View;

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // disabled, else highlighted, else selected, else normal.
  ControlState state() const;

  void addAction(ControlEvent event, std::function<void()> action);
  // The method runs on the target while it exists; the control does not keep it alive.
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)(), ControlEvent event) {
    addAction(event, bindWeak(target, method));
  }
  void removeAllActions() { actions_.clear(); }
  void sendActions(ControlEvent event);

  // A tap is a touch-up-inside; a disabled control swallows it.
  bool handleTap(const Point& point) override;

 protected:
  virtual void stateDidChange() {}

 private:
  struct Registration {
    ControlEvent event;
    std::function<void()> action;
  };
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  std::vector<Registration> actions_;
};

}  // namespace platform::ui
