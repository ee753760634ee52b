#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The magazine and its button; built with the magazine screen.
class MagazineManager : public engine::Component {
public:
    bool magazineUnlocked = false;
    bool showMagazineStack = false;

    void ToggleMagazineButton(bool toggle);
    bool MagazineUnlocked() const { return magazineUnlocked; }
    // Stores the flag; the magazine button follows it.
    void SetMagazineUnlocked(bool value);
    bool ShowMagazineStack() const { return showMagazineStack; }
    // Stores the flag; the magazine stack in the room follows it.
    void SetShowMagazineStack(bool value);
    // The magazine's day start.
    void StartNewTurn(std::int32_t currentDay);
};
