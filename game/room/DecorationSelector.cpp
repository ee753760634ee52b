/*
 * Fills a selector tile with one decoration and, when the tile is picked, sends that decoration to
 * the manager by category: small, big and poster kinds go to the spot the selector is open for,
 * the rest replace the room's current rug, floor, wall or curtain.
 */
#include "game/room/DecorationSelector.h"

#include "engine/ui/Image.h"
#include "game/core/ManagerUtility.h"
#include "game/room/DecorationManager.h"

namespace MwButtons {

// Null empties the tile for HandleSelection but leaves the last picture and tooltip in place.
void DecorationSelector::SetDecoration(const std::shared_ptr<Types::Decoration>& toShow) {
    decoration = toShow;
    if (!toShow) return;
    auto* decorations = ManagerUtility::GetManager<DecorationManager>();
    decorations->SetImageForDecoration(toShow, decorationImage.Get(), true);
    tooltipText = toShow->LocalisedName();
}

void DecorationSelector::SetImageAlpha(float alpha) {
    if (engine::Image* image = decorationImage.Get()) image->color.a = alpha;
}

void DecorationSelector::HandleSelection() {
    GenericUIButton::HandleSelection();
    if (!decoration) return;
    auto* decorations = ManagerUtility::GetManager<DecorationManager>();
    switch (decoration->category) {
        case Types::DecorationCategory::SmallDecoration:
        case Types::DecorationCategory::BigDecoration:
        case Types::DecorationCategory::Poster: decorations->AddDecorationToCurrentSpot(decoration); break;
        case Types::DecorationCategory::FloorCovering: decorations->SetRug(decoration); break;
        case Types::DecorationCategory::Floor: decorations->SetFloor(decoration); break;
        case Types::DecorationCategory::Wall: decorations->SetWall(decoration); break;
        case Types::DecorationCategory::Curtain: decorations->SetCurtain(decoration); break;
    }
    // Runs after the placement so that the redrawn panel reflects it.
    decorations->RerenderSelector();
}

}  // namespace MwButtons
