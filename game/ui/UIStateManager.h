#pragma once
#include <optional>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/ManagerUtility.h"

class CursorManager;
class HighlightDotHandler;
class InputManager;
class PauseManager;
class PostProcessingVolume;
namespace engine {
class Material;
}

// The one switch through which every shop screen opens and closes. The scene sets one record
// per state; switching applies that record to the whole scene and fires the callbacks other
// managers queued for the state. There is no stack: every screen goes back to the room or
// straight to another state.
class UIStateManager : public engine::Component {
public:
    enum class UIStateType : std::int32_t {
        RoomState = 0,
        LaptopState = 1,
        MailState = 2,
        CardBinderState = 3,
        ShopExteriorState = 4,
        MapState = 5,
        OpenBoosterState = 6,
        CardPreviewState = 7,
        CardsSoldState = 8,
        DeckComparisonState = 9,
        PhoneState = 10,
        SelectSeasonGoalState = 11,
        NewWeekState = 12,
        SelectDecorationState = 13,
        RadioState = 14,
        DialogueState = 15,
        RodedoveDialogueState = 16,
        EditDecorationsState = 17,
        CalendarState = 18,
        SetPreviewState = 19,
        PhoneCallState = 20,
        TournamentState = 21,
        NotificationState = 22,
        MorningShopExteriorState = 23,
        MagazineState = 24,
        LetterState = 25,
        SelectTagsState = 26,
        TournamentBattleState = 27,
        BoosterDraftSelectionState = 28,
        ClaimLegendaryState = 29,
        LegendaryCardForCgiState = 30,
        KoGTooltip = 31,
    };


    using StateCallback = std::function<void()>;

    // What a switch asks of the shop around the framework, one call for each subsystem step of a
    // switch; the switch makes them in its own order (see SwitchState). The shop scene's day flow
    // implements it (`ShopUiStateHooks`) and the state machine finds it through the registry when
    // the scene starts; without one, a switch changes the screens alone and nothing is unlocked.
    class ShopHooks {
    public:
        virtual ~ShopHooks() = default;
        // A booster draft or a set release runs, or the controller is on the card stands.
        virtual bool SideMenusBlocked() const = 0;
        // Back in the room: the tag menu's open cooldown starts.
        virtual void StartTagOpenCooldown() = 0;
        virtual void ToggleRushHourEffectsForState(bool toggle) = 0;
        virtual void ToggleRadioDip(bool toggle) = 0;
        virtual void TogglePhoneSound(bool toggle) = 0;
        virtual void ToggleDecorationAndMagazineButtons(bool toggle) = 0;
        // The room is in its ordinary staging (no party or special day).
        virtual bool RoomOrdinary() const = 0;
        virtual bool TagsUnlocked() const = 0;
        virtual bool CollectionUnlocked() const = 0;
        virtual void CloseOwnedCards() = 0;
        virtual bool RequestsUnlocked() const = 0;
        virtual void CloseAcceptedBounties() = 0;
        virtual void ToggleTwitterButton(bool toggle) = 0;
        virtual void CloseTwitter() = 0;
        virtual void ToggleWeeklyGoalUi(bool toggle) = 0;
    };

    // What one state shows and hides; every value is set in the scene.
    class UIState {
    public:
        UIStateType type = UIStateType::RoomState;
        engine::Ref<engine::GameObject> UIObject;
        engine::Ref<engine::GameObject> cameraPosition;
        engine::Ref<engine::GameObject> ManagerObject;
        engine::Ref<HighlightDotHandler> notificationObject;
        bool canExitWithButton = false;
        bool canExitWithSideClick = false;
        bool preventAnchorCardPreview = false;
        // An object carrying the look used instead of the room's while the state is current.
        engine::Ref<engine::GameObject> alternatePostProcessing;
        bool pauseTime = false;
        bool notifying = false;
        bool disableNotificationDot = false;
        bool duckRadioMusic = false;
        bool pausePhoneRingingSound = false;
        bool disableStatusUi = false;
        bool showTags = false;
        bool hideCardCollection = false;
        bool hideRequests = false;
        bool hideWeeklyGoal = false;
        bool showDecorationAndMagazineButtons = false;
        bool viewBlocker = false;
        bool hideTwitterTab = false;
        bool showForegroundParallax = false;
        bool showTax = false;
        bool customBackButtonEvent = false;
        engine::Event<> backButtonEvent;
    };

    std::vector<engine::Ref<engine::GameObject>> sideExitAreas;
    std::vector<engine::Ref<engine::GameObject>> statusUiElements;
    bool statusUiCovered = false;
    engine::Ref<engine::GameObject> tags;
    engine::Ref<engine::GameObject> anchorsParent;
    engine::Ref<engine::GameObject> decorationButton;
    engine::Ref<engine::GameObject> magazineButton;
    engine::Ref<engine::GameObject> viewBlocker;
    engine::Ref<engine::GameObject> cardCollection;
    engine::Ref<engine::GameObject> taxParent;
    engine::Ref<engine::GameObject> sideClickCloseColliders;
    engine::Ref<engine::GameObject> requests;
    std::vector<UIState> states;
    engine::Ref<engine::GameObject> roomManagers;
    engine::Material* notificationMaterial = nullptr;
    engine::Material* noNotificationMaterial = nullptr;
    engine::Ref<PostProcessingVolume> scenePostProcessingVolume;
    engine::Ref<engine::GameObject> roomPostProcessing;
    engine::Ref<engine::GameObject> foregroundParallax;
    engine::Ref<engine::GameObject> menuButton;
    bool alternatePostProcessingBeingUsed = false;
    engine::Ref<InputManager> inputManager;
    engine::Ref<CursorManager> cursorManager;
    engine::Ref<PauseManager> pauseManager;
    // The shop's side of a switch (the tags, requests, radio, rush hours, ...), found at start.
    ManagerUtility::ImplementationRef<ShopHooks> shopHooks;
    bool canEnterSideMenus = true;
    engine::Color highlightDotNotiColour;
    engine::Color highlightDotNoNotiColour;
    std::map<UIStateType, std::vector<StateCallback>> stateChangeCallbacks;
    float timeSinceStateChanged = 0.0f;
    std::vector<engine::Ref<engine::Component>> elementsBlockingHighlightDots;
    static constexpr float stateChangedCooldownTime = 0.3f;

    void Start() override;
    // The back exit: after every per-frame step of the frame.
    void LateUpdate() override;

    void SwitchState(UIStateType state);
    UIStateType GetCurrentState() const { return CurrentState().type; }
    // The record of the current state, as the scene set it.
    const UIState& CurrentState() const;
    void SetCurrentState(UIStateType state) { currentIndex = IndexOf(state); }
    UIState& GetUIStateObjectFromState(UIStateType state);
    // Queues callbacks for the next entry into the state; the list is copied.
    void SetStateChangeCallback(const std::vector<StateCallback>& call, UIStateType stateToCallback);
    void ToggleNotificationForState(UIStateType state, bool toggle);
    // The money and the reputation give way to a panel that lies over them (the collection) as
    // they do to a state that disables them; each shows again only when neither hides it.
    void SetStatusUiCovered(bool covered);
    void ToggleBlockerForHighlightDots(engine::Component* blocker, bool toggle);
    void ToggleRoomHighlightDots(bool toggle);
    bool CanOpenSideMenus() const;
    void TryToExitStateWithSideClick();
    // Whether the back button leaves the current screen (its record allows it and it is not the room).
    bool BackLeavesCurrentState() const {
        return CurrentState().type != UIStateType::RoomState && CurrentState().canExitWithButton;
    }
    void GoToRoom() { SwitchState(UIStateType::RoomState); }
    void GoToTurnSummary() { SwitchState(UIStateType::ShopExteriorState); }
    void SwitchToCardBinder() { SwitchState(UIStateType::CardBinderState); }
    void SwitchToMagazine() { SwitchState(UIStateType::MagazineState); }
    void ToggleUiAnchors(bool toggle);
    void ToggleRightButtons(bool toggle);
    void ToggleRightButtonsForCurrentState();

    static std::string StateName(UIStateType state);

private:
    std::size_t IndexOf(UIStateType state) const;
    void ReturnToRoom();
    // The back exit waits while the owned-cards panel is open.
    static bool OwnedCardsOpen();
    static void SwitchManagerObject(engine::GameObject* managerObject, bool on);

    std::size_t currentIndex = 0;
    bool enteringState_ = false;
    std::optional<UIStateType> switchRequestedWhileEntering_;
};

