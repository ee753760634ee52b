#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// Covers an icon while the Vuri va Zuzez mode is on.
class KogIconHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> kogBlocker;

    void OnEnable() override;
};
