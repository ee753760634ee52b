#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"
#include "game/core/types/CardTypes.h"

// Clearance nights: booked on the wall calendar; at the end of the booked day the shop sells its
// cheapest cards in one go for money and reputation, and the night scene shows them going.
class ClearanceSaleManager : public engine::Component {
public:
    using CardRef = std::shared_ptr<Types::PhysicalCard>;

    // The booked clearance night; the smallest int when none is booked.
    std::int32_t upcomingClearanceSaleTurn = std::numeric_limits<std::int32_t>::min();
    bool clearanceSaleUnlocked = false;
    std::int32_t nCardsSoldAtUpcomingClearanceSale = 0;

    static inline const engine::Decimal moneyPerCard = engine::Decimal::FromScaled(5, 1);
    static constexpr float repPerCard = 0.5f;
    // How many cards a night sells, by days between booking and the night.
    static inline const std::vector<std::int32_t> cardsPerFutureDay = {0, 0, 5, 7, 10, 20, 30, 50};

    std::int32_t UpcomingClearanceSaleTurn() const { return upcomingClearanceSaleTurn; }
    bool ClearanceSaleUnlocked() const { return clearanceSaleUnlocked; }

    // Books the clearance night for that turn.
    void CreateClearanceSaleForTurn(std::int32_t turn);
    // The entry of `cardsPerFutureDay` for that turn; 0 outside the list.
    std::int32_t GetNCardsSoldForTurn(std::int32_t turn) const;
    // A clearance night is booked for today or later.
    bool UpcomingClearanceBooked() const;
    bool CanCreateClearanceSale() const { return !UpcomingClearanceBooked(); }
    // True when the day is the booked clearance night.
    bool IsClearanceSaleNight(std::int32_t day) const { return day == upcomingClearanceSaleTurn; }
    // The booked night moves one day later, selling as many cards.
    void PostponeClearanceSaleNight();
    // The booked night's cards as they stand now: the cheapest owned cards by market price (equal
    // prices in inventory order), at most as many as the night sells.
    std::vector<CardRef> GetCardsToSellAtClearanceSale() const;
    // Sells the night's cards, then ends the day into the clearance-night cutscene.
    void DoClearanceSale();
    // The sale itself: the cards leave the inventory (and their stands), money and reputation
    // come in at once, and the night scene is handed the cards.
    void ModifyInventoryWithClearanceSaleChanges();
};
