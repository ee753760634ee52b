#pragma once
#include "engine/core/Component.h"
#include "game/core/ObjectTemplate.h"

// Short time-stamped lines on screen for developers, from a pool of hidden copies of a template
// line; each shows for 2 s. Acts only in the Debug environment.
class DebugTextManager : public engine::Component {
public:
    static constexpr int kPoolSize = 100;
    static constexpr float kLineSeconds = 2.0f;

    // The template line (a label, hidden once the pool is made) and how a copy is made under its parent.
    engine::GameObject* debugTextGO = nullptr;
    ObjectTemplate makeLine;
    float gameTime = 0.0f;

    void Start() override;
    void Update() override;
    // Shows "<scene seconds, two decimals>  <text>" on the last hidden line; dropped when none is left.
    void SetText(const std::string& text);
};
