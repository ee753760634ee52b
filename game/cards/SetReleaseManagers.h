#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/types/CardTypes.h"

// Set releases and their party nights. Side menus stay closed while a party runs; releases are
// built with the collection.
class SetReleaseManagers : public engine::Component {
public:
    // One release night: its set and its party conversations.
    class SetRelease {};

    bool setReleaseOcurring = false;
    bool setReleasesUnlocked = false;
    // Position of the next release night's script.
    std::int32_t nextSetReleaseIndex = 0;
    // Set ids in release order.
    std::vector<std::int32_t> setOrder;

    // The day of the next release (day 10, then every 14 days).
    std::int32_t GetNextSetReleaseDay() const;
    // The next set in the slot's release order, or none.
    std::shared_ptr<Types::Set> GetNextSetToRelease() const;
    // The next release night's script.
    std::shared_ptr<SetRelease> GetNextSetRelease() const;
    // Up to nSets released sets, latest released first, by the release order; with none
    // released, the last nSets sets of the set list in list order.
    std::vector<std::shared_ptr<Types::Set>> GetNLatestReleasedSets(std::int32_t nSets) const;
    // The release party in the room.
    void StartSetReleaseInRoom();
    // The next party remark about the newly released set, translated.
    std::string GetLocalisedMessageForCurrentSetRelease() {
        NOT_BUILT_YET("SetReleaseManagers::GetLocalisedMessageForCurrentSetRelease");
        return {};
    }
};
