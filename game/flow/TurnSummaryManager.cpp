/*
 * Runs the evening between two shop days: it shows the day's results, decides what the night
 * holds, and starts that event or the next day. OnEnable opens the screen and a timer makes the
 * first NextSummaryState call; ShowNextSummaryType then reveals the steps one by one until the
 * Next button appears. The second NextSummaryState call picks the night through
 * DeterminePostDayState. From there the work hangs on the screen blackout, whose halfway and end
 * events change the scene. The fields state, lastSummaryStep and nightEventOccurred carry the
 * progress from call to call.
 */
#include "game/flow/TurnSummaryManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/flow/GameTipsManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/shop/RushHourManager.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/GoalManager.h"
#include "game/events/TournamentManager.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/core/WeekManager.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/islandtrip/CgiLegendaryCardManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/NewsManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BasicTranslation.h"
#include "game/room/BeachSceneManager.h"
#include "game/room/CutsceneScheduler.h"
#include "game/room/LightingManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/RoomStateManager.h"
#include "game/room/WeatherManagers.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/ZiverManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {

using PostDayState = TurnSummaryManager::PostDayState;
using UIStateType = UIStateManager::UIStateType;

template <class T>
T* Get() {
    return ManagerUtility::GetManager<T>();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

void Play(const char* sound) { Get<AudioManager>()->PlayGlobalSound(sound); }

// Replaces the first occurrence only, and returns the text unchanged when the placeholder is
// absent, as in a translation that leaves it out. "Cards collected: {n}" with "{n}" and "4" gives
// "Cards collected: 4"; searching for the mark lets a translation put it anywhere in the sentence.
std::string Filled(std::string text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

// NextTurn answers false because it stands for a night without an event; FirstNightEventWhere
// falls back to it by itself.
bool TurnSummaryManager::TonightsEvents::Has(PostDayState event) const {
    switch (event) {
        case PostDayState::SetRelease: return setRelease;
        case PostDayState::GoToCgi: return islandTrip;
        case PostDayState::Tournament: return tournament;
        case PostDayState::BoosterDraft: return boosterDraft;
        case PostDayState::ClearanceSale: return clearanceSale;
        case PostDayState::ScheduledCutscene: return scheduledCutscene;
        case PostDayState::BeachScene: return beachScene.has_value();
        case PostDayState::NextTurn: return false;
    }
    return false;
}

// Decides from flags gathered beforehand, where DeterminePostDayState asks the managers live. Both
// go through FirstNightEventWhere, so they share one order of priority.
TurnSummaryManager::PostDayState TurnSummaryManager::FirstNightEvent(const TonightsEvents& tonight) {
    return FirstNightEventWhere([&tonight](PostDayState event) { return tonight.Has(event); });
}

// The order of this list is the priority of the events. With a tournament and a booster draft both
// due, Tournament is returned and due is never called for BoosterDraft. A predicate may therefore
// do work or record a result, knowing that later events are not asked once one is accepted.
TurnSummaryManager::PostDayState TurnSummaryManager::FirstNightEventWhere(const std::function<bool(PostDayState)>& due) {
    for (const PostDayState event : {PostDayState::SetRelease, PostDayState::GoToCgi, PostDayState::Tournament,
                                     PostDayState::BoosterDraft, PostDayState::ClearanceSale,
                                     PostDayState::ScheduledCutscene, PostDayState::BeachScene})
        if (due(event)) return event;
    return PostDayState::NextTurn;
}

void TurnSummaryManager::Awake() {
    clockAnimator = ManagerUtility::FindManager<ClockAnimator>();
    gameTurnManager = ManagerUtility::FindManager<GameTurnManager>();
    weekManager = ManagerUtility::FindManager<WeekManager>();
    // The panel's scale has to be recorded before SetSummaryPanelShown(false) first sets it to
    // zero; recorded afterwards, the panel would be restored to nothing each evening.
    if (engine::GameObject* panel = summaryPanel.Get()) summaryPanelScale = panel->transform()->localScale();
}

// Runs each time the evening screen is switched on, so it also has to undo what the previous night
// left behind: the state goes back to DynamicStats, the exterior is shown again and the Next
// button is hidden until the last summary step.
void TurnSummaryManager::OnEnable() {
    Get<ChangeCardPriceManager>()->GlobalEventPriceChanges();

    Get<AcceptedBountiesUiManager>()->ToggleBounties(false, true, true);
    Get<OwnedCardsUIManager>()->ToggleOwnedCards(false, true, false, true, true, false);
    Get<TagManager>()->ToggleTagMenu(false, true, false);
    Get<RoomFocusManager>()->canFocusRoom = false;
    Get<NewsManager>()->CloseTwitter(true, true);

    Get<BountyBoard>()->EndDay();

    ShopExteriorAnimateStart();

    state = StartOfTurnState::DynamicStats;
    SetActive(shopExterior, true);
    SetActive(nextButton, false);
    // The night shrinks the panel away; each evening shows it whole again.
    SetSummaryPanelShown(true);
    RenderDayResults();
    Play("Waves");

    if (engine::GameObject* rain = rainParent.Get())
        for (const auto& drop : rain->children()) engine::Destroy(drop.get());
    DisableUiElements();

    // The timer may fire after this object is gone, so it holds a Ref and checks it rather than
    // capturing this. The same pattern is used for the later timers and blackout events. The call
    // it makes is the first of the evening and moves the summary out of DynamicStats without a
    // button press.
    const engine::Ref<TurnSummaryManager> self(this);
    TimerUtility::AddTimer(2.5f, [self] {
        if (TurnSummaryManager* summary = self.Get()) summary->NextSummaryState(false);
    });

    if (Get<ClearanceSaleManager>()->IsClearanceSaleNight(Get<GameTurnManager>()->currentTurn))
        Play("ClearanceCrowdAmbienceLowPass");
}

// The tallies are cleared when the evening closes, not when it opens, because OnEnable still has
// to print them. What is added after this point counts towards the next evening.
void TurnSummaryManager::OnDisable() {
    cardsCollected = 0;
    decorationsCollected = 0;
    reputationGained = 0;
    moneyGained = engine::Decimal();
}

void TurnSummaryManager::SetSummaryPanelShown(bool shown) {
    if (engine::GameObject* panel = summaryPanel.Get())
        panel->transform()->SetLocalScale(shown ? summaryPanelScale : engine::Vector3::zero());
}

void TurnSummaryManager::RenderDayResults() {
    std::string text = Filled(LocalisationUtility::GetLocalisation("Money made today: {amount}"), "{amount}",
                              ToTextUtilities::GetMoneyToString(moneyGained));
    text += "\n" +
            Filled(LocalisationUtility::GetLocalisation("Cards collected: {n}"), "{n}", std::to_string(cardsCollected));
    text += "\n" + Filled(LocalisationUtility::GetLocalisation("Reputation gained: {n}"), "{n}",
                          std::to_string(reputationGained));
    SetText(dayResultsText, text);
}

void TurnSummaryManager::ShopExteriorAnimateStart() {
    // This setup is done once, on the first evening, and before the animations below start, since
    // it gives them their starting colours and final positions. Later evenings only replay them.
    if (firstInstance) {
        for (const auto& a : nightAnimations) {
            UIElementAnimate* animation = a.Get();
            if (!animation) continue;
            animation->Initialize();
            // Each image starts at the opposite end of its fade: one whose final alpha is 0 starts
            // opaque and fades out, while a final alpha of 1, or of 0.5, starts from 0 and fades
            // in.
            animation->SetStartingColour(engine::Color(1, 1, 1, animation->finalColour.a == 0.0f ? 1.0f : 0.0f));
        }
        if (engine::ParticleSystem* flies = fireflies.Get()) {
            flies->Stop();
            flies->Play();
        }
        if (BasicTranslation* exterior = shopExteriorTranslation.Get()) exterior->SetFinalPosition();
        if (BasicTranslation* sky = skyTranslation.Get()) sky->SetFinalPosition();
        firstInstance = false;
    }
    for (const auto& a : nightAnimations)
        if (UIElementAnimate* animation = a.Get()) animation->StartAnimation();
    if (BasicTranslation* exterior = shopExteriorTranslation.Get()) exterior->StartForwardAnimation(0.0f);
    if (BasicTranslation* sky = skyTranslation.Get()) sky->StartForwardAnimation(0.0f);
}

void TurnSummaryManager::DisableUiElements() {
    for (const auto* step : {&priceChangesObject, &weeklyGoalObject, &tipObject, &dailyRankObject})
        SetActive(*step, false);
}

// Cards are matched by id, so an owned copy counts even when it and the price change point to
// different card objects. Null events, changes and copies are skipped, and the first match ends
// the search.
bool TurnSummaryManager::PlayerOwnsACardWhosePriceChangedToday() const {
    const auto owned = Get<InventoryManager>()->GetPlayerCards();
    for (const auto& event : CardPriceManager::todaysChangedEvents) {
        if (!event) continue;
        for (const auto& change : event->priceChanges) {
            if (!change || !change->card) continue;
            const std::int32_t id = change->card->id;
            if (std::any_of(owned.begin(), owned.end(),
                            [id](const auto& copy) { return copy && copy->card && copy->card->id == id; }))
                return true;
        }
    }
    return false;
}

// Works as a two-step machine. In DynamicStats it opens the summary steps and returns false; in
// StartNextTurn it commits the night and returns true, which is the Next button's signal to hide.
// forceTurnEnd has an effect in the second step only: passed during DynamicStats, it would merely
// open the summary. The second step leaves state unchanged, so a night event can call again with
// forceTurnEnd to reach the morning.
bool TurnSummaryManager::NextSummaryState(bool forceTurnEnd) {
    DisableUiElements();
    if (state == StartOfTurnState::DynamicStats) {
        state = StartOfTurnState::StartNextTurn;
        ClearEndOfDayMessage();
        // Marks the price step as passed whether or not it is shown, so that ShowNextSummaryType
        // carries on with the weekly goal in both cases. When prices are shown, no timer is set
        // here, and the chain waits for another call to ShowNextSummaryType.
        lastSummaryStep = TurnSummaryType::CardPriceChanges;
        if (PlayerOwnsACardWhosePriceChangedToday()) {
            Play("PauseButtonClick");
            StartRoutine(Get<ChangeCardPriceManager>()->RenderChangedCards());
            SetActive(priceChangesObject, true);
        } else {
            ShowNextSummaryType();
        }
        return false;
    }
    if (state != StartOfTurnState::StartNextTurn) return false;

    SetActive(priceChangesObject, false);
    SetSummaryPanelShown(false);
    // A night event that stays in the shop ends here with forceTurnEnd: tonight was decided
    // when Next was pressed, and deciding again would repeat its effects (a booking postponed
    // twice, a beach scene counted that was never played).
    if (!forceTurnEnd) postDayState = DeterminePostDayState();

    auto* blackout = Get<ScreenBlackoutManager>();
    blackout->StartBlackout();
    const engine::Ref<TurnSummaryManager> self(this);
    // Turns a member function into a blackout callback that does nothing if this object no longer
    // exists when the blackout reaches it.
    const auto later = [self](void (TurnSummaryManager::*step)()) {
        return [self, step] {
            if (TurnSummaryManager* summary = self.Get()) (summary->*step)();
        };
    };
    // The night's event is already over, so the switch below is passed by and the morning starts
    // directly.
    if (forceTurnEnd) {
        StartNextDay();
        return true;
    }

    auto* audio = Get<AudioManager>();
    switch (postDayState) {
        case PostDayState::NextTurn:
            break;
        case PostDayState::SetRelease: {
            audio->FadeOutGlobalSound("Waves");
            audio->FadeOutGlobalSound("Crickets");
            SetLaterThatNightMessage();
            blackout->AddHalfwayEvent(later(&TurnSummaryManager::StartSetReleaseHalfway));
            auto* releases = Get<SetReleaseManagers>();
            // The room is set up at once, while the exterior is still showing. The halfway event
            // then hides the exterior, and the release itself starts when the blackout ends.
            Get<RoomStateManager>()->SetUpRoomForSetRelease(releases->GetNextSetRelease());
            const engine::Ref<SetReleaseManagers> party(releases);
            blackout->AddEndEvent([party] {
                if (SetReleaseManagers* r = party.Get()) r->StartSetReleaseInRoom();
            });
            postDayState = PostDayState::NextTurn;
            // Remembered until the morning, when AddRoomTransitionCallback reads it to decide
            // whether the room's focusable objects need resetting.
            nightEventOccurred = true;
            return true;
        }
        case PostDayState::Tournament:
        case PostDayState::BoosterDraft:
            audio->FadeOutGlobalSound("Waves");
            audio->FadeOutGlobalSound("Crickets");
            SetLaterThatNightMessage();
            // The callback has to be chosen before postDayState is set back to NextTurn below;
            // after that, a tournament night would start a booster draft.
            blackout->AddHalfwayEvent(later(postDayState == PostDayState::Tournament
                                                ? &TurnSummaryManager::StartTournamentHalfway
                                                : &TurnSummaryManager::StartBoosterDraftHalfway));
            postDayState = PostDayState::NextTurn;
            nightEventOccurred = true;
            return true;
        case PostDayState::ClearanceSale:
            // With no cards there is nothing to sell, so the night is skipped and the new day
            // starts here. It does not go through StartNextDay, because SetPostDayMessage would
            // replace the cancellation text with tomorrow's name.
            if (!Get<InventoryManager>()->GetPlayerCards().empty()) {
                const engine::Ref<ClearanceSaleManager> clearance(Get<ClearanceSaleManager>());
                blackout->AddHalfwayEvent([clearance] {
                    if (ClearanceSaleManager* c = clearance.Get()) c->DoClearanceSale();
                });
                return true;
            }
            blackout->SetPrimaryText(
                LocalisationUtility::GetLocalisation("Clearance Night cancelled because you have no cards to sell"));
            AddRoomTransitionCallback();
            nightSaveWritten = Get<GameTurnManager>()->StartNewTurn(true);
            Get<DayEventManager>()->CreateEventsForDay(Get<GameTurnManager>()->currentTurn);
            nightEventOccurred = false;
            return true;
        case PostDayState::ScheduledCutscene: {
            const engine::Ref<CutsceneScheduler> scheduler(Get<CutsceneScheduler>());
            blackout->AddHalfwayEvent([scheduler] {
                if (CutsceneScheduler* s = scheduler.Get()) s->StartScheduledCutscene();
            });
            return true;
        }
        case PostDayState::BeachScene: {
            audio->FadeOutGlobalSound("Waves");
            audio->FadeOutGlobalSound("Crickets");
            // The day count restarts here, where the scene is really started, and not in
            // DeterminePostDayState, which only chooses it.
            Get<BeachSceneManager>()->daysSinceBeachScene = 0;
            const engine::Ref<CutsceneScheduler> scheduler(Get<CutsceneScheduler>());
            blackout->AddHalfwayEvent([scheduler] {
                if (CutsceneScheduler* s = scheduler.Get())
                    s->StartEndOfTurnCutscene(CutsceneManager::Cutscene::BeachScene);
            });
            return true;
        }
        case PostDayState::GoToCgi: {
            auto* island = Get<CgiLegendaryCardManager>();
            const engine::Ref<CgiLegendaryCardManager> islandRef(island);
            // With the selector screen on, the cards are prepared now and the player chooses once
            // the blackout is halfway. Otherwise the choice is made in code, with no screen.
            if (island->showLegendarySelectorScreen) {
                island->SetupCardsForSelection();
                blackout->AddHalfwayEvent([] {
                    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateType::LegendaryCardForCgiState);
                });
            } else {
                blackout->AddHalfwayEvent([islandRef] {
                    CgiLegendaryCardManager* chooser = islandRef.Get();
                    if (!chooser) return;
                    // Takes the first card with this unlock condition. If none has it, given stays
                    // null and is passed on as null.
                    std::shared_ptr<Types::LegendaryCard> given;
                    for (const auto& l : ManagerUtility::GetManager<LegendaryCardManager>()->legendaryCards)
                        if (l && l->unlockCondition == Types::LegendaryCardUnlock::GivenByPhantomMask) {
                            given = l;
                            break;
                        }
                    chooser->SelectLegendaryCardForCgi(given);
                });
            }
            return true;
        }
    }
    StartNextDay();
    return true;
}

// The order matters. SetPostDayMessage reads GetTomorrow, so it runs while the ending day is still
// current. AddRoomTransitionCallback checks nightEventOccurred as it registers its events, so the
// flag is cleared only at the end. CreateEventsForDay needs the currentTurn that StartNewTurn
// leaves behind. The save result is kept for StartOfDayEvents, which reports it when the blackout
// ends.
void TurnSummaryManager::StartNextDay() {
    SetPostDayMessage();
    AddRoomTransitionCallback();
    auto* audio = Get<AudioManager>();
    audio->FadeOutGlobalSound("Waves");
    audio->FadeOutGlobalSound("Crickets");
    Play("Magpies");
    auto* turns = Get<GameTurnManager>();
    nightSaveWritten = turns->StartNewTurn(true);
    Get<DayEventManager>()->CreateEventsForDay(turns->currentTurn);
    nightEventOccurred = false;
}

// lastSummaryStep names the step already passed, and each case shows the one after it. With a
// weekly goal, the goal appears at once, the tip 0.4 seconds later, and after another 0.4 seconds
// either the rank animation or the Next button. The rank animation takes this same function as its
// callback, which brings up the button through the DailyRank case.
void TurnSummaryManager::ShowNextSummaryType() {
    const engine::Ref<TurnSummaryManager> self(this);
    const auto next = [self] {
        if (TurnSummaryManager* summary = self.Get()) summary->ShowNextSummaryType();
    };
    switch (lastSummaryStep) {
        case TurnSummaryType::CardPriceChanges:
            lastSummaryStep = TurnSummaryType::WeeklyGoal;
            if (Get<GoalManager>()->currentWeeklyGoal) {
                Play("PauseButtonClick");
                if (engine::GameObject* selector = weeklyGoalDecorationSelector.Get()) selector->SetActive(false);
                SetActive(weeklyGoalObject, true);
                TimerUtility::AddTimer(0.4f, next);
                return;
            }
            // Without a weekly goal the tip is shown in this same call, so the evening has no
            // empty pause where the goal would have been.
            [[fallthrough]];
        case TurnSummaryType::WeeklyGoal:
            Play("PauseButtonClick");
            lastSummaryStep = TurnSummaryType::DailyTip;
            SetActive(tipObject, true);
            Get<GameTipsManager>()->RenderEndOfDayTip();
            TimerUtility::AddTimer(0.4f, next);
            return;
        case TurnSummaryType::DailyTip:
            Play("PauseButtonClick");
            // While this is off, the ranking step is left out and the tip is followed directly by
            // the Next button.
            if (Get<VuriVaZuzezManager>()->vuriVaZuzezEnabled) {
                lastSummaryStep = TurnSummaryType::DailyRank;
                Get<RankingManager>()->StartRankAnimation(next);
            } else {
                SetActive(nextButton, true);
            }
            return;
        case TurnSummaryType::DailyRank:
            Play("PauseButtonClick");
            SetActive(nextButton, true);
            return;
    }
}

// Asks the managers as they stand now, so the answer can change once a booking is postponed. A set
// release needs both the right day and a set still waiting to be released.
bool TurnSummaryManager::NightEventDue(PostDayState event, std::int32_t day) {
    switch (event) {
        case PostDayState::SetRelease: {
            const auto* releases = Get<SetReleaseManagers>();
            return day == releases->GetNextSetReleaseDay() && releases->GetNextSetToRelease() != nullptr;
        }
        case PostDayState::GoToCgi: return Get<CgiAirlineManager>()->hasAirlineTicket;
        case PostDayState::Tournament: return Get<TournamentManager>()->IsTournamentNight(day);
        case PostDayState::BoosterDraft: return Get<BoosterDraftManager>()->IsBoosterDraftNight(day);
        case PostDayState::ClearanceSale: return Get<ClearanceSaleManager>()->IsClearanceSaleNight(day);
        case PostDayState::ScheduledCutscene: return Get<CutsceneScheduler>()->IsScheduledCutsceneAfterTurn(day);
        case PostDayState::BeachScene: return BeachSceneDue().has_value();
        case PostDayState::NextTurn: return false;
    }
    return false;
}

std::optional<SavedRecords::BeachSceneType> TurnSummaryManager::BeachSceneDue() {
    return Get<BeachSceneManager>()->BeachSceneTriggeredToday();
}

// Call this once per night: besides choosing, it moves bookings and counts the beach scene.
// NextSummaryState keeps to that by skipping it when forceTurnEnd is set.
TurnSummaryManager::PostDayState TurnSummaryManager::DeterminePostDayState() {
    const std::int32_t day = Get<GameTurnManager>()->currentTurn;
    std::optional<SavedRecords::BeachSceneType> beachScene;
    // The first night event that is due takes the night; the ones after it are not asked.
    const PostDayState chosen = FirstNightEventWhere([&](PostDayState event) {
        // The beach scene is asked for here rather than through NightEventDue so that its type is
        // kept. The value used below is then the very one that decided the night, without a second
        // query.
        if (event != PostDayState::BeachScene) return NightEventDue(event, day);
        beachScene = BeachSceneDue();
        return beachScene.has_value();
    });
    // A set release needs no move here: it stands before the trip in the priority order, so had
    // one been due tonight, the trip would not have been chosen.
    if (chosen == PostDayState::GoToCgi) {
        // The trip takes the night: tonight's bookings move to tomorrow. The booked draft moves
        // too, as it was paid for when it was booked.
        if (NightEventDue(PostDayState::Tournament, day)) Get<TournamentManager>()->PostponeTournamentNight();
        if (NightEventDue(PostDayState::BoosterDraft, day)) Get<BoosterDraftManager>()->PostponeBoosterDraftNight();
        if (NightEventDue(PostDayState::ClearanceSale, day)) Get<ClearanceSaleManager>()->PostponeClearanceSaleNight();
    } else if (chosen == PostDayState::BeachScene) {
        auto* beach = Get<BeachSceneManager>();
        SceneCommunicatorUtility::beachSceneType = *beachScene;
        // The count is handed over before it is raised, so the scene sees how many came before it.
        // With a count of 2, the scene gets 2 and the manager goes on with 3.
        SceneCommunicatorUtility::beachSceneCount = beach->beachSceneCount;
        ++beach->beachSceneCount;
        SceneCommunicatorUtility::npcForBeachScene = Get<NPCUtility>()->GetNpcForBeachScene();
        SceneCommunicatorUtility::birdForBeachScene = !Get<ZeridodaHumanManager>()->humanZeridodaActive;
    }
    return chosen;
}

// Fills the blackout with the coming day's name and expected traffic, and brings the reputation
// card back to its front side. The card was left flipped if ReputationCardHalfwayRotation ran the
// last time, so its sides and animations are put back before it plays again.
void TurnSummaryManager::SetPostDayMessage() {
    auto* blackout = Get<ScreenBlackoutManager>();
    WeekManager* week = weekManager.Get();
    // Awake looks this manager up leniently and may have found nothing, so the lookup is repeated
    // here, where it is required.
    if (!week) week = Get<WeekManager>();
    const WeekManager::Day& tomorrow = week->GetTomorrow();
    blackout->SetPrimaryText(tomorrow.LocalisedName());
    const char* traffic = tomorrow.traffic == WeekManager::DayTraffic::High     ? "Usually Busy"
                          : tomorrow.traffic == WeekManager::DayTraffic::Medium ? "Usually Average"
                                                                                : "Usually Quiet";
    blackout->SetSecondaryText(LocalisationUtility::GetLocalisation(traffic));
    if (engine::Image* icon = blackout->trafficIcon.Get()) {
        icon->gameObject()->SetActive(true);
        // Only High takes the high-traffic sprite; Medium and the quiet days share the other one.
        icon->sprite =
            tomorrow.traffic == WeekManager::DayTraffic::High ? week->highTrafficSprite : week->lowTrafficSprite;
    }
    if (engine::GameObject* secondary = blackout->blackoutSecondaryTextGo.Get())
        if (auto* animation = secondary->GetComponent<UIElementAnimate>()) {
            // The animation is rewound first, because it may have already played on an earlier
            // night.
            animation->ResetState();
            animation->StartAnimation();
        }

    if (engine::GameObject* card = reputationCardParent.Get()) {
        card->SetActive(true);
        // The true argument includes inactive children, so the animations on the hidden second
        // side are rewound as well.
        for (UIElementAnimate* animation : card->GetComponentsInChildren<UIElementAnimate>(true))
            animation->ResetState();
        if (auto* own = card->GetComponent<UIElementAnimate>()) {
            own->ResetState();
            own->StartAnimation();
        }
    }
    SetActive(reputationCardFirstSide, true);
    SetActive(reputationCardSecondSide, false);
    if (engine::GameObject* first = reputationCardFirstSide.Get())
        first->transform()->SetLocalEulerAngles(engine::Vector3::zero());
    const auto* reputation = Get<ReputationManager>();
    const auto* bracket = reputation->GetBracketForRep(static_cast<float>(reputation->reputation));
    SetText(reputationCardFirstText,
            LocalisationUtility::GetLocalisation("Reputation") + ":\n" +
                (bracket ? LocalisationUtility::GetLocalisation(bracket->bracketName) : std::string()));
    const std::int32_t bonus = bracket ? bracket->bonusCustomers : 0;
    // The first bonus images are filled and the rest left empty: with five images and a bonus of
    // 2, images 0 and 1 are full and 2 to 4 empty. No bracket gives a bonus of 0 and so only empty
    // icons, and a bonus above the image count fills them all. The index is cast to signed so that
    // a negative bonus would also compare as "none".
    for (std::size_t i = 0; i < reputationPersonImages.size(); ++i)
        if (engine::Image* person = reputationPersonImages[i].Get())
            person->sprite = static_cast<std::int32_t>(i) < bonus ? fullPersonIcon : emptyPersonIcon;

    TimerUtility::AddTimer(3.0f, [] { ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound("Whoosh"); });
    TimerUtility::AddTimer(6.7f, [] { ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound("Whoosh"); });
}

// Swaps the card's sides in the middle of its turn and starts the second half of the flip. The
// text is filled in here, so it shows the rush hour chance as it stands at this moment.
void TurnSummaryManager::ReputationCardHalfwayRotation() {
    SetActive(reputationCardFirstSide, false);
    SetActive(reputationCardSecondSide, true);
    if (engine::GameObject* flip = reputationCardFlipParent.Get())
        if (auto* animation = flip->GetComponent<UIElementAnimate>()) animation->StartAnimation();
    if (engine::GameObject* second = reputationCardSecondSide.Get())
        second->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    const float chance = Get<RushHourManager>()->GetRushHourChance();
    // The chance is a fraction and is scaled for display: 0.25 becomes 25 before it is formatted
    // as a percentage.
    SetText(reputationCardSecondText, LocalisationUtility::GetLocalisation("Rush hour chance:") + "\n" +
                                          ToTextUtilities::GetPercentage(engine::Decimal::FromFloat(chance * 100.0f)));
    Play("CardAppear2");
}

void TurnSummaryManager::SetLaterThatNightMessage() {
    // Clearing comes first because only the primary text is set below; the secondary text, traffic
    // icon and reputation card of an earlier morning would otherwise stay on this blackout.
    ClearEndOfDayMessage();
    Get<ScreenBlackoutManager>()->SetPrimaryText(LocalisationUtility::GetLocalisation(laterThatNightMessage));
}

void TurnSummaryManager::ClearEndOfDayMessage() {
    auto* blackout = Get<ScreenBlackoutManager>();
    blackout->SetPrimaryText("");
    blackout->SetSecondaryText("");
    if (engine::Image* icon = blackout->trafficIcon.Get()) icon->gameObject()->SetActive(false);
    SetActive(reputationCardParent, false);
}

// Registers the morning's work on the blackout: the new day is set up at the halfway point, and
// the save notice follows at the end. Whether the room reset is added depends on
// nightEventOccurred now, not when the blackout gets there, so callers clear that flag only after
// this call.
void TurnSummaryManager::AddRoomTransitionCallback() {
    auto* blackout = Get<ScreenBlackoutManager>();
    const engine::Ref<TurnSummaryManager> self(this);
    blackout->AddHalfwayEvent([self] {
        if (TurnSummaryManager* summary = self.Get()) summary->StartNewTurnHalfwayEvent();
    });
    if (nightEventOccurred)
        blackout->AddHalfwayEvent([self] {
            if (TurnSummaryManager* summary = self.Get()) summary->ResetRoomAfterNightEvent();
        });
    blackout->AddEndEvent([self] {
        if (TurnSummaryManager* summary = self.Get()) summary->StartOfDayEvents();
    });
}

// Runs at the blackout's halfway point, after StartNewTurn has been called, so currentTurn here is
// the new day's and the weather is chosen for it.
void TurnSummaryManager::StartNewTurnHalfwayEvent() {
    Get<ZiverManager>()->SelectZiverCostumeForDay();
    Get<RoomStateManager>()->ResetRoomForDay();
    Get<LightingManager>()->StartDay();
    SetActive(shopExterior, false);
    auto* turns = Get<GameTurnManager>();
    turns->ResetTimeForDay();
    Get<WeatherManagers>()->SetUpWeatherForDay(turns->currentTurn, false);
    ClockAnimator* clock = clockAnimator.Get();
    if (!clock) clock = Get<ClockAnimator>();
    // This small step comes after ResetTimeForDay so that the clock moves on from the morning's
    // time and not from last evening's.
    clock->IncrementGameTime(0.001f);
    turns->StartTurnInRoom(3.0f);
}

void TurnSummaryManager::ResetRoomAfterNightEvent() {
    Get<RoomStateManager>()->ToggleRoomFocussables(true);
    // The door is switched off after the general toggle, so that turning the room's objects on
    // cannot undo it.
    Get<RoomFocusManager>()->ToggleFocussableObject(false, RoomFocusManager::FocussableObjectType::Door);
}

void TurnSummaryManager::StartOfDayEvents() {
    // "Saved" only when the night's save was written.
    Get<NotificationManager>()->ShowMiniNotification(
        LocalisationUtility::GetLocalisation(nightSaveWritten ? "Game saved..." : "The game could not be saved"));
}

// Only the exterior is hidden here; the release is started by the end event that NextSummaryState
// registers on the same blackout.
void TurnSummaryManager::StartSetReleaseHalfway() { SetActive(shopExterior, false); }

void TurnSummaryManager::StartTournamentHalfway() {
    SetActive(shopExterior, false);
    // The UI state is switched before the tournament starts, so the tournament begins with its own
    // state already in place.
    Get<UIStateManager>()->SwitchState(UIStateType::TournamentState);
    Get<TournamentManager>()->StartTournamentInRoom();
}

void TurnSummaryManager::StartBoosterDraftHalfway() {
    SetActive(shopExterior, false);
    Get<BoosterDraftManager>()->StartBoosterDraft();
    // As a tournament night takes its own state, the draft night is played in the room: the
    // evening's screen gives way to it behind the blackout, and the draft's steps follow the
    // returns to the room from there.
    Get<UIStateManager>()->SwitchState(UIStateType::RoomState);
}
