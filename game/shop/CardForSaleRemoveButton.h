#pragma once
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A remove control on a stand: selecting it takes the stand's card back.
class CardForSaleRemoveButton : public WorldCollider {
public:
    engine::Ref<engine::GameObject> cardForSaleManager;  // the object holding the stands' manager
    engine::Ref<engine::GameObject> parent;              // its stand
    engine::Ref<engine::Text> text;
    engine::Color defaultColor;
    engine::Color focusColor{1.0f, 0.0f, 0.0f, 1.0f};

    void Start() override;
    void HandleSelection() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
};
