#pragma once

#include <string>
#include <typeinfo>

namespace platform::ui {

// "Label:0x55d0c0a8" for console lines: the dynamic type's readable name and the address.
std::string debugNameOf(const std::type_info& type, const void* address);

}  // namespace platform::ui
