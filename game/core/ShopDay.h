#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The day's values every subsystem of the shop reads: the current turn, the time of day's state,
// the opening hours and whether the shop clock stands still. The day flow's `GameTurnManager`
// is the scene's one ShopDay: it sets these values and implements the few day operations the
// subsystems ask of it, so they read the day without including the flow.
class ShopDay : public engine::Component {
public:
    enum class TurnState : std::int32_t { Morning = 0, OpenShop = 1, Evening = 2 };

    static constexpr float turnStartHour = 7.0f;
    static constexpr float shopOpenHour = 9.0f;
    static constexpr float shopCloseHour = 18.0f;

    std::int32_t currentTurn = 0;  // the game start's first reset makes it day 1
    TurnState turnState = TurnState::Evening;
    // While set the shop clock stands still: an open screen's (the UI state machine sets it) or
    // the tutorial's.
    bool pauseTimeForStates = false;
    bool pauseTimeForTutorial = false;
    float lastBountyNotificationTime = 0.0f;

    // The scene's day, or nullptr in a scene without one.
    static ShopDay* FindCurrent();
    // The same for callers that need it: a scene without a day is an error.
    static ShopDay& Current();

    std::int32_t CurrentTurn() const { return currentTurn; }
    TurnState GetTurnState() const { return turnState; }
    static float GetTurnStartHour() { return turnStartHour; }
    static float GetShopOpenHour() { return shopOpenHour; }
    static float GetShopCloseHour() { return shopCloseHour; }
    void TogglePauseTimeForStates(bool toggle) { pauseTimeForStates = toggle; }
    void TogglePauseTimeForTutorial(bool toggle) { pauseTimeForTutorial = toggle; }
    bool GetPausedTime() const { return pauseTimeForStates; }
    void ResetBountyNotificationTime() { lastBountyNotificationTime = 0.0f; }
    // Progressive features: all unlocked only in the Debug flavour.
    static bool UnlockAllMechanics();

    // The game clock's hour of the day, with its fraction.
    virtual float GetCurrentTime() const = 0;
    // Once the day's time is up and nobody is left in the shop, the day turns to evening.
    virtual void CheckIfNeedingToCloseShop() = 0;
    // The morning in the room; the UI goes to the room after the delay (at once for 0).
    virtual void StartTurnInRoom(float uiStateChangeDelay) = 0;
    // Skips one day without the daily reset (a dialogue that jumps ahead).
    virtual void FudgeIncrementTurnForTimeSkip() = 0;
    // The next day's resets in their fixed order; saves the slot when saveGame is set. True
    // when the slot was saved and the file written.
    virtual bool StartNewTurn(bool saveGame) = 0;
    // The slot's autosave; true when the file was written.
    virtual bool SaveGameState() = 0;

protected:
    ShopDay() = default;
};
