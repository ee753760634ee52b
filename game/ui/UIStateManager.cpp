#include "game/ui/UIStateManager.h"

#include <optional>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/core/NotBuiltYet.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/flow/RushHourManager.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/GoalManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/NewsManager.h"
#include "game/room/BasicScaleAnimate.h"
#include "game/room/DecorationManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RoomStateManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/HighlightDotHandler.h"
#include "game/ui/InputManager.h"
#include "game/ui/PostProcessingVolume.h"
#include "game/ui/RoomFocusManager.h"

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
    bountyBoard = ManagerUtility::GetManager<BountyBoard>();
    radioMusicManager = ManagerUtility::GetManager<RadioMusicManager>();
    setReleaseManagers = ManagerUtility::GetManager<SetReleaseManagers>();
    boosterDraftManager = ManagerUtility::GetManager<BoosterDraftManager>();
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

    ManagerUtility::GetManager<GameTurnManager>()->pauseTimeForStates = record.pauseTime;
    ManagerUtility::GetManager<RushHourManager>()->ToggleRushHourEffectsForState(!record.pauseTime);

    ManagerUtility::GetManager<ControllerManager>()->UiStateChanged(record.type, false);

    if (PostProcessingVolume* volume = scenePostProcessingVolume.Get()) {
        if (record.alternatePostProcessing) {
            volume->SetProfile(record.alternatePostProcessing.Get());
            alternatePostProcessingBeingUsed = true;
        } else if (alternatePostProcessingBeingUsed) {
            volume->SetProfile(roomPostProcessing.Get());
        }
    }

    if (RadioMusicManager* radio = radioMusicManager.Get()) radio->ToggleRadioDip(record.duckRadioMusic);
    if (BountyBoard* board = bountyBoard.Get()) board->TogglePhoneSound(!record.pausePhoneRingingSound);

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

    const bool roomOrdinary =
        ManagerUtility::GetManager<RoomStateManager>()->currentRoomState == RoomStateManager::RoomState::Default;
    const UIState& current = CurrentState();
    SetActiveIf(tags.Get(), roomOrdinary && tagManager && tagManager->tagsUnlocked && enteredShowsTags);
    SetActiveIf(taxParent.Get(), enteredShowsTax);

    auto* ownedCards = ManagerUtility::GetManager<OwnedCardsUIManager>();
    const bool collectionShown = roomOrdinary && ownedCards->collectionUnlocked && !current.hideCardCollection;
    SetActiveIf(cardCollection.Get(), collectionShown);
    if (!collectionShown) ownedCards->ToggleOwnedCards(false, false, false, true, false, false);

    auto* acceptedBounties = ManagerUtility::GetManager<AcceptedBountiesUiManager>();
    if (!roomOrdinary || current.hideRequests) {
        SetActiveIf(requests.Get(), false);
        acceptedBounties->ToggleBounties(false, false, true);
    } else {
        const bool unlocked = bountyBoard && bountyBoard->requestsUnlocked;
        SetActiveIf(requests.Get(), unlocked);
        if (!unlocked) acceptedBounties->ToggleBounties(false, false, true);
    }
    auto* news = ManagerUtility::GetManager<NewsManager>();
    if (!roomOrdinary) {
        news->ToggleTwitterButton(false);
        news->CloseTwitter(false, true);
    } else {
        news->ToggleTwitterButton(!current.hideTwitterTab);
        if (current.hideTwitterTab) news->CloseTwitter(false, true);
    }

    ManagerUtility::GetManager<GoalManager>()->ToggleWeeklyGoalUi(!current.hideWeeklyGoal);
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
    if (TagManager* tagsMenu = tagManager.Get()) tagsMenu->StartOpenCooldownTimer();
    ManagerUtility::GetManager<RoomFocusManager>()->canFocusRoom = true;
    if (CursorManager* cursor = cursorManager.Get()) cursor->TogglePreciseControllerCollider(false);
}

void UIStateManager::LateUpdate() {
    const UIState& current = CurrentState();
    if (pauseManager && !pauseManager->paused && timeSinceStateChanged > stateChangedCooldownTime &&
        current.type != UIStateType::RoomState && current.canExitWithButton && inputManager &&
        inputManager->IsGoingBack() && !ManagerUtility::GetManager<OwnedCardsUIManager>()->ownedCardsOpen) {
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
        pulse->ResetScale();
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
    if (boosterDraftManager && boosterDraftManager->boosterDraftOccurring) return false;
    if (setReleaseManagers && setReleaseManagers->setReleaseOcurring) return false;
    return !ManagerUtility::GetManager<CardsForSaleManager>()->controllerFocussingStands;
}

void UIStateManager::TryToExitStateWithSideClick() {
    if (CurrentState().canExitWithSideClick && !(inputManager && inputManager->OnMobile()))
        SwitchState(UIStateType::RoomState);
}

void UIStateManager::ToggleUiAnchors(bool toggle) { SetActiveIf(anchorsParent.Get(), toggle); }

void UIStateManager::ToggleRightButtons(bool toggle) {
    ManagerUtility::GetManager<DecorationManager>()->ToggleDecorationButton(toggle);
    ManagerUtility::GetManager<MagazineManager>()->ToggleMagazineButton(toggle);
    SetActiveIf(menuButton.Get(), toggle);
}

void UIStateManager::ToggleRightButtonsForCurrentState() {
    ToggleRightButtons(CurrentState().showDecorationAndMagazineButtons);
}
