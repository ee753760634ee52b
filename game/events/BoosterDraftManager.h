#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"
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

    static engine::Decimal DefaultBoosterDraftPrice() { return engine::Decimal(50); }
    static engine::Decimal DiscountBoosterDraftPrice() { return engine::Decimal(40); }
    // 40 with the discount, else 50.
    engine::Decimal BoosterDraftPrice() const;
    // More than two days have passed since the last set release.
    bool CanGetBoosterDraftDiscount() const;
    // With the discount the next set to release, otherwise the latest released set.
    std::shared_ptr<Types::Set> GetBoosterDraftSet() const;
    bool CanCreateBoosterDraft() const;
    // Books and pays the draft for that turn.
    void CreateBoosterDraftForTurn(std::int32_t turn);
    // A draft is booked for today or later.
    bool UpcomingBoosterDraftBooked() const;
    // True on the booked draft night.
    bool IsBoosterDraftNight(std::int32_t day) const;
    // The booked draft moves one night later (the player spends its night on the island).
    void PostponeBoosterDraftNight();
    // The draft night in the room.
    void StartBoosterDraft();

    const std::shared_ptr<Types::Set>& UpcomingBoosterDraftSet() const { return upcomingBoosterDraftSet; }
    void SetUpcomingBoosterDraftSet(std::shared_ptr<Types::Set> set) { upcomingBoosterDraftSet = std::move(set); }

private:
    std::shared_ptr<Types::Set> upcomingBoosterDraftSet;
};
