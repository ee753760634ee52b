/*
 * Exercises the state machine that moves the shop between its screens. The main fixture puts the
 * manager and its collaborators on one root and gives every state a record with a camera and a
 * screen; tests alter records, call SwitchState() and read what became active, paused or
 * focusable. Derived fixtures add notification dots or the room's focusable objects, and a
 * separate one replaces the shop with a recorder to expose the order of calls. Most effects are
 * checked right after the switch without running a frame, because they belong to the call itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/PauseManager.h"
#include "game/shop/RushHourManager.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/core/BalanceUtility.h"
#include "support/BalanceEntries.h"
#include "game/events/GoalManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/ShopUiStateHooks.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/NewsManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RoomStateManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/HighlightDotHandler.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/PostProcessingVolume.h"
#include "game/ui/UIStateManager.h"

namespace {

using State = UIStateManager::UIStateType;

// A screen's manager: records its enable hooks and in which state they ran.
class ScreenProbe : public engine::Component {
public:
    // Entries are appended in the order the hooks run, so comparing the whole list also catches a
    // hook that ran twice.
    std::vector<std::string> log;
    void OnEnable() override { log.push_back("enable"); }
    void OnDisable() override { log.push_back("disable"); }
};

// The shop's manager root with one record per state, each with its own camera and screen.
struct StateMachineFixture : UiSceneFixture {
    UIStateManager* ui = nullptr;
    RoomFocusManager* focus = nullptr;
    GameTurnManager* turns = nullptr;
    PauseManager* pause = nullptr;
    OwnedCardsUIManager* ownedCards = nullptr;
    engine::GameObject* sideExit = nullptr;
    engine::GameObject* statusUi = nullptr;
    engine::GameObject* blocker = nullptr;
    engine::GameObject* parallax = nullptr;
    engine::GameObject* closeColliders = nullptr;
    engine::GameObject* tax = nullptr;

    void SetUp() override {
        UiSceneFixture::SetUp();
        ui = &managers->AddComponent<UIStateManager>();
        // Fetched rather than added, because the base fixture has already put this component on
        // the root.
        focus = managers->GetComponent<RoomFocusManager>();
        pause = &managers->AddComponent<PauseManager>();
        ownedCards = &managers->AddComponent<OwnedCardsUIManager>();
        managers->AddComponent<BountyBoard>();
        managers->AddComponent<BalanceUtility>().cardValues = testsupport::ShopCardValues();  // the board's values
        managers->AddComponent<RadioMusicManager>();
        managers->AddComponent<SetReleaseManagers>();
        managers->AddComponent<BoosterDraftManager>();
        managers->AddComponent<RushHourManager>();
        managers->AddComponent<RoomStateManager>();
        managers->AddComponent<AcceptedBountiesUiManager>();
        managers->AddComponent<NewsManager>();
        managers->AddComponent<GoalManager>();
        managers->AddComponent<DecorationManager>();
        managers->AddComponent<MagazineManager>();
        managers->AddComponent<CardsForSaleManager>();
        managers->AddComponent<TagManager>();
        managers->AddComponent<ShopUiStateHooks>();
        auto& day = game.SpawnChild(*managers, "Day");
        day.AddComponent<ClockAnimator>();
        turns = &day.AddComponent<GameTurnManager>();

        sideExit = &game.Spawn("SideExit");
        statusUi = &game.Spawn("StatusUi");
        blocker = &game.Spawn("ViewBlocker");
        parallax = &game.Spawn("Parallax");
        closeColliders = &game.Spawn("CloseColliders");
        tax = &game.Spawn("Tax");
        ui->sideExitAreas = {sideExit};
        ui->statusUiElements = {statusUi};
        ui->viewBlocker = blocker;
        ui->foregroundParallax = parallax;
        ui->sideClickCloseColliders = closeColliders;
        ui->taxParent = tax;

        // Records are added in the order of the enum's values, so a record's index equals its
        // state. Record(), Camera() and Screen() depend on that and would return another state's
        // data if the order changed.
        for (int i = 0; i < 32; ++i) {
            UIStateManager::UIState record;
            record.type = static_cast<State>(i);
            const std::string name = UIStateManager::StateName(record.type);
            record.cameraPosition = &game.Spawn("Camera " + name);
            record.UIObject = &game.Spawn("Screen " + name);
            // Leaving with the back button is allowed everywhere to begin with; the dialogue
            // record takes it away again below.
            record.canExitWithButton = true;
            ui->states.push_back(std::move(record));
        }
        // The flags are spread over a few records so that each effect has a state that turns it on
        // and others that do not. Changing one here also changes the expected table in the first
        // test.
        Record(State::LaptopState).pauseTime = true;
        Record(State::LaptopState).canExitWithSideClick = true;
        Record(State::LaptopState).disableStatusUi = true;
        Record(State::LaptopState).showTax = true;
        Record(State::CardBinderState).preventAnchorCardPreview = true;
        Record(State::CardBinderState).showForegroundParallax = true;
        Record(State::TournamentState).viewBlocker = true;
        Record(State::DialogueState).pauseTime = true;
        Record(State::DialogueState).canExitWithButton = false;
    }
    UIStateManager::UIState& Record(State s) { return ui->states[static_cast<std::size_t>(s)]; }
    engine::GameObject* Camera(State s) { return Record(s).cameraPosition.Get(); }
    engine::GameObject* Screen(State s) { return Record(s).UIObject.Get(); }
    // Makes a manager object for a state and leaves it inactive. Call it before Begin(), so that
    // the switch is what enables the probe; the log is expected to hold nothing earlier.
    ScreenProbe& GiveManager(State s) {
        auto& object = game.Spawn("Manager " + UIStateManager::StateName(s));
        auto& probe = object.AddComponent<ScreenProbe>();
        object.SetActive(false);
        Record(s).ManagerObject = &object;
        return probe;
    }
    // Puts the timer of the back press at zero, as if the press had just happened. IsGoingBack()
    // then reports it until someone consumes it.
    void LatchBack() { input->isGoingBackTimer = 0.0f; }
};

TEST_F(StateMachineFixture, EachSwitchAppliesTheEnteredRecordsFlags) {
    Begin();
    struct Case {
        State state;
        bool pauseTime, sideExit, statusUi, viewBlocker, parallax, canFocusRoom, canEnterSideMenus, tax;
    };
    const Case cases[] = {
        {State::LaptopState, true, true, false, false, false, false, true, true},
        {State::CardBinderState, false, false, true, false, true, false, false, false},
        {State::TournamentState, false, false, true, true, false, true, true, false},
        {State::DialogueState, true, false, true, false, false, false, true, false},
        {State::RoomState, false, false, true, false, false, true, true, false},
        {State::MailState, false, false, true, false, false, false, true, false},
    };
    // The rows run one after another on the same machine, so each also shows that the previous
    // state's flags are dropped: the tax shown for the laptop has to be gone for the binder, and
    // time has to run again.
    for (const Case& c : cases) {
        const std::string name = UIStateManager::StateName(c.state);
        ui->SwitchState(c.state);
        EXPECT_EQ(ui->GetCurrentState(), c.state);
        EXPECT_EQ(turns->pauseTimeForStates, c.pauseTime) << name;
        EXPECT_EQ(sideExit->activeSelf(), c.sideExit) << name;
        EXPECT_EQ(closeColliders->activeSelf(), c.sideExit) << name;
        EXPECT_EQ(statusUi->activeSelf(), c.statusUi) << name;
        EXPECT_EQ(blocker->activeSelf(), c.viewBlocker) << name;
        EXPECT_EQ(parallax->activeSelf(), c.parallax) << name;
        EXPECT_EQ(focus->canFocusRoom, c.canFocusRoom) << name;
        EXPECT_EQ(ui->canEnterSideMenus, c.canEnterSideMenus) << name;
        EXPECT_EQ(tax->activeSelf(), c.tax) << name;
        EXPECT_TRUE(Camera(c.state)->activeSelf()) << name;
        EXPECT_TRUE(Screen(c.state)->activeSelf()) << name;
        // Exactly the entered screen is on (the room's own objects are never switched off).
        for (const auto& record : ui->states)
            if (record.type != c.state && record.type != State::RoomState) {
                EXPECT_FALSE(record.UIObject->activeSelf())
                    << name << " leaves " << UIStateManager::StateName(record.type);
                EXPECT_FALSE(record.cameraPosition->activeSelf()) << name;
            }
    }
}

// A screen whose manager leaves it again as it is switched on, as an empty mailbox does.
class LeavesAtOnce : public engine::Component {
public:
    // Switches again while the first switch is still enabling this object, so the inner switch to
    // the room completes inside the outer one to the mail screen.
    void OnEnable() override { ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState); }
};

TEST_F(StateMachineFixture, AScreenThatLeavesAsItOpensLeavesTheRoomWholeAndItsClockRunning) {
    auto& manager = game.Spawn("EmptyMailbox");
    manager.AddComponent<LeavesAtOnce>();
    manager.SetActive(false);
    Record(State::MailState).ManagerObject = &manager;
    // The mail record pauses time so that a leftover of the outer switch would show: if its flags
    // were applied after the inner switch, the room's clock would stand still.
    Record(State::MailState).pauseTime = true;
    Begin();
    ui->SwitchState(State::MailState);
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState);
    EXPECT_FALSE(turns->pauseTimeForStates) << "the room's clock runs";
    EXPECT_TRUE(focus->canFocusRoom);
    EXPECT_FALSE(Screen(State::MailState)->activeSelf());
    EXPECT_FALSE(Camera(State::MailState)->activeSelf());
    EXPECT_TRUE(Camera(State::RoomState)->activeSelf());
}

TEST_F(StateMachineFixture, ScreenManagersAreEnabledInsideTheSwitch) {
    ScreenProbe& mail = GiveManager(State::MailState);
    Begin();
    ui->SwitchState(State::MailState);
    // No frame has run since the call, so the entry can only come from inside SwitchState().
    EXPECT_EQ(mail.log, (std::vector<std::string>{"enable"}));
    EXPECT_TRUE(mail.enabled());
    ui->SwitchState(State::LaptopState);
    EXPECT_EQ(mail.log, (std::vector<std::string>{"enable", "disable"}));
    EXPECT_FALSE(mail.gameObject()->activeSelf());
    EXPECT_FALSE(mail.enabled());
}

TEST_F(StateMachineFixture, DeckComparisonLeavesTheOtherCamerasAsTheyAre) {
    Begin();
    ui->SwitchState(State::LaptopState);
    // This state opens on top of the previous view: the laptop's camera stays on while its screen
    // goes off. The next ordinary switch then has to turn off both cameras.
    ui->SwitchState(State::DeckComparisonState);
    EXPECT_TRUE(Camera(State::LaptopState)->activeSelf());
    EXPECT_FALSE(Screen(State::LaptopState)->activeSelf());
    ui->SwitchState(State::MailState);
    EXPECT_FALSE(Camera(State::LaptopState)->activeSelf());
    EXPECT_FALSE(Camera(State::DeckComparisonState)->activeSelf());
}

TEST_F(StateMachineFixture, CardPreviewIsRefusedFromAStateThatPreventsIt) {
    Begin();
    int fired = 0;
    // The callback is queued before the refused attempt. It must not fire then, nor be lost: the
    // later entry from the room fires it once.
    ui->SetStateChangeCallback({[&] { ++fired; }}, State::CardPreviewState);
    ui->SwitchState(State::CardBinderState);
    game.StepSeconds(0.1f);
    // Taken after 0.1 s, so that a timer restarted by the refused switch would differ from it.
    const float since = ui->timeSinceStateChanged;
    ui->SwitchState(State::CardPreviewState);
    EXPECT_EQ(ui->GetCurrentState(), State::CardBinderState);
    EXPECT_FALSE(Screen(State::CardPreviewState)->activeSelf());
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(ui->timeSinceStateChanged, since);

    ui->SwitchState(State::RoomState);
    ui->SwitchState(State::CardPreviewState);
    EXPECT_EQ(ui->GetCurrentState(), State::CardPreviewState);
    EXPECT_EQ(fired, 1);
}

TEST_F(StateMachineFixture, QueuedCallbacksFireOnceOnTheNextEntryInQueueOrder) {
    Begin();
    std::vector<std::string> order;
    std::vector<UIStateManager::StateCallback> first = {[&] { order.push_back("a"); }};
    ui->SetStateChangeCallback(first, State::MailState);
    ui->SetStateChangeCallback({[&] { order.push_back("b"); }, [&] { order.push_back("c"); }}, State::MailState);
    // The caller's list is copied: what it adds later is not queued.
    first.push_back([&] { order.push_back("late"); });

    // Entering a different state leaves the queue for the mail screen untouched.
    ui->SwitchState(State::LaptopState);
    EXPECT_TRUE(order.empty());
    ui->SwitchState(State::MailState);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    ui->SwitchState(State::RoomState);
    ui->SwitchState(State::MailState);
    EXPECT_EQ(order.size(), 3u) << "a second entry fires nothing new";
}

TEST_F(StateMachineFixture, ACallbackThatQueuesOrReentersItsStateWaitsForTheNextEntry) {
    Begin();
    int outer = 0, inner = 0;
    // On the first entry the outer callback runs, queues the inner one and enters the room again,
    // which runs the inner one. The queue has to be emptied before its callbacks are called;
    // otherwise the re-entry would run the outer one again without end.
    ui->SetStateChangeCallback({[&] {
                                    ++outer;
                                    ui->SetStateChangeCallback({[&] { ++inner; }}, State::RoomState);
                                    ui->SwitchState(State::RoomState);
                                }},
                               State::RoomState);
    ui->SwitchState(State::RoomState);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1) << "the re-entry inside the callback is the next entry";
    ui->SwitchState(State::RoomState);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
}

TEST_F(StateMachineFixture, ACallbackThatSwitchesOnLeavesTheTaxOfTheRecordEnteredFirst) {
    Begin();
    // The laptop's switch runs its callbacks, which complete a whole switch to the mail screen and
    // hide the tax. Control then returns to the laptop's switch, whose remaining step shows the
    // tax again.
    ui->SetStateChangeCallback({[&] { ui->SwitchState(State::MailState); }}, State::LaptopState);
    ui->SwitchState(State::LaptopState);
    EXPECT_EQ(ui->GetCurrentState(), State::MailState);
    EXPECT_TRUE(tax->activeSelf()) << "the laptop's tax flag is applied after the callbacks";
    EXPECT_TRUE(statusUi->activeSelf()) << "the mail record's own flags were applied inside the callback";
}

TEST_F(StateMachineFixture, BackExitWaitsForTheCooldownAndLeavesOtherReadersTheirPress) {
    Begin();
    // In the room the back exit never reads the press.
    game.StepSeconds(0.5f);
    LatchBack();
    game.Step();
    EXPECT_TRUE(input->IsGoingBack());

    ui->SwitchState(State::LaptopState);
    // The first press comes about 0.1 s after the switch and is refused; the second comes roughly
    // 0.4 s after it and is accepted. Each time the press is latched just before the frame that is
    // meant to see it.
    game.StepSeconds(0.1f);
    LatchBack();
    game.Step();
    EXPECT_EQ(ui->GetCurrentState(), State::LaptopState);
    EXPECT_TRUE(input->IsGoingBack()) << "within the cooldown the press stays latched";

    game.StepSeconds(0.3f);
    LatchBack();
    game.Step();
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState);
    EXPECT_FALSE(input->IsGoingBack());
}

TEST_F(StateMachineFixture, BackExitIsHeldByPauseAndByTheOwnedCardsPanel) {
    Begin();
    ui->SwitchState(State::LaptopState);
    // Long enough to be past the cooldown, so that in each case below only the condition under
    // test can hold the exit back.
    game.StepSeconds(0.5f);

    pause->paused = true;
    LatchBack();
    game.Step();
    EXPECT_EQ(ui->GetCurrentState(), State::LaptopState);
    // Pause stops the exit before the press is read, so it remains for others. With the owned
    // cards panel open the press is read first and is gone, even though the state does not change.
    EXPECT_TRUE(input->IsGoingBack());
    pause->paused = false;

    ownedCards->ownedCardsOpen = true;
    LatchBack();
    game.Step();
    EXPECT_EQ(ui->GetCurrentState(), State::LaptopState);
    EXPECT_FALSE(input->IsGoingBack()) << "the press is consumed even though the panel blocks the exit";
    ownedCards->ownedCardsOpen = false;

    Record(State::LaptopState).canExitWithButton = false;
    LatchBack();
    game.Step();
    EXPECT_EQ(ui->GetCurrentState(), State::LaptopState);
}

TEST_F(StateMachineFixture, ACustomBackEventDecidesInsteadOfTheRoom) {
    int backs = 0;
    // With the flag set, the event replaces the usual return to the room; the listener here only
    // counts, so the state stays as it was.
    Record(State::LetterState).customBackButtonEvent = true;
    Record(State::LetterState).backButtonEvent.AddListener([&] { ++backs; });
    Begin();
    ui->SwitchState(State::LetterState);
    game.StepSeconds(0.5f);
    LatchBack();
    game.Step();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(ui->GetCurrentState(), State::LetterState);
}

TEST_F(StateMachineFixture, SideClicksLeaveOnlyStatesThatAllowThemAndNeverOnTouch) {
    Begin();
    ui->SwitchState(State::MailState);
    // The mail record does not allow side clicks. The laptop's does, so after that the Mobile
    // setting alone decides between staying and leaving.
    ui->TryToExitStateWithSideClick();
    EXPECT_EQ(ui->GetCurrentState(), State::MailState);
    ui->SwitchState(State::LaptopState);
    input->input->Mobile = true;
    ui->TryToExitStateWithSideClick();
    EXPECT_EQ(ui->GetCurrentState(), State::LaptopState);
    input->input->Mobile = false;
    ui->TryToExitStateWithSideClick();
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState);
}

TEST_F(StateMachineFixture, AnAlternativeLookReplacesTheRoomsOnlyWhileItsStateIsCurrent) {
    auto& volume = game.Spawn("Volume").AddComponent<PostProcessingVolume>();
    auto& roomLook = game.Spawn("RoomLook");
    auto& dreamLook = game.Spawn("DreamLook");
    dreamLook.SetActive(false);
    volume.profile = &roomLook;
    ui->scenePostProcessingVolume = &volume;
    ui->roomPostProcessing = &roomLook;
    Record(State::LetterState).alternatePostProcessing = &dreamLook;
    Begin();

    ui->SwitchState(State::MailState);
    // The mail record has no look of its own, so neither the flag nor the volume's profile
    // changes. The letter screen swaps both the profile and the active object, and the room swaps
    // them back.
    EXPECT_FALSE(ui->alternatePostProcessingBeingUsed);
    EXPECT_EQ(volume.profile.Get(), &roomLook);
    ui->SwitchState(State::LetterState);
    EXPECT_EQ(volume.profile.Get(), &dreamLook);
    EXPECT_TRUE(dreamLook.activeSelf());
    EXPECT_FALSE(roomLook.activeSelf());
    ui->SwitchState(State::RoomState);
    EXPECT_EQ(volume.profile.Get(), &roomLook);
    EXPECT_TRUE(roomLook.activeSelf());
    EXPECT_FALSE(dreamLook.activeSelf());
    // The flag is still set after the room's look has returned, so it does not tell which look is
    // in use now; the volume's profile does.
    EXPECT_TRUE(ui->alternatePostProcessingBeingUsed);
}

// Adds one ordinary dot and one quiet one. The laptop's shows whenever the room is current and
// nothing blocks it; the mail's needs its state to be notifying as well.
struct RoomDotsFixture : StateMachineFixture {
    engine::GameObject* laptopDot = nullptr;
    engine::GameObject* mailDot = nullptr;
    void SetUp() override {
        StateMachineFixture::SetUp();
        laptopDot = &game.Spawn("LaptopDot");
        mailDot = &game.Spawn("MailDot");
        Record(State::LaptopState).notificationObject = &laptopDot->AddComponent<HighlightDotHandler>();
        Record(State::MailState).notificationObject = &mailDot->AddComponent<HighlightDotHandler>();
        Record(State::MailState).disableNotificationDot = true;
    }
};

TEST_F(RoomDotsFixture, DotsShowInTheRoomAndAQuietDotOnlyWhileNotifying) {
    Begin();
    ui->SwitchState(State::LaptopState);
    EXPECT_FALSE(laptopDot->activeSelf());
    ui->SwitchState(State::RoomState);
    EXPECT_TRUE(laptopDot->activeSelf());
    EXPECT_FALSE(mailDot->activeSelf());

    // Takes effect at once, because the room is the current state. Visiting the phone hides the
    // dot but keeps the notification; only visiting the mail screen itself clears it.
    ui->ToggleNotificationForState(State::MailState, true);
    EXPECT_TRUE(mailDot->activeSelf());
    ui->SwitchState(State::PhoneState);
    EXPECT_FALSE(mailDot->activeSelf());
    ui->SwitchState(State::RoomState);
    EXPECT_TRUE(mailDot->activeSelf()) << "still notifying: leaving another state does not clear it";

    ui->SwitchState(State::MailState);
    ui->SwitchState(State::RoomState);
    EXPECT_FALSE(Record(State::MailState).notifying) << "visiting the screen clears its notification";
    EXPECT_FALSE(mailDot->activeSelf());
}

TEST_F(RoomDotsFixture, BlockersKeepTheDotsHiddenUntilTheLastIsDropped) {
    Begin();
    auto& panelA = game.Spawn("PanelA").AddComponent<ScreenProbe>();
    auto& panelB = game.Spawn("PanelB").AddComponent<ScreenProbe>();
    ui->SwitchState(State::RoomState);
    ui->ToggleBlockerForHighlightDots(&panelA, true);
    // The same panel is registered twice on purpose. Blockers are kept per component and not
    // counted, so one removal is enough for panel A, and the dots then wait for panel B alone.
    ui->ToggleBlockerForHighlightDots(&panelA, true);
    ui->ToggleBlockerForHighlightDots(&panelB, true);
    EXPECT_FALSE(laptopDot->activeSelf());
    ui->SwitchState(State::LaptopState);
    ui->SwitchState(State::RoomState);
    EXPECT_FALSE(laptopDot->activeSelf());
    ui->ToggleBlockerForHighlightDots(&panelA, false);
    EXPECT_FALSE(laptopDot->activeSelf()) << "registered once, dropped once; the other still blocks";
    ui->ToggleBlockerForHighlightDots(&panelB, false);
    EXPECT_TRUE(laptopDot->activeSelf());
}

TEST_F(StateMachineFixture, MissingRecordsAreSceneErrors) {
    Begin();
    // Removes the record with the highest enum value, which is KoGTooltip. The other indices stay
    // valid, so Record() can still be used for the mail state below.
    ui->states.pop_back();
    try {
        ui->SwitchState(State::KoGTooltip);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No UI state found for KoGTooltip");
    }
    EXPECT_THROW(ui->GetUIStateObjectFromState(State::KoGTooltip), std::runtime_error);
    // The camera is checked before anything is switched: the call throws and the room is still the
    // current state.
    Record(State::MailState).cameraPosition = nullptr;
    EXPECT_THROW(ui->SwitchState(State::MailState), std::runtime_error);
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState) << "a record without a camera changes nothing";
}

// The room's hub objects: a laptop that opens its screen and a binder, each with a tilting mesh.
struct RoomHubFixture : StateMachineFixture {
    engine::GameObject* laptopMesh = nullptr;
    engine::GameObject* binderMesh = nullptr;
    FocusOnMouseHover* laptopHover = nullptr;
    HighlightDotHandler* laptopDot = nullptr;

    void SetUp() override {
        StateMachineFixture::SetUp();
        laptopMesh = &game.Spawn("LaptopMesh");
        binderMesh = &game.Spawn("BinderMesh");
        auto& laptopCollider = game.Spawn("LaptopCollider");
        laptopHover = &laptopCollider.AddComponent<FocusOnMouseHover>();
        auto& dot = game.Spawn("LaptopDot");
        laptopDot = &dot.AddComponent<HighlightDotHandler>();
        laptopDot->dotMesh = &game.SpawnChild(dot, "Dot");
        laptopDot->shadowMesh = &game.SpawnChild(dot, "Shadow").AddComponent<engine::MeshRenderer>();
        Record(State::LaptopState).notificationObject = laptopDot;

        RoomFocusManager::FocussableObject laptop;
        laptop.type = RoomFocusManager::FocussableObjectType::Laptop;
        laptop.uiStateType = State::LaptopState;
        laptop.objectMesh = laptopMesh;
        laptop.colliderObject = &laptopCollider;
        laptop.meshRotation = engine::Vector3(0.0f, 0.0f, 10.0f);
        RoomFocusManager::FocussableObject binder;
        binder.type = RoomFocusManager::FocussableObjectType::Binder;
        binder.uiStateType = State::CardBinderState;
        binder.objectMesh = binderMesh;
        // The laptop is at index 0 and the binder at 1. The binder has no collider, dot or
        // rotation, so tests of tilt and hover use the laptop.
        focus->focussableObjects = {laptop, binder};
        // A curve that stays at 1, which makes the tilt independent of time: rotation 10 x curve 1
        // x amount 2 gives the 20 degrees the tests expect.
        focus->tiltCurve = engine::AnimationCurve({{0.0f, 1.0f}, {10.0f, 1.0f}});
        focus->tiltAmount = 2.0f;
        // The hub normally sits under the root that carries these; here it is on the root itself.
        focus->inputManager = input;
        focus->stateManager = ui;
        focus->cursorManager = cursor;
    }
    float LaptopTilt() const { return laptopMesh->transform()->localEulerAngles().z; }
    // Valid only while something has the focus. With none the index is -1, which becomes a huge
    // unsigned number, and at() throws.
    RoomFocusManager::FocussableObjectType Focussed() const {
        return focus->focussableObjects.at(static_cast<std::size_t>(focus->currentlyFocussedObject)).type;
    }
};

TEST_F(RoomHubFixture, AFocusedObjectTiltsAndOpensItsScreenOnSelect) {
    Begin();
    focus->FocusNewObject(RoomFocusManager::FocussableObjectType::Laptop, false);
    game.StepSeconds(0.1f);
    EXPECT_NEAR(LaptopTilt(), 20.0f, 1e-3f);
    // Stands for a select press that has just happened, as LatchBack() does for the back button.
    // The focused object's own state is then entered in the next frame.
    input->selectingTimer = 0.0f;
    game.Step();
    EXPECT_EQ(ui->GetCurrentState(), State::LaptopState);
    EXPECT_FALSE(focus->canFocusRoom);

    ui->SwitchState(State::RoomState);
    EXPECT_EQ(focus->currentlyFocussedObject, -1);
    EXPECT_NEAR(LaptopTilt(), 0.0f, 1e-3f) << "the return to the room puts the mesh back";
}

TEST_F(RoomHubFixture, OnlyTheRoomAndTheTournamentTakeFocus) {
    Begin();
    const std::pair<State, bool> cases[] = {
        {State::TournamentState, true}, {State::MailState, false}, {State::RoomState, true}};
    for (const auto& [state, focusable] : cases) {
        // Drops the focus left by the previous row, so that a valid index after FocusNewObject()
        // can only come from the current state.
        focus->UnfocusAll(false);
        ui->SwitchState(state);
        focus->FocusNewObject(RoomFocusManager::FocussableObjectType::Binder, false);
        EXPECT_EQ(focus->currentlyFocussedObject >= 0, focusable) << UIStateManager::StateName(state);
    }
}

TEST_F(RoomHubFixture, TheObjectFocusedLastInAFrameKeepsTheFocus) {
    Begin();
    focus->FocusNewObject(RoomFocusManager::FocussableObjectType::Laptop, false);
    focus->FocusNewObject(RoomFocusManager::FocussableObjectType::Binder, false);
    // All three calls fall in one frame. The release names no object, so it must not take the
    // focus from the binder, which was focused after the laptop.
    focus->UnfocusAll(false);  // the laptop's hover ending later in the same frame
    game.Step();
    EXPECT_EQ(Focussed(), RoomFocusManager::FocussableObjectType::Binder);
}

TEST_F(RoomHubFixture, AnObjectThatCannotBeFocussedNeitherTiltsNorOpens) {
    Begin();
    // Switching an object off reaches three places: its hover handler, the dot's mesh object and
    // the shadow's renderer. Switching it on again has to restore all three.
    focus->ToggleFocussableObject(false, RoomFocusManager::FocussableObjectType::Laptop);
    EXPECT_TRUE(laptopHover->inactive);
    EXPECT_FALSE(laptopDot->dotMesh->activeSelf());
    EXPECT_FALSE(laptopDot->shadowMesh->enabled());
    focus->FocusNewObject(RoomFocusManager::FocussableObjectType::Laptop, false);
    game.StepSeconds(0.1f);
    input->selectingTimer = 0.0f;
    game.Step();
    EXPECT_NEAR(LaptopTilt(), 0.0f, 1e-3f);
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState);

    focus->ToggleFocussableObject(true, RoomFocusManager::FocussableObjectType::Laptop);
    EXPECT_FALSE(laptopHover->inactive);
    EXPECT_TRUE(laptopDot->dotMesh->activeSelf());
    EXPECT_TRUE(laptopDot->shadowMesh->enabled());
}

TEST_F(RoomHubFixture, ATypeWithoutARecordIsNamedInTheError) {
    Begin();
    try {
        // The fixture has records for the laptop and the binder only, so both Radio here and Clock
        // below are missing. The error text has to name the type that was asked for.
        focus->ToggleFocussableObject(true, RoomFocusManager::FocussableObjectType::Radio);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Focussable object not found for Radio");
    }
    EXPECT_THROW(focus->SetTooltipTextForObject(RoomFocusManager::FocussableObjectType::Clock, "Clock"),
                 std::runtime_error);
    focus->SetTooltipTextForObject(RoomFocusManager::FocussableObjectType::Binder, "Binder");
    EXPECT_EQ(focus->focussableObjects[1].tooltipText, "Binder");
}

// The shop's answers to a switch, written down in the order the switch asks them.
class RecordingShopHooks : public engine::Component, public UIStateManager::ShopHooks {
public:
    std::vector<std::string> calls;
    // The answers to the switch's questions, set by the test. The query methods return them
    // without leaving an entry, so the list holds nothing but actions.
    bool ordinary = true, unlocked = true;
    bool SideMenusBlocked() const override { return false; }
    void StartTagOpenCooldown() override { calls.push_back("tag cooldown"); }
    void ToggleRushHourEffectsForState(bool t) override { calls.push_back(std::string("rush ") + (t ? "on" : "off")); }
    void ToggleRadioDip(bool t) override { calls.push_back(std::string("radio dip ") + (t ? "on" : "off")); }
    void TogglePhoneSound(bool t) override { calls.push_back(std::string("phone sound ") + (t ? "on" : "off")); }
    void ToggleDecorationAndMagazineButtons(bool t) override {
        calls.push_back(std::string("right buttons ") + (t ? "on" : "off"));
    }
    bool RoomOrdinary() const override { return ordinary; }
    bool TagsUnlocked() const override { return unlocked; }
    bool CollectionUnlocked() const override { return unlocked; }
    void CloseOwnedCards() override { calls.push_back("close owned cards"); }
    bool RequestsUnlocked() const override { return unlocked; }
    void CloseAcceptedBounties() override { calls.push_back("close requests"); }
    void ToggleTwitterButton(bool t) override { calls.push_back(std::string("feed tab ") + (t ? "on" : "off")); }
    void CloseTwitter() override { calls.push_back("close feed"); }
    void ToggleWeeklyGoalUi(bool t) override { calls.push_back(std::string("weekly goal ") + (t ? "on" : "off")); }
};

// A state machine whose shop is the recorder above.
struct ShopHooksFixture : UiSceneFixture {
    UIStateManager* ui = nullptr;
    RecordingShopHooks* shop = nullptr;
    void SetUp() override {
        UiSceneFixture::SetUp();
        ui = &managers->AddComponent<UIStateManager>();
        shop = &managers->AddComponent<RecordingShopHooks>();
        managers->AddComponent<PauseManager>();
        for (int i = 0; i < 32; ++i) {
            UIStateManager::UIState record;
            record.type = static_cast<State>(i);
            record.cameraPosition = &game.Spawn("Camera " + UIStateManager::StateName(record.type));
            ui->states.push_back(std::move(record));
        }
    }
    UIStateManager::UIState& Record(State s) { return ui->states[static_cast<std::size_t>(s)]; }
};

TEST_F(ShopHooksFixture, ASwitchAsksTheShopInTheOrderOfItsSteps) {
    Begin();
    auto& laptop = Record(State::LaptopState);
    laptop.pauseTime = true;
    laptop.duckRadioMusic = true;
    laptop.pausePhoneRingingSound = true;
    laptop.hideCardCollection = true;
    laptop.hideRequests = true;
    laptop.hideTwitterTab = true;
    laptop.hideWeeklyGoal = true;
    // The callback writes into the recorder's own list, which shows its place among the shop
    // calls: after the rush, radio and phone steps, before the buttons and panels.
    ui->SetStateChangeCallback({[this] { shop->calls.push_back("callback"); }}, State::LaptopState);
    // Drops whatever was recorded while the scene began, so that the comparison covers this one
    // switch.
    shop->calls.clear();
    ui->SwitchState(State::LaptopState);
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"rush off", "radio dip on", "phone sound off", "callback",
                                                     "right buttons off", "close owned cards", "close requests",
                                                     "feed tab off", "close feed", "weekly goal off"}));

    // Back in the room the tag menu's cooldown starts before the rest of the switch; a room in
    // special staging closes the panels whatever the record says.
    shop->calls.clear();
    // The room's record hides nothing, yet with a room that is not ordinary the cards, requests
    // and feed are closed all the same. The weekly goal follows the record alone and comes back
    // on.
    shop->ordinary = false;
    Record(State::RoomState).showDecorationAndMagazineButtons = true;
    ui->SwitchState(State::RoomState);
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"tag cooldown", "rush on", "radio dip off", "phone sound on",
                                                     "right buttons on", "close owned cards", "close requests",
                                                     "feed tab off", "close feed", "weekly goal on"}));
}

TEST_F(StateMachineFixture, TheCartWarningOffersTheRoomOrTheEndOfTheDay) {
    auto& panel = game.SpawnChild(*managers, "Notification").AddComponent<NotificationManager>();
    auto text = [&](const char* name) { return &game.Spawn(name).AddComponent<engine::Text>(); };
    panel.titleText = text("Title");
    panel.bodyText = text("Body");
    panel.button1Text = text("Button1Text");
    panel.button2Text = text("Button2Text");
    auto& back = game.Spawn("Button1").AddComponent<MwButtons::GenericUIButton>();
    auto& endDay = game.Spawn("Button2").AddComponent<MwButtons::GenericUIButton>();
    panel.button1 = &back;
    panel.button2 = &endDay;
    int stale = 0;
    // A listener from before the panel is set up. If the panel added its own action without
    // removing this one, the count would rise on the press below.
    back.selectEvent.AddListener([&] { ++stale; });
    std::ifstream table(CARDSHOP_DATA_DIR "/localisation.csv", std::ios::binary);
    LocalisationUtility::ResetForTests();
    // The empty braces make the end-of-stream iterator, so the whole table is read into one
    // string. The utility is reset first so that no earlier table or language remains.
    LocalisationUtility::Initialize(std::string(std::istreambuf_iterator<char>(table), {}));
    Begin();

    panel.SetNotificationState(NotificationManager::NotificationState::EndOfDayCartWarning);
    EXPECT_EQ(panel.titleText->text(), "Hold up!");
    EXPECT_EQ(panel.bodyText->text(), "Items left in your cart will be lost at the end of the day");
    EXPECT_EQ(panel.button1Text->text(), "Go back!");
    EXPECT_EQ(panel.button2Text->text(), "End day");
    ui->SwitchState(State::NotificationState);
    // The buttons' events are invoked directly, without a pointer. The second button leads to the
    // shop's exterior and the first to the room, whichever state is current when it is pressed.
    endDay.selectEvent.Invoke();
    EXPECT_EQ(ui->GetCurrentState(), State::ShopExteriorState);
    back.selectEvent.Invoke();
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState);
    EXPECT_EQ(stale, 0) << "the button's earlier listeners are replaced";

    LocalisationUtility::SetLanguage(LocalisationUtility::Language::French);
    // The texts are looked up when the notification is set, so it is set again after the language
    // changes. The static table and language are then reset for the tests that follow.
    panel.SetNotificationState(NotificationManager::NotificationState::EndOfDayCartWarning);
    EXPECT_EQ(panel.button2Text->text(), "Finir la journée");
    LocalisationUtility::ResetForTests();
}

}  // namespace
