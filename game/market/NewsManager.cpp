/*
 * Drives a side panel that lists the running phone events and opens on hover, trigger or click.
 * OpenTwitter rebuilds the entries from ChangeCardPriceManager each time, and CloseTwitter hides
 * them and refreshes the unread dot. Both return early unless twitterUnlocked is set, and
 * twitterOpen keeps either from running twice in a row. Update does nothing without the input
 * manager that Start looks up. Short timers finish some steps later, through references that are
 * checked again when they fire.
 */
#include "game/market/NewsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/core/ShopDay.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/TwitterPriceEventHandler.h"
#include "game/room/AudioManager.h"
#include "game/room/BasicTranslation.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

using MwUtilities::EnvironmentUtility;
using UiState = UIStateManager::UIStateType;

namespace {
constexpr float kHideTogglerAfterOpening = 0.01f;
constexpr float kShowTogglerAfterClosing = 0.02f;
constexpr float kFirstDayTipDelay = 1.2f;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (auto* o = object.Get()) o->SetActive(show);
}

// Gives false when there is no price manager. The test is a plain function pointer, so the lambdas
// passed in can't capture anything.
bool AnyPhoneEvent(bool (*test)(const Types::GlobalEvent&)) {
    const auto* prices = ManagerUtility::FindManager<ChangeCardPriceManager>();
    if (!prices) return false;
    const auto events = prices->GetPhoneEvents();
    return std::any_of(events.begin(), events.end(), [test](const auto& e) { return test(*e); });
}
}  // namespace

std::int32_t NewsManager::Today() const { return ShopDay::Current().currentTurn; }

bool NewsManager::ControllerActive() const {
    const auto* controllers = ManagerUtility::FindManager<ControllerManager>();
    return controllers && controllers->controllerActive;
}

bool NewsManager::StateHidesTab() const {
    const auto* states = ManagerUtility::FindManager<UIStateManager>();
    return states && !states->states.empty() && states->CurrentState().hideTwitterTab;
}

engine::GameObject* NewsManager::EntryList() const {
    auto* list = twitterEventsParent.Get();
    return list ? list->gameObject() : nullptr;
}

void NewsManager::Start() {
    pauseManager = engine::Ref<PauseManager>(ManagerUtility::FindManager<PauseManager>());
    inputManager = engine::Ref<InputManager>(ManagerUtility::FindManager<InputManager>());
    CloseTwitter(false, false);
    // The component may be gone when the second is up; the reference is then empty and the refresh
    // is skipped.
    TimerUtility::AddTimer(1.0f, [self = engine::Ref<NewsManager>(this)] {
        if (self) self->UpdateNotification();
    });
}

void NewsManager::Update() {
    InputManager* input = inputManager.Get();
    if (!input || !input->GetInput()) return;
    const PauseManager* pause = pauseManager.Get();
    const auto* states = ManagerUtility::FindManager<UIStateManager>();
    if (input->GetRightTriggerDown() && !(pause && pause->paused) && states && states->CanOpenSideMenus()) OpenTwitter(false);
    // Letting go of the trigger asks for a close, except when a mouse pointer is resting on the
    // panel; then it stays open until the pointer leaves.
    if (input->GetRightTriggerUp() && (ControllerActive() || !cursorInCollider)) CloseTwitter(false, false);
}

void NewsManager::SetTwitterUnlocked(bool value) {
    twitterUnlocked = value;
    Show(anchor, value);
    if (value) ToggleTwitterNotification(true);
}

void NewsManager::ToggleTwitterButton(bool toggle) {
    if (toggle && twitterUnlocked) {
        Show(anchor, true);
        UpdateNotification();
    } else {
        Show(anchor, false);
    }
}

void NewsManager::UpdateNotification() {
    Show(notificationDot, AnyPhoneEvent([](const Types::GlobalEvent& e) { return !e.seen; }));
}

void NewsManager::ToggleTwitterNotification(bool toggle) {
    auto* pulse = newsNotification.Get();
    if (!pulse) return;
    pulse->gameObject()->SetActive(toggle);
    if (!toggle) return;
    pulse->SetPaused(false);
    pulse->StartAnimation();
}

void NewsManager::ToggleHoverOpenSections(bool toggle) {
    for (const auto& section : hoverOpenSections) Show(section, toggle);
}

void NewsManager::Initialize() {
    if (auto* slide = twitterAnimation.Get()) slide->SetFinalPosition();
    initialized = true;
}

void NewsManager::SlideTwitterOut() {
    if (!initialized) Initialize();
    if (auto* slide = twitterAnimation.Get()) slide->StartForwardAnimation(0.0f);
}

void NewsManager::OpenTwitter(bool fromCollider) {
    if (fromCollider) {
        if (ControllerActive() || !twitterUnlocked) return;
        // Set before the check for an open panel, so hovering over a panel that the trigger opened
        // still keeps it open when the trigger is let go.
        cursorInCollider = true;
    } else if (!twitterUnlocked) {
        return;
    }
    if (twitterOpen || StateHidesTab()) return;

    SlideTwitterOut();
    ToggleTwitterNotification(false);
    ManagerUtility::GetManager<AcceptedBountiesUiManager>()->ToggleBounties(false, true, false);
    ToggleHoverOpenSections(false);
    ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound("SideBarOpen");
    Show(uiParent, true);

    // Old entries go before new ones are made, otherwise each reopening would show the events
    // again.
    if (engine::GameObject* list = EntryList())
        for (const auto& child : list->children()) engine::Destroy(child.get());
    const std::int32_t today = Today();
    for (const auto& event : ManagerUtility::GetManager<ChangeCardPriceManager>()->GetPhoneEvents()) RenderGlobalEvent(today, event);
    if (auto* list = twitterEventsParent.Get()) {
        list->DetermineGridValues(true);
        list->DisableScrolling();
    }

    // Set before the other managers are told, so that SidePanelOpen already answers true if they
    // ask.
    twitterOpen = true;
    ManagerUtility::GetManager<AcceptedBountiesUiManager>()->ToggleNotiCircle(false);
    ManagerUtility::GetManager<CardsForSaleManager>()->SideAnchorStatesChanged();
    if (auto* controllers = ManagerUtility::FindManager<ControllerManager>()) controllers->StoreCurrentSelectable();
    // The toggler is hidden after 0.01 and CloseTwitter shows it after 0.02, so when a close
    // follows an opening at once, the hide fires first and the toggler ends up visible.
    TimerUtility::AddTimer(kHideTogglerAfterOpening, [self = engine::Ref<NewsManager>(this)] {
        if (self) Show(self->anchorToggler, false);
    });
}

void NewsManager::RenderGlobalEvent(std::int32_t day, const std::shared_ptr<Types::GlobalEvent>& event) {
    // A controller reads the feed without opening each entry.
    if (ControllerActive()) event->seen = true;
    if (!twitterNewsEvent) return;
    engine::GameObject* entry = twitterNewsEvent(EntryList());
    auto* handler = entry ? entry->GetComponent<MwButtons::TwitterPriceEventHandler>() : nullptr;
    if (!handler) return;
    handler->SetupElement(day, event);

    if (day != 1 || EnvironmentUtility::IsDebug()) return;
    // With a controller, seen was set above, so on day 1 the tip shows at once. An unread entry
    // instead waits for its first animation to finish and then another 1.2 seconds.
    if (event->seen) {
        handler->EnableFirstDayTip();
        return;
    }
    if (handler->twitterAnimations.empty() || !handler->twitterAnimations.front().Get()) return;
    auto& firstOpening = handler->twitterAnimations.front().Get()->onAnimationFinished;
    // Both callbacks check their reference, as reopening the panel may have destroyed the entry in
    // the meantime.
    firstOpening.AddListener([tip = engine::Ref<MwButtons::TwitterPriceEventHandler>(handler)] {
        TimerUtility::AddTimer(kFirstDayTipDelay, [tip] {
            if (tip) tip->EnableFirstDayTip();
        });
    });
}

// forceClose overrides only the last two refusals, the held trigger and a state that hides the
// tab. A hover exit while a controller is active, or a panel that isn't open, still ends the call.
void NewsManager::CloseTwitter(bool fromCollider, bool forceClose) {
    if (fromCollider && ControllerActive()) return;
    if (!twitterUnlocked || !twitterOpen) return;
    InputManager* input = inputManager.Get();
    // With the trigger held, a pointer leaving doesn't close the panel. PointerLeftPanel clears
    // cursorInCollider straight after this call, so releasing the trigger then closes it through
    // Update.
    if (!forceClose && fromCollider && input && input->GetInput() && input->GetRightTrigger()) return;
    if (!forceClose && StateHidesTab()) return;

    UpdateNotification();
    Show(uiParent, false);
    ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound("SideBarClose");
    ToggleTwitterNotification(false);
    ToggleHoverOpenSections(true);

    // On day 1, closing makes the laptop focusable once at least one event has been seen; closing
    // the feed unread leaves the laptop as it is.
    if (Today() == 1 && AnyPhoneEvent([](const Types::GlobalEvent& e) { return e.seen; }))
        ManagerUtility::GetManager<RoomFocusManager>()->ToggleFocussableObject(true, RoomFocusManager::FocussableObjectType::Laptop);

    twitterOpen = false;
    TimerUtility::AddTimer(kShowTogglerAfterClosing, [self = engine::Ref<NewsManager>(this)] {
        if (self && self->twitterUnlocked) Show(self->anchorToggler, true);
    });
    ManagerUtility::GetManager<AcceptedBountiesUiManager>()->ToggleNotiCircle(true);
    ManagerUtility::GetManager<CardsForSaleManager>()->SideAnchorStatesChanged();

    auto* controllers = ManagerUtility::FindManager<ControllerManager>();
    if (input && input->GetInput() && input->GetInputType() == ControlUtility::InputDto::InputType::Controller)
        if (auto* states = ManagerUtility::FindManager<UIStateManager>()) states->ToggleBlockerForHighlightDots(this, false);
    if (controllers && controllers->controllerActive) controllers->ToggleBlockerForStateActions(this, false);
    // Returns focus to the control that OpenTwitter had stored.
    if (controllers) controllers->RefocusStoredSelectable(false);
    // Comes after the stored selection is restored, so that during a dialogue the default button
    // has the last word on focus.
    if (const auto* states = ManagerUtility::FindManager<UIStateManager>(); states && !states->states.empty()) {
        const UiState current = states->GetCurrentState();
        if (current == UiState::DialogueState || current == UiState::RodedoveDialogueState)
            if (auto* dialogue = ManagerUtility::FindManager<DialogueUI>()) dialogue->RefocusDefaultDialogueButton();
    }
}
