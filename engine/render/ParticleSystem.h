#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// Simple particles: squares facing the camera that leave the object along its forward axis
// within a cone, fall with gravity and vanish at the end of their lifetime. The render system
// advances every particle system once per frame with the scaled frame time.
class ParticleSystem final : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    bool playOnAwake = true;  // starts playing at its first step unless told otherwise before
    bool loop = true;
    float duration = 5.0f;           // seconds of emission of one run without loop
    float startLifetime = 2.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    float emissionRate = 10.0f;      // particles per second while emitting
    float coneAngle = 25.0f;         // degrees either side of forward
    int maxParticles = 1000;

    void Play();
    // Stops emitting; with clear the living particles go too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits count particles at once (also when not playing), up to maxParticles.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || runTime_ < duration); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Simulate(float deltaTime);
    // Advances every visible particle system (the render systems call it once per frame).
    static void SimulateAll(float deltaTime);

    void CollectGeometry(const RenderView& view, RenderItem& item) const override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color;
    };
    void EmitOne();
    static std::vector<ParticleSystem*>& registry();

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool playing_ = false;
    bool toldToPlayOrStop_ = false;
    float runTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace engine
