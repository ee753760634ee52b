/*
 * Drives the shop day from the frame update and sequences the start of a game and of each day.
 * While playing, frame time fills shopTimer and moves the clock together, and turnState goes from
 * Morning to OpenShop to Evening. StartGame locks the features, runs the daily resets, then loads
 * or creates the game and opens the morning. currentTurn is the day number handed to the managers,
 * so it has to be right before each of them is called.
 */
#include "game/flow/GameTurnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/cards/MailManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/events/BountyBoard.h"
#include "game/events/GoalManager.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/DoorClockManager.h"
#include "game/flow/GameStateManager.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/TrendManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BeachSceneManager.h"
#include "game/room/LetterManager.h"
#include "game/room/LightingManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RodedoveManager.h"
#include "game/room/WeatherManagers.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/TaxManager.h"
#include "game/shop/TrashManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIStateManager.h"

using MwUtilities::EnvironmentUtility;

void GameTurnManager::Awake() { clockAnimator = engine::Ref<ClockAnimator>(GetComponent<ClockAnimator>()); }

// Time access goes through here, so a missing clock throws at once instead of being dereferenced
// as null. Awake has to run first, as it fills the reference.
ClockAnimator* GameTurnManager::Clock() const {
    ClockAnimator* clock = clockAnimator.Get();
    if (!clock) throw std::logic_error("GameTurnManager needs the clock on its object");
    return clock;
}

void GameTurnManager::Update() {
    if (GameStateManager::gameState == GameStateManager::GameState::Gameplay) IncrementGameTime();
}

float GameTurnManager::GetCurrentTime() const { return Clock()->m_customTime.Hours(); }

// The timer and the clock are reset together because they measure the same day: the timer decides
// when the shop may close, the clock when it opens.
void GameTurnManager::ResetTimeForDay() {
    shopTimer = 0.0f;
    auto& t = Clock()->m_customTime;
    t.SetHours(turnStartHour);
    t.SetMinutes(0.0f);
    t.SetSeconds(0.0f);
}

// Keeps the full timer and the closing hour in step. At speed 1, the 11 hours from 07:00 to 18:00
// are 39600 game seconds over 90 s, an amplifier of 440; at speed 2 they take 45 s at 880. The
// speed must not be zero.
void GameTurnManager::SetTodaysSpeed(float speed) {
    shopOpenTimeMax = defaultShopOpenTimeMax / speed;
    Clock()->timeAmplifier = (shopCloseHour - turnStartHour) * 3600.0f / shopOpenTimeMax;
}

void GameTurnManager::HandleShopLighting(float dayHours) { ManagerUtility::GetManager<LightingManager>()->AnimateLight(dayHours); }

void GameTurnManager::IncrementGameTime() {
    if (pauseTimeForStates || pauseTimeForTutorial) return;
    if (turnState == TurnState::Evening) return;
    ClockAnimator* clock = Clock();
    const float h = clock->m_customTime.Hours();  // every test below uses the hour before this frame
    if (shopTimer < shopOpenTimeMax) {
        float dt = engine::Time::deltaTime();
        // Full speed covers the two hours before opening in about 16 s, the factor 0.3 in about 55
        // s and the factor 3 in about 5.5 s. The click is tested before the day number, so it also
        // works on day 1.
        if (turnState == TurnState::Morning && !ignoreSlowMorningTime) {
            // The first morning runs at full speed for the tutorial, except in the Debug flavour.
            if (speedUpMorningTime) dt *= 3.0f;
            else if (currentTurn != 1 || EnvironmentUtility::IsDebug()) dt *= 0.3f;
        }
        // Timer and clock take the same scaled step; scaling just one would fill the timer at an
        // hour other than closing time.
        shopTimer += dt;
        clock->IncrementGameTime(dt);
        HandleShopLighting(h);
        // The flag keeps the sound from starting again each frame; it is cleared when the shop
        // opens the next day.
        if (h > 17.0f && !cricketsPlaying) {
            ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound("Crickets");
            cricketsPlaying = true;
        }
        // Counts unscaled time, so a slow or fast morning does not change the 30 s between
        // reminders. The count restarts even when no bounty is accepted.
        lastBountyNotificationTime += engine::Time::deltaTime();
        if (lastBountyNotificationTime > 30.0f) {
            lastBountyNotificationTime = 0.0f;
            auto* board = ManagerUtility::GetManager<BountyBoard>();
            if (!board->acceptedAttributeBounties.empty()) board->TriggerBountyNotification();
        }
    }
    if (h >= shopOpenHour && turnState == TurnState::Morning) {
        auto* door = ManagerUtility::GetManager<DoorClockManager>();
        if (!door->doorOpen) door->OpenDoor();
        cricketsPlaying = false;
        turnState = TurnState::OpenShop;
    }
    // Runs outside the timer block: once the timer is full the clock stands still, but customers
    // may still be inside, so the check repeats each frame until they have left.
    CheckIfNeedingToCloseShop();
}

void GameTurnManager::CheckIfNeedingToCloseShop() {
    // The Debug flavour skips only the wait for the bird and the phone; an empty shop and a full
    // timer are needed in both.
    if (shopTimer >= shopOpenTimeMax && ManagerUtility::GetManager<CustomerManager>()->customersInStore.empty() &&
        (EnvironmentUtility::IsDebug() || (!ManagerUtility::GetManager<RodedoveManager>()->dialogueReady &&
                                           !ManagerUtility::GetManager<BountyBoard>()->phoneRinging))) {
        ignoreSlowMorningTime = false;
        turnState = TurnState::Evening;
        ManagerUtility::GetManager<DoorClockManager>()->CloseDoor();
    }
}

void GameTurnManager::StartGame() {
    // The managers the start needs; a missing one stops the start with the registry's message.
    ManagerUtility::GetManager<DialogueRunner>();
    ManagerUtility::GetManager<BountyBoard>();
    ManagerUtility::GetManager<LightingManager>();
    ManagerUtility::GetManager<AudioManager>();
    auto* ui = ManagerUtility::GetManager<UIStateManager>();

    auto* blackout = ManagerUtility::GetManager<ScreenBlackoutManager>();
    blackout->StartBlackoutHalfway();
    blackout->SetPrimaryText("");
    blackout->SetSecondaryText("");
    if (auto* icon = blackout->trafficIcon.Get()) icon->gameObject()->SetActive(false);

    // Relies on the enum running without gaps from 0 to KoGTooltip.
    for (int state = 0; state <= static_cast<int>(UIStateManager::UIStateType::KoGTooltip); ++state)
        ui->ToggleNotificationForState(static_cast<UIStateManager::UIStateType>(state), false);
    ManagerUtility::GetManager<MailManager>()->TriggerMailEvent(false);
    ManagerUtility::GetManager<BountyBoard>()->TogglePhoneNotification(false);
    // Has to come before the load, which puts the slot's own unlocks over these defaults.
    LockMechanics();
    // Must not save: the slot has not been read yet, and a save here would write the untouched
    // starting state over it. The day number it advances is replaced by the load or the new game
    // below.
    StartNewTurn(false);
    if (SceneCommunicatorUtility::continueGame) LoadGame();
    else StartNewGame();
    ManagerUtility::GetManager<DayEventManager>()->CreateEventsForDay(currentTurn);
    ManagerUtility::GetManager<WeatherManagers>()->SetUpWeatherForDay(currentTurn, true);
    StartTurnInRoom(0.0f);
    // Comes after StartTurnInRoom, which has already switched to the room, so outside Debug the
    // exterior view is what the player sees first.
    ui->SwitchState(EnvironmentUtility::IsDebug() ? UIStateManager::UIStateType::RoomState
                                                  : UIStateManager::UIStateType::MorningShopExteriorState);
}

namespace {
// The night's save stores the next day: the last day the file can store is the last one played.
void AdvanceDay(std::int32_t& day) {
    // A save on day 5 stores 6, and loading takes one off again. At the limit the day number stays
    // put, and the daily resets run again for the same day.
    if (day < SaveUtility::kMaxGameTurn - 1) ++day;
}
}  // namespace

// The day advances before the managers are called, so those given currentTurn prepare the new day,
// not the one just ended.
bool GameTurnManager::StartNewTurn(bool saveGame) {
    ResetTimeForDay();
    AdvanceDay(currentTurn);
    ManagerUtility::GetManager<GoalManager>()->StartTurn(currentTurn);
    ManagerUtility::GetManager<TrendManager>()->RemoveAnyFinishedTrends();
    ManagerUtility::GetManager<BeachSceneManager>()->ResetForDay();
    auto* stands = ManagerUtility::GetManager<CardsForSaleManager>();
    stands->StartNewTurn();
    ManagerUtility::GetManager<MagazineManager>()->StartNewTurn(currentTurn);
    ManagerUtility::GetManager<CgiAirlineManager>()->RefreshShopListings();
    if (saveGame && currentTurn > 1) ManagerUtility::GetManager<DialogueRunner>()->Clear();
    stands->ToggleDragTextOnStands(false);
    ManagerUtility::GetManager<TrashManager>()->StartNewTurn();
    ManagerUtility::GetManager<TaxManager>()->StartNewTurn();
    ManagerUtility::GetManager<RankingManager>()->StartNewTurn();
    // Saving comes last so that the slot holds the new day with its resets done; loading it
    // resumes at that morning.
    return saveGame && SaveGameState();
}

void GameTurnManager::StartTurnInRoom(float uiStateChangeDelay) {
    auto* clock = Clock();
    clock->m_customTime.SetHours(turnStartHour);
    clock->m_customTime.SetMinutes(0.0f);
    clock->IncrementGameTime(0.0f);
    ManagerUtility::GetManager<DayEventManager>()->CheckDaySpeedOverride(currentTurn);
    // Repeated from StartNewTurn because at game start that call ran before the slot or new game
    // had set the real day.
    ManagerUtility::GetManager<GoalManager>()->StartTurn(currentTurn);
    auto* radio = ManagerUtility::GetManager<RadioMusicManager>();
    radio->SwitchStation();
    radio->ToggleRadioFade(true);

    auto* ui = ManagerUtility::GetManager<UIStateManager>();
    if (uiStateChangeDelay != 0.0f) {
        // The timer holds a Ref, not the raw pointer, so it does nothing if the UI manager is gone
        // when it fires.
        engine::Ref<UIStateManager> later(ui);
        TimerUtility::AddTimer(uiStateChangeDelay, [later] {
            if (auto* states = later.Get()) states->SwitchState(UIStateManager::UIStateType::RoomState);
        });
    } else {
        ui->SwitchState(UIStateManager::UIStateType::RoomState);
    }
    turnState = TurnState::Morning;
    ManagerUtility::GetManager<LightingManager>()->StartDay();

    auto* focus = ManagerUtility::GetManager<RoomFocusManager>();
    // The first day's tutorial holds the clock; the Debug flavour skips it.
    const bool tutorialDay = currentTurn == 1 && !EnvironmentUtility::IsDebug();
    focus->ToggleFocussableObject(!tutorialDay, RoomFocusManager::FocussableObjectType::Clock);
    focus->ToggleFocussableObject(false, RoomFocusManager::FocussableObjectType::Door);
    if (tutorialDay) pauseTimeForTutorial = true;
    ManagerUtility::GetManager<ZeridodaHumanManager>()->CheckIfZeridodaServing();

    // The letters follow the next return to the room; the day is read when the timer fires.
    engine::Ref<GameTurnManager> self(this);
    // Registered after the switch to the room above. FindManager is used because the letters are
    // optional here, while GetManager would stop on a missing manager.
    ui->SetStateChangeCallback({[self] {
                                   TimerUtility::AddTimer(1.5f, [self] {
                                       auto* turns = self.Get();
                                       if (!turns) return;
                                       if (auto* letters = ManagerUtility::FindManager<LetterManager>())
                                           letters->CheckForStartOfTurnLetters(turns->currentTurn);
                                   });
                               }},
                               UIStateManager::UIStateType::RoomState);
    ManagerUtility::GetManager<VuriVaZuzezManager>()->AdjustDailyRepForVuriVaZuzez();
}

void GameTurnManager::SpeedUpMorningTime() {
    ManagerUtility::GetManager<RoomFocusManager>()->ToggleFocussableObject(false, RoomFocusManager::FocussableObjectType::Clock);
    speedUpMorningTime = true;
}

// The clock, the timer and turnState are left alone and nothing is saved: the day goes on at the
// same hour under the next number. Weekly goal and price events are adjusted here because
// StartNewTurn does not run for the skipped day.
void GameTurnManager::FudgeIncrementTurnForTimeSkip() {
    AdvanceDay(currentTurn);
    ManagerUtility::GetManager<GoalManager>()->FudgeWeeklyGoalTurnForTimeSkip();
    ManagerUtility::GetManager<ChangeCardPriceManager>()->FudgeEventsForTimeSkip();
}
