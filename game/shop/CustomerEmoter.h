#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class AudioManager;

// A figure's emotions: a burst of particles, an icon over the head and a sound, played from the
// tags of dialogue lines.
class CustomerEmoter : public engine::Component {
public:
    enum class CustomerEmotionType : std::int32_t { Surprised = 0, Questioning = 1, Happy = 2 };

    struct CustomerEmotion {
        CustomerEmotionType type = CustomerEmotionType::Surprised;
        engine::Ref<engine::GameObject> particleParent;  // its children carry the particle systems
        engine::Ref<engine::GameObject> sprite;          // the icon, or none
        std::string soundEffect;
        std::vector<engine::Ref<engine::ParticleSystem>> particles;  // collected at start
    };

    std::vector<CustomerEmotion> emotions;
    engine::Ref<AudioManager> audioManager;

    void Start() override;
    // Every icon hidden; the emoter hides icons at no other time.
    void OnEnable() override;

    // The first emotion of the type: its particles restarted, its icon shown, its sound played.
    virtual void TriggerEmotion(CustomerEmotionType type);
};
