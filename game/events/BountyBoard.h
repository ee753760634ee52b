#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/MarketTypes.h"

// The customers' requests and the phone. The day loop reads its state already; the board is
// built with the customer requests.
class BountyBoard : public engine::Component {
public:
    std::vector<std::shared_ptr<Types::AttributeBounty>> acceptedAttributeBounties;
    bool phoneRinging = false;
    bool requestsUnlocked = false;
    // A request has been filled generously.
    bool generouslyFilledRequest = false;

    bool RequestsUnlocked() const { return requestsUnlocked; }
    // Stores the flag; the requests anchor follows it.
    void SetRequestsUnlocked(bool value);
    // Accepts a request and restarts the day loop's reminder time.
    void AddBounty(const std::shared_ptr<Types::AttributeBounty>& bounty);

    void TriggerBountyNotification();
    void TogglePhoneSound(bool toggle);
    // Rings (true) or silences the phone.
    void TogglePhoneNotification(bool toggle);
    // Today's number of new requests (counts the accepted requests' time limits down first).
    std::int32_t GetBountiesForTurn();
    // The card copy meets every attribute the request sets.
    static bool CheckIfCardIsLegitimate(const std::shared_ptr<Types::PhysicalCard>& card,
                                        const std::shared_ptr<Types::AttributeBounty>& bounty);
    // The day is over: the phone stops and the requests still waiting on it are dropped.
    void EndDay();
};
