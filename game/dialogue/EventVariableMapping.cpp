/*
 * Builds the rich-text markup for card links, escaping the id and the visible text by different
 * rules because one sits inside a quoted attribute and the other between tags.
 */
#include "game/dialogue/EventVariableMapping.h"

std::string EventVariableMapping::LinkIdOf(const std::string& linkName) {
    std::string id;
    for (char c : linkName) {
        switch (c) {
            // Escaping '%' too keeps ids distinct: the literal name %22 becomes %2522, while a
            // lone quote becomes %22.
            case '%': id += "%25"; break;
            case '"': id += "%22"; break;
            case '<': id += "%3C"; break;
            case '>': id += "%3E"; break;
            default: id += c;
        }
    }
    return id;
}

std::string EventVariableMapping::PlainText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "<noparse><</noparse>";
        else out += c;
    }
    return out;
}

std::string EventVariableMapping::LinkMarkup(const std::string& linkName, const std::string& visibleText) {
    return "<u><b><link=\"" + LinkIdOf(linkName) + "\">" + PlainText(visibleText) + "</link></b></u>";
}
