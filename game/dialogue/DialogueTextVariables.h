#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/types/CastTypes.h"

// The text variables of one conversation: variable name to its concrete value, in the order the
// variables were given their values (the order the text substitutes them in).
class DialogueTextVariables {
public:
    using Variable = std::shared_ptr<CastRecords::DialogueVariable>;
    using Entry = std::pair<std::string, Variable>;

    // Fails (std::invalid_argument) on a name already present.
    void Add(const std::string& name, Variable variable);
    // The variable of that name, or nullptr.
    Variable Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};
