#pragma once

#include <memory>
#include <vector>

#include "Platform/UI/Views/LayoutConstraint.h"
#include "Platform/UI/Views/View.h"

namespace kivo {

// A new view that its constraints place (no autoresizing-mask translation), as the templates lay
// out every view they make.
template <class V>
std::shared_ptr<V> makeConstrainedView() {
  auto view = std::make_shared<V>();
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  return view;
}

// `view`'s four edges on `to`'s, to activate.
inline std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> edgesPinned(platform::ui::View& view,
                                                                                platform::ui::View& to) {
  return {view.leadingAnchor().constraintEqualTo(to.leadingAnchor()),
          view.trailingAnchor().constraintEqualTo(to.trailingAnchor()),
          view.topAnchor().constraintEqualTo(to.topAnchor()), view.bottomAnchor().constraintEqualTo(to.bottomAnchor())};
}

}  // namespace kivo
