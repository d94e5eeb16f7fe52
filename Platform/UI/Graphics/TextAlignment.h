#pragma once

namespace platform::ui {

// Left to right only: natural is left.
enum class TextAlignment { natural, left, center, right };

}  // namespace platform::ui
