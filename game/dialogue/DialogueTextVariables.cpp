/*
 * Keeps a conversation's variables in a list searched from the front, so the order of adding is
 * kept and a lookup costs one pass.
 */
#include "game/dialogue/DialogueTextVariables.h"

#include <stdexcept>

void DialogueTextVariables::Add(const std::string& name, Variable variable) {
    if (Contains(name)) throw std::invalid_argument("A dialogue variable named " + name + " was already given a value");
    entries_.emplace_back(name, std::move(variable));
}

DialogueTextVariables::Variable DialogueTextVariables::Find(const std::string& name) const {
    for (const auto& [key, variable] : entries_)
        if (key == name) return variable;
    return nullptr;
}
