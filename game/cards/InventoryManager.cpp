/*
 * Keeps the player's balance and card copies and passes gains, losses and sales on to the goals,
 * day summary, ranking, reputation, tax and achievements. The balance changes at once while the
 * display lags behind: UpdateBalanceUI starts a count-up, Update drives its steps through
 * HandleNextBalanceIncrement, and the last step writes the new balance. Losses skip the count and
 * are shown directly. Start must run before cards are added, because it empties both lists and
 * sizes the ever-owned table. StartNewGame then sets the balance, fills the inventory and raises
 * the price of one starting card.
 */
#include "game/cards/InventoryManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/BalanceUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/LoggingUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/GoalManager.h"
#include "game/core/DaySummary.h"
#include "game/market/CardPriceManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BeachSceneManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TaxManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/UIElementAnimate.h"

using engine::Decimal;
using Types::CardCondition;
using Types::CardRarity;

namespace {
// Works out to -27. The starting copies carry it as purchase day, and the price at that turn
// counts as what was paid for them.
constexpr std::int32_t kStartingPurchaseDay = 1 - 28;  // bought as far back as the price chart shows

void PlaySound(const std::string& name, float pitch = 0.0f) {
    ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound(name, pitch);
}
OwnedCardsUIManager* OwnedCards() { return ManagerUtility::GetManager<OwnedCardsUIManager>(); }
}  // namespace

void InventoryManager::Start() {
    if (auto* go = balanceDeltaUiGo.Get()) balanceDeltaUiText = engine::Ref<engine::Text>(go->GetComponent<engine::Text>());
    deltaFadeTimerMax = deltaFadeCurve.LastKeyTime();
    // Starting 0.1 short of the end makes the first updates play just the tail of deltaFadeCurve
    // on the delta text.
    deltaFadeTimer = deltaFadeTimerMax - 0.1f;
    playerCards.clear();
    binderCards.clear();
    previouslyOwnedCards.assign(kEverOwnedIds, false);
}

void InventoryManager::Update() {
    const float dt = engine::Time::deltaTime();
    if (balanceIncrementsAdded < currentMaxBalanceIncrements) {
        balanceCurveTimer += dt;
        balanceDeltaTimer += dt;
        if (balanceDeltaTimer > balanceDeltaTimerMax) HandleNextBalanceIncrement();
    }
    if (deltaFadeTimer < deltaFadeTimerMax) {
        deltaFadeTimer += dt;
        if (auto* text = balanceDeltaUiText.Get()) {
            engine::Color c = text->color;
            c.a = deltaFadeCurve.Evaluate(deltaFadeTimer);
            text->color = c;
        }
    }
}

// ---- money ----

void InventoryManager::SetBalance(const Decimal& amount) {
    balance = amount;
    WriteBalanceText();
}

// The balance is raised before the count-up starts, so the amount can be spent while the display
// is still counting. If another gain arrives midway, the count restarts with the new amount alone,
// but its last step writes a balance holding both.
void InventoryManager::AddBalance(const Decimal& amount) {
    balance += amount;
    UpdateBalanceUI(amount, true);
    ManagerUtility::GetManager<GoalManager>()->ProgressTowardsGoal(amount, GoalManager::GoalType::Balance);
    DaySummary::Current().AddMoneyGained(amount);
}

void InventoryManager::SubtractBalance(const Decimal& amountIn, bool clampAtZero, bool addToRank, bool playSfx) {
    Decimal amount = amountIn;
    balance -= amount;
    if (clampAtZero && balance < Decimal(0)) {
        // With a balance of 10 and an amount of 15 the balance is -5 here, so the amount becomes
        // 15 + (-5) = 10. This has to precede the reset to zero; rank and delta text then count
        // only the money really taken.
        amount = amount + balance;  // what was actually there
        balance = Decimal(0);
    }
    if (addToRank)
        ManagerUtility::GetManager<RankingManager>()->AddToRank(
            RankingManager::RankingMeasureType::MoneySpentAdjustedToMedianCardPrice, amount);
    UpdateBalanceUI(-amount, playSfx);
}

// A positive amount counts up over several steps, anything else is written in one go. playSfx
// matters only in the second case, since the steps of a gain play their own sounds.
void InventoryManager::UpdateBalanceUI(const Decimal& amount, bool playSfx) {
    if (amount > Decimal(0)) {
        deltaBalance = Decimal(0);
        deltaBalanceTotal = deltaBalanceRemaining = amount;
        balanceIncrementsAdded = 0;
        balanceCurveTimer = 0.0f;
        const Decimal whole = Decimal::Truncate(amount);
        // Comparing before ToInt32 caps a huge amount instead of overflowing the integer. The
        // steps follow the whole units within 3 to 13: 2.75 gives 3, 8 gives 8, and 500 gives 13.
        const std::int32_t steps = whole > Decimal(maxBalanceIncrements) ? maxBalanceIncrements : whole.ToInt32();
        currentMaxBalanceIncrements = std::max(3, steps);
        HandleNextBalanceIncrement();
        return;
    }
    SetDeltaText("- " + ToTextUtilities::GetMoneyToString(Decimal::Abs(amount), false, true), deltaNegativeColour);
    StartParentFlash(deltaNegativeColour);
    deltaFadeTimer = 0.0f;
    if (playSfx) PlaySound("CoinsLong", 0.8f);
    WriteBalanceText();
}

// Each step but the last adds half of what is still missing. A gain of 8 goes 4, 6, 7, 7.5 and so
// on to 7.9375 at step seven; halving never arrives at 8, so step eight leaves the exact total to
// AddFinalBalanceIncrement.
void InventoryManager::HandleNextBalanceIncrement() {
    balanceDeltaTimer = 0.0f;
    ++balanceIncrementsAdded;
    if (auto* text = balanceDeltaUiText.Get()) text->color = deltaPositiveColour;
    if (balanceIncrementsAdded == currentMaxBalanceIncrements) {
        AddFinalBalanceIncrement();
        PlaySound("CoinsLongCollect");
        return;
    }
    deltaBalance += deltaBalanceRemaining / Decimal(2);
    deltaBalanceRemaining = deltaBalanceRemaining / Decimal(2);
    SetDeltaText("+ " + ToTextUtilities::GetMoneyToString(deltaBalance, false, true), deltaPositiveColour);
    // The wait is read at the time elapsed since the gain began, so the curve can change the pace
    // during the count.
    balanceDeltaTimerMax = balanceDeltaTimerCurve.Evaluate(balanceCurveTimer);
    PlaySound("CoinsShort", 0.8f + 0.02f * static_cast<float>(balanceIncrementsAdded));
}

// For a gain, the balance text is written here and not in the earlier steps; the fade of the delta
// text starts here too, once the count is over.
void InventoryManager::AddFinalBalanceIncrement() {
    SetDeltaText("+ " + ToTextUtilities::GetMoneyToString(deltaBalanceTotal, false, true), deltaPositiveColour);
    deltaFadeTimer = 0.0f;
    if (auto* blip = balanceBlip.Get()) {
        blip->SetActive(true);
        if (auto* anim = blip->GetComponent<UIElementAnimate>()) anim->StartAnimation();
    }
    StartParentFlash(deltaPositiveColour);
    WriteBalanceText();
    for (auto& p : endParticles)
        if (auto* go = p.Get()) {
            go->SetActive(true);
            if (auto* ps = go->GetComponent<engine::ParticleSystem>()) {
                ps->Stop();
                ps->Play();
            }
        }
}

void InventoryManager::SetDeltaText(const std::string& text, const engine::Color& colour) {
    if (auto* t = balanceDeltaUiText.Get()) {
        t->SetText(text);
        t->color = colour;
    }
}

void InventoryManager::WriteBalanceText() {
    if (auto* go = balanceUiGo.Get())
        if (auto* t = go->GetComponent<engine::Text>()) t->SetText(ToTextUtilities::GetMoneyToString(balance, false, false));
}

void InventoryManager::StartParentFlash(const engine::Color& colour) {
    auto* go = balanceUiGo.Get();
    if (!go || !go->parent()) return;
    if (auto* anim = go->parent()->GetComponent<UIElementAnimate>()) {
        anim->SetStartingColour(colour);
        anim->StartAnimation();
    }
}

// ---- sales ----

void InventoryManager::SellCard(const std::shared_ptr<Types::CardStoreListing>& listing) {
    const Decimal price = listing->price;
    if (listing->card->condition != CardCondition::Used) ManagerUtility::GetManager<TaxManager>()->AddToTax(price);
    AddBalance(price);
    ModifyReputationFromSale(*listing);
    ManagerUtility::GetManager<BeachSceneManager>()->CardsSold(1);
    ManagerUtility::GetManager<GoalManager>()->ProgressTowardsGoal(price, GoalManager::GoalType::SellCardForX);
    Decimal paid = listing->card->purchasedAt;
    // With a recorded cost of zero the test below would be skipped, so 0.05 is used. The sale must
    // bring more than three times the cost: above 6.00 for a copy bought at 2.00, above 0.15 for
    // one recorded at zero.
    if (paid == Decimal(0)) paid = Decimal::FromScaled(5, 2);
    if (paid > Decimal(0) && price / paid > Decimal(3))
        AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::BigProfits);
}

// The change is half the price times the tag's reputationAmount, cut to a whole number and held
// within -15 to 15. A price of 4.50 with amount 1 gives 2.25 and so 2; a price of 40 with amount 2
// gives 40 and so 15.
void InventoryManager::ModifyReputationFromSale(const Types::CardStoreListing& listing) {
    const auto tag = listing.GetTag();
    if (!tag || tag->reputationAmount == 0) return;
    std::int32_t r = static_cast<std::int32_t>(listing.price.ToFloat() * 0.5f * static_cast<float>(tag->reputationAmount));
    // Keeps a tagged cheap sale from having no effect: price 1 with amount -1 gives -0.5, which is
    // cut to 0 and becomes -1 here.
    if (r == 0) r = tag->reputationAmount >= 1 ? 1 : -1;
    r = std::clamp(r, -15, 15);
    // The step names no listing: once the shop scene is gone there is nothing to change.
    TimerUtility::AddTimer(0.7f, [r] {
        auto* reputation = ManagerUtility::FindManager<ReputationManager>();
        if (!reputation) return;
        if (r >= 1) reputation->AddReputation(r);
        else reputation->SubtractReputation(r, true);
    });
}

// ---- card copies ----

void InventoryManager::AddCardToInventory(const CardRef& card, bool addToEndOfDayScreen, bool mute) {
    LoggingUtility::WriteToLog("Card added to inventory " + card->card->name);
    playerCards.push_back(card);
    if (!mute) PlaySound("CardCollect");
    if (addToEndOfDayScreen) DaySummary::Current().AddCardCollected(card);
    if (OwnedCards()->ownedCardsOpen) {
        // Closing and reopening redraws the panel with the new copy.
        OwnedCards()->ToggleOwnedCards(false, false, false, true, false, false);
        // The reopening goes through a timer instead of following the close in the same call, and
        // looks the panel up again when it runs.
        TimerUtility::AddTimer(0.001f, [] { OwnedCards()->ToggleOwnedCards(true, false, false, true, false, false); });
    }
    MarkPreviouslyOwned(*card->card);
    // Tested for equality, so it fires when an addition brings the list to exactly 50, not on
    // those beyond.
    if (playerCards.size() == 50)
        AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::CardsInInventory);
    UpdateNCardsUi();
    ManagerUtility::GetManager<GoalManager>()->ProgressTowardsGoal(Decimal(1), GoalManager::GoalType::CollectCards);
}

bool InventoryManager::RemoveCardFromInventory(const CardRef& cardToRemove, bool reRenderCards) {
    // Matches by serial number and not by pointer, so another object describing the same copy also
    // finds it.
    auto it = std::find_if(playerCards.begin(), playerCards.end(),
                           [&](const CardRef& c) { return c->serialNumber == cardToRemove->serialNumber; });
    const bool found = it != playerCards.end();
    if (found) {
        playerCards.erase(it);
        // The erase comes first, so the stands are told and the panel is redrawn when the list no
        // longer holds the copy.
        ManagerUtility::GetManager<CardsForSaleManager>()->CardRemovedFromInventory(cardToRemove);
        if (reRenderCards && OwnedCards()->ownedCardsOpen) OwnedCards()->RenderCards(GetPlayerCardsInCollectionTab(), true);
        LoggingUtility::WriteToLog("Card removed from inventory " + cardToRemove->card->name);
    }
    UpdateNCardsUi();
    return found;
}

void InventoryManager::AddCardToBinder(const CardRef& card) {
    LoggingUtility::WriteToLog("Card added to binder " + card->card->name);
    binderCards.push_back(card);
    // A copy in the binder was owned, as a reload of the binder counts it.
    MarkPreviouslyOwned(*card->card);
    // The achievement needs all sets released, at least one binder copy of each released card, and
    // no copy in the binder that is not shiny. One plain duplicate is enough to hold it back.
    if (!CardLibraryManager::GetAllSetsReleased()) return;
    for (const auto& released : CardLibraryManager::GetReleasedCards())
        if (std::none_of(binderCards.begin(), binderCards.end(), [&](const CardRef& c) { return c->card->id == released->id; }))
            return;
    if (std::all_of(binderCards.begin(), binderCards.end(), [](const CardRef& c) { return c->shiny; }))
        AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::BinderShinies);
}

void InventoryManager::RemoveCardFromBinder(const CardRef& card) {
    // Compares pointers, unlike RemoveCardFromInventory, so the caller must pass the very object
    // held in the binder; for others nothing happens.
    auto it = std::find(binderCards.begin(), binderCards.end(), card);
    if (it != binderCards.end()) binderCards.erase(it);
}

void InventoryManager::SetBinderCards(std::vector<CardRef> input) {
    binderCards = std::move(input);
    auto* binder = ManagerUtility::GetManager<CardBinderManager>();
    for (const auto& c : binderCards) {
        // A copy that went into the binder was owned: its card stays discovered after a reload.
        if (c->card) MarkPreviouslyOwned(*c->card);
        binder->EnableStoreCard(c, false);
    }
}

void InventoryManager::MarkPreviouslyOwned(const Types::Card& card) {
    if (card.id >= 0 && static_cast<std::size_t>(card.id) < previouslyOwnedCards.size())
        previouslyOwnedCards[static_cast<std::size_t>(card.id)] = true;
}

std::vector<InventoryManager::CardRef> InventoryManager::GetPlayerCardsInCollectionTab() const {
    auto* stands = ManagerUtility::GetManager<CardsForSaleManager>();
    auto* cursor = ManagerUtility::GetManager<CursorManager>();
    std::vector<CardRef> out;
    for (const auto& c : playerCards) {
        if (stands->CardInListings(c)) continue;
        if (cursor->draggingPhysicalCard && c->Equals(cursor->currentlyDraggingCard)) continue;
        out.push_back(c);
    }
    return out;
}

bool InventoryManager::CheckIfPreviouslyOwnedCard(const Types::Card& card) const {
    return card.id >= 0 && static_cast<std::size_t>(card.id) < previouslyOwnedCards.size() &&
           previouslyOwnedCards[static_cast<std::size_t>(card.id)];
}

std::int32_t InventoryManager::GetNumberOfUniqueCardsInInventory() const {
    std::set<std::int32_t> ids;
    for (const auto& c : playerCards) ids.insert(c->card->id);
    return static_cast<std::int32_t>(ids.size());
}

std::int32_t InventoryManager::GetNumberOfCardsInInventory(std::int32_t cardId) const {
    return static_cast<std::int32_t>(
        std::count_if(playerCards.begin(), playerCards.end(), [cardId](const CardRef& c) { return c->card->id == cardId; }));
}

void InventoryManager::UpdateNCardsUi() {
    if (auto* t = nCardsNumber.Get()) t->SetText(std::to_string(playerCards.size()));
}

// ---- new game ----

void InventoryManager::StartNewGame() {
    // Does not clear playerCards itself. The starting cards have to be added before the search
    // below, which looks through the player's own copies.
    SetBalance(MathUtilities::RoundToFiveCents(Decimal::FromFloat(BalanceUtility::GetFloatValue("startingBalance"))));
    AddStartingCards();
    CardRef chosen;
    Decimal factor(2);
    // Prefers an uncommon held as a single copy and doubles its price. If every uncommon is held
    // more than once, the second loop takes the first one with a factor of 1.5. Without an
    // uncommon, no price changes.
    for (const auto& c : playerCards)
        if (c->card->rarity == CardRarity::Uncommon && GetNumberOfCardsInInventory(c->card->id) == 1) {
            chosen = c;
            break;
        }
    if (!chosen) {
        factor = Decimal::FromScaled(15, 1);
        for (const auto& c : playerCards)
            if (c->card->rarity == CardRarity::Uncommon) {
                chosen = c;
                break;
            }
    }
    if (!chosen) return;
    CardPriceManager::ChangeCardPriceByProportion(factor, chosen->card,
                                                  LocalisationUtility::GetLocalisation("Card of the month"), true, false,
                                                  true, CardPriceManager::kToday);
}

// Each draw takes its card out of the pool, so none repeats until the pool is used up and
// refilled. With 3 released commons and 5 to give, the first three differ and the last two come
// from a fresh pool.
void InventoryManager::AddStartingCards() {
    const std::int32_t nCommons = BalanceUtility::GetIntegerValue("nStartingCommons");
    const std::int32_t nUncommons = BalanceUtility::GetIntegerValue("nStartingUncommons");
    const std::int32_t nRares = BalanceUtility::GetIntegerValue("nStartingRares");
    auto commons = CardLibraryManager::GetReleasedCardsByRarity(CardRarity::Common);
    auto uncommons = CardLibraryManager::GetReleasedCardsByRarity(CardRarity::Uncommon);
    auto rares = CardLibraryManager::GetReleasedCardsByRarity(CardRarity::Rare);
    auto refill = [](std::vector<std::shared_ptr<Types::Card>>& list, CardRarity rarity) {
        if (list.empty()) list = CardLibraryManager::GetReleasedCardsByRarity(rarity);
    };
    std::vector<CardRef> addedCommons;
    for (std::int32_t i = 0; i < nCommons; ++i) {
        addedCommons.push_back(AddStartingCardFromList(commons, i == nCommons - 1, true, CardCondition::Mint));
        // Refilling right after the draw keeps the next one from meeting an empty pool, where
        // AddStartingCardFromList would throw.
        refill(commons, CardRarity::Common);
    }
    // Alternates across both pools without a reset: with 3 uncommons the draws go true, false,
    // true, and the first rare starts at false.
    bool inflated = true;
    for (auto* pool : {&uncommons, &rares}) {
        const CardRarity rarity = pool == &uncommons ? CardRarity::Uncommon : CardRarity::Rare;
        const std::int32_t n = pool == &uncommons ? nUncommons : nRares;
        for (std::int32_t i = 0; i < n; ++i) {
            const CardCondition condition = CardLibraryManager::RandomlySelectCardCondition();
            AddStartingCardFromList(*pool, false, inflated, condition);
            inflated = !inflated;
            refill(*pool, rarity);
        }
    }
    if (!addedCommons.empty()) {
        const CardRef original = RandomUtility::SelectRandomElementFromList(addedCommons);
        auto duplicate = CardLibraryManager::GeneratePhysicalCard(original->card, original->condition, original->purchasedAt,
                                                                  false, original->shiny, kStartingPurchaseDay);
        AddCardToInventory(duplicate, false, true);
    }
}

// Draws one card, removes it from the caller's pool and adds a copy to the inventory. With
// getInflatedCard the draw is limited to cards that cost less on day -27 than now; if there are
// none, the whole pool is used.
InventoryManager::CardRef InventoryManager::AddStartingCardFromList(std::vector<std::shared_ptr<Types::Card>>& list,
                                                                    bool shiny, bool getInflatedCard,
                                                                    CardCondition condition) {
    if (list.empty()) throw std::out_of_range("no released card of that rarity to start with");
    std::shared_ptr<Types::Card> card;
    if (getInflatedCard) {
        std::vector<std::shared_ptr<Types::Card>> inflated;
        for (const auto& c : list) {
            // The probe serves only to ask for the old price. Being Mint and not shiny, it matches
            // the terms of the current price it is compared with.
            auto probe = CardLibraryManager::GeneratePhysicalCard(c, CardCondition::Mint, Decimal(0), false, false, 0);
            if (CardPriceManager::GetCardPriceAtTurn(probe, kStartingPurchaseDay) <
                CardPriceManager::GetCardPrice(c->id, CardCondition::Mint, false))
                inflated.push_back(c);
        }
        if (!inflated.empty()) {
            card = RandomUtility::PopRandomElementFromList(inflated);
            // The card was popped from the temporary list, so it has to leave the pool separately
            // or it could be drawn again.
            list.erase(std::find(list.begin(), list.end(), card));
        }
    }
    if (!card) card = RandomUtility::PopRandomElementFromList(list);
    auto copy = CardLibraryManager::GeneratePhysicalCard(card, condition, Decimal(0), false, shiny, kStartingPurchaseDay);
    // The price lookup takes a finished copy, so the copy is made with a cost of zero and gets its
    // real cost before it joins the inventory.
    const Decimal paid = CardPriceManager::GetCardPriceAtTurn(copy, kStartingPurchaseDay);
    copy->purchasedAt = MathUtilities::RoundToFiveCents(Decimal::FromFloat(paid.ToFloat()));
    AddCardToInventory(copy, false, true);
    return copy;
}
