#include "Kivo/Formats/Native/Internal/WrappingView.h"

#include <vector>

#include "Platform/UI/Views/LayoutConstraint.h"

namespace kivo {

WrappingView::WrappingView(const std::shared_ptr<platform::ui::View>& container)
    : mediaView_(std::make_shared<platform::adserving::MediaView>()) {
  const std::vector<std::shared_ptr<platform::ui::View>> subviews = container->subviews();
  for (const auto& subview : subviews) {
    if (std::dynamic_pointer_cast<platform::adserving::MediaView>(subview)) subview->removeFromSuperview();
  }
  container->setTranslatesAutoresizingMaskIntoConstraints(false);
  mediaView_->removeFromSuperview();
  container->addSubview(mediaView_);
  mediaView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::ui::LayoutConstraint::activate({
      container->leadingAnchor().constraintEqualTo(mediaView_->leadingAnchor()),
      container->trailingAnchor().constraintEqualTo(mediaView_->trailingAnchor()),
      container->topAnchor().constraintEqualTo(mediaView_->topAnchor()),
      container->bottomAnchor().constraintEqualTo(mediaView_->bottomAnchor()),
  });
}

}  // namespace kivo
