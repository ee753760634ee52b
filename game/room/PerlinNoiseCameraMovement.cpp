/*
 * Each frame moves the camera sideways and up or down by layered Perlin noise, scaled by a slower
 * or faster pulse of the same noise. Awake must store the resting position before Update runs,
 * since the offset is measured from it.
 */
#include "game/room/PerlinNoiseCameraMovement.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void PerlinNoiseCameraMovement::Awake() { startingPosition = transform()->localPosition(); }

void PerlinNoiseCameraMovement::Start() {
    if (burstFrequency == 1.0f)
        throw std::invalid_argument("The camera wobble of '" + gameObject()->name() +
                                    "' has a burst frequency of 1; its noise is read at time / (1 - burst frequency)");
}

engine::Vector2 PerlinNoiseCameraMovement::Shake2D(float amplitudeFactor, float frequencyStart, int octaveCount,
                                                   float persistence, float lacunarityFactor, float burst, int contrast,
                                                   float t) const {
    const float pulse = engine::Mathf::PerlinNoise(t / (1.0f - burst), t / (1.0f - burst));
    engine::Vector2 sum{0.0f, 0.0f};
    float weight = 1.0f, total = 0.0f, f = frequencyStart;
    for (int i = 0; i < octaveCount; ++i) {
        // With the defaults, the first octave (f 0.98) reads at 5t, and the second (f 19.6) at
        // about -t/186 with a weight of 0.2.
        const float u = t / (1.0f - f) / 10.0f;
        sum.x += (2.0f * (engine::Mathf::PerlinNoise(u, 0.5f) + 0.0352f) - 1.0f) * weight;
        sum.y += (2.0f * (engine::Mathf::PerlinNoise(0.5f, u) + 0.0345f) - 1.0f) * weight;
        total += weight;
        weight *= persistence;
        f *= lacunarityFactor;
    }
    // No octaves leave the total at 0, which the next line would divide by.
    if (total == 0.0f) return {0.0f, 0.0f};
    // Dividing by the total keeps the size independent of the octave count; a pulse of 0.5 at
    // contrast 2 leaves a quarter of it.
    const float k = std::pow(pulse, static_cast<float>(contrast)) / total * amplitudeFactor;
    return {sum.x * k, sum.y * k};
}

void PerlinNoiseCameraMovement::Update() {
    if (burstFrequency == 1.0f) return;
    const engine::Vector2 shake = Shake2D(amplitude, frequency, octaves, persistance, lacunarity, burstFrequency,
                                          burstContrast, engine::Time::time());
    // Adding to the stored start, not the current position, keeps the wobble from piling up.
    transform()->SetLocalPosition(startingPosition + engine::Vector3(shake.x, shake.y, 0.0f));
}
