#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/WorldCollider.h"

class DecorationManager;
class InventoryManager;
class MailManager;
class PauseManager;
namespace engine {
class GameObject;
}

// One card or decoration out of a parcel or a booster in the mail view. It flies in, lifts
// toward the camera while it has the focus, and when selected hands its contents over at once
// and flies to its fly-off point; the mail counts it as taken when that flight ends.
class MailItem : public WorldCollider {
public:
    engine::Vector3 startingSize = engine::Vector3::one() * 0.14f;
    engine::Vector3 flyOffPosition;
    engine::Vector3 startingPosition;
    engine::Vector3 positionDelta;
    // The template sets the size when taken; at selection it becomes that size - startingSize.
    engine::Vector3 sizeDelta;
    engine::AnimationCurve selectedAnimationCurve;
    float selectedTimer = 0.0f, selectedTimerMax = 0.0f;
    bool selected = false;
    bool focussed = false;
    engine::Ref<MailManager> mailManager;
    std::shared_ptr<Types::PhysicalCard> card;
    std::shared_ptr<Types::Decoration> decoration;
    engine::Ref<PauseManager> pauseManager;
    std::vector<engine::Ref<engine::GameObject>> cardComponents;
    std::vector<engine::Ref<engine::GameObject>> decorationComponents;
    float hoverTowardsCameraTimer = 0.0f, hoverTowardsCameraTimerMax = 0.0f;
    engine::Vector3 focusHoverPosition;
    engine::Vector3 startingScale;
    engine::AnimationCurve hoverAnimationCurve;
    bool cardInPlace = false;

    void SetUpElement(MailManager* manager, std::shared_ptr<Types::PhysicalCard> toCard,
                      std::shared_ptr<Types::Decoration> toDecoration, engine::GameObject* flyOffPoint,
                      engine::GameObject* managerObject, engine::GameObject* hoverPoint);
    // The fly-in has ended: the template's movement calls it.
    void CardInPlace();
    // When the element was not taken yet: its card goes into the collection or its decoration
    // is claimed, as taking it would have done. True when it handed something over.
    bool HandOverIfNotTaken(InventoryManager* inventory, DecorationManager* decorations);

    void HandleAwake() override;
    void HandleFocusStart() override { focussed = true; }
    void HandleFocusEnd() override { focussed = false; }
    void HandleUpdate() override;

private:
    void SelectMailItem();
    void HandOver(InventoryManager* inventory, DecorationManager* decorations);
    bool handedOver = false;
};
