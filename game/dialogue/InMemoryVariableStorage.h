#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/dialogue/VariableStorageBehaviour.h"

namespace engine {
class Text;
}

// The dialogue variables kept in memory for the scene's lifetime, with defaults set in the scene.
class InMemoryVariableStorage : public VariableStorageBehaviour {
public:
    struct DefaultVariable {
        std::string name;
        std::string value;
        Value::Type type = Value::Type::String;
    };

    std::vector<DefaultVariable> defaultVariables;
    // Shows every variable, one a line, when set.
    engine::Ref<engine::Text> debugTextView;

    void Awake() override { ResetToDefaults(); }
    void Update() override;

    using VariableStorageBehaviour::SetValue;
    Value GetValue(const std::string& variableName) const override;
    void SetValue(const std::string& variableName, const Value& value) override;
    void Clear() override;
    // Clears, then stores every default under "$" + its name. A number is read with '.' as the
    // decimal point whatever the system's locale (0 when it is not a number); a boolean is "true"
    // or "false" in any case (false otherwise).
    void ResetToDefaults() override;

    // The variables in the order they were first set.
    const std::vector<std::pair<std::string, Value>>& Variables() const { return variables_; }
    // "name = value" a line: text in double quotes, numbers and booleans as text, "null".
    std::string DebugText() const;

private:
    std::vector<std::pair<std::string, Value>> variables_;
    std::map<std::string, std::size_t> index_;
};
