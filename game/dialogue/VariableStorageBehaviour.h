/*
 * Joins a scene component to the dialogue library's variable storage interface. The float, string
 * and bool setters wrap their argument in a Value and pass it to the pure virtual setter, so a
 * concrete storage writes one setter, one getter and a reset to defaults.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/dialogue/Value.h"
#include "engine/dialogue/VariableStorage.h"

// The scene component that holds a dialogue's "$" variables.
class VariableStorageBehaviour : public engine::Component, public engine::dialogue::VariableStorage {
public:
    using Value = engine::dialogue::Value;

    Value GetValue(const std::string& variableName) const override = 0;
    void SetValue(const std::string& variableName, float floatValue) { SetValue(variableName, Value(floatValue)); }
    void SetValue(const std::string& variableName, const std::string& stringValue) {
        SetValue(variableName, Value(stringValue));
    }
    void SetValue(const std::string& variableName, bool boolValue) { SetValue(variableName, Value(boolValue)); }
    void SetValue(const std::string& variableName, const Value& value) override = 0;
    // Fails unless a storage provides it.
    void Clear() override;
    virtual void ResetToDefaults() = 0;
};
