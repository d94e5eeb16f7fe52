#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Geometry/EdgeInsets.h"

namespace platform::ui {

// A control showing an image and a title side by side, centred, each chosen per state (falling
// back to the normal state's). The title label and image view are its subviews.
class Button : public Control {
 public:
  using Control::Control;

  void setTitle(std::optional<std::string> title, ControlState state);
  std::optional<std::string> title(ControlState state) const;
  std::optional<std::string> currentTitle() const { return title(state()); }
  void setTitleColor(std::optional<Color> color, ControlState state);
  // The normal state's colour when the state has none; the tint colour when neither has.
  Color titleColor(ControlState state) const;
  void setImage(std::shared_ptr<const Image> image, ControlState state);
  std::shared_ptr<const Image> image(ControlState state) const;
  std::shared_ptr<const Image> currentImage() const { return image(state()); }

  // Made on first use. The label's font is the title font (system 15 at first).
  std::shared_ptr<Label> titleLabel();
  std::shared_ptr<ImageView> imageView();

  EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  // Move the image or the title within the content; they do not change the button's size.
  EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);

  void layoutSubviews() override;
  Size intrinsicContentSize() const override;
  Size sizeThatFits(const Size& size) const override;

 protected:
  void stateDidChange() override;

 private:
  void updateContent();
  Size titleSize() const;
  Size imageSize() const;

  std::array<std::optional<std::string>, 4> titles_;
  std::array<std::optional<Color>, 4> titleColors_;
  std::array<std::shared_ptr<const Image>, 4> images_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  EdgeInsets contentEdgeInsets_;
  EdgeInsets imageEdgeInsets_;
  EdgeInsets titleEdgeInsets_;
};

}  // namespace platform::ui
