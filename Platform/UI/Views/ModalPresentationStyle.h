#pragma once

namespace platform::ui {

// fullScreen takes the presenting controller's view out of the window once the presentation is
// complete; overFullScreen leaves it beneath, seen through what is presented.
enum class ModalPresentationStyle { fullScreen, overFullScreen };

enum class ModalTransitionStyle { coverVertical, crossDissolve };

}  // namespace platform::ui
