#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// A steady turn about the object's own axes (a ceiling fan), while the game is being played.
class RotateOverTime : public engine::Component {
public:
    engine::Vector3 rotationAmount;  // degrees per second about each axis

    void Update() override;
};
