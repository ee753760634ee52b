/*
 * Declares a calendar button that holds one card set and mirrors whether the calendar has it
 * chosen.
 */
#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/GenericUIButton.h"

class CalendarManager;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace MwButtons {

// A released set's button in the calendar's set-selection dialog.
class SetNameSelector : public GenericUIButton {
public:
    engine::Ref<engine::GameObject> highlightRing;
    engine::Ref<engine::Text> setNameText;
    engine::Ref<engine::Text> setLetter;
    engine::Ref<engine::Image> setImage;
    engine::Ref<CalendarManager> calendarManager;
    // Null until SetSet gives it a set; a selection before that toggles nothing.
    std::shared_ptr<Types::Set> set;
    // Holds the last answer of ToggleSetForTournament.
    bool selected = false;

    void SetSet(const std::shared_ptr<Types::Set>& toSet, CalendarManager* manager);
    void ShowHighlight(bool show);
    void HandleSelection() override;
};

}  // namespace MwButtons
