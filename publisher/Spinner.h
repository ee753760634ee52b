#pragma once
#include "engine/core/Component.h"

// Keeps its object turning (one clockwise turn a second by default).
class Spinner : public engine::Component {
public:
    float anglePerSecond = -360.0f;
    void Update() override;
};
