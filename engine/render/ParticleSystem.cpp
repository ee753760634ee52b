#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

// Every particle system in creation order, as the renderers are listed.
std::vector<ParticleSystem*>& ParticleSystem::registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}

ParticleSystem::ParticleSystem() : random_(static_cast<std::uint32_t>(GetInstanceID() * 2654435761u + 1u)) {
    registry().push_back(this);
}

ParticleSystem::~ParticleSystem() { std::erase(registry(), this); }

void ParticleSystem::Play() {
    toldToPlayOrStop_ = true;
    if (!playing_) runTime_ = 0.0f;
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    toldToPlayOrStop_ = true;
    playing_ = false;
    emitDebt_ = 0.0f;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform* t = transform();
    const float spread = std::tan(std::clamp(coneAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    const float angle = unit(random_) * 2.0f * Mathf::PI;
    const float radius = std::sqrt(unit(random_)) * spread;
    const Vector3 local = Vector3(std::cos(angle) * radius, std::sin(angle) * radius, 1.0f).Normalized();
    Particle p;
    p.position = t->position();
    p.velocity = t->rotation() * local * startSpeed;
    p.lifetime = std::max(0.001f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (!toldToPlayOrStop_) {
        toldToPlayOrStop_ = true;
        if (playOnAwake) Play();
    }
    if (deltaTime <= 0.0f) return;
    const Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f) * gravityModifier;
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (isEmitting()) {
        emitDebt_ += emissionRate * deltaTime;
        const int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
    }
    if (playing_) {
        runTime_ += deltaTime;
        if (!loop && runTime_ >= duration && particles_.empty()) playing_ = false;
    }
}

void ParticleSystem::SimulateAll(float deltaTime) {
    for (ParticleSystem* ps : registry())
        if (ps->isVisible()) ps->Simulate(deltaTime);
}

void ParticleSystem::CollectGeometry(const RenderView& view, RenderItem& item) const {
    item.sortPosition = transform()->position();
    item.lit = false;
    const Material* mat = drawMaterial();
    item.texture = mat ? mat->GetTexture(Material::kBaseMap) : nullptr;
    const Color tint = mat ? mat->GetColor(Material::kBaseColor) : Color::white();
    const Vector3 right = view.right(), up = view.up();
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        const Vector3 corners[4] = {p.position - right * h - up * h, p.position + right * h - up * h,
                                    p.position + right * h + up * h, p.position - right * h + up * h};
        AppendQuad(item, corners, -view.forward(), p.color * tint, {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    }
}

}  // namespace engine
