/*
 * Looks up a level's word in a constexpr table; a new level needs a row here and a count above 3.
 */
#include "Kivo/Values/KivoLogLevel.h"

namespace kivo {
namespace {

constexpr platform::CaseTable<KivoLogLevel, std::string_view, 3> kDescriptions = {{
    {KivoLogLevel::off, ""},
    {KivoLogLevel::error, "ERROR"},
    {KivoLogLevel::debug, "DEBUG"},
}};

}  // namespace

std::string_view description(KivoLogLevel level) { return platform::caseValue(kDescriptions, level); }

}  // namespace kivo
