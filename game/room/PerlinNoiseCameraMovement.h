#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A camera's gentle wobble: its local position drifts around where it was made by a few octaves
// of Perlin noise, swelling and fading in bursts. It runs while the game is paused too.
class PerlinNoiseCameraMovement : public engine::Component {
public:
    float amplitude = 1.0f;
    float frequency = 0.98f;
    int octaves = 2;
    float persistance = 0.2f;
    float lacunarity = 20.0f;
    // The bursts' pace, below 1: the noise is read at time / (1 - burstFrequency).
    float burstFrequency = 0.5f;
    int burstContrast = 2;

    void Awake() override;
    // A burst frequency of 1 divides by nothing: the scene's data error.
    void Start() override;
    void Update() override;

    // The wobble at running time t.
    engine::Vector2 Shake2D(float amplitudeFactor, float frequencyStart, int octaveCount, float persistence,
                            float lacunarityFactor, float burst, int contrast, float t) const;

private:
    engine::Vector3 startingPosition;
};
