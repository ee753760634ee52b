#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// An object that turns to face the camera at intervals. The cursor manager keeps the enabled
// ones and, after a camera switch, has them turn on the next frame; the turning itself is
// built with the room's animation components.
class Billboard : public engine::Component {
public:
    float billboardFreq = 0.5f;  // seconds between turns
    engine::Vector3 rotationOffset;
    bool lockX = false;
    float billboardTimer = 0.0f;

    // The next frame's timer step passes the interval.
    void BillboardNextFrame() { billboardTimer = billboardFreq - 0.0001f; }
};
