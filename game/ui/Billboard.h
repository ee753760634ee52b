#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// Turns its object to face the main camera now and then: at once on its first frame, then every
// interval. The figures of the shop's visitors stand on it.
class Billboard : public engine::Component {
public:
    float billboardFreq = 0.5f;  // seconds between turns
    engine::Vector3 rotationOffset;
    bool lockX = false;
    float billboardTimer = 0.0f;

    void Awake() override;
    void Update() override;

    // Faces the main camera now: looks at it with world up, then turns by the offset about its own
    // axes; with lockX the tilt about x stays as it was.
    void BillBoard();
    // The next frame turns it.
    void BillboardNextFrame() { billboardTimer = billboardFreq - 0.0001f; }

private:
    bool turnedOnce = false;
};
