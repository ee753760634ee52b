/*
 * Lights a deck's highlight while its button has focus and hands the deck number to the comparison
 * manager on selection. The manager is looked up on first use and then kept.
 */
#include "game/events/SelectDeckToWinButton.h"

#include "game/core/ManagerUtility.h"
#include "game/events/DeckComparisonManager.h"

namespace MwButtons {

DeckComparisonManager* SelectDeckToWinButton::Comparison() {
    if (!deckComparisonManager) deckComparisonManager = ManagerUtility::FindManager<DeckComparisonManager>();
    return deckComparisonManager.Get();
}

void SelectDeckToWinButton::HandleFocusStart() {
    DeckComparisonManager* comparison = Comparison();
    // Once a winner is decided, focus no longer lights the deck; with no manager found it still
    // does.
    if (engine::GameObject* highlight = deckHighlight.Get()) highlight->SetActive(!(comparison && comparison->GetDeckWinnerDecided()));
}

void SelectDeckToWinButton::HandleFocusEnd() {
    if (engine::GameObject* highlight = deckHighlight.Get()) highlight->SetActive(false);
}

void SelectDeckToWinButton::HandleSelection() {
    if (DeckComparisonManager* comparison = Comparison()) comparison->SelectDeckToWin(deckNumber);
    if (engine::GameObject* highlight = deckHighlight.Get()) highlight->SetActive(false);
}

}  // namespace MwButtons
