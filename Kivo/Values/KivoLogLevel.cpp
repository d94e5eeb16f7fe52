#include "Kivo/Values/KivoLogLevel.h"

namespace kivo {

std::string_view description(KivoLogLevel level) {
  switch (level) {
    case KivoLogLevel::off:
      return "";
    case KivoLogLevel::error:
      return "ERROR";
    case KivoLogLevel::debug:
      return "DEBUG";
  }
  return "";
}

}  // namespace kivo
