#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/SaveUtility.h"
#include "game/core/ShopDay.h"

class ClockAnimator;
class DoorClockManager;
class CustomerManager;
class RodedoveManager;
class BountyBoard;
class LightingManager;
class AudioManager;

// Runs the shop's day on the game clock: 07:00 to 18:00 over a shop timer of 90 s at speed 1,
// slow before opening (0.3, or 3 once the clock is clicked, 1 on the first day), the door at
// 09:00 and the closing check once the timer is full. It also starts the game, resets the day's
// managers in a fixed order when a new day begins and puts the player back in the room.
// The day's values the subsystems read (the turn, its state, the opening hours, the paused clock)
// are its base's, in game/core.
class GameTurnManager : public ShopDay {
public:
    static constexpr float defaultShopOpenTimeMax = 90.0f;

    float shopTimer = 0.0f;
    float shopOpenTimeMax = defaultShopOpenTimeMax;
    bool speedUpMorningTime = false;
    bool ignoreSlowMorningTime = false;
    bool cricketsPlaying = false;

    void Awake() override;
    // The clock runs only while the game state is Gameplay.
    void Update() override;

    void IncrementGameTime();
    // Once the day's time is up and nobody is left in the shop (nor a call or the bird waiting),
    // the day turns to evening and the door closes.
    void CheckIfNeedingToCloseShop() override;
    void ResetTimeForDay();
    void SetTodaysSpeed(float speed);
    // The clock was clicked: it stops being focusable and the morning runs fast.
    void SpeedUpMorningTime();
    void ToggleIgnoreSlowMorningTime(bool toggle) { ignoreSlowMorningTime = toggle; }
    float GetCurrentTime() const override;
    void IncrementTurn() { ++currentTurn; }
    void HandleShopLighting(float dayHours);
    void UpdateTurnUI() {}

    // Game start: day 1's resets, then the chosen slot or a new game, the day's plan, the morning.
    void StartGame();
    // The next day's resets in their fixed order; saves the slot when saveGame is set. True
    // when the slot was saved and the file written.
    bool StartNewTurn(bool saveGame) override;
    // The morning in the room; the UI goes to the room after the delay (at once for 0).
    void StartTurnInRoom(float uiStateChangeDelay) override;
    // Skips one day without the daily reset (a dialogue that jumps ahead).
    void FudgeIncrementTurnForTimeSkip() override;
    void LockMechanics();

    // The save slot: the autosave, the restore of a continued game and a new game's day 1.
    // A slot that could not be restored whole (its file unreadable, or the load stopped part
    // way) is never saved over from this scene: the autosave is refused and says why. True when
    // the file was written.
    bool SaveGameState() override;
    void LoadGame();
    void StartNewGame();

    // Stored copies of cards the catalogue does not have (one that dropped a card since the
    // save): they stay out of play and go back into the slot as they were stored at each save.
    struct CopiesOfUnknownCards {
        std::vector<std::shared_ptr<SaveUtility::SavedPhysicalCard>> owned, binder, favourites;
        std::vector<std::shared_ptr<SaveUtility::SavedCardStand>> stands;
    };

private:
    void RestoreSlot(const SaveUtility::SaveData& slot);
    std::string slotKeptBecause;  // why the stored slot must not be saved over; empty: it may be
    CopiesOfUnknownCards copiesOfUnknownCards;

    ClockAnimator* Clock() const;
    engine::Ref<ClockAnimator> clockAnimator;
};
