#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// A wisp of smoke or steam: a line of points that leave the object one by one and drift up and
// apart, each step passing every point's place and drift on to the next, a little changed.
// Points are in the line's own space, where the object stands at the origin.
class Streamer : public engine::Component {
public:
    int numberOfSegments = 12;
    int currentNumberOfPoints = 2;  // points at the start
    float updateSpeed = 0.1f;       // seconds per step
    float riseSpeed = 0.3f;
    float spread = 0.05f;
    float chaosFactorMin = 0.8f;
    float chaosFactorMax = 1.2f;
    float initWidth = 0.04f;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    const std::vector<engine::Vector3>& Points() const { return positions; }
    bool AllPointsAdded() const { return allAdded; }

private:
    void Reset();
    engine::Vector3 NewDrift() const;
    void Step();
    void Show();

    std::vector<engine::Vector3> positions, drifts;
    int points = 0;
    float stepTimer = 0.0f;
    bool allAdded = false;
};
