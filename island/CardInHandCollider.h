#pragma once
#include "engine/core/Object.h"
#include "game/ui/GenericUIButton.h"
#include "island/CardPileUtility.h"

class CardImageHandler;
namespace engine {
class GameObject;
}

namespace CardGameIsland {

class CardGameUiManager;

// One card of the player's hand on the card table: its face, its Mango marker, and the pointer
// and controller gestures that pick it up or choose it.
class CardInHandCollider : public MwButtons::GenericUIButton {
public:
    engine::Ref<CardImageHandler> imageHandler;
    engine::Ref<engine::GameObject> mangoIndicator;
    bool beingDraggedOut = false;
    engine::Ref<CardGameUiManager> uiManager;

    void HandleDirectionalFocus() override;
    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;

    void StartDragging();
    void ToggleHandCardImage(bool toggle);
    // The copy the card shows.
    CardRef Card() const;

private:
    CardGameUiManager* Manager() const;
};

}  // namespace CardGameIsland
