/*
 * Declares the state behind the money and card handling, where figures that count stand next to
 * figures that are only shown. The balance and the two card lists change at once, while the delta
 * fields and timers hold the progress of the display from one Update to the next. Their initial
 * values keep the count-up idle until the first gain.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Decimal.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AudioManager;

// What the player owns: the money, the collection, the binder and the ever-owned flags. Every
// change of money and card copies goes through here; the balance display animates each change.
class InventoryManager : public engine::Component {
public:
    using Decimal = engine::Decimal;
    using CardRef = std::shared_ptr<Types::PhysicalCard>;

    // Alpha of the delta text over time; Start takes the time of its last key as the length of the
    // fade.
    engine::AnimationCurve deltaFadeCurve;
    engine::Ref<engine::GameObject> balanceUiGo;
    engine::Ref<engine::GameObject> balanceDeltaUiGo;
    engine::Color deltaPositiveColour;
    engine::Color deltaNegativeColour;
    std::vector<engine::Ref<engine::GameObject>> endParticles;
    engine::AnimationCurve balanceDeltaTimerCurve;
    engine::Ref<engine::GameObject> balanceBlip;
    engine::Ref<engine::Text> nCardsNumber;
    // Also holds the copies on stands and the one being dragged, which
    // GetPlayerCardsInCollectionTab filters out.
    std::vector<CardRef> playerCards;
    std::vector<CardRef> binderCards;
    // Indexed by card id; removing a copy from the inventory or binder leaves its flag set.
    std::vector<bool> previouslyOwnedCards;
    Decimal balance;
    engine::Ref<engine::Text> balanceDeltaUiText;
    float deltaFadeTimer = 0.0f, deltaFadeTimerMax = 0.0f;
    float balanceCurveTimer = 0.0f;
    // During a count, the shown part and the remaining part make up the total: a gain of 8 goes 4
    // + 4, then 6 + 2, then 7 + 1.
    Decimal deltaBalance, deltaBalanceTotal, deltaBalanceRemaining;
    static constexpr std::int32_t maxBalanceIncrements = 13;
    std::int32_t currentMaxBalanceIncrements = 8;
    // The highest value is not below currentMaxBalanceIncrements, which keeps Update from counting
    // before the first gain.
    std::int32_t balanceIncrementsAdded = std::numeric_limits<std::int32_t>::max();
    float balanceDeltaTimer = std::numeric_limits<float>::max();
    float balanceDeltaTimerMax = std::numeric_limits<float>::lowest();

    // Ids 0 to 1999 have a flag; a card beyond that is reported as not previously owned.
    static constexpr std::size_t kEverOwnedIds = 2000;

    void Start() override;
    void Update() override;

    Decimal GetBalance() const { return balance; }
    void SetBalance(const Decimal& amount);
    void AddBalance(const Decimal& amount);
    void SubtractBalance(const Decimal& amount, bool clampAtZero, bool addToRank, bool playSfx);
    // An exact match is enough: a balance of 5 against an amount of 5 leaves 0 and passes.
    bool CheckIfHaveEnoughBalance(const Decimal& amount) const { return balance - amount >= Decimal(0); }
    void SellCard(const std::shared_ptr<Types::CardStoreListing>& listingToSell);
    void AddCardToInventory(const CardRef& card, bool addToEndOfDayScreen, bool mute);
    bool RemoveCardFromInventory(const CardRef& cardToRemove, bool reRenderCards);
    void AddCardToBinder(const CardRef& card);
    void RemoveCardFromBinder(const CardRef& card);
    void SetBinderCards(std::vector<CardRef> input);
    // The list is a copy, but its pointers refer to the same physical cards.
    std::vector<CardRef> GetPlayerCards() const { return playerCards; }
    std::vector<CardRef> GetBinderCards() const { return binderCards; }
    // The collection as the owned-cards panel shows it: without the copies on stands and without
    // the copy being dragged.
    std::vector<CardRef> GetPlayerCardsInCollectionTab() const;
    bool CheckIfPreviouslyOwnedCard(const Types::Card& card) const;
    // Sets the ever-owned flag of the card's id (ids outside the table have none).
    void MarkPreviouslyOwned(const Types::Card& card);
    std::int32_t GetNumberOfUniqueCardsInInventory() const;
    std::int32_t GetNumberOfCardsInInventory(std::int32_t cardId) const;
    void UpdateNCardsUi();
    void StartNewGame();

    // The balance display.
    void UpdateBalanceUI(const Decimal& amount, bool playSfx);
    void HandleNextBalanceIncrement();
    void AddFinalBalanceIncrement();

private:
    void ModifyReputationFromSale(const Types::CardStoreListing& listing);
    void AddStartingCards();
    CardRef AddStartingCardFromList(std::vector<std::shared_ptr<Types::Card>>& startingList, bool shiny,
                                    bool getInflatedCard, Types::CardCondition condition);
    void SetDeltaText(const std::string& text, const engine::Color& colour);
    void WriteBalanceText();
    void StartParentFlash(const engine::Color& colour);
};
