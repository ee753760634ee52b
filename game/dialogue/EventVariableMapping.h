#pragma once
#include <memory>
#include <string>

#include "game/core/types/CardTypes.h"

// One card link in a dialogue line: the card (or legendary card) behind the link, the line that
// holds it and the link's name.
class EventVariableMapping {
public:
    std::shared_ptr<Types::LegendaryCard> legendaryCard;
    std::shared_ptr<Types::PhysicalCard> card;
    bool nameTear = false;
    std::string lineId;
    std::string linkName;

    // The id the link markup carries for this link: the link name with the characters that would
    // end the tag ('"', '<', '>') and '%' itself written as %XX.
    std::string LinkId() const { return LinkIdOf(linkName); }
    static std::string LinkIdOf(const std::string& linkName);
    // Text that a label shows exactly as written: every '<' is kept out of the markup.
    static std::string PlainText(const std::string& text);
    // The underlined, bold link showing the text.
    static std::string LinkMarkup(const std::string& linkName, const std::string& visibleText);
};
