/*
 * Requests move through three stages here: generated onto the phone, accepted by the player, then
 * removed by a hand-in or by running out of days. A new attribute request is drawn at random,
 * tested against the released cards and priced from those that fit before it joins the phone list.
 * Accepting moves it to the accepted list, whose size feeds the badge. A hand-in is announced with
 * BeginHandIn and settled with FinishHandIn, which pays through CompleteBounty or gives the card
 * back. GetBountiesForTurn ages the accepted requests as a side effect, so it is meant for one
 * call a day, and EndDay discards what is still on the phone.
 */
#include "game/events/BountyBoard.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/RandomUtility.h"
#include "game/dialogue/LatticeUtility.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/GoalManager.h"
#include "game/events/PhoneManager.h"
#include "game/core/ShopDay.h"
#include "game/market/CardPriceManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/AudioManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/NotificationCircle.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"

namespace {

using Kind = std::int32_t;
// One number per kind of attribute a request can ask for. AttemptToCreateAttributeBounty puts all
// seven in its pool and switches on them, so a new kind needs a place in both.
constexpr Kind kPower = 0, kColour = 1, kAbility = 2, kRarity = 3, kMint = 4, kSet = 5, kShiny = 6;

// Does nothing when the kind is no longer in the pool, so callers need not check first.
void Drop(std::vector<Kind>& pool, Kind kind) { pool.erase(std::remove(pool.begin(), pool.end(), kind), pool.end()); }
bool Holds(const std::vector<Kind>& pool, Kind kind) { return std::find(pool.begin(), pool.end(), kind) != pool.end(); }

// Removes the entry with that id only if exactly one matches; with none or several it logs an
// error and leaves the list as it was. It is a template because the two accepted lists hold
// different request types that share a bountyId. Null entries are skipped.
template <class List>
bool RemoveOnce(List& list, std::int32_t id, const char* kind) {
    const auto n = std::count_if(list.begin(), list.end(), [id](const auto& b) { return b && b->bountyId == id; });
    if (n != 1) {
        engine::Log::Error(std::string("Expected exactly one accepted ") + kind + " request of id " + std::to_string(id) +
                           ", found " + std::to_string(n));
        return false;
    }
    list.erase(std::find_if(list.begin(), list.end(), [id](const auto& b) { return b && b->bountyId == id; }));
    return true;
}

}  // namespace

// Copies the balance values into fields that the reward and reputation sums read later, so it has
// to run before requests are priced or filled. The last call brings the badge in line with what
// the accepted lists already hold.
void BountyBoard::Start() {
    requestRewardLowerBound = BalanceUtility::GetFloatValue("requestRewardLowerBound");
    requestRewardUpperBound = BalanceUtility::GetFloatValue("requestRewardUpperBound");
    requestMaximumPriceProportion = BalanceUtility::GetFloatValue("MaxRequestPriceProportion");
    requestPunishmentValueProportion = BalanceUtility::GetFloatValue("requestPunishmentValueProportion");
    requestPunishmentRepAmount = BalanceUtility::GetIntegerValue("requestPunishmentRepAmount");
    requestRewardRepPerDollar = BalanceUtility::GetFloatValue("requestRewardRepPerDollar");
    ShowAcceptedCount();
}

// The flag decides whether GetBountiesForTurn plans new requests. It does not touch requests
// already accepted, which go on losing days while locked.
void BountyBoard::SetRequestsUnlocked(bool value) {
    requestsUnlocked = value;
    if (engine::GameObject* anchor = requestsAnchor.Get()) anchor->SetActive(value);
}

std::int32_t BountyBoard::GetBountiesForTurn() {
    // The developer flavour plans two requests a day, locked or not, and the accepted ones keep
    // their days.
    if (MwUtilities::EnvironmentUtility::IsDebug()) return 2;
    // Time limits drop before the lock is looked at, and a second call on the same day would take
    // another day off.
    DecreaseBountyTimeLimits();
    return requestsUnlocked ? GetNBountiesForDay() : 0;
}

// Spreads the bracket's bonus over two days: odd days get the half rounded up, even days the half
// rounded down plus one standard request. With a bonus of 3 the half is 1.5, so an odd day gives 2
// and an even day 1 + 1 = 2. With no bonus an odd day gives 0 and an even day 1. The ping flag on
// the phone manager is cleared first and set again only when today has a bonus share.
std::int32_t BountyBoard::GetNBountiesForDay() {
    PhoneManager* phoneManager = ManagerUtility::FindManager<PhoneManager>();
    if (phoneManager) phoneManager->makeNextBountyPingReputation = false;
    const std::int32_t day = ShopDay::Current().currentTurn;
    const auto* bracket = ManagerUtility::GetManager<ReputationManager>()->GetCurrentBracket();
    const float half = static_cast<float>(bracket ? bracket->bonusRequestsPerTwoDays : 0) * 0.5f;
    const bool odd = day % 2 != 0;
    const auto bonus = static_cast<std::int32_t>(odd ? std::ceil(half) : std::floor(half));
    if (bonus > 0 && phoneManager) phoneManager->makeNextBountyPingReputation = true;
    return odd ? bonus : bonus + 1;
}

void BountyBoard::DecreaseBountyTimeLimits() {
    // Ids are gathered first and removed after the loops, since removing an entry while its list
    // is being walked would invalidate the iteration. The test reads the limit before lowering it:
    // a request at 1 drops to 0 and expires today, one at 2 drops to 1 and stays.
    std::vector<std::int32_t> expiredCards, expiredAttributes;
    for (const auto& b : acceptedCardBounties)
        if (b && b->turnsUntilLimit-- == 1) expiredCards.push_back(b->bountyId);
    for (const auto& b : acceptedAttributeBounties)
        if (b && b->timeLimit-- == 1) expiredAttributes.push_back(b->bountyId);
    for (std::int32_t id : expiredCards) RemoveBounty(id);
    for (std::int32_t id : expiredAttributes) RemoveAttributeBounty(id);
}

void BountyBoard::GenerateNewStandardPhoneBounty() {
    // Accepted requests and those waiting on the phone share a cap of two. At the cap nothing is
    // generated and the phone does not ring.
    if (GetAcceptedBountyCount() + GetPhoneBountiesCount() >= 2) return;
    GenerateAttributeBounties(1, 1, 3, 1.0f);
    TogglePhoneNotification(true);
}

// Refreshes what the released cards offer (abilities, colours, highest power) and builds one
// sample copy per card, then makes n requests from that same data. AttemptToCreateAttributeBounty
// relies on these fields, so it must not run before they are filled.
void BountyBoard::GenerateAttributeBounties(std::int32_t n, std::int32_t minAttributes, std::int32_t maxAttributes,
                                            float baseRewardFactor) {
    const auto released = CardLibraryManager::GetReleasedCards();
    releasedAbilities = CardLibraryManager::GetReleasedAbilities();
    attributeMinPower = 2;
    // Starts at the lowest int so that the first card's power replaces it.
    attributeMaxPower = INT_MIN;
    std::vector<CardRef> candidates;
    for (const auto& card : released) {
        if (!card) continue;
        attributeMaxPower = std::max(attributeMaxPower, card->power);
        // A colour is added once however many cards carry it, so common colours get no extra
        // weight in the draw.
        if (std::find(releasedColours.begin(), releasedColours.end(), card->colour) == releasedColours.end())
            releasedColours.push_back(card->colour);
        auto copy = std::make_shared<Types::PhysicalCard>();
        copy->card = card;
        // Samples are mint, so a request for mint condition cannot rule them out; the shiny flag
        // is set anew for each attempt later.
        copy->condition = Types::CardCondition::Mint;
        copy->shiny = true;
        candidates.push_back(std::move(copy));
    }
    for (std::int32_t i = 0; i < n; ++i)
        AddNewAttributeBountyToPhone(minAttributes, maxAttributes, baseRewardFactor, candidates);
}

BountyBoard::AttributeBountyRef BountyBoard::AddNewAttributeBountyToPhone(std::int32_t minAttributes,
                                                                          std::int32_t maxAttributes,
                                                                          float baseRewardFactor,
                                                                          const std::vector<CardRef>& releasedPhysicalCards) {
    const std::int32_t nAttributes = RandomUtility::Range(minAttributes, maxAttributes);
    ++currentAttributeBountyId;
    auto bounty = std::make_shared<Types::AttributeBounty>(currentAttributeBountyId, minTurnsForBounty, maxTurnsForBounty);
    const auto* prices = ManagerUtility::FindManager<ChangeCardPriceManager>();
    const bool newsOnPhone = prices && !prices->GetPhoneEvents().empty();
    std::vector<CardRef> fitting;
    // Draws again until at least two released cards fit, so that a request does not hang on a
    // single card. After 100 tries the last draw stands, even with one fitting card or none, and
    // DetermineBountyReward has a separate price for the empty case.
    for (int attempt = 0; attempt < 100; ++attempt) {
        AttemptToCreateAttributeBounty(*bounty, nAttributes);
        fitting.clear();
        for (const auto& candidate : releasedPhysicalCards) {
            // Works on a fresh copy because the samples are shared by all attempts and by the
            // other requests of the same batch.
            auto copy = std::make_shared<Types::PhysicalCard>(*candidate);
            copy->shiny = bounty->shiny;
            if (CheckIfCardIsLegitimate(copy, bounty)) fitting.push_back(std::move(copy));
        }
        // With news on the phone, the cards it filters out count neither towards the two needed
        // nor towards the mean price.
        if (newsOnPhone) fitting = LatticeUtility::FilterCardsRelativeToGlobalEvents(fitting);
        if (fitting.size() > 1) break;
    }
    DetermineBountyReward(minAttributes, maxAttributes, baseRewardFactor, *bounty, nAttributes, fitting);
    phoneAttributeBounties.push_back(bounty);
    return bounty;
}

// Clears the previous attempt's conditions, then draws kinds from a pool until nAttributes are
// used up or the pool is empty. Some kinds exclude others by dropping them from the pool. A
// colour, ability or set with nothing released to choose from still uses its draw, so the request
// can end up with fewer conditions than asked for.
void BountyBoard::AttemptToCreateAttributeBounty(Types::AttributeBounty& bounty, std::int32_t nAttributes) {
    bounty.abilityIds.clear();
    bounty.colours.clear();
    bounty.rarities.clear();
    bounty.conditions.clear();
    bounty.shiny = false;
    // -1 means no power condition; CheckIfCardIsLegitimate tests for that exact value.
    bounty.minPower = -1;
    bounty.set.reset();
    std::vector<Kind> pool{kPower, kColour, kAbility, kRarity, kMint, kSet, kShiny};
    for (std::int32_t i = 0; i < nAttributes && !pool.empty(); ++i) {
        const Kind kind = RandomUtility::PopRandomElementFromList(pool);
        switch (kind) {
            case kPower: {
                // An empty power range (every released card at power 2 or less) asks for the
                // highest power there is, so the request stays fillable.
                if (attributeMaxPower <= attributeMinPower) {
                    bounty.minPower = attributeMaxPower;
                    bounty.maxPower = attributeMaxPower;
                } else {
                    bounty.minPower = RandomUtility::Range(attributeMinPower, attributeMaxPower);
                    // Draws the upper end only when there is room above the lower one. With a
                    // highest power of 7, a minPower of 4 draws from 5 to 7, while a minPower of 6
                    // takes 7 directly.
                    bounty.maxPower = bounty.minPower + 1 < attributeMaxPower
                                          ? RandomUtility::Range(bounty.minPower + 1, attributeMaxPower)
                                          : attributeMaxPower;
                }
                // Power and rarity are not asked for together: whichever is drawn first removes
                // the other from the pool.
                Drop(pool, kRarity);
                break;
            }
            case kColour:
                if (!releasedColours.empty()) bounty.colours.push_back(RandomUtility::SelectRandomElementFromList(releasedColours));
                break;
            case kAbility:
                if (!releasedAbilities.empty())
                    if (const auto ability = RandomUtility::SelectRandomElementFromList(releasedAbilities))
                        bounty.abilityIds.push_back(ability->id);
                break;
            case kRarity: {
                auto rarity = RandomUtility::RandomEnumValue<Types::CardRarity>();
                // The rarity is used as a minimum, so Common is raised to Uncommon to make the
                // condition mean something.
                if (rarity == Types::CardRarity::Common) rarity = Types::CardRarity::Uncommon;
                bounty.rarities.push_back(rarity);
                Drop(pool, kPower);
                break;
            }
            case kMint: bounty.conditions.push_back(Types::CardCondition::Mint); break;
            case kSet: {
                const auto sets = CardLibraryManager::GetReleasedSets();
                if (!sets.empty()) bounty.set = RandomUtility::SelectRandomElementFromList(sets);
                break;
            }
            case kShiny:
                bounty.shiny = true;
                // Shiny and rarity exclude each other too. If rarity came first, it is cleared and
                // its place drawn again: with two attributes, rarity then shiny leaves only shiny
                // at i = 1, so i steps back to 0 and the loop makes one more draw.
                if (Holds(pool, kRarity)) {
                    Drop(pool, kRarity);
                } else {
                    bounty.rarities.clear();
                    --i;  // the extra draw does not count
                }
                break;
            default: throw std::runtime_error("bounty board failed to choose attribute correctly");
        }
    }
}

// An empty list, a minPower of -1 or a null set means that condition is not asked for. Where a
// list is filled only its first entry counts, which matches the single entry
// AttemptToCreateAttributeBounty adds. Rarity, condition and power are minimums; colour, ability
// and set must match exactly.
bool BountyBoard::CheckIfCardIsLegitimate(const CardRef& copy, const AttributeBountyRef& bounty) {
    if (!copy || !copy->card || !bounty) return false;
    const Types::Card& card = *copy->card;
    if (!bounty->rarities.empty() && card.rarity < bounty->rarities.front()) return false;
    if (!bounty->abilityIds.empty()) {
        const auto ability = CardLibraryManager::GetAbilityById(bounty->abilityIds.front());
        // An ability id the library cannot resolve rejects the card instead of dropping the
        // condition.
        if (!card.ability || !ability || card.ability->id != ability->id) return false;
    }
    if (!bounty->colours.empty() && card.colour != bounty->colours.front()) return false;
    if (!bounty->conditions.empty() && copy->condition < bounty->conditions.front()) return false;
    if (bounty->minPower != -1 && card.power < bounty->minPower) return false;
    if (bounty->set) {
        const auto set = CardLibraryManager::GetSetForCard(card);
        if (!set || set->id != bounty->set->id) return false;
    }
    if (bounty->shiny && !copy->shiny) return false;
    return true;
}

// Prices a request from the mean mint price of the fitting cards, times a random factor between
// the two balance bounds. With no fitting card it falls back on a base reward, scaled by how many
// attributes were asked for.
void BountyBoard::DetermineBountyReward(std::int32_t minAttributes, std::int32_t maxAttributes, float baseRewardFactor,
                                        Types::AttributeBounty& bounty, std::int32_t nAttributes,
                                        const std::vector<CardRef>& acceptableCards) const {
    engine::Decimal reward;
    if (!acceptableCards.empty()) {
        engine::Decimal sum;
        for (const auto& c : acceptableCards)
            sum += CardPriceManager::GetCardPrice(c->card->id, Types::CardCondition::Mint, bounty.shiny);
        engine::Decimal mean = sum / engine::Decimal(static_cast<std::int64_t>(acceptableCards.size()));
        // Without a mint condition the player may hand in a worse copy, so the mean is scaled to
        // halfway between the poor price and the full one. If the poor modifier were 0.5, the
        // factor would be 0.5 + 0.5 / 2 = 0.75.
        if (bounty.conditions.empty()) {
            const engine::Decimal p = CardPriceManager::poorConditionPriceModifier;
            mean = mean * (p + (engine::Decimal(1) - p) / engine::Decimal(2));
        }
        reward = mean * engine::Decimal::FromFloat(RandomUtility::Range(requestRewardLowerBound, requestRewardUpperBound));
    } else {
        reward = attributeBountyBaseReward * engine::Decimal::FromFloat(baseRewardFactor) *
                 engine::Decimal::FromFloat(RandomUtility::Range(0.6f, 1.5f));
        // Few attributes make an easy request and many a hard one. When minimum and maximum are
        // equal both lines apply, giving 0.6 * 2 = 1.2.
        if (nAttributes == minAttributes) reward = reward * engine::Decimal::Parse("0.6");
        if (nAttributes == maxAttributes) reward = reward * engine::Decimal(2);
    }
    bounty.reward = MathUtilities::RoundToFiveCents(reward);
}

// Takes the newest request on the phone, or returns null when none waits. The shared pointer is
// copied before the pop, so the request outlives its place in the phone list.
BountyBoard::AttributeBountyRef BountyBoard::AcceptNextBounty() {
    if (phoneAttributeBounties.empty()) return nullptr;
    auto bounty = phoneAttributeBounties.back();
    phoneAttributeBounties.pop_back();
    AddBounty(bounty);
    return bounty;
}

void BountyBoard::AddBounty(const AttributeBountyRef& bounty) {
    if (!bounty) return;
    acceptedAttributeBounties.push_back(bounty);
    ShowAcceptedCount();
    TriggerBountyNotification();
    ShopDay::Current().ResetBountyNotificationTime();
    // Keeps the counter at or above the ids in use: accepting id 9 while the counter is at 4 makes
    // the next new request 10. Repeated ids would make RemoveOnce refuse to remove either.
    currentAttributeBountyId = std::max(currentAttributeBountyId, bounty->bountyId);
}

bool BountyBoard::RemoveAttributeBounty(std::int32_t bountyId) {
    if (!RemoveOnce(acceptedAttributeBounties, bountyId, "attribute")) return false;
    RedrawPanel();
    ShowAcceptedCount();
    return true;
}

bool BountyBoard::RemoveBounty(std::int32_t bountyId) {
    if (!RemoveOnce(acceptedCardBounties, bountyId, "card-list")) return false;
    RedrawPanel();
    ShowAcceptedCount();
    return true;
}

// Looks at attribute requests only, so card-list requests cannot go through the hand-in steps
// below.
bool BountyBoard::IsAccepted(std::int32_t bountyId) const {
    return std::any_of(acceptedAttributeBounties.begin(), acceptedAttributeBounties.end(),
                       [bountyId](const auto& b) { return b && b->bountyId == bountyId; });
}

// Pays the reward, moves the goal and ranking forward and adjusts reputation by how the card's
// price compares with the reward. The request is removed before it is read again, so callers must
// pass a shared pointer of their own, not a reference into the accepted list.
bool BountyBoard::CompleteBounty(const AttributeBountyRef& bounty, const CardRef& card) {
    // A request filled (or expired) already pays nothing a second time.
    if (!bounty || !IsAccepted(bounty->bountyId)) return false;
    RemoveAttributeBounty(bounty->bountyId);
    ManagerUtility::GetManager<InventoryManager>()->AddBalance(bounty->reward);
    ManagerUtility::GetManager<GoalManager>()->ProgressTowardsGoal(bounty->reward, GoalManager::GoalType::SellCardForX);
    ManagerUtility::GetManager<RankingManager>()->AddToRank(RankingManager::RankingMeasureType::RequestsFilled,
                                                            engine::Decimal(1));
    const engine::Decimal price = CardPriceManager::GetCardPrice(card);
    const std::int32_t rep = DetermineRepForFulfillingBounty(*bounty, price);
    auto* reputation = ManagerUtility::GetManager<ReputationManager>();
    if (rep > 0) reputation->AddReputation(rep);
    // The result is negative for a mean hand-in, and SubtractReputation is given the positive
    // amount.
    if (rep < 0) reputation->SubtractReputation(-rep, true);
    // Set once the card is worth over 30 more than the reward: a card at 45 for a reward of 10
    // counts, a gap of exactly 30 does not.
    if (price - bounty->reward > engine::Decimal(30)) generouslyFilledRequest = true;
    return true;
}

// Reserves the request for one card. Until FinishHandIn clears the id, a second hand-in for the
// same request is refused.
bool BountyBoard::BeginHandIn(std::int32_t bountyId) {
    if (!IsAccepted(bountyId) || HandInPending(bountyId)) return false;
    pendingHandIns.push_back(bountyId);
    return true;
}

bool BountyBoard::HandInPending(std::int32_t bountyId) const {
    return std::find(pendingHandIns.begin(), pendingHandIns.end(), bountyId) != pendingHandIns.end();
}

void BountyBoard::FinishHandIn(std::int32_t bountyId, const CardRef& card) {
    // The reservation is lifted first, whatever the outcome, so the id cannot stay blocked.
    pendingHandIns.erase(std::remove(pendingHandIns.begin(), pendingHandIns.end(), bountyId), pendingHandIns.end());
    AttributeBountyRef bounty;
    for (const auto& b : acceptedAttributeBounties)
        if (b && b->bountyId == bountyId) bounty = b;
    if (bounty && CompleteBounty(bounty, card)) return;
    // The request expired (or was filled) meanwhile: the card is not lost.
    if (card) ManagerUtility::GetManager<InventoryManager>()->AddCardToInventory(card, false, true);
}

// The penalty is tested first, because a card below the reward would otherwise just earn 0. Above
// the reward, reputation grows with the difference, rounded down and capped at 10. With a rate of
// 0.5, a card at 17 for a reward of 10 gives 3.5, so 3, and a card at 60 gives 25, so 10.
std::int32_t BountyBoard::DetermineRepForFulfillingBounty(const Types::AttributeBounty& bounty,
                                                          const engine::Decimal& cardPrice) const {
    // A reward of 0 has no ratio to judge: such a hand-in is never mean.
    if (bounty.reward > engine::Decimal()) {
        const float ratio = cardPrice.ToFloat() / bounty.reward.ToFloat();
        if (ratio <= requestPunishmentValueProportion) return -requestPunishmentRepAmount;
    }
    const float d = (cardPrice - bounty.reward).ToFloat();
    if (d < 0.0f) return 0;
    const auto k = std::clamp(static_cast<std::int32_t>(std::floor(d * requestRewardRepPerDollar)), -10, 10);
    return k > 0 ? k : 0;
}

std::int32_t BountyBoard::GetAcceptedBountyCount() const {
    return static_cast<std::int32_t>(acceptedAttributeBounties.size() + acceptedCardBounties.size());
}

std::int32_t BountyBoard::GetPhoneBountiesCount() const {
    return static_cast<std::int32_t>(phoneAttributeBounties.size() + phoneCardBounties.size());
}

void BountyBoard::TriggerBountyNotification() {
    if (engine::GameObject* badge = bountyNotiCircle.Get())
        if (auto* circle = badge->GetComponent<NotificationCircle>()) circle->ToggleNotification(true);
}

// Mutes through the volume and leaves the ring playing, so it can be heard again without a
// restart.
void BountyBoard::TogglePhoneSound(bool toggle) {
    engine::AudioSource* source = handsetSource.Get();
    if (!source) return;  // the phone has not rung yet
    source->volume = toggle ? defaultPhoneVolume : 0.0f;
}

// Starts or stops all signs of a ringing phone together: highlight, state notification, hover,
// sound and wobble. The parts are looked up separately and skipped when absent, so a partly
// furnished room still works.
void BountyBoard::TogglePhoneNotification(bool toggle) {
    engine::GameObject* handset = phoneHandset.Get();
    // The audio source is set up on the first call that finds a handset, reusing one already
    // there, and kept for later calls.
    if (!handsetSource && handset) {
        audioManager = engine::Ref<AudioManager>(ManagerUtility::FindManager<AudioManager>());
        auto* source = handset->GetComponent<engine::AudioSource>();
        handsetSource =
            engine::Ref<engine::AudioSource>(source ? source : &handset->AddComponent<engine::AudioSource>());
    }
    using Focus = RoomFocusManager::FocussableObjectType;
    if (auto* focus = ManagerUtility::FindManager<RoomFocusManager>()) {
        // A room without a phone among its objects (a bare fixture) has nothing to highlight.
        const bool hasPhone = std::any_of(focus->focussableObjects.begin(), focus->focussableObjects.end(),
                                          [](const auto& o) { return o.type == Focus::Phone; });
        if (hasPhone) focus->ToggleFocussableObject(toggle, Focus::Phone);
    }
    if (auto* states = ManagerUtility::FindManager<UIStateManager>())
        states->ToggleNotificationForState(UIStateManager::UIStateType::PhoneState, toggle);
    if (engine::GameObject* phoneObject = phone.Get())
        if (auto* hover = phoneObject->GetComponentInChildren<FocusOnMouseHover>(true)) hover->SetInactive(!toggle);
    phoneRinging = toggle;
    AmbientRotation* wobble = handset ? handset->GetComponent<AmbientRotation>() : nullptr;
    engine::AudioSource* source = handsetSource.Get();
    if (!toggle) {
        if (source) source->Stop();
        if (wobble) {
            wobble->StopRotation();
            wobble->ResetToDefault();
        }
        return;
    }
    if (wobble) wobble->StartForwardRotation();
    if (source) {
        if (AudioManager* audio = audioManager.Get()) audio->PlaySound("PhoneRing", source);
        // Read after PlaySound, so TogglePhoneSound restores the volume the ring is actually
        // playing at.
        defaultPhoneVolume = source->volume;
    }
}

// Silences the phone and drops the requests nobody answered. Accepted requests stay and lose their
// days in DecreaseBountyTimeLimits.
void BountyBoard::EndDay() {
    TogglePhoneNotification(false);
    phoneAttributeBounties.clear();
    phoneCardBounties.clear();
    if (auto* phoneManager = ManagerUtility::FindManager<PhoneManager>()) phoneManager->EndDay();
}

// The badge does not follow the lists by itself, so code that changes an accepted list has to call
// this afterwards.
void BountyBoard::ShowAcceptedCount() {
    if (engine::GameObject* badge = bountyNotiCircle.Get())
        if (auto* circle = badge->GetComponent<NotificationCircle>()) circle->SetNumber(GetAcceptedBountyCount());
}

void BountyBoard::RedrawPanel() {
    if (auto* panel = ManagerUtility::FindManager<AcceptedBountiesUiManager>()) panel->RenderBounties();
}
