#pragma once

namespace platform::ui {

enum class ControlState { normal, highlighted, disabled, selected };

enum class ControlEvent { touchUpInside };

}  // namespace platform::ui
