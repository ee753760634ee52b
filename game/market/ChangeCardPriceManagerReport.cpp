// The end-of-day price report of the news schedule: for each of tonight's news events that
// touched the player's cards, its feed entry and one tile per owned copy, sorted into rises and
// falls. The differences are computed from the events, not read back from the price table.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/TimerUtility.h"
#include "game/core/ShopDay.h"
#include "game/core/DaySummary.h"
#include "game/market/CardPriceManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/ChangedCardUIElement.h"
#include "game/market/TrendManager.h"
#include "game/market/TwitterPriceEventHandler.h"
#include "game/room/AudioManager.h"
#include "game/ui/ScrollContainerLogic.h"

using engine::Decimal;
using ChangedRef = std::shared_ptr<Types::ChangedCard>;

namespace {
// Pauses in seconds: after a feed entry opens, after each event, and once after the sort.
constexpr float kAfterEntry = 0.6f;
constexpr float kAfterEvent = 0.4f;
constexpr float kAfterSort = 0.4f;

void PlaySound(const char* name) { ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound(name); }

// The loop ends on childCount, so each child is also detached right after Destroy. The count then
// falls on every pass, whenever Destroy itself takes effect.
void ClearChildren(engine::GameObject* parent) {
    if (!parent) return;
    while (parent->childCount() > 0) {
        engine::GameObject* child = parent->GetChild(parent->childCount() - 1);
        engine::Destroy(child);
        child->SetParent(nullptr);
    }
}

// A section's scroll container sits on its grandparent.
void RecomputeScroll(engine::GameObject* section, bool animate) {
    // Each level is tested, so a section placed without a parent or grandparent is left alone.
    if (!section || !section->parent() || !section->parent()->parent()) return;
    if (auto* scroll = section->parent()->parent()->GetComponent<ScrollContainerLogic>()) scroll->DetermineGridValues(animate);
}

// One event can hold several changes for the same card, one for each day step, so this is a count
// and not a yes or no.
std::int32_t ChangesOnCard(const Types::GlobalEvent& event, std::int32_t cardId) {
    return static_cast<std::int32_t>(std::count_if(event.priceChanges.begin(), event.priceChanges.end(), [&](const auto& c) {
        return c && c->card && c->card->id == cardId;
    }));
}
}  // namespace

// The result is a difference in money, not a price. It depends on the card and on whether the copy
// is shiny; the copy's condition is not used.
Decimal ChangeCardPriceManager::ReportedPriceChange(const Types::GlobalEvent& event, const Types::EventPriceChange& change,
                                                    const Types::PhysicalCard& copy, std::int32_t d) const {
    const auto& card = copy.card;
    Decimal basis;
    // A ban-list change is measured against what a Mint copy cost yesterday, every other category
    // against the fixed base price of the card's rarity.
    if (event.category == Types::GlobalEventCategory::BanList) {
        const auto mint = CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, Decimal(0), false, false, d);
        basis = CardPriceManager::GetCardPriceAtTurn(mint, d - 1);  // yesterday's price
    } else {
        basis = RarityBasePrice(card->rarity);
    }
    Decimal f = Decimal::FromFloat(change.amount);
    const auto* trends = ManagerUtility::GetManager<TrendManager>();
    // A trend factor above 1 pushes the change further from 1 in both directions. With a trend
    // factor of 1.5, a rise of 1.2 becomes 1.8 and a fall of 0.75 becomes 0.5.
    if (trends->CardIsTrending(*card)) {
        const Decimal trendFactor = trends->GetProportionFromTrends(*card);
        f = f < Decimal(1) ? f / trendFactor : f * trendFactor;
    }
    // f is a factor on the basis, so f - 1 is the part that moves: a basis of 2.00 and f of 1.2
    // give 0.40. The shiny modifier comes after the rounding, so a shiny copy's change need not be
    // a multiple of five cents.
    Decimal delta = MathUtilities::RoundToFiveCents(basis * (f - Decimal(1)));
    if (copy.shiny) delta = delta * shinyPriceModifier;
    return delta;
}

// Called after every change to a record, because a later event can turn a net rise into a fall.
// The tile is reparented only when its column differs; both columns are laid out again in either
// case.
void ChangeCardPriceManager::MoveChangedCardToRelevantScrollContainer(const Types::ChangedCard& changed) {
    engine::GameObject* rises = scrollingSectionPositive.Get();
    engine::GameObject* falls = scrollingSectionNegative.Get();
    if (changed.instantiatedCard) {
        engine::GameObject* target = changed.IsPositiveEvent() ? rises : falls;
        if (target && changed.instantiatedCard->parent() != target) changed.instantiatedCard->SetParent(target);
    }
    RecomputeScroll(rises, false);
    RecomputeScroll(falls, false);
}

void ChangeCardPriceManager::SortSpawnedCards(std::vector<ChangedRef>& cards) {
    // Largest move first, whatever its direction; equal moves keep the order they came in.
    std::stable_sort(cards.begin(), cards.end(), [](const ChangedRef& a, const ChangedRef& b) {
        return std::fabs((a->newPrice - a->oldPrice).ToFloat()) > std::fabs((b->newPrice - b->oldPrice).ToFloat());
    });
    // Each column counts its own positions. Moves of +3, -2 and +1 give the rises places 0 and 1
    // and the fall place 0. A record without a tile takes no place.
    std::size_t rising = 0, falling = 0;
    for (const auto& c : cards) {
        if (!c->instantiatedCard) continue;
        c->instantiatedCard->SetSiblingIndex(c->IsPositiveEvent() ? rising++ : falling++);
    }
    RecomputeScroll(scrollingSectionPositive.Get(), true);
    RecomputeScroll(scrollingSectionNegative.Get(), true);
    PlaySound("CardAppear2");
    // The timers capture nothing, so they may fire after this component is gone.
    TimerUtility::AddTimer(0.05f, [] { PlaySound("CardAppear2"); });
    TimerUtility::AddTimer(0.1f, [] { PlaySound("CardAppear2"); });
}

engine::Routine ChangeCardPriceManager::RenderChangedCards() {
    // This test comes before runFlag exists, so a refused second start cannot clear the flag of
    // the run in progress.
    if (renderingChangedCards) co_return;  // one report at a time
    renderingChangedCards = true;
    // Ends the run however the routine ends, stopped early included.
    struct RunFlag {
        // A Ref and not a plain pointer, since the routine may be torn down after the manager; the
        // destructor tests it first.
        engine::Ref<ChangeCardPriceManager> owner;
        ~RunFlag() {
            if (owner) owner->renderingChangedCards = false;
        }
    } runFlag{engine::Ref<ChangeCardPriceManager>(this)};

    // The list is held for the whole run, so the loops below walk the same copies across all their
    // waits.
    const auto owned = ManagerUtility::GetManager<InventoryManager>()->GetPlayerCards();
    ClearChildren(scrollingSectionPositive.Get());
    ClearChildren(scrollingSectionNegative.Get());
    ClearChildren(newsEventParent.Get());
    spawnedCards.clear();

    auto events = CardPriceManager::GetTodaysChangedEvents();
    if (!events.empty()) {
        const std::int32_t d = Today();
        auto ownedChanges = [&](const Types::GlobalEvent& e) {
            return std::count_if(e.priceChanges.begin(), e.priceChanges.end(), [&](const auto& c) {
                return c && c->card && std::any_of(owned.begin(), owned.end(), [&](const auto& o) { return o->card->id == c->card->id; });
            });
        };
        // Events that touch more of the player's cards come first; ties keep their order. Changes
        // are counted here once per change, however many copies of the card are owned.
        std::stable_sort(events.begin(), events.end(),
                         [&](const EventRef& a, const EventRef& b) { return ownedChanges(*a) > ownedChanges(*b); });

        for (const auto& event : events) {
            bool shown = false;
            // The more tiles an event has to show, the shorter the pause between them. 5 pairs of
            // change and copy give m = 0.75 and 0.225 seconds a step; 19 pairs give m = 0.05,
            // which falls to the floor of 0.03. The floor also catches m below zero, from more
            // than 20 pairs.
            std::int32_t pairs = 0;
            for (const auto& copy : owned) pairs += ChangesOnCard(*event, copy->card->id);
            const float m = 1.0f - static_cast<float>(pairs) / 20.0f;
            const float stepTime = m < 0.1f ? 0.03f : 0.3f * std::min(m, 1.0f);

            for (const auto& change : event->priceChanges) {
                // An amount is a price factor, so a 0 let through would give f - 1 = -1 and show
                // the whole basis as lost.
                if (!change || !change->card || change->amount == 0.0f) continue;
                for (const auto& copy : owned) {
                    if (copy->card->id != change->card->id) continue;
                    // The feed entry waits for the first owned copy that matches, so an event that
                    // touches none of the player's cards gets no entry.
                    if (!shown) {
                        if (newsEventPrefab)
                            if (engine::GameObject* entry = newsEventPrefab(newsEventParent.Get()))
                                if (auto* handler = entry->GetComponent<MwButtons::TwitterPriceEventHandler>()) {
                                    handler->SetupElement(d, event);
                                    if (auto* days = handler->timeLeftText.Get()) days->gameObject()->SetActive(false);
                                    handler->StartOpenElementAnimations();
                                }
                        // Set even when there is no prefab, so the sound and the pause come once
                        // per event either way.
                        shown = true;
                        PlaySound("CardAppear2");
                        co_await engine::WaitForSeconds(kAfterEntry);
                    }
                    const Decimal delta = ReportedPriceChange(*event, *change, *copy, d);
                    // Further changes to the same copy add up on one record. An old price of 2.00
                    // with +0.40 and then -0.10 ends at 2.30 and shows +0.30.
                    auto existing = std::find_if(spawnedCards.begin(), spawnedCards.end(),
                                                 [&](const ChangedRef& c) { return c->card->Equals(copy); });
                    ChangedRef record;
                    if (existing != spawnedCards.end()) {
                        record = *existing;
                        record->newPrice = record->newPrice + delta;
                    } else {
                        record = std::make_shared<Types::ChangedCard>();
                        record->card = copy;
                        // Both prices are stored before IsPositiveEvent picks the column. The tile
                        // and the sort read only the difference between them.
                        record->oldPrice = CardPriceManager::GetCardPrice(copy);
                        record->newPrice = record->oldPrice + delta;
                        engine::GameObject* section =
                            (record->IsPositiveEvent() ? scrollingSectionPositive : scrollingSectionNegative).Get();
                        // Without a prefab the record is still kept, with no tile, which is why
                        // later steps test instantiatedCard.
                        record->instantiatedCard = changedCardPrefab ? changedCardPrefab(section) : nullptr;
                        spawnedCards.push_back(record);
                    }
                    MoveChangedCardToRelevantScrollContainer(*record);
                    // The amount shown is the record's running total, while the flash follows this
                    // one change.
                    if (record->instantiatedCard)
                        if (auto* tile = record->instantiatedCard->GetComponent<ChangedCardUIElement>())
                            tile->SetUp(*record, change->amount > 1.0f);
                    PlaySound("CoinOnTable");
                    co_await engine::WaitForSeconds(stepTime);
                }
            }
            co_await engine::WaitForSeconds(kAfterEvent);
        }
        if (spawnedCards.size() > 1) {
            // A copy is sorted, so spawnedCards keeps the order in which the tiles were made.
            auto sorted = spawnedCards;
            SortSpawnedCards(sorted);
        }
        co_await engine::WaitForSeconds(kAfterSort);
    }
    // Also reached at once when there were no events, so the day summary moves on either way.
    DaySummary::Current().ShowNextSummaryType();
    // Cleared last: a run stopped early leaves tonight's events in place.
    CardPriceManager::ResetTodaysChangedEvents();
}
