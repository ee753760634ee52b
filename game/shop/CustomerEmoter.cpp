/*
 * Shows a figure's emotions. Start gathers the particle systems from the direct children of each
 * emotion's parent object, OnEnable hides the icons, and TriggerEmotion plays the first entry of
 * the wanted type and ignores a type that has no entry.
 */
#include "game/shop/CustomerEmoter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ManagerUtility.h"
#include "game/room/AudioManager.h"

void CustomerEmoter::Start() {
    audioManager = ManagerUtility::FindManager<AudioManager>();
    for (auto& emotion : emotions) {
        // Emptied first so that a repeated Start does not list the same systems twice.
        emotion.particles.clear();
        const engine::GameObject* parent = emotion.particleParent.Get();
        if (!parent) continue;
        for (const auto& child : parent->children())
            if (auto* particles = child->GetComponent<engine::ParticleSystem>()) emotion.particles.emplace_back(particles);
    }
}

void CustomerEmoter::OnEnable() {
    for (auto& emotion : emotions)
        if (engine::GameObject* icon = emotion.sprite.Get()) icon->SetActive(false);
}

void CustomerEmoter::TriggerEmotion(CustomerEmotionType type) {
    for (auto& emotion : emotions) {
        if (emotion.type != type) continue;
        for (const auto& p : emotion.particles)
            if (engine::ParticleSystem* particles = p.Get()) {
                // Stopped before it plays, so a burst still running from an earlier trigger starts
                // afresh.
                particles->Stop(true);
                particles->Play();
            }
        if (engine::GameObject* icon = emotion.sprite.Get()) icon->SetActive(true);
        if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound(emotion.soundEffect);
        return;
    }
}
