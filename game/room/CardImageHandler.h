#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/DragTileView.h"

// A 2D card face; built with the card and booster views.
class CardImageHandler : public engine::Component, public DragTileView<Types::PhysicalCard> {
public:
    // Draws the copy's card: frame, art, the Used texture and the shine.
    void SetPhysicalCard(const std::shared_ptr<Types::PhysicalCard>& card);
    // The cursor's tile of a dragged card shows the copy.
    void ShowDraggedItem(const std::shared_ptr<Types::PhysicalCard>& card) override { SetPhysicalCard(card); }
    // Shows a catalogue card, without damage or shine.
    void SetCard(const std::shared_ptr<Types::Card>& catalogueCard);
    // The catalogue card shown, when the face shows one.
    std::shared_ptr<Types::Card> shownCard;
    // The copy shown, when the face shows one.
    std::shared_ptr<Types::PhysicalCard> physicalCard;
    // The trending marker and its fire.
    void ToggleTrendingIndicator(bool toggle);
};
