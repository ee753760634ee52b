#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/ControllerButtonUiElement.h"
#include "game/ui/DirectionalSelectableForController.h"
#include "game/ui/UIStateManager.h"

class CursorManager;
class InputManager;
class PauseManager;
class WorldCollider;
namespace engine {
class GameObject;
}

// Controller navigation for one scene: which scheme each UI state uses (the stick moves the
// software cursor, or focus hops between navigation nodes), the focused, default and last pointed
// node, a stack of nodes to return to, and button actions bound per UI state.
class ControllerManager : public engine::Component {
public:
    enum class ControllerSchemeType : std::int32_t { Cursor = 0, RoomRadial = 1, FullyActionDriven = 2 };
    enum class RoomContinueState : std::int32_t {
        AnswerPhone = 0,
        StartZeridodaDialogue = 1,
        StartCustomerDialogue = 2,
        TurnInForNight = 3,
        SpeedUpMorningTime = 4,
    };
    using UIStateType = UIStateManager::UIStateType;
    using InputType = ControlUtility::InputDto::InputType;

    // A manager with something waiting for the room's continue button: a call (the phone),
    // Zeridoda's dialogue, a customer at the counter, the day's end and the clock (the door and
    // clock). The button takes the first case, in RoomContinueState order, that one of them
    // offers; the subsystems implement this and the framework finds them through the registry.
    class RoomContinueSource {
    public:
        virtual ~RoomContinueSource() = default;
        virtual bool OffersRoomContinue(RoomContinueState state) const = 0;
        // Acts on a case it offers. Starting Zeridoda's dialogue is the framework's own step (the
        // bird's collider), so that one does nothing here.
        virtual void RoomContinue(RoomContinueState state) = 0;
    };

    struct ControllerSchemeMapping {
        ControllerSchemeType controllerScheme = ControllerSchemeType::Cursor;
        std::vector<UIStateType> uiStates;
        std::vector<engine::Ref<engine::GameObject>> schemeObjects;
    };
    struct StateSpecificActions {
        UIStateType uiState = UIStateType::RoomState;
        engine::Event<> selectEvent, backEvent, altSelectEvent, triangleEvent, dPadUpEvent, dPadDownEvent,
            dPadLeftEvent, dPadRightEvent, directionalUpEvent, directionalDownEvent, directionalLeftEvent,
            directionalRightEvent;
    };

    std::vector<ControllerSchemeMapping> schemeMappings;
    std::vector<StateSpecificActions> stateSpecificActions;
    std::vector<ControllerButtonUiElement::ControllerButtonSetMapping> controllerSets;
    std::vector<engine::Ref<DirectionalSelectableForController>> previouslyHighlightedSelectables;
    // Index into stateSpecificActions, or none.
    std::optional<std::size_t> currentStateSpecficActions;
    engine::Ref<engine::GameObject> cursorCanvas;
    bool controllerActive = false;
    bool checkForStateSpecificActions = true;
    bool controllerEnablingThisFrame = false;
    engine::Ref<DirectionalSelectableForController> currentlyFocussedSelectable;
    engine::Ref<DirectionalSelectableForController> currentDefaultSelectable;
    engine::Ref<DirectionalSelectableForController> lastFocussedSelectable;
    engine::Ref<CursorManager> cursorManager;
    engine::Ref<InputManager> inputManager;
    engine::Ref<PauseManager> pauseManager;
    ControllerSchemeType currentScheme = ControllerSchemeType::Cursor;
    ControllerSchemeType defaultScheme = ControllerSchemeType::FullyActionDriven;
    static inline ControllerSchemeType roomScheme = ControllerSchemeType::Cursor;
    std::vector<engine::Ref<ControllerButtonUiElement>> controllerButtonElements;
    std::vector<engine::Ref<engine::Component>> elementsBlockingStateSpecificActions;
    // Zeridoda's collider in the room (its selection starts the bird's dialogue).
    engine::Ref<WorldCollider> rodedoveCollider;
    // The UI state last given to UiStateChanged (the shop's current state).
    UIStateType currentUiState = UIStateType::RoomState;

    void Start() override;
    void Update() override;

    DirectionalSelectableForController* CurrentlyFocussedSelectable() const {
        return currentlyFocussedSelectable.Get();
    }
    DirectionalSelectableForController* LastFocussedSelectable() const { return lastFocussedSelectable.Get(); }
    void SetLastFocussedSelectable(DirectionalSelectableForController* node) { lastFocussedSelectable = node; }
    ControllerSchemeType CurrentScheme() const { return currentScheme; }

    void SetFocusForDirectionalEvents(DirectionalSelectableForController* toFocus);
    void SetDefaultFocusForState(DirectionalSelectableForController* toFocus);
    void StoreCurrentSelectable();
    void RefocusStoredSelectable(bool forceRefocus);
    void DirectionSelectableUnfocussed(DirectionalSelectableForController* node, bool forceUnfocusEvent);
    void ClearCurrentlyFocussedSelectable(bool forceUnfocusEvent);
    static bool SelectableValidForFocussing(const DirectionalSelectableForController* node);
    void UiStateChanged(UIStateType currentState, bool skipControllerActiveCheck);
    void SwitchScheme(ControllerSchemeType newScheme);
    void EnableObjectsForScheme(ControllerSchemeType scheme);
    void ToggleBlockerForStateActions(engine::Component* blocker, bool toggle);
    // Button glyphs register themselves; they show only while a controller is in use.
    void ToggleControllerButtonUiRegistration(ControllerButtonUiElement* element, bool doRegister);
    void ToggleControllerButtonUiElements(bool toggle);
    bool ControllerEnabling(InputType inputType) const {
        return inputType == InputType::Controller && !controllerActive;
    }
    bool ControllerDisabling(InputType inputType) const { return inputType == InputType::Mouse && controllerActive; }

    // What the room's continue button does now, and doing it.
    RoomContinueState GetRoomContinueState() const;
    void TryGoToPhoneOrDialogue();

private:
    void HandleDeviceSwitch(InputType inputType);
    void HandleDirectionalNavigation();
    void HandleStateActions();
};
