#pragma once
#include "engine/core/Component.h"

// Ziver, who runs the tournaments and drafts at the shop's table; built with the cast.
class ZiverManager : public engine::Component {
public:
    // Today's costume.
    void SelectZiverCostumeForDay();
};
