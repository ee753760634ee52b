#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// Booster draft nights. Side menus stay closed while a draft night runs; the draft is built with
// the store events.
class BoosterDraftManager : public engine::Component {
public:
    bool boosterDraftOccurring = false;
    // The booked draft night; the smallest int when none is booked.
    std::int32_t upcomingBoosterDraftTurn = std::numeric_limits<std::int32_t>::min();
    std::int32_t lastBoosterDraftSetId = 0;
    bool boosterDraftUnlocked = false;
    bool boosterDraftOccurred = false;

    // True on the booked draft night.
    bool IsBoosterDraftNight(std::int32_t day) const;
    // The draft night in the room.
    void StartBoosterDraft();

    const std::shared_ptr<Types::Set>& UpcomingBoosterDraftSet() const { return upcomingBoosterDraftSet; }
    void SetUpcomingBoosterDraftSet(std::shared_ptr<Types::Set> set) { upcomingBoosterDraftSet = std::move(set); }

private:
    std::shared_ptr<Types::Set> upcomingBoosterDraftSet;
};
