#include "game/ui/ControllerManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/IslandSceneControls.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/ui/CursorManager.h"
#include "game/ui/DirectionalSelectableForController.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "game/ui/WorldCollider.h"

namespace {
bool InScene(SceneUtility::Scene scene) { return SceneUtility::currentScene == scene; }


bool ActiveInHierarchy(const DirectionalSelectableForController* node) {
    return node && node->gameObject()->activeInHierarchy();
}
}  // namespace

void ControllerManager::Start() {
    cursorManager = ManagerUtility::FindManager<CursorManager>();
    inputManager = ManagerUtility::FindManager<InputManager>();
    if (InScene(SceneUtility::Scene::ZedoRoda) || InScene(SceneUtility::Scene::MainMenu)) {
        defaultScheme = ControllerSchemeType::FullyActionDriven;
        pauseManager = ManagerUtility::FindManager<PauseManager>();
    } else if (InScene(SceneUtility::Scene::Cutscene)) {
        defaultScheme = ControllerSchemeType::FullyActionDriven;
        currentStateSpecficActions.reset();
        for (std::size_t i = 0; i < stateSpecificActions.size(); ++i)
            if (stateSpecificActions[i].uiState == UIStateType::DialogueState) {
                currentStateSpecficActions = i;
                break;
            }
    }
}

void ControllerManager::Update() {
    InputManager* input = inputManager.Get();
    if (!input || !input->GetInput()) return;
    const InputType t = input->GetInputType();
    if (ControlUtility::CheckForController()) HandleDeviceSwitch(t);
    controllerActive = t == InputType::Controller;
    if (!controllerActive) return;
    HandleDirectionalNavigation();
    if (const PauseManager* pause = pauseManager.Get(); pause && !pause->paused) HandleStateActions();
}

void ControllerManager::HandleDeviceSwitch(InputType t) {
    controllerEnablingThisFrame = false;
    if (ControllerEnabling(t)) {
        controllerEnablingThisFrame = true;
        controllerActive = true;
        if (InScene(SceneUtility::Scene::ZedoRoda))
            UiStateChanged(currentUiState, true);
        else if (InScene(SceneUtility::Scene::MainMenu) || InScene(SceneUtility::Scene::Cutscene))
            currentScheme = defaultScheme;
        else if (InScene(SceneUtility::Scene::CardGameIsland))
            if (auto* island = ManagerUtility::FindImplementation<IslandSceneControls>()) island->UpdateControllerState();
        if (currentScheme != ControllerSchemeType::Cursor) {
            if (engine::GameObject* canvas = cursorCanvas.Get()) canvas->SetActive(false);
            if (currentScheme == ControllerSchemeType::FullyActionDriven) {
                engine::Ref<ControllerManager> self(this);
                TimerUtility::AddTimer(0.01f, [self] {
                    ControllerManager* manager = self.Get();
                    if (!manager) return;
                    if (DirectionalSelectableForController* last = manager->lastFocussedSelectable.Get();
                        ActiveInHierarchy(last))
                        manager->SetDefaultFocusForState(last);
                    else if (DirectionalSelectableForController* fallback = manager->currentDefaultSelectable.Get();
                             ActiveInHierarchy(fallback))
                        manager->SetFocusForDirectionalEvents(fallback);
                });
            }
            if (CursorManager* cursor = cursorManager.Get()) cursor->RecenterCursor();
        }
        ToggleControllerButtonUiElements(true);
    } else if (ControllerDisabling(t)) {
        if (InScene(SceneUtility::Scene::ZedoRoda)) UiStateChanged(currentUiState, false);
        if (engine::GameObject* canvas = cursorCanvas.Get()) canvas->SetActive(true);
        ToggleControllerButtonUiElements(false);
        if (DirectionalSelectableForController* focused = currentlyFocussedSelectable.Get())
            focused->HandleDirectionalUnfocus();
    }
}

void ControllerManager::HandleDirectionalNavigation() {
    using Direction = DirectionalSelectableForController::Direction;
    static constexpr Direction kOrder[] = {Direction::Up,      Direction::Down,      Direction::Left,
                                           Direction::Right,   Direction::RightUp,   Direction::RightDown,
                                           Direction::LeftDown, Direction::LeftUp};
    InputManager* input = inputManager.Get();
    for (Direction d : kOrder) {
        DirectionalSelectableForController* focused = currentlyFocussedSelectable.Get();
        if (!focused) return;
        if (!input->GetDirectionalButtonAutoScroll(d)) continue;
        SetFocusForDirectionalEvents(focused->GetDirectionSelectable(d));
        if (d == Direction::Up || d == Direction::Down)
            if (DirectionalSelectableForController* now = currentlyFocussedSelectable.Get())
                now->CheckForScrollManagerChange();
    }
}

void ControllerManager::HandleStateActions() {
    if (checkForStateSpecificActions && !elementsBlockingStateSpecificActions.empty()) return;
    if (!currentStateSpecficActions || *currentStateSpecficActions >= stateSpecificActions.size()) return;
    StateSpecificActions& a = stateSpecificActions[*currentStateSpecficActions];
    InputManager& in = *inputManager.Get();
    using Direction = DirectionalSelectableForController::Direction;
    // Each input is read only when its list has an entry, so an empty list never takes a press.
    const auto fire = [](const engine::Event<>& e, auto&& test) {
        if (e.Empty() || !test()) return false;
        e.Invoke();
        return true;
    };
    fire(a.selectEvent, [&] { return in.IsSelecting(); }) ||
        fire(a.altSelectEvent, [&] { return in.IsAltSelecting(); }) ||
        fire(a.triangleEvent, [&] { return in.GetPressingTriangle(); }) ||
        fire(a.backEvent, [&] { return in.IsGoingBack(); }) ||
        fire(a.dPadUpEvent, [&] { return in.IsSelectingDpadUp(); }) ||
        fire(a.dPadDownEvent, [&] { return in.IsSelectingDpadDown(); }) ||
        fire(a.dPadLeftEvent, [&] { return in.IsSelectingDpadLeft(); }) ||
        fire(a.dPadRightEvent, [&] { return in.IsSelectingDpadRight(); }) ||
        fire(a.directionalUpEvent, [&] { return in.GetDirectionalSelecting(Direction::Up); }) ||
        fire(a.directionalDownEvent, [&] { return in.GetDirectionalSelecting(Direction::Down); }) ||
        fire(a.directionalLeftEvent, [&] { return in.GetDirectionalSelecting(Direction::Left); }) ||
        fire(a.directionalRightEvent, [&] { return in.GetDirectionalSelecting(Direction::Right); });
}

void ControllerManager::SetFocusForDirectionalEvents(DirectionalSelectableForController* toFocus) {
    if (!controllerActive || !toFocus || !toFocus->gameObject()->activeSelf()) return;
    if (DirectionalSelectableForController* focused = currentlyFocussedSelectable.Get())
        focused->ControllerUnfocussed();
    currentlyFocussedSelectable = toFocus;
    toFocus->ControllerFocussed();
    auto* button = toFocus->GetComponent<MwButtons::GenericUIButton>();
    if (!button || !button->HasTooltip()) return;
    CursorManager* cursor = cursorManager.Get();
    if (!cursor) return;
    engine::Vector3 anchor = button->transform()->position();
    if (const auto* box = button->GetComponent<engine::BoxCollider2D>()) anchor.y -= box->size.y * 0.5f;
    cursor->SetTooltipPosition(anchor);
}

void ControllerManager::SetDefaultFocusForState(DirectionalSelectableForController* toFocus) {
    currentDefaultSelectable = toFocus;
    SetFocusForDirectionalEvents(toFocus);
}

void ControllerManager::StoreCurrentSelectable() {
    DirectionalSelectableForController* focused = currentlyFocussedSelectable.Get();
    if (SelectableValidForFocussing(focused)) previouslyHighlightedSelectables.emplace_back(focused);
}

void ControllerManager::RefocusStoredSelectable(bool forceRefocus) {
    if (!forceRefocus && InScene(SceneUtility::Scene::ZedoRoda) && currentUiState == UIStateType::LaptopState)
        return;
    while (!previouslyHighlightedSelectables.empty()) {
        const engine::Ref<DirectionalSelectableForController> top = previouslyHighlightedSelectables.back();
        const auto first =
            std::find_if(previouslyHighlightedSelectables.begin(), previouslyHighlightedSelectables.end(),
                         [&top](const auto& r) { return r == top; });
        previouslyHighlightedSelectables.erase(first);
        DirectionalSelectableForController* node = top.Get();
        if (SelectableValidForFocussing(node)) {
            currentDefaultSelectable = node;
            SetFocusForDirectionalEvents(node);
            return;
        }
    }
}

void ControllerManager::DirectionSelectableUnfocussed(DirectionalSelectableForController* node,
                                                      bool forceUnfocusEvent) {
    if (node && currentlyFocussedSelectable.Is(node)) ClearCurrentlyFocussedSelectable(forceUnfocusEvent);
}

void ControllerManager::ClearCurrentlyFocussedSelectable(bool forceUnfocusEvent) {
    if (forceUnfocusEvent)
        if (DirectionalSelectableForController* focused = currentlyFocussedSelectable.Get())
            focused->ControllerUnfocussed();
    currentlyFocussedSelectable = nullptr;
}

bool ControllerManager::SelectableValidForFocussing(const DirectionalSelectableForController* node) {
    return node && node->gameObject()->activeInHierarchy() && node->refocusAfterSwitchingStates;
}

void ControllerManager::UiStateChanged(UIStateType state, bool skipControllerActiveCheck) {
    // Recorded also while the mouse is in use, so that a controller taking over applies it.
    currentUiState = state;
    if (!skipControllerActiveCheck && !controllerActive) return;
    ControllerSchemeType scheme = defaultScheme;
    for (const ControllerSchemeMapping& m : schemeMappings)
        if (std::find(m.uiStates.begin(), m.uiStates.end(), state) != m.uiStates.end()) {
            scheme = m.controllerScheme;
            break;
        }
    currentStateSpecficActions.reset();
    for (std::size_t i = 0; i < stateSpecificActions.size(); ++i)
        if (stateSpecificActions[i].uiState == state) {
            currentStateSpecficActions = i;
            break;
        }
    checkForStateSpecificActions = true;
    if (controllerActive) {
        if (scheme != currentScheme) EnableObjectsForScheme(scheme);
        currentScheme = scheme;
    }
}

void ControllerManager::SwitchScheme(ControllerSchemeType newScheme) {
    if (!controllerActive) return;
    if (newScheme != currentScheme) EnableObjectsForScheme(newScheme);
    currentScheme = newScheme;
}

void ControllerManager::EnableObjectsForScheme(ControllerSchemeType scheme) {
    for (const ControllerSchemeMapping& m : schemeMappings)
        for (const auto& object : m.schemeObjects)
            if (engine::GameObject* o = object.Get()) o->SetActive(m.controllerScheme == scheme);
}

void ControllerManager::ToggleBlockerForStateActions(engine::Component* blocker, bool toggle) {
    const auto same = [blocker](const engine::Ref<engine::Component>& r) { return r.Is(blocker); };
    const bool present = std::any_of(elementsBlockingStateSpecificActions.begin(),
                                     elementsBlockingStateSpecificActions.end(), same);
    if (toggle) {
        if (!present) elementsBlockingStateSpecificActions.emplace_back(blocker);
        return;
    }
    std::erase_if(elementsBlockingStateSpecificActions, same);
    if (elementsBlockingStateSpecificActions.empty()) UiStateChanged(currentUiState, false);
}

void ControllerManager::ToggleControllerButtonUiRegistration(ControllerButtonUiElement* element, bool doRegister) {
    if (doRegister) {
        controllerButtonElements.emplace_back(element);
        return;
    }
    std::erase_if(controllerButtonElements,
                  [element](const engine::Ref<ControllerButtonUiElement>& r) { return r.Is(element); });
}

void ControllerManager::ToggleControllerButtonUiElements(bool toggle) {
    for (const engine::Ref<ControllerButtonUiElement>& element : controllerButtonElements)
        TimerUtility::AddTimer(0.1f, [element, toggle] {
            if (ControllerButtonUiElement* glyph = element.Get()) glyph->gameObject()->SetActive(toggle);
        });
}

namespace {
ControllerManager::RoomContinueSource* SourceOffering(ControllerManager::RoomContinueState state) {
    return ManagerUtility::FindImplementation<ControllerManager::RoomContinueSource>(
        [state](const ControllerManager::RoomContinueSource& source) { return source.OffersRoomContinue(state); });
}
}  // namespace

ControllerManager::RoomContinueState ControllerManager::GetRoomContinueState() const {
    for (const RoomContinueState state : {RoomContinueState::AnswerPhone, RoomContinueState::StartZeridodaDialogue,
                                          RoomContinueState::StartCustomerDialogue, RoomContinueState::TurnInForNight})
        if (SourceOffering(state)) return state;
    return RoomContinueState::SpeedUpMorningTime;
}

void ControllerManager::TryGoToPhoneOrDialogue() {
    const RoomContinueState state = GetRoomContinueState();
    switch (state) {
        case RoomContinueState::StartZeridodaDialogue:
            if (WorldCollider* bird = rodedoveCollider.Get()) bird->HandleSelection();
            return;
        case RoomContinueState::AnswerPhone:
        case RoomContinueState::StartCustomerDialogue:
        case RoomContinueState::TurnInForNight:
        case RoomContinueState::SpeedUpMorningTime:
            if (RoomContinueSource* source = SourceOffering(state)) source->RoomContinue(state);
            return;
    }
}
