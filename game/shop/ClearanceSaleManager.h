#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// Clearance nights. The booking and the unlock flag live here already; the night itself is built
// with the shop floor.
class ClearanceSaleManager : public engine::Component {
public:
    // The booked clearance night; the smallest int when none is booked.
    std::int32_t upcomingClearanceSaleTurn = std::numeric_limits<std::int32_t>::min();
    std::int32_t nCardsSoldAtUpcomingClearanceSale = 0;
    bool clearanceSaleUnlocked = false;

    // How many of the player's cards a clearance night would sell, by days from today.
    static inline std::vector<std::int32_t> cardsPerFutureDay;

    // Books the clearance night for that turn.
    void CreateClearanceSaleForTurn(std::int32_t turn);
    // The entry of `cardsPerFutureDay` for that turn; 0 outside the list.
    std::int32_t GetNCardsSoldForTurn(std::int32_t turn) const;
    // The copies the booked clearance night will sell.
    std::vector<std::shared_ptr<Types::PhysicalCard>> GetCardsToSellAtClearanceSale() const;
    // A clearance night is booked for today or later.
    bool UpcomingClearanceBooked() const;
    // True when the day is the booked clearance night.
    bool IsClearanceSaleNight(std::int32_t day) const;
    // The booked night moves one day later.
    void PostponeClearanceSaleNight();
    // Sells the night's cards, then ends the day into the clearance-night cutscene.
    void DoClearanceSale();
};
