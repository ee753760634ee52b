#pragma once
#include <cfloat>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"

class AmbientRotation;
class WorldObjectAnimate;
namespace engine {
class AudioSource;
}

// The shop's front door and window shutters. The day loop opens the door at nine and closes it
// at the end of the day; once the door has swung shut, clicking it ends the day. Clicking the
// wall clock in the morning speeds the morning up.
class DoorClockManager : public engine::Component,
                         public RoomFocusManager::SelectionHandler,
                         public ControllerManager::RoomContinueSource {
public:
    // The shutters, started one after another.
    std::vector<engine::Ref<WorldObjectAnimate>> windowRotators;
    // The door: its rotation animator swings it; it gets an audio source on creation.
    engine::Ref<engine::GameObject> doorPivot;
    // The second door leaf.
    engine::Ref<AmbientRotation> leftDoorPivot;
    bool doorOpen = false;
    // Seconds since the door started closing.
    float doorCloseTimer = FLT_MAX;
    // Length of the closing swing.
    float doorCloserTimerMax = FLT_MAX;
    bool checkDoorCloseTimer = false;
    bool rotateWindowsForward = false;
    bool rotateWindowsBackward = false;
    // The next shutter to start.
    std::int32_t lastWindowRotated = 0;
    // Seconds since the last shutter started.
    float windowAnimationTimer = 0.0f;
    float windowAnimationTimerInterval = 0.2f;

    void Awake() override;
    // Only while the game state is Gameplay.
    void Update() override;

    void OpenDoor();
    void CloseDoor();
    void DoorSelected(UIStateManager::UIStateType stateToSwitchTo);
    // The state to enter for the end of the day: the cart warning while the cart holds items.
    UIStateManager::UIStateType HandleEndDay(UIStateManager::UIStateType endOfDayState);
    void ClockSelected();
    // Starts the opening (true) or closing (false) shutter sequence from the first shutter.
    void ToggleShutterState(bool open);
    void HandleWindowAnimation();

    // The room's door and clock: selecting them, and the continue button at the day's end and in
    // the morning.
    bool HandlesRoomObject(RoomFocusManager::FocussableObjectType type) const override;
    void RoomObjectSelected(RoomFocusManager::FocussableObjectType type, UIStateManager::UIStateType uiStateType) override;
    bool OffersRoomContinue(ControllerManager::RoomContinueState state) const override;
    void RoomContinue(ControllerManager::RoomContinueState state) override;

private:
    AmbientRotation* DoorRotation() const;
    void PlayDoorSound(const char* name);
    void HandleDoorCloseTimer();

    engine::Ref<engine::AudioSource> doorAudioSource;
};
