/*
 * Shows one card set on a calendar button and lets the player toggle it for a tournament. SetSet
 * fills the labels and stores the set and calendar that HandleSelection later needs.
 */
#include "game/events/SetNameSelector.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/events/CalendarManager.h"

namespace MwButtons {

void SetNameSelector::SetSet(const std::shared_ptr<Types::Set>& toSet, CalendarManager* manager) {
    ShowHighlight(false);
    set = toSet;
    calendarManager = manager;
    // With a null set the labels keep their former content, and selecting the button toggles
    // nothing.
    if (!set) return;
    if (engine::Text* name = setNameText.Get()) name->SetText(set->LocalisedName());
    if (engine::Text* letter = setLetter.Get()) letter->SetText(Types::Set::SymbolOf(set->LocalisedName()));
    if (engine::Image* image = setImage.Get()) image->sprite = CardLibraryManager::GetSetIcon(*set);
}

void SetNameSelector::ShowHighlight(bool show) {
    if (engine::GameObject* ring = highlightRing.Get()) ring->SetActive(show);
}

void SetNameSelector::HandleSelection() {
    GenericUIButton::HandleSelection();
    CalendarManager* manager = calendarManager.Get();
    if (!manager || !set) return;
    // The calendar's answer decides the ring, so the button shows what the manager reports.
    selected = manager->ToggleSetForTournament(set);
    ShowHighlight(selected);
}

}  // namespace MwButtons
