#pragma once

#include "Platform/UI/Graphics/Color.h"

namespace platform::ui {

// The drawing properties of a view's backing layer. masksToBounds is the view's clipsToBounds.
struct Layer {
  double cornerRadius = 0;
  bool masksToBounds = false;
  Color borderColor = Color::black();
  double borderWidth = 0;
};

}  // namespace platform::ui
