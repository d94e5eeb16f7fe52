/*
 * Builds a short console label from a type's demangled name and an object's address.
 */
#include "Platform/UI/Views/DebugName.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace platform::ui {

std::string debugNameOf(const std::type_info& type, const void* address) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Falls back to the raw name if demangling fails. The text is copied before the buffer is freed.
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Namespaces make console lines long without telling anything.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  char pointer[32];
  std::snprintf(pointer, sizeof pointer, ":%p", address);
  return name + pointer;
}

}  // namespace platform::ui
