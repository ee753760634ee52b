#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/GenericUIButton.h"

class CardCreationManager;
class CardImageHandler;
class CursorManager;
class SetCreationManager;
namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace MwButtons {

// A slot of the set editor: takes a card of its one rarity dropped on it from the list of cards
// in no set, and shows it; until then it shows its hint.
class SetEditorCard : public GenericUIButton {
public:
    Types::CardRarity rarity = Types::CardRarity::Common;
    engine::Ref<engine::GameObject> dragText;
    engine::Ref<engine::GameObject> cardImage;
    // The editor that redraws its list of cards when the slot changes.
    engine::Ref<SetCreationManager> manager;

    // "Drag <rarity> card here".
    static std::string HintText(Types::CardRarity rarity);
    void HandleAwake() override;
    // Accepts a card dropped by the cursor this frame or the last.
    void HandleFocusUpdate() override;
    void SetCard(const std::shared_ptr<Types::PhysicalCard>& copy);
    void RemoveCard();
    // The card shown, or none while the slot is empty.
    std::shared_ptr<Types::Card> HeldCard() const;
    bool Holds() const;

private:
    CardImageHandler* Face() const;
};

// An entry of the set editor's list of cards in no set: pressing it starts dragging its card.
class SetEditorListEntry : public GenericUIButton {
public:
    std::shared_ptr<Types::PhysicalCard> copy;
    engine::Ref<CursorManager> cursor;

    void HandleFocusUpdate() override;
};

// One tile of the card editor's art picker: the picture, a darkened copy of it, and the editor
// it hands the picture to when it is selected.
class CardCreatorArtHandler : public GenericUIButton {
public:
    engine::Ref<engine::Image> art;
    engine::Ref<engine::Image> darkArt;
    engine::Ref<CardCreationManager> manager;

    void SetUpArt(const std::shared_ptr<engine::Sprite>& image, CardCreationManager& creator);
    void HandleSelection() override;
};

}  // namespace MwButtons
