#import "KivoObjCBridge/UIKit/Internal/EdgePinning.h"

#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/UI/Views/LayoutConstraint.h"

namespace kivo::objc {

void embedPinnedToEdges(UIView* host, const std::shared_ptr<platform::ui::View>& inner, double priority) {
  auto outer = cxxViewOf(host);
  if (!outer || !inner) return;
  outer->addSubview(inner);
  inner->setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::ui::ConstraintList edges = {
      inner->topAnchor().constraintEqualTo(outer->topAnchor()),
      inner->leadingAnchor().constraintEqualTo(outer->leadingAnchor()),
      inner->trailingAnchor().constraintEqualTo(outer->trailingAnchor()),
      inner->bottomAnchor().constraintEqualTo(outer->bottomAnchor()),
  };
  for (const auto& edge : edges) edge->setPriority(priority);
  platform::ui::LayoutConstraint::activate(edges);
}

}  // namespace kivo::objc
