#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The evening tips. The count of tips shown lives here already; the tips are built with the
// end-of-day screen.
class GameTipsManager : public engine::Component {
public:
    // Tips shown in order so far.
    std::int32_t nTipsSeen = 0;

    // Puts the evening's tip into the end-of-day screen.
    void RenderEndOfDayTip();
};
