/*
 * Stores dialogue variables in a vector that keeps first-set order, with a map from name to vector
 * position for lookup. The two must change together: a position in the map is valid only while the
 * vector entry stays where it was added. Defaults arrive as text and are converted by their
 * declared type before going through the same SetValue as later writes.
 */
#include "game/dialogue/InMemoryVariableStorage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/ui/Text.h"

namespace {
std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

float ParseNumber(const std::string& text) {
    const std::string t = Trimmed(text);
    const char* first = t.data();
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over: " +2.5 "
    // gives 2.5.
    if (!t.empty() && t.front() == '+') ++first;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(first, t.data() + t.size(), value);
    // The whole text must be consumed, so "12abc" gives 0 rather than 12. from_chars also reads
    // "inf" and "nan", which the finite check turns into 0.
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return 0.0f;
    return value;
}

bool ParseBool(const std::string& text) {
    std::string t = Trimmed(text);
    // Taking unsigned char matters: tolower is undefined for negative values other than EOF, which
    // a plain char can hold.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "true";
}
}  // namespace

engine::dialogue::Value InMemoryVariableStorage::GetValue(const std::string& variableName) const {
    const auto it = index_.find(variableName);
    return it == index_.end() ? Value::Null() : variables_[it->second].second;
}

void InMemoryVariableStorage::SetValue(const std::string& variableName, const Value& value) {
    if (const auto it = index_.find(variableName); it != index_.end()) {
        variables_[it->second].second = value;
        return;
    }
    // The size is read before the append, so it equals the new entry's position; swapping these
    // two lines would make it one too many.
    index_.emplace(variableName, variables_.size());
    variables_.emplace_back(variableName, value);
}

void InMemoryVariableStorage::Clear() {
    variables_.clear();
    index_.clear();
}

void InMemoryVariableStorage::ResetToDefaults() {
    Clear();
    for (const DefaultVariable& variable : defaultVariables) {
        Value value;
        switch (variable.type) {
            case Value::Type::Number: value = Value(ParseNumber(variable.value)); break;
            case Value::Type::String: value = Value(variable.value); break;
            case Value::Type::Bool: value = Value(ParseBool(variable.value)); break;
            case Value::Type::Null: value = Value::Null(); break;
            // This continues the for loop, not the switch, so such a default is skipped and
            // nothing is stored under its name.
            case Value::Type::Variable: continue;
            default: throw std::out_of_range("Default variable " + variable.name + " has an unknown type");
        }
        SetValue("$" + variable.name, value);
    }
}

std::string InMemoryVariableStorage::DebugText() const {
    std::string text;
    for (const auto& [name, value] : variables_) {
        std::string shown;
        switch (value.GetType()) {
            case Value::Type::String: shown = "\"" + value.AsString() + "\""; break;
            case Value::Type::Number:
            case Value::Type::Bool: shown = value.AsString(); break;
            case Value::Type::Null: shown = "null"; break;
            default: shown = "<unknown>";
        }
        text += name + " = " + shown + "\n";
    }
    return text;
}

void InMemoryVariableStorage::Update() {
    if (engine::Text* view = debugTextView.Get()) view->SetText(DebugText());
}
