#include "game/core/JsonHelper.h"

#include "game/core/ToTextUtilities.h"

namespace {
std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with) {
    return ToTextUtilities::ReplaceAll(text, what, with);
}
}  // namespace

std::string JsonHelper::ReplaceGameSpecificTerms(std::string text) {
    const std::string one = ToTextUtilities::GetTurnUnit(false);
    const std::string many = ToTextUtilities::GetTurnUnit(true);
    text = ReplaceAll(text, "*Turn*", one);
    text = ReplaceAll(text, "*turn*", one);
    text = ReplaceAll(text, "*Turns*", many);
    return ReplaceAll(text, "*turns*", many);
}
