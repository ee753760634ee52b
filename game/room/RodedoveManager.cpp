/*
 * Runs the bird's day: his scripted dialogues, the unlocks they bring, and his flap in the room.
 * GetRodedoveDialogueForDay loads the day's list and clears the queue; QueueNextDialogue announces
 * a dialogue, and StartNextScriptedDialogue plays the entry at nextScriptIndex. FinishDialogue
 * then applies the end event and announces the next dialogue if one is still queued.
 * dialoguesInQueue counts announcements while nextScriptIndex counts starts, so the two move
 * separately. birdInStore decides where his speech bubble hangs and whether Update animates him.
 */
#include "game/room/RodedoveManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/events/CalendarManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/dialogue/YarnUtility.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/TournamentManager.h"
#include "game/core/DaySchedule.h"
#include "game/core/ShopDay.h"
#include "game/market/MagazineManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TrendManager.h"
#include "game/ui/BasicScaleAnimate.h"
#include "game/room/RodedoveAnimator.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/NpcSpeechBubbleHandler.h"
#include "game/shop/TagManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"

using E = CastRecords::DialogueEndSpecialEvent;
using UiState = UIStateManager::UIStateType;

namespace {
template <class T>
T* Get() {
    return ManagerUtility::GetManager<T>();
}
}  // namespace

void RodedoveManager::Awake() {
    roomFocusManager = ManagerUtility::FindManager<RoomFocusManager>();
    inventoryManager = ManagerUtility::FindManager<InventoryManager>();
    uiStateManager = ManagerUtility::FindManager<UIStateManager>();
    if (!tournamentManager) tournamentManager = ManagerUtility::FindManager<TournamentManager>();
    if (!rodedoveDialogueSchedule) rodedoveDialogueSchedule = GetComponent<ScriptedNpcSchedule>();
    if (!dialogueRunner) dialogueRunner = ManagerUtility::FindManager<DialogueRunner>();
    if (!dialogueUI)
        if (DialogueRunner* runner = dialogueRunner.Get()) dialogueUI = runner->GetComponent<DialogueUI>();
}

DialogueRunner& RodedoveManager::Runner() {
    if (!dialogueRunner) dialogueRunner = Get<DialogueRunner>();
    return *dialogueRunner.Get();
}

void RodedoveManager::SetDialogueReady(bool ready) {
    // The flag and the click target change together, so that clicks reach the bird while a
    // dialogue is waiting and not otherwise.
    dialogueReady = ready;
    if (engine::GameObject* collider = zeridodaCollider.Get()) collider->SetActive(ready);
}

// The day.

std::vector<std::shared_ptr<Types::NpcScript>> RodedoveManager::GetRodedoveDialogueForDay(std::int32_t dayNumber) {
    // The first day's tutorial opens the laptop when it sends the player there.
    if (dayNumber == 1 && !MwUtilities::EnvironmentUtility::IsDebug())
        (roomFocusManager ? roomFocusManager.Get() : Get<RoomFocusManager>())
            ->ToggleFocussableObject(false, RoomFocusManager::FocussableObjectType::Laptop);
    // Anything announced but not played the day before is dropped here, and the bird can't be
    // clicked until a dialogue is announced.
    dialoguesInQueue = 0;
    nextScriptIndex = 0;
    SetDialogueReady(false);
    const ScriptedNpcSchedule* schedule = rodedoveDialogueSchedule.Get();
    // The list is kept as well as returned, since StartNextScriptedDialogue walks it by index;
    // without a schedule it is empty.
    scriptsForToday = schedule ? schedule->GetScriptsForDay(dayNumber) : std::vector<std::shared_ptr<Types::NpcScript>>{};
    return scriptsForToday;
}

void RodedoveManager::ToggleBirdForDay() {
    if (engine::GameObject* bird = rodedoveMesh.Get()) bird->SetActive(birdInStore);
    NpcSpeechBubbleHandler* bubble = zeridodaSpeechBubble.Get();
    // With the bird away, his bubble moves to the counter, so that messages such as
    // RushHourNotification's still have a place to show.
    engine::Transform* parent = (birdInStore ? rodedoveSpeechBubbleParent : counterSpeechBubbleParent).Get();
    if (!bubble || !parent) return;
    bubble->gameObject()->SetParent(parent->gameObject());
    bubble->transform()->SetLocalPosition(engine::Vector3::zero());
}

void RodedoveManager::QueueNextDialogue() {
    // Announcements add up: two before a click mean FinishDialogue offers the second once the
    // first is over.
    ++dialoguesInQueue;
    EnableDialogueNotification();
}

void RodedoveManager::EnableDialogueNotification() {
    SetDialogueReady(true);
    (uiStateManager ? uiStateManager.Get() : Get<UIStateManager>())->ToggleNotificationForState(UiState::RodedoveDialogueState, true);
}

void RodedoveManager::StartNextScriptedDialogue() {
    if (!dialogueReady) return;
    // Cleared before anything starts, so a second click can't start the next dialogue over this
    // one; FinishDialogue makes it ready again if more are queued.
    SetDialogueReady(false);
    // With two scripts, indexes 0 and 1 play and 2 ends up here.
    if (nextScriptIndex < 0 || static_cast<std::size_t>(nextScriptIndex) >= scriptsForToday.size()) {
        // Announcements with no dialogue of today behind them (a customer's notification, say):
        // they are dropped rather than read past the day's list.
        engine::Log::Error("Zeridoda has no dialogue left for today: " + std::to_string(scriptsForToday.size()) +
                           " scheduled and all started, " + std::to_string(dialoguesInQueue) + " announced");
        dialoguesInQueue = 0;
        return;
    }
    const auto script = scriptsForToday[static_cast<std::size_t>(nextScriptIndex)];
    if (!script || !script->dialogueEvent)
        throw std::runtime_error("Zeridoda's dialogue number " + std::to_string(nextScriptIndex + 1) + " of today has no dialogue event");
    StartDialogue(script->dialogueEvent);
    // Moved on only after a successful start, so a throw from StartDialogue leaves the index on
    // the same script.
    ++nextScriptIndex;
}

// Starts any event template, scheduled for today or not, and leaves the queue and the index alone.
// The template's fields go into a new DialogueEvent, which FinishDialogue later reads through
// selectedDialogueEvent.
void RodedoveManager::StartDialogue(const std::shared_ptr<CastRecords::DialogueEventTemplate>& eventTemplate) {
    if (!eventTemplate) throw std::invalid_argument("RodedoveManager::StartDialogue needs an event");
    const auto& t = *eventTemplate;
    auto event = std::make_shared<CastRecords::DialogueEvent>();
    event->startingNode = t.startingNode;
    event->dialogueEndSpecialEvent = t.dialogueEndSpecialEvent;
    event->outcomes = t.outcomes;
    selectedDialogueEvent = event;
    // Always the first program: the bird's lines are never drawn at random.
    if (t.potentialYarnScripts.empty() || !t.potentialYarnScripts.front())
        throw std::runtime_error("No Yarn scripts found for event with starting node " + t.startingNode);
    const auto& program = t.potentialYarnScripts.front();
    DialogueRunner& runner = Runner();
    if (!dialogueUI) dialogueUI = runner.GetComponent<DialogueUI>();
    if (DialogueUI* screen = dialogueUI.Get()) screen->AnalyseNodes(*program);
    InventoryManager* inventory = inventoryManager ? inventoryManager.Get() : Get<InventoryManager>();
    const DialogueTextVariables variables = YarnUtility::SolidifyEventVariables(t, *event, *inventory);
    // The program is added under the same starting node that StartDialogue is given below, with
    // its variables already worked out.
    runner.Add(program, t.startingNode, &variables, nullptr);
    BasicScaleAnimate* bop = nullptr;
    if (engine::GameObject* bird = rodedoveMesh.Get()) bop = bird->GetComponent<BasicScaleAnimate>();
    runner.StartDialogue(t.startingNode, nullptr, "Zeridoda", UiState::RodedoveDialogueState, this, bop);
}

// Checks the outcome, applies the end event, then settles the queue. selectedDialogueEvent must
// have been set by StartDialogue.
void RodedoveManager::FinishDialogue(const std::string& finalNode) {
    if (!selectedDialogueEvent) throw std::logic_error("Zeridoda's conversation ended without an event");
    const auto& outcomes = selectedDialogueEvent->outcomes;
    if (!outcomes.empty()) {
        const auto outcome = std::find_if(outcomes.begin(), outcomes.end(), [&](const auto& o) { return o && o->nodeName == finalNode; });
        if (outcome == outcomes.end()) {
            // Nothing to check, and nothing the unlocks below depend on.
            engine::Log::Error("Zeridoda's conversation " + selectedDialogueEvent->startingNode + " ended at the node " + finalNode +
                               ", which none of its outcomes names");
        } else if (!(*outcome)->playerGainVariables.empty() || !(*outcome)->playerLossVariables.empty()) {
            throw std::runtime_error("Dialogue variables are not yet implemented for rodedove");
        }
    }
    // Comes before the queue is settled because it ends by switching to RoomState, and the next
    // dialogue is announced after that.
    ApplyEndEvent(selectedDialogueEvent->dialogueEndSpecialEvent);
    // The selling-cards tutorial starts without being queued, so the count may already be 0 and
    // must not fall to -1; from 2 it falls to 1 and the bird is ready again.
    dialoguesInQueue = std::max(0, dialoguesInQueue - 1);
    if (dialoguesInQueue >= 1) EnableDialogueNotification();
}

// Carries out what a dialogue unlocks, then returns to the room. An event without a case throws
// before that switch, so a new event for the bird's dialogues needs a case here, even if it does
// nothing.
void RodedoveManager::ApplyEndEvent(E event) {
    UIStateManager* ui = uiStateManager ? uiStateManager.Get() : Get<UIStateManager>();
    switch (event) {
        case E::None:
            break;
        case E::RodedoveTutorialWaitForLaptop: {
            Get<NewsManager>()->SetTwitterUnlocked(true);
            // The laptop, closed since the first morning, is where this sends the player.
            (roomFocusManager ? roomFocusManager.Get() : Get<RoomFocusManager>())
                ->ToggleFocussableObject(true, RoomFocusManager::FocussableObjectType::Laptop);
            engine::Ref<RodedoveManager> self(this);
            // Tied to LaptopState, since the switch to RoomState at the end of this method comes
            // before the player has opened the laptop. This callback sets the next one for
            // RoomState, so the selling-cards tutorial waits for the player to open the laptop and
            // come back.
            ui->SetStateChangeCallback({[self] {
                                           if (RodedoveManager* bird = self.Get()) bird->AddDialogueStartDelegate();
                                       }},
                                       UiState::LaptopState);
            break;
        }
        case E::ZeridodaSellingCardTutorial:
            Get<OwnedCardsUIManager>()->SetCollectionUnlocked(true);
            Get<CalendarManager>()->SetCalendarUnlocked(true);
            ShopDay::Current().TogglePauseTimeForTutorial(false);
            Get<CardsForSaleManager>()->ToggleDragTextOnStands(true);
            break;
        case E::EnableNewspaper:
            Get<NewsManager>()->SetTwitterUnlocked(true);
            break;
        case E::UnlockMagazine:
            Get<MagazineManager>()->SetShowMagazineStack(true);
            Get<NewsManager>()->twitterTournamentEventsUnlocked = true;
            break;
        case E::ZeridodaLeaveStore:
            birdInStore = false;  // he goes when the next day is set up
            break;
        case E::TagTutorialEnd:
            // Set before the RoomState switch at the end of this method, which is the change it
            // waits for.
            ui->SetStateChangeCallback({[] {
                                           if (TagManager* tags = ManagerUtility::FindManager<TagManager>()) tags->UnlockTagsForFirstTime();
                                       }},
                                       UiState::RoomState);
            break;
        case E::BinderTutorial:
            Get<CardBinderManager>()->SetBinderUnlocked(true);
            break;
        case E::UnlockRequests: {
            auto* board = Get<BountyBoard>();
            board->SetRequestsUnlocked(true);
            // At least one request goes into the day, so that the unlock has something to show: 0
            // becomes 1, while 3 stays 3.
            const std::int32_t requests = std::max(1, board->GetBountiesForTurn());
            auto* day = &DaySchedule::Current();
            for (std::int32_t i = 0; i < requests; ++i) day->AddBountyToDay();
            break;
        }
        case E::UnlockSetReleases:
            Get<SetReleaseManagers>()->setReleasesUnlocked = true;
            break;
        case E::UnlockBoosterDraft:
            Get<BoosterDraftManager>()->boosterDraftUnlocked = true;
            break;
        case E::UnlockClearanceSale:
            Get<ClearanceSaleManager>()->clearanceSaleUnlocked = true;
            break;
        case E::UnlockTournaments:
            Get<TournamentManager>()->tournamentsUnlocked = true;
            break;
        case E::TrendingTutorial:
            Get<TrendManager>()->trendingUnlocked = true;
            break;
        default:
            throw std::runtime_error("Event type not supported for rodedove");
    }
    ui->SwitchState(UiState::RoomState);
}

void RodedoveManager::AddDialogueStartDelegate() {
    engine::Ref<RodedoveManager> self(this);
    (uiStateManager ? uiStateManager.Get() : Get<UIStateManager>())
        ->SetStateChangeCallback({[self] {
                                     // The short timer lets the switch to RoomState finish before
                                     // another switch begins. self is checked when it fires, as
                                     // the manager may be gone by then.
                                     TimerUtility::AddTimer(0.01f, [self] {
                                         RodedoveManager* bird = self.Get();
                                         if (!bird) return;
                                         const ScriptedNpcSchedule* schedule = bird->rodedoveDialogueSchedule.Get();
                                         // Found by its starting node rather than through today's
                                         // list, so nextScriptIndex stays put.
                                         const auto script = schedule ? schedule->GetSpecificScript(kSellingCardsTutorialNode) : nullptr;
                                         if (!script || !script->dialogueEvent)
                                             throw std::runtime_error(std::string("Zeridoda's schedule has no script starting at the node ") +
                                                                      kSellingCardsTutorialNode);
                                         Get<UIStateManager>()->SwitchState(UiState::RodedoveDialogueState);
                                         bird->StartDialogue(script->dialogueEvent);
                                     });
                                 }},
                                 UiState::RoomState);
}

void RodedoveManager::RushHourNotification(bool rushHourStarting) {
    engine::Ref<RodedoveManager> self(this);
    // The bubble is fetched when the second is over, so the message goes to whatever bubble is set
    // then, and to none if the manager is gone.
    TimerUtility::AddTimer(1.0f, [self, rushHourStarting] {
        RodedoveManager* bird = self.Get();
        if (!bird) return;
        if (NpcSpeechBubbleHandler* bubble = bird->zeridodaSpeechBubble.Get())
            bubble->DisplayText(LocalisationUtility::GetLocalisation(rushHourStarting ? "RUSH HOUR!" : "No rush hour today..."), false);
    });
}

void RodedoveManager::ToggleNakedZeridoda(bool toggle) {
    if (engine::GameObject* figure = nakedZeridoda.Get()) figure->SetActive(toggle);
}

// The flair: a flap with the crest up now and then, 20 to 100 s apart.
void RodedoveManager::Update() {
    // While he is away the timer stands still, so the wait goes on where it left off.
    if (!birdInStore) return;
    RodedoveAnimator* animator = nullptr;
    if (engine::GameObject* bird = rodedoveMesh.Get()) animator = bird->GetComponent<RodedoveAnimator>();
    // flairTimer runs from the start of a flap and measures both its length and the wait for the
    // next one: with a 0.8 s flap and a 35 s wait, he is idle again just after 0.8 s and flaps
    // just after 35 s.
    if (flairTimer > currentFlairTimerMax) {
        flairTimer = 0.0f;
        currentFlairTimerMax = RandomUtility::Range(flairTimerMin, flairTimerMax);
        if (animator) {
            animator->SetAnimation(RodedoveAnimator::RodedoveAnimationType::FlapCrestUp, true);
            // Read after SetAnimation, since the length is that of the current state.
            rodedoveSquarkAnimationLength = animator->GetRemainingAnimationLength();
        }
        rodedoveSquarking = true;
        return;
    }
    flairTimer += engine::Time::deltaTime();
    // rodedoveSquarking lets the return to Idle happen once per flap; without it each update would
    // restart Idle and hold it on its first picture.
    if (rodedoveSquarking && flairTimer > rodedoveSquarkAnimationLength) {
        if (animator) animator->SetAnimation(RodedoveAnimator::RodedoveAnimationType::Idle, true);
        rodedoveSquarking = false;
    }
}
