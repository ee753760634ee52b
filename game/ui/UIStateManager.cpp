#include "game/ui/UIStateManager.h"

#include <optional>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/core/NotBuiltYet.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/ShopDay.h"
#include "game/ui/BasicScaleAnimate.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/HighlightDotHandler.h"
#include "game/ui/InputManager.h"
#include "game/ui/PostProcessingVolume.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/SidePanel.h"

namespace {

void SetActiveIf(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

std::string UIStateManager::StateName(UIStateType state) {
    static constexpr std::array<const char*, 32> names = {
        "RoomState",          "LaptopState",          "MailState",
        "CardBinderState",    "ShopExteriorState",    "MapState",
        "OpenBoosterState",   "CardPreviewState",     "CardsSoldState",
        "DeckComparisonState", "PhoneState",          "SelectSeasonGoalState",
        "NewWeekState",       "SelectDecorationState", "RadioState",
        "DialogueState",      "RodedoveDialogueState", "EditDecorationsState",
        "CalendarState",      "SetPreviewState",      "PhoneCallState",
        "TournamentState",    "NotificationState",    "MorningShopExteriorState",
        "MagazineState",      "LetterState",          "SelectTagsState",
        "TournamentBattleState", "BoosterDraftSelectionState", "ClaimLegendaryState",
        "LegendaryCardForCgiState", "KoGTooltip"};
    const auto i = static_cast<std::size_t>(state);
    return i < names.size() ? names[i] : std::to_string(static_cast<std::int32_t>(state));
}

std::size_t UIStateManager::IndexOf(UIStateType state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].type == state) return i;
    throw std::runtime_error("No UI state found for " + StateName(state));
}

const UIStateManager::UIState& UIStateManager::CurrentState() const {
    if (currentIndex >= states.size())
        throw std::runtime_error("No UI state found for " + StateName(UIStateType::RoomState));
    return states[currentIndex];
}

UIStateManager::UIState& UIStateManager::GetUIStateObjectFromState(UIStateType state) { return states[IndexOf(state)]; }

void UIStateManager::SetStatusUiCovered(bool covered) {
    statusUiCovered = covered;
    const bool shown = !covered && !(currentIndex < states.size() && states[currentIndex].disableStatusUi);
    for (const auto& element : statusUiElements) SetActiveIf(element.Get(), shown);
}

void UIStateManager::Start() {
    stateChangeCallbacks.clear();
    shopHooks = ManagerUtility::FindImplementation<ShopHooks>();
    inputManager = ManagerUtility::GetManager<InputManager>();
    cursorManager = ManagerUtility::GetManager<CursorManager>();
    pauseManager = ManagerUtility::GetManager<PauseManager>();
    // The room has no record: the scene is broken and start-up stops here.
    currentIndex = IndexOf(UIStateType::RoomState);
    // The room's own objects are never switched off, so nothing else is switched on here.
    if (CursorManager* cursor = cursorManager.Get())
        cursor->SetCurrentState(UIStateType::RoomState, CurrentState().cameraPosition.Get());
}

void UIStateManager::SwitchManagerObject(engine::GameObject* managerObject, bool on) {
    if (!managerObject) return;
    if (on) managerObject->SetActive(true);
    // Enabling each component here runs the screen's enable hook inside this call.
    for (const auto& component : managerObject->components())
        if (component->IsBehaviour()) component->SetEnabled(on);
    if (!on) managerObject->SetActive(false);
}

void UIStateManager::SwitchState(UIStateType state) {
    // A screen that leaves again while it is being switched on (an empty mailbox, say) is left
    // once this switch is done: switching inside the switch would leave the state of the one
    // and the clock, camera and controls of the other.
    if (enteringState_) {
        switchRequestedWhileEntering_ = state;
        return;
    }
    struct Entering {
        bool& flag;
        explicit Entering(bool& f) : flag(f) { flag = true; }
        ~Entering() { flag = false; }
    };
    std::optional<Entering> entering(std::in_place, enteringState_);
    const std::size_t entered = IndexOf(state);
    if (!states[entered].cameraPosition)
        throw std::runtime_error("UI state " + StateName(state) + " has no camera position");
    if (!canEnterSideMenus && state == UIStateType::CardPreviewState) return;

    const UIState& record = states[entered];
    for (const auto& area : sideExitAreas) SetActiveIf(area.Get(), record.canExitWithSideClick);

    if (state != UIStateType::RoomState) {
        ToggleRoomHighlightDots(false);
        ManagerUtility::GetManager<RoomFocusManager>()->canFocusRoom = state == UIStateType::TournamentState;
    } else {
        ReturnToRoom();
    }

    canEnterSideMenus = !record.preventAnchorCardPreview;
    currentIndex = entered;
    SetStatusUiCovered(statusUiCovered);
    SetActiveIf(sideClickCloseColliders.Get(), record.canExitWithSideClick);
    SetActiveIf(viewBlocker.Get(), record.viewBlocker);
    SetActiveIf(foregroundParallax.Get(), record.showForegroundParallax);

    for (const UIState& other : states) {
        if (other.type == UIStateType::RoomState) continue;
        SwitchManagerObject(other.ManagerObject.Get(), false);
        SetActiveIf(other.UIObject.Get(), false);
        if (state != UIStateType::DeckComparisonState) SetActiveIf(other.cameraPosition.Get(), false);
    }
    SwitchManagerObject(record.ManagerObject.Get(), true);
    SetActiveIf(record.UIObject.Get(), true);
    record.cameraPosition->SetActive(true);

    if (CursorManager* cursor = cursorManager.Get()) {
        cursor->HideTooltip();
        cursor->SetCurrentState(record.type, record.cameraPosition.Get());
    }

    ShopHooks* shop = shopHooks.Get();
    if (ShopDay* day = ShopDay::FindCurrent()) day->pauseTimeForStates = record.pauseTime;
    if (shop) shop->ToggleRushHourEffectsForState(!record.pauseTime);

    ManagerUtility::GetManager<ControllerManager>()->UiStateChanged(record.type, false);

    if (PostProcessingVolume* volume = scenePostProcessingVolume.Get()) {
        if (record.alternatePostProcessing) {
            volume->SetProfile(record.alternatePostProcessing.Get());
            alternatePostProcessingBeingUsed = true;
        } else if (alternatePostProcessingBeingUsed) {
            volume->SetProfile(roomPostProcessing.Get());
        }
    }

    if (shop) {
        shop->ToggleRadioDip(record.duckRadioMusic);
        shop->TogglePhoneSound(!record.pausePhoneRingingSound);
    }

    // The flags the callbacks may change are read after them; the tags and tax follow the
    // record entered here whatever the callbacks switch to.
    const bool enteredShowsTags = record.showTags;
    const bool enteredShowsTax = record.showTax;

    entering.reset();
    // The queue is taken out before it fires: a callback that queues for this state again, or
    // enters it again, waits for the next entry instead of firing within this one.
    if (auto it = stateChangeCallbacks.find(state); it != stateChangeCallbacks.end()) {
        std::vector<StateCallback> fire = std::exchange(it->second, {});
        for (const StateCallback& callback : fire)
            if (callback) callback();
    }

    ToggleRightButtonsForCurrentState();

    // A callback may have torn the scene down; the hooks are read again.
    shop = shopHooks.Get();
    const bool roomOrdinary = !shop || shop->RoomOrdinary();
    const UIState& current = CurrentState();
    SetActiveIf(tags.Get(), roomOrdinary && shop && shop->TagsUnlocked() && enteredShowsTags);
    SetActiveIf(taxParent.Get(), enteredShowsTax);

    const bool collectionShown = roomOrdinary && shop && shop->CollectionUnlocked() && !current.hideCardCollection;
    SetActiveIf(cardCollection.Get(), collectionShown);
    if (!collectionShown && shop) shop->CloseOwnedCards();

    if (!roomOrdinary || current.hideRequests) {
        SetActiveIf(requests.Get(), false);
        if (shop) shop->CloseAcceptedBounties();
    } else {
        const bool unlocked = shop && shop->RequestsUnlocked();
        SetActiveIf(requests.Get(), unlocked);
        if (!unlocked && shop) shop->CloseAcceptedBounties();
    }
    if (shop) {
        if (!roomOrdinary) {
            shop->ToggleTwitterButton(false);
            shop->CloseTwitter();
        } else {
            shop->ToggleTwitterButton(!current.hideTwitterTab);
            if (current.hideTwitterTab) shop->CloseTwitter();
        }
        shop->ToggleWeeklyGoalUi(!current.hideWeeklyGoal);
    }
    timeSinceStateChanged = 0.0f;
    if (const auto next = std::exchange(switchRequestedWhileEntering_, std::nullopt)) SwitchState(*next);
}

void UIStateManager::ReturnToRoom() {
    ManagerUtility::GetManager<RoomFocusManager>()->UnfocusAll(false);
    if (elementsBlockingHighlightDots.empty()) ToggleRoomHighlightDots(true);
    const UIState& leaving = CurrentState();
    if (leaving.notificationObject) ToggleNotificationForState(leaving.type, false);
    // With a controller the cursor recentres on the room, except coming back from the calendar.
    if (ManagerUtility::GetManager<ControllerManager>()->controllerActive && leaving.type != UIStateType::CalendarState)
        if (CursorManager* cursor = cursorManager.Get()) cursor->RecenterCursor();
    if (ShopHooks* shop = shopHooks.Get()) shop->StartTagOpenCooldown();
    ManagerUtility::GetManager<RoomFocusManager>()->canFocusRoom = true;
    if (CursorManager* cursor = cursorManager.Get()) cursor->TogglePreciseControllerCollider(false);
}

void UIStateManager::LateUpdate() {
    const UIState& current = CurrentState();
    if (pauseManager && !pauseManager->paused && timeSinceStateChanged > stateChangedCooldownTime &&
        current.type != UIStateType::RoomState && current.canExitWithButton && inputManager &&
        inputManager->IsGoingBack() && !OwnedCardsOpen()) {
        if (current.customBackButtonEvent)
            current.backButtonEvent.Invoke();
        else
            SwitchState(UIStateType::RoomState);
    }
    timeSinceStateChanged += engine::Time::deltaTime();
}

void UIStateManager::SetStateChangeCallback(const std::vector<StateCallback>& call, UIStateType stateToCallback) {
    std::vector<StateCallback>& queued = stateChangeCallbacks[stateToCallback];
    queued.insert(queued.end(), call.begin(), call.end());
}

void UIStateManager::ToggleRoomHighlightDots(bool toggle) {
    for (const UIState& record : states) {
        HighlightDotHandler* dot = record.notificationObject.Get();
        if (!dot) continue;
        dot->gameObject()->SetActive(toggle && (!record.disableNotificationDot || record.notifying));
    }
}

void UIStateManager::ToggleNotificationForState(UIStateType state, bool toggle) {
    auto it = std::find_if(states.begin(), states.end(), [state](const UIState& s) { return s.type == state; });
    if (it == states.end() || !it->notificationObject) return;
    HighlightDotHandler* dot = it->notificationObject.Get();
    if (it->disableNotificationDot) dot->gameObject()->SetActive(toggle);
    it->notifying = toggle;
    BasicScaleAnimate* pulse = dot->dotAnimate.Get();
    if (toggle) {
        dot->gameObject()->SetActive(true);
        if (pulse) pulse->StartAnimation();
    } else if (pulse) {
        pulse->StopAnimation();
        pulse->ResetToDefaultSize();
    }
}

void UIStateManager::ToggleBlockerForHighlightDots(engine::Component* blocker, bool toggle) {
    const engine::Ref<engine::Component> ref(blocker);
    auto it = std::find(elementsBlockingHighlightDots.begin(), elementsBlockingHighlightDots.end(), ref);
    if (toggle && it == elementsBlockingHighlightDots.end()) elementsBlockingHighlightDots.push_back(ref);
    if (!toggle && it != elementsBlockingHighlightDots.end()) elementsBlockingHighlightDots.erase(it);
    if (GetCurrentState() == UIStateType::RoomState) ToggleRoomHighlightDots(elementsBlockingHighlightDots.empty());
}

bool UIStateManager::CanOpenSideMenus() const {
    const ShopHooks* shop = shopHooks.Get();
    return !(shop && shop->SideMenusBlocked());
}

bool UIStateManager::OwnedCardsOpen() {
    const SidePanel* ownedCards = SidePanel::Find(SidePanel::Kind::OwnedCards);
    return ownedCards && ownedCards->SidePanelOpen();
}

void UIStateManager::TryToExitStateWithSideClick() {
    if (CurrentState().canExitWithSideClick && !(inputManager && inputManager->OnMobile()))
        SwitchState(UIStateType::RoomState);
}

void UIStateManager::ToggleUiAnchors(bool toggle) { SetActiveIf(anchorsParent.Get(), toggle); }

void UIStateManager::ToggleRightButtons(bool toggle) {
    if (ShopHooks* shop = shopHooks.Get()) shop->ToggleDecorationAndMagazineButtons(toggle);
    SetActiveIf(menuButton.Get(), toggle);
}

void UIStateManager::ToggleRightButtonsForCurrentState() {
    ToggleRightButtons(CurrentState().showDecorationAndMagazineButtons);
}
