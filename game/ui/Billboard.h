#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// Turns its object to face the main camera now and then: at once on its first frame, then every
// interval (each billboard's a little longer or shorter than the set one, so they do not all
// turn in the same frame). While enabled it is on the cursor manager's list, which turns it on
// the next frame whenever the view changes camera. The figures of the shop's visitors stand on it.
class Billboard : public engine::Component {
public:
    float billboardFreq = 0.5f;  // seconds between turns
    engine::Vector3 rotationOffset;
    bool lockX = false;
    float billboardTimer = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Faces the main camera now: looks at it with world up, then turns by the offset about its own
    // axes; with lockX the tilt about x stays as it was.
    void BillBoard();
    // The next frame turns it.
    void BillboardNextFrame() { billboardTimer = billboardFreq - 0.0001f; }

private:
    bool turnedOnce = false;
};
