#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"

// Set releases and their party nights. Side menus stay closed while a party runs; releases are
// built with the collection.
class SetReleaseManagers : public engine::Component {
public:
    bool setReleaseOcurring = false;
    bool setReleasesUnlocked = false;
    // Position of the next release night's script.
    std::int32_t nextSetReleaseIndex = 0;
    // Set ids in release order.
    std::vector<std::int32_t> setOrder;

    // The next party remark about the newly released set, translated.
    std::string GetLocalisedMessageForCurrentSetRelease() {
        NOT_BUILT_YET("SetReleaseManagers::GetLocalisedMessageForCurrentSetRelease");
        return {};
    }
};
