/*
 * Moves the shop's door leaves and shutters, and turns clicks on the door or clock, or the
 * matching continue buttons, into the end of the day or a faster morning. Opening and closing only
 * start the motion; Update then carries it on, timing the door's swing and starting the shutters
 * one at a time. Both timers stand still outside Gameplay, so a pause holds a half-finished close
 * where it is. The door becomes selectable when its swing has been counted out, and the way out
 * may still be diverted to the cart warning.
 */
#include "game/flow/DoorClockManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/AudioManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/WeatherManagers.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/RoomFocusManager.h"

using FocusType = RoomFocusManager::FocussableObjectType;
using UIStateType = UIStateManager::UIStateType;

void DoorClockManager::Awake() {
    if (engine::GameObject* door = doorPivot.Get()) doorAudioSource = &door->AddComponent<engine::AudioSource>();
}

// Null both when no door is set and when the door has no rotation animator; callers treat the two
// alike.
AmbientRotation* DoorClockManager::DoorRotation() const {
    engine::GameObject* door = doorPivot.Get();
    return door ? door->GetComponent<AmbientRotation>() : nullptr;
}

void DoorClockManager::PlayDoorSound(const char* name) {
    ManagerUtility::GetManager<AudioManager>()->PlaySound(name, doorAudioSource.Get());
}

void DoorClockManager::OpenDoor() {
    doorOpen = true;
    // Either leaf may be missing, and the other still swings.
    for (AmbientRotation* leaf : {DoorRotation(), leftDoorPivot.Get()}) {
        if (!leaf) continue;
        leaf->ResetToDefault();
        leaf->StartForwardRotation();
    }
    PlayDoorSound("DoorOpen");
    // With the door open the clock can no longer be picked, which ends speeding up the morning by
    // clicking it.
    ManagerUtility::GetManager<RoomFocusManager>()->ToggleFocussableObject(false, FocusType::Clock);
    ManagerUtility::GetManager<WeatherManagers>()->ToggleWindowsOpen(true);
    ToggleShutterState(true);
}

void DoorClockManager::CloseDoor() {
    AmbientRotation* door = DoorRotation();
    // The swing has to start before GetTimeLeft is read below, so that the time read belongs to
    // the closing movement.
    for (AmbientRotation* leaf : {door, leftDoorPivot.Get()})
        if (leaf) leaf->StartReverseRotation();
    // Cleared as the swing begins, not when it ends; OffersRoomContinue reads this flag, not the
    // timer.
    doorOpen = false;
    ManagerUtility::GetManager<GameTurnManager>()->speedUpMorningTime = false;
    // The closing sound and the end of the day wait for the door's own swing. A door without
    // its animator counts as shut at once, so that the day can still end.
    doorCloserTimerMax = door ? door->GetTimeLeft() : 0.0f;
    doorCloseTimer = 0.0f;
    checkDoorCloseTimer = true;
    ToggleShutterState(false);
    ManagerUtility::GetManager<WeatherManagers>()->ToggleWindowsOpen(false);
    // An event due after the shop's hours is never reached by the clock: the first such starts
    // now, at closing.
    auto* events = ManagerUtility::GetManager<ScriptedEventManager>();
    // Strictly later than closing: an event set exactly at shopCloseHour does not count. Empty
    // entries are passed over.
    if (std::any_of(events->eventsForToday.begin(), events->eventsForToday.end(),
                    [](const auto& e) { return e && e->time > GameTurnManager::shopCloseHour; }))
        events->StartNextEvent();
}

void DoorClockManager::Update() {
    if (GameStateManager::gameState != GameStateManager::GameState::Gameplay) return;
    HandleDoorCloseTimer();
    HandleWindowAnimation();
}

void DoorClockManager::HandleDoorCloseTimer() {
    if (!checkDoorCloseTimer) return;
    doorCloseTimer += engine::Time::deltaTime();
    // With a maximum of 0 the first frame that has any length gets past this, so a door without an
    // animator finishes on the next running frame.
    if (doorCloseTimer <= doorCloserTimerMax) return;
    PlayDoorSound("DoorClose");
    ManagerUtility::GetManager<RadioMusicManager>()->ToggleRadioFade(false);
    // Makes the steps of a finished close run once per CloseDoor.
    checkDoorCloseTimer = false;
    auto* focus = ManagerUtility::GetManager<RoomFocusManager>();
    focus->ToggleFocussableObject(true, FocusType::Door);
    // The notification is switched on for the exterior state on turn 1 and off on later turns.
    ManagerUtility::GetManager<UIStateManager>()->ToggleNotificationForState(
        UIStateType::ShopExteriorState, ManagerUtility::GetManager<GameTurnManager>()->currentTurn == 1);
    focus->SetTooltipTextForObject(FocusType::Door, "Turn in for the night");
}

// The two flags are set as opposites, so a new sequence replaces one still running. The timer
// starts from zero, so even the first shutter waits a full interval.
void DoorClockManager::ToggleShutterState(bool open) {
    rotateWindowsForward = open;
    rotateWindowsBackward = !open;
    lastWindowRotated = 0;
    windowAnimationTimer = 0.0f;
}

void DoorClockManager::HandleWindowAnimation() {
    if (!rotateWindowsForward && !rotateWindowsBackward) return;
    windowAnimationTimer += engine::Time::deltaTime();
    if (windowAnimationTimer < windowAnimationTimerInterval) return;
    // Restarting from zero allows at most one shutter a frame, however long the frame. With three
    // shutters and a 0.2 s interval they start at about 0.2, 0.4 and 0.6 s, and the pass at 0.8 s
    // finds none left and clears both flags.
    windowAnimationTimer = 0.0f;
    if (lastWindowRotated >= static_cast<std::int32_t>(windowRotators.size())) {
        rotateWindowsForward = false;
        rotateWindowsBackward = false;
        return;
    }
    // An empty slot still takes up its interval.
    if (WorldObjectAnimate* shutter = windowRotators[static_cast<std::size_t>(lastWindowRotated)].Get()) {
        if (rotateWindowsForward) shutter->StartForwardAnimation();
        else shutter->StartBackwardAnimation();
    }
    ++lastWindowRotated;
}

void DoorClockManager::DoorSelected(UIStateType stateToSwitchTo) {
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(HandleEndDay(stateToSwitchTo));
}

UIStateType DoorClockManager::HandleEndDay(UIStateType endOfDayState) {
    const auto* market = ManagerUtility::FindManager<MarketplaceManager>();
    if (!market || market->cart.empty()) return endOfDayState;
    // The kind of notification is chosen here, before DoorSelected switches to the state that
    // shows it. Without a marketplace, or with an empty cart, the requested state passes through
    // unchanged.
    ManagerUtility::GetManager<NotificationManager>()->SetNotificationState(
        NotificationManager::NotificationState::EndOfDayCartWarning);
    return UIStateType::NotificationState;
}

void DoorClockManager::ClockSelected() {
    ManagerUtility::GetManager<RoomFocusManager>()->UnfocusAll(false);
    ManagerUtility::GetManager<GameTurnManager>()->SpeedUpMorningTime();
}

bool DoorClockManager::HandlesRoomObject(RoomFocusManager::FocussableObjectType type) const {
    return type == RoomFocusManager::FocussableObjectType::Door || type == RoomFocusManager::FocussableObjectType::Clock;
}

void DoorClockManager::RoomObjectSelected(RoomFocusManager::FocussableObjectType type,
                                          UIStateManager::UIStateType uiStateType) {
    // Whatever is not the clock is taken for the door, so callers should ask HandlesRoomObject
    // first.
    if (type == RoomFocusManager::FocussableObjectType::Clock)
        ClockSelected();
    else
        DoorSelected(uiStateType);
}

bool DoorClockManager::OffersRoomContinue(ControllerManager::RoomContinueState state) const {
    using Continue = ControllerManager::RoomContinueState;
    // Offered without looking at the time of day; only turning in depends on the evening and a
    // closed door.
    if (state == Continue::SpeedUpMorningTime) return true;
    const ShopDay* day = ShopDay::FindCurrent();
    return state == Continue::TurnInForNight && day && day->turnState == ShopDay::TurnState::Evening && !doorOpen;
}

void DoorClockManager::RoomContinue(ControllerManager::RoomContinueState state) {
    if (state == ControllerManager::RoomContinueState::TurnInForNight)
        DoorSelected(UIStateManager::UIStateType::ShopExteriorState);
    else if (state == ControllerManager::RoomContinueState::SpeedUpMorningTime)
        ClockSelected();
}
