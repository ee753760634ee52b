#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// A ring on the floor whose look says whether something waits for the player there.
class HighlightRing : public engine::Component {
public:
    std::shared_ptr<engine::Material> notificationMaterial;
    std::shared_ptr<engine::Material> noNotificationMaterial;

    void ToggleNotification(bool on);
};
