/*
 * Converts log levels from raw integers and to the words printed in log lines.
 */
#include "Kivo/Core/KivoLogLevel.h"

namespace kivo {

template <>
std::optional<KivoLogLevel> fromRawValue<KivoLogLevel>(int raw) {
  // 0, 1 and 2 map to levels; 3 or -1, say, gives an empty optional rather than an invalid enum
  // value.
  switch (raw) {
    case rawValue(KivoLogLevel::off):
      return KivoLogLevel::off;
    case rawValue(KivoLogLevel::error):
      return KivoLogLevel::error;
    case rawValue(KivoLogLevel::debug):
      return KivoLogLevel::debug;
  }
  return std::nullopt;
}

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
