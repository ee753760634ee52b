#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"
#include "game/core/types/MarketTypes.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
class AudioManager;

// The customers' requests (called bounties in code): generated on the day's schedule or by a
// conversation, waiting on the phone until accepted, filled from the requests panel with an owned
// card. Ids count up from 1.
class BountyBoard : public engine::Component {
public:
    using AttributeBountyRef = std::shared_ptr<Types::AttributeBounty>;
    using CardRef = std::shared_ptr<Types::PhysicalCard>;

    std::vector<AttributeBountyRef> acceptedAttributeBounties;
    std::vector<AttributeBountyRef> phoneAttributeBounties;
    std::vector<std::shared_ptr<Types::Bounty>> acceptedCardBounties;
    std::vector<std::shared_ptr<Types::Bounty>> phoneCardBounties;

    engine::Ref<engine::GameObject> phone;
    engine::Ref<engine::GameObject> phoneHandset;
    // A request was filled with a card worth more than 30 above its reward.
    bool generouslyFilledRequest = false;
    std::int32_t nBounties = 2;
    std::int32_t minTurnsForBounty = 3;
    std::int32_t maxTurnsForBounty = 5;
    std::int32_t currentBountyId = 0;
    std::int32_t currentAttributeBountyId = 0;
    // The requests badge (a notification circle).
    engine::Ref<engine::GameObject> bountyNotiCircle;
    std::int32_t attributeMinPower = INT_MAX;
    std::int32_t attributeMaxPower = INT_MIN;
    std::vector<Types::CardColour> releasedColours;
    std::vector<std::shared_ptr<Types::CardAbility>> releasedAbilities;
    engine::Decimal attributeBountyBaseReward = engine::Decimal::Parse("4.0");
    float defaultPhoneVolume = 1.0f;
    float requestRewardLowerBound = 1.0f;
    float requestRewardUpperBound = 1.0f;
    float requestMaximumPriceProportion = 1.0f;
    bool phoneRinging = false;
    float requestPunishmentValueProportion = 0.0f;
    std::int32_t requestPunishmentRepAmount = 0;
    float requestRewardRepPerDollar = 0.0f;
    // The requests tab in the room, shown only while requests are unlocked.
    engine::Ref<engine::GameObject> requestsAnchor;
    bool requestsUnlocked = false;

    void Start() override;

    bool RequestsUnlocked() const { return requestsUnlocked; }
    // Stores the flag; the requests anchor follows it.
    void SetRequestsUnlocked(bool value);

    // Today's number of new requests (counts the accepted requests' time limits down first).
    std::int32_t GetBountiesForTurn();
    // One odd/even day share of the bracket's bonus requests; see the day schedule.
    std::int32_t GetNBountiesForDay();
    // One day off every accepted request; those that run out are dropped without a penalty.
    void DecreaseBountyTimeLimits();

    // A scheduled request: one more on the phone while fewer than two exist, and the phone rings.
    void GenerateNewStandardPhoneBounty();
    // Puts n new requests on the phone.
    void GenerateAttributeBounties(std::int32_t n, std::int32_t minAttributes, std::int32_t maxAttributes,
                                   float baseRewardFactor);
    AttributeBountyRef AddNewAttributeBountyToPhone(std::int32_t minAttributes, std::int32_t maxAttributes,
                                                    float baseRewardFactor,
                                                    const std::vector<CardRef>& releasedPhysicalCards);
    // Draws the attributes of one attempt onto the request (which starts without attributes).
    void AttemptToCreateAttributeBounty(Types::AttributeBounty& bounty, std::int32_t nAttributes);
    // The card copy meets every attribute the request sets.
    static bool CheckIfCardIsLegitimate(const CardRef& card, const AttributeBountyRef& bounty);
    void DetermineBountyReward(std::int32_t minAttributes, std::int32_t maxAttributes, float baseRewardFactor,
                               Types::AttributeBounty& bounty, std::int32_t nAttributes,
                               const std::vector<CardRef>& acceptableCards) const;

    // Moves the last request waiting on the phone to the accepted list; none when none waits.
    AttributeBountyRef AcceptNextBounty();
    // Accepts a request (also how saved requests come back).
    void AddBounty(const AttributeBountyRef& bounty);
    // Drops the one accepted request of that id; false (and an error) when the id is not there
    // exactly once.
    bool RemoveAttributeBounty(std::int32_t bountyId);
    bool RemoveBounty(std::int32_t bountyId);
    // Whether the request is still accepted (a hand-in may only fill an accepted request).
    bool IsAccepted(std::int32_t bountyId) const;
    // Fills an accepted request with a card copy that has left the inventory: pays, counts and
    // changes reputation. False, with nothing paid, when the request is no longer accepted; the
    // caller then gives the card back.
    bool CompleteBounty(const AttributeBountyRef& bounty, const CardRef& card);
    // A hand-in under way: the card has left the inventory and the request is paid when its
    // animation ends (or the scene switches first). One at a time per request.
    bool BeginHandIn(std::int32_t bountyId);
    bool HandInPending(std::int32_t bountyId) const;
    // Pays the request if it is still accepted; otherwise the card goes back to the inventory.
    void FinishHandIn(std::int32_t bountyId, const CardRef& card);
    // Reputation change of filling the request with a card of that price.
    std::int32_t DetermineRepForFulfillingBounty(const Types::AttributeBounty& bounty,
                                                 const engine::Decimal& cardPrice) const;

    const std::vector<AttributeBountyRef>& GetAttributeBounties() const { return acceptedAttributeBounties; }
    const std::vector<std::shared_ptr<Types::Bounty>>& GetAcceptedCardBounties() const { return acceptedCardBounties; }
    std::int32_t GetAcceptedBountyCount() const;
    std::int32_t GetPhoneBountiesCount() const;
    std::int32_t GetBountiesToAccept() const { return GetPhoneBountiesCount(); }

    void TriggerBountyNotification();
    // Mutes the ring (false) or gives it back its volume; nothing before the phone first rang.
    void TogglePhoneSound(bool toggle);
    // Rings (true) or silences the phone: the phone is a room object to pick up exactly while it
    // rings, with the phone state's dot, the handset's wobble and the ring.
    void TogglePhoneNotification(bool toggle);
    // The day is over: the phone stops, the requests still waiting on it are dropped and so are
    // the calls that rang unanswered.
    void EndDay();
    engine::AudioSource* HandsetSource() const { return handsetSource.Get(); }

private:
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::AudioSource> handsetSource;
    std::vector<std::int32_t> pendingHandIns;
    void ShowAcceptedCount();
    void RedrawPanel();
};
