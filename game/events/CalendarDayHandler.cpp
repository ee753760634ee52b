/*
 * Fills one freshly built tile of the month view from a prepared day: the marks first, then an
 * icon spot per event, with the picture looked up by event type in the mapping. It also notes
 * whether the day is a set release night, which the calendar later reads to bar the tile from
 * event booking. Past days keep their icons but get a cross and no pop-in.
 */
#include "game/events/CalendarDayHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/events/CalendarDayCollider.h"
#include "game/events/CalendarIcon.h"
#include "game/events/CalendarManager.h"
#include "game/room/AudioManager.h"
#include "game/ui/UIElementAnimate.h"

void CalendarDayHandler::SetCalendarDay(const std::shared_ptr<Types::CalendarDay>& day, bool past, bool today,
                                        const std::vector<Types::CalendaryDayEventMapping>& mapping,
                                        const std::array<float, 6>& tilts, CalendarManager* manager,
                                        std::int32_t calendarTurn, bool showRank,
                                        const std::shared_ptr<engine::Sprite>& rankLetter) {
    calendarManager = manager;
    calendarDay = day;
    if (MwButtons::CalendarDayCollider* collider = dayCollider.Get()) collider->SetUp(manager, calendarTurn);
    if (engine::Text* number = dayNumber.Get()) number->SetText(std::to_string(day->dayNumber));

    if (engine::GameObject* c = circle.Get()) c->SetActive(today);
    if (engine::GameObject* rank = kogRankParent.Get()) rank->SetActive(showRank);
    if (showRank)
        if (engine::Image* letter = kogRankLetter.Get()) letter->sprite = rankLetter;

    if (engine::GameObject* x = cross.Get()) {
        x->SetActive(past);
        if (past) x->transform()->SetLocalEulerAngles({0, 0, tilts[4]});
    }

    engine::GameObject* spots = iconSpotsParent.Get();
    if (!spots) return;
    for (std::size_t i = 0; i < day->dayEvents.size(); ++i) {
        const auto& event = day->dayEvents[i];
        // A crowded day wraps round the four spots and the six tilts: a later icon paints over an
        // earlier one, and no index runs past either list.
        const std::size_t spotIndex = i % nIconSpots;
        // The parent may hold fewer than four spots; with three, the events at index 3 and 7 get
        // no icon.
        if (spotIndex >= spots->childCount()) continue;
        engine::GameObject* spot = spots->GetChild(spotIndex);
        spot->SetActive(true);
        spot->transform()->SetLocalEulerAngles({0, 0, tilts[i % tilts.size()]});
        const auto entry = std::find_if(mapping.begin(), mapping.end(), [&](const auto& m) { return m.type == event->type; });
        if (entry == mapping.end()) continue;
        // Nothing here sets the flag back to false, so a tile relies on being built anew for a
        // render.
        if (entry->type == Types::CalendarDayEventType::SetRelease) setReleaseNight = true;
        if (auto* image = spot->GetComponent<engine::Image>()) image->sprite = entry->sprite;
        if (auto* icon = spot->GetComponent<MwButtons::CalendarIcon>()) icon->SetEventType(*entry, event->overrideTooltipText);
        if (auto* pop = spot->GetComponent<UIElementAnimate>()) {
            // Clearing first keeps the impact sound from playing twice when a fifth event wraps
            // round to spot 0.
            pop->onAnimationFinished.RemoveAllListeners();
            pop->onAnimationFinished.AddListener([] {
                if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("CardboardImpact");
            });
            // Seen comes from the calendar's record of types already drawn on this day, so paging
            // back to a month does not pop its icons again.
            if (!event->seen && !past) pop->StartAnimation();
        }
    }
}
