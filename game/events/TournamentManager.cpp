/*
 * Runs a shop tournament from its booking to its effect on card prices. Booking stores the turn
 * and legal sets and queues a price event. On the night four contestants get decks, and
 * roundNumber drives a loop: host's dialogue, pairing, deck comparison, battle text timed by
 * Update, battle animation, then SetUpForNextRound, which records the winner and raises the
 * number. Rounds 1 and 2 are the semi-finals, 3 is the final and 4 ends the night. Winners are
 * stored as indexes into tournamentContestants, so that list must keep its order until the end.
 */
#include "game/events/TournamentManager.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/events/CardBattleAnimator.h"
#include "game/events/DeckBuilderManager.h"
#include "game/events/DeckComparisonManager.h"
#include "game/events/CalendarManager.h"
#include "game/core/ShopDay.h"
#include "game/core/DaySummary.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/GlobalEventManager.h"
#include "game/room/AudioManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RoomStateManager.h"
#include "game/room/ZiverManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIStateManager.h"
#include "game/ui/WorldCollider.h"

namespace {

using UIStateType = UIStateManager::UIStateType;

// Results are used here without a null check, so managers fetched this way have to exist; the
// calendar, which may be absent, goes through FindManager instead.
template <class T>
T* Get() {
    return ManagerUtility::GetManager<T>();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Switches the label's parent object, so whatever else sits under that parent shows and hides
// together with the text.
void SetPlate(const engine::Ref<engine::Text>& plate, bool on) {
    if (engine::Text* t = plate.Get())
        if (engine::GameObject* parent = t->gameObject()->parent()) parent->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

void Play(const char* sound) { Get<AudioManager>()->PlayGlobalSound(sound); }

// The shift is relative to the current position, so each raise needs one call with the negative
// offset to put the objects back.
void MoveUp(const std::vector<engine::Ref<engine::GameObject>>& objects, float offset) {
    for (const auto& ref : objects)
        if (engine::GameObject* o = ref.Get()) o->transform()->SetPosition(o->transform()->position() + engine::Vector3(0, offset, 0));
}

}  // namespace

void TournamentManager::Initialize() {
    tempCardPriceBoost = BalanceUtility::GetFloatValue("tempPriceIncreaseForTournament");
    winningDeckPriceBoost = BalanceUtility::GetFloatValue("PriceBoostForWinningDeck");
    correctPickRepBonus = BalanceUtility::GetIntegerValue("tourneyRepPick");
}

// Null sets and ids that resolve to no card are skipped. Repeats are kept: a card listed by two of
// the sets comes out twice.
std::vector<std::shared_ptr<Types::Card>> TournamentManager::LegalCards(const std::vector<std::shared_ptr<Types::Set>>& sets) {
    std::vector<std::shared_ptr<Types::Card>> cards;
    for (const auto& set : sets) {
        if (!set) continue;
        for (std::int32_t id : set->cards)
            if (auto card = CardLibraryManager::GetCardById(id); card && !BanlistUtility::CardIsOnBanlist(card))
                cards.push_back(std::move(card));
    }
    return cards;
}

bool TournamentManager::IsTournamentNight(std::int32_t day) const {
    return upcomingTournament && upcomingTournament->turnNumber == day;
}

void TournamentManager::PostponeTournamentNight() {
    if (upcomingTournament) ++upcomingTournament->turnNumber;
}

bool TournamentManager::CanCreateTournament() {
    Initialize();
    const auto* reputation = Get<ReputationManager>();
    // With no brackets defined, the minimum keeps its earlier value.
    if (!reputation->reputationBrackets.empty()) minBracketForTournament = reputation->reputationBrackets.back();
    if (UpcomingTournamentBooked()) return false;
    const ReputationManager::ReputationBracket* current = reputation->GetCurrentBracket();
    // Compares the minimums of the brackets, not the player's own reputation. If the last bracket
    // starts at 500, a player in the bracket starting at 300 is refused even with 499 points.
    return current && current->minRep >= minBracketForTournament.minRep;
}

void TournamentManager::CreateNewTournament(std::int32_t turn, const std::vector<std::shared_ptr<Types::Set>>& legalSets) {
    Initialize();
    upcomingTournament = std::make_shared<Types::Tournament>();
    upcomingTournament->turnNumber = turn;
    upcomingTournament->legalSets = legalSets;
    // The market hears of the tournament: its legal cards rise until the night.
    auto event = std::make_shared<Types::GlobalEvent>();
    event->category = Types::GlobalEventCategory::ShopTournamentCreated;
    event->setsAffected = legalSets;
    event->turnNumber = turn;
    // The range lies ten percent either side of the boost: a boost of 1.5 gives 1.35 to 1.65.
    // EndTournament later reverses it for cards outside the winning deck.
    event->priceChanges = GlobalEventManager::GeneratePriceChangesForCards(0, 0.9f * tempCardPriceBoost, 1.1f * tempCardPriceBoost,
                                                                        LegalCards(legalSets));
    Get<ChangeCardPriceManager>()->OngoingEvents().push_back(std::move(event));
    if (CalendarManager* calendar = ManagerUtility::FindManager<CalendarManager>()) {
        if (engine::GameObject* button = calendar->createTournamentButton.Get()) button->SetActive(true);
        calendar->ToggleFullCalendar(true);
    }
}

bool TournamentManager::UpcomingTournamentBooked() const {
    // A booking for the current turn still counts, while one whose turn has passed does not and so
    // cannot block a new one.
    return upcomingTournament && upcomingTournament->turnNumber >= ShopDay::Current().currentTurn;
}

void TournamentManager::SetupDebugTournament() {
    upcomingTournament = std::make_shared<Types::Tournament>();
    upcomingTournament->turnNumber = 0;
    upcomingTournament->legalSets = CardLibraryManager::GetReleasedSets();
}

void TournamentManager::StartTournamentInRoom() {
    Initialize();
    // The final finds its players through this list, so indexes left from an earlier night would
    // seat extra players and make NextTournamentRound throw.
    tournamentWinners.clear();
    roundNumber = 1;
    if (!upcomingTournament) throw std::logic_error("A tournament night started with no tournament booked");

    // The best-liked talking characters play; generated customers fill the empty seats.
    auto* roster = Get<NPCUtility>();
    tournamentContestants = roster->talkingNpcs;
    // The sort works on a copy, so the roster keeps its order, and being stable it settles ties by
    // roster order. Hearts of 2, 5, 2, 4, 2 seat the 5, the 4 and the first two of the 2s.
    std::stable_sort(tournamentContestants.begin(), tournamentContestants.end(),
                     [](const NpcRef& a, const NpcRef& b) { return a->nHearts > b->nHearts; });
    if (tournamentContestants.size() > static_cast<std::size_t>(nContestantsInTournament))
        tournamentContestants.resize(static_cast<std::size_t>(nContestantsInTournament));
    while (tournamentContestants.size() < static_cast<std::size_t>(nContestantsInTournament))
        tournamentContestants.push_back(roster->RandomlyGenerateNPC());

    const auto pool = LegalCards(upcomingTournament->legalSets);
    npcDecks.clear();
    // Decks are keyed by the contestant pointer itself, so the later at() lookups need these same
    // NPC objects, not equal copies. All four decks are drawn from one pool of legal cards.
    for (const auto& contestant : tournamentContestants) npcDecks[contestant] = DeckBuilderManager::CreateDeckFromCards(pool);

    Get<RoomStateManager>()->SetUpRoomForTournamentStart(tournamentContestants);
    Get<UIStateManager>()->SwitchState(UIStateType::RoomState);
    // These colliders are on while the host waits to be spoken to: StartNextTournamentDialogue
    // switches them off and SetUpForNextRound switches them on again.
    ToggleDialogueColliders(true);
    Get<RadioMusicManager>()->ToggleRadioFade(true);
}

std::string TournamentManager::DialogueNodeForRound(std::int32_t round) {
    switch (round) {
        case 1: return "TournamentStart";
        case 2: return "TournamentRound2Intro";
        case 3: return "TournamentRound3Intro";
        case 4: return "TournamentWinnerRevealed";
        default: throw std::out_of_range("A tournament has no host's conversation for round " + std::to_string(round));
    }
}

void TournamentManager::StartNextTournamentDialogue() {
    Get<ZiverManager>()->StartDialogue(DialogueNodeForRound(roundNumber));
    ToggleDialogueColliders(false);
}

void TournamentManager::TournamentScriptFinished() {
    NextTournamentRound();
    Get<UIStateManager>()->SwitchState(UIStateType::TournamentState);
}

void TournamentManager::NextTournamentRound() {
    std::vector<NpcRef> players, watchers;
    const auto& all = tournamentContestants;
    // The final leaves roundNumber at 4, so the end of the host's winner conversation arrives here
    // with nobody left to pair.
    if (roundNumber == 4) {
        EndTournament();
        return;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        bool plays = false;
        // Contestants 0 and 1 meet in round 1, and 2 and 3 in round 2. If 1 and 2 win,
        // tournamentWinners holds {1, 2} and those two play the final while 0 and 3 watch.
        if (roundNumber == 1) plays = i <= 1;
        else if (roundNumber == 2) plays = i >= 2;
        else plays = std::find(tournamentWinners.begin(), tournamentWinners.end(), static_cast<std::int32_t>(i)) != tournamentWinners.end();
        (plays ? players : watchers).push_back(all[i]);
    }
    if (players.size() != 2) throw std::logic_error("A tournament round needs two players");
    // Ridider plays from the seat near the camera.
    if (players[0]->name == "Ridider") std::swap(players[0], players[1]);
    // Stored after the swap, so index 0 means the first seat for name plates, decks and the
    // outcome alike.
    currentContestants = players;

    SetPlate(contestant1Name, true);
    SetPlate(contestant2Name, true);
    SetActive(vsText, true);
    // Clears the pick and reputation markers of the round before.
    HideMarkers();
    const auto figures = Get<RoomStateManager>()->SetUpRoomForTournamentGame(players, watchers, false);
    // BattleTextStep takes the first two figures as the first and second seat, so the order they
    // are returned in matters.
    currentContestantObjects.clear();
    for (engine::GameObject* figure : figures) currentContestantObjects.emplace_back(figure);
    SetText(contestant1Name, players[0]->GetLocalisedName());
    SetText(contestant2Name, players[1]->GetLocalisedName());
    SetActive(viewDecksCollider, true);
    if (engine::GameObject* collider = viewDecksCollider.Get())
        if (auto* world = collider->GetComponent<WorldCollider>()) world->StartFocus();
}

void TournamentManager::ViewCompetitorsDecks() {
    SetActive(viewDecksCollider, false);
    const std::string format = LocalisationUtility::GetLocalisation("{npcName}'s deck");
    // The name goes in after translation, so a language can place it anywhere. The 9 is the length
    // of "{npcName}"; for Mia the English text becomes "Mia's deck", and a translation without the
    // placeholder is used as it stands.
    const auto name = [&](const NpcRef& npc) {
        std::string text = format;
        if (const auto at = text.find("{npcName}"); at != std::string::npos) text.replace(at, 9, npc->GetLocalisedName());
        return text;
    };
    DeckComparisonManager* comparison = deckComparisonManager ? deckComparisonManager.Get() : Get<DeckComparisonManager>();
    comparison->SetDecksForComparison(npcDecks.at(currentContestants[0]), npcDecks.at(currentContestants[1]),
                                      name(currentContestants[0]), name(currentContestants[1]));
    comparison->SetState(DeckComparisonManager::DeckComparisonState::Tournament);
    Get<UIStateManager>()->SwitchState(UIStateType::DeckComparisonState);
}

void TournamentManager::SetBattleOutcome(const Types::DeckBattleOutcome& outcome, std::int32_t pick, bool correct) {
    playerCorrectForCurrentPick = correct;
    // Only the final's winning deck is kept, because EndTournament raises the prices of its cards.
    if (roundNumber == 3) winningDeck = npcDecks.at(currentContestants[static_cast<std::size_t>(outcome.winningDeck)]);
    currentOutcome = outcome;
    playersPick = pick;
    // The pick counts from 1 while outcome.winningDeck counts from 0: pick 2 and winningDeck 1
    // mean the same contestant.
    SetActive(pick == 1 ? contestant1PickText : contestant2PickText, true);
}

// SetBattleOutcome has to run first in the round, since the battle text steps read the outcome and
// pick it stored.
void TournamentManager::SelectedDeckToWin(bool) {
    Get<UIStateManager>()->SwitchState(UIStateType::TournamentState);
    StartBattleTextAnimation();
}

void TournamentManager::StartBattleTextAnimation() {
    battleTextAnimating = true;
    battleTextAnimationTimer = 0.0f;
    battleTextState = 0;
    SetActive(vsText, false);
    // The first step runs at once, so with the default interval of 0.7 the three steps fall at
    // about 0, 0.7 and 1.4 seconds.
    BattleTextStep();
}

void TournamentManager::Update() {
    if (!battleTextAnimating) return;
    battleTextAnimationTimer += engine::Time::deltaTime();
    if (battleTextAnimationTimer >= battleTextAnimationInterval) {
        // Resetting to zero drops any overshoot, so one long frame of 2 seconds still runs a
        // single step and cannot skip a text.
        battleTextAnimationTimer = 0.0f;
        BattleTextStep();
    }
}

// Advances the intro by one step per call: the battle text, then the start text beside it, then
// the battle itself. The last step also stops the timer, and StartBattleTextAnimation resets the
// state for the next round.
void TournamentManager::BattleTextStep() {
    Play("Impact");
    switch (battleTextState) {
        case 0:
            SetActive(battleText, true);
            HideMarkers();
            SetPlate(contestant1Name, false);
            SetPlate(contestant2Name, false);
            SetActive(vsText, false);
            break;
        case 1:
            SetActive(startText, true);
            break;
        default: {
            SetActive(battleText, false);
            SetActive(startText, false);
            SetUpRoomForBattleAnimation();
            CardBattleAnimator* animator = cardBattleAnimator ? cardBattleAnimator.Get() : Get<CardBattleAnimator>();
            engine::GameObject* first = currentContestantObjects.size() > 0 ? currentContestantObjects[0].Get() : nullptr;
            engine::GameObject* second = currentContestantObjects.size() > 1 ? currentContestantObjects[1].Get() : nullptr;
            // Passes true when the first seat won, as the outcome is already known before the
            // animation plays. The track name takes the round number, so round 2 gives
            // "CardBattleMusic2".
            animator->StartBattleAnimation(CardBattleAnimator::CardBattleContext::Tournament, first, second,
                                           currentOutcome.winningDeck == 0, "CardBattleMusic" + std::to_string(roundNumber));
            SetPlate(contestant1Name, true);
            SetPlate(contestant2Name, true);
            SetActive(vsText, true);
            // The first step hid every marker, so the player's pick has to be shown again for the
            // battle.
            SetActive(playersPick == 1 ? contestant1PickText : contestant2PickText, true);
            battleTextAnimating = false;
            break;
        }
    }
    ++battleTextState;
}

// Raises and enables the battle staging; FinishBattleAnimation must follow once to undo it.
void TournamentManager::SetUpRoomForBattleAnimation() {
    MoveUp(objectsToMoveForBattleAnimation, animationYOffset);
    for (const auto& o : objectsToEnableForBattleAnimation) SetActive(o, true);
    SetActive(battleBackground, true);
    Get<UIStateManager>()->SwitchState(UIStateType::TournamentBattleState);
}

void TournamentManager::FinishBattleAnimation() {
    Get<UIStateManager>()->SwitchState(UIStateType::RoomState);
    // Undoes the raise with the same field, so animationYOffset must not change during a battle:
    // raising by 200 and lowering by 250 would leave the objects 50 too low.
    MoveUp(objectsToMoveForBattleAnimation, -animationYOffset);
    for (const auto& o : objectsToEnableForBattleAnimation) SetActive(o, false);
    SetActive(battleBackground, false);
    // The listeners are for this battle only.
    engine::Event<> listeners = std::move(battleEndCallback);
    // The member is emptied before the listeners run, so one that registers for the next battle
    // from inside its own call is not wiped afterwards.
    battleEndCallback = engine::Event<>();
    listeners.Invoke();
}

void TournamentManager::SetUpForNextRound() {
    SetPlate(contestant1Name, false);
    SetPlate(contestant2Name, false);
    SetActive(vsText, false);
    const bool seat1 = currentOutcome.winningDeck == 0;
    const engine::Ref<engine::Text>& plate = seat1 ? contestant1Name : contestant2Name;
    // Only the winner's plate comes back, with its name replaced by the winner text until the next
    // pairing writes new names.
    SetPlate(plate, true);
    SetText(plate, LocalisationUtility::GetLocalisation("Winner!"));
    const NpcRef& winner = currentContestants[seat1 ? 0 : 1];
    const auto at = std::find(tournamentContestants.begin(), tournamentContestants.end(), winner);
    // NextTournamentRound took both players from this list, so the search finds the winner. The
    // distance is the index the final looks for: the third contestant is stored as 2.
    tournamentWinners.push_back(static_cast<std::int32_t>(at - tournamentContestants.begin()));
    if (playerCorrectForCurrentPick) {
        const engine::Ref<engine::GameObject>& marker = seat1 ? contestant1RepText : contestant2RepText;
        SetActive(marker, true);
        // The text is expected on the marker's first child; without it the reputation is still
        // added below.
        if (engine::GameObject* m = marker.Get(); m && m->childCount() > 0)
            if (auto* text = m->GetChild(0)->GetComponent<engine::Text>())
                text->SetText("+" + std::to_string(correctPickRepBonus) + LocalisationUtility::GetLocalisation("Rep", true));
        Get<ReputationManager>()->AddReputation(correctPickRepBonus);
    }
    // Raised only after the winner is stored. The next host's conversation and the next pairing
    // both read this number.
    ++roundNumber;
    ToggleDialogueColliders(true);
}

void TournamentManager::EndTournament() {
    Initialize();
    SetPlate(contestant1Name, false);
    SetPlate(contestant2Name, false);
    SetActive(vsText, false);
    HideMarkers();

    // The end-of-day step below starts a blackout of its own, which drops these two actions: its
    // own halfway resets the room and starts the day, once.
    auto* blackout = Get<ScreenBlackoutManager>();
    blackout->StartBlackout();
    const engine::Ref<RoomStateManager> room(Get<RoomStateManager>());
    // The action holds a Ref and checks it when it runs, not when it is added.
    blackout->AddHalfwayEvent([room] {
        if (RoomStateManager* r = room.Get()) r->ResetRoomForDay();
    });
    const engine::Ref<ShopDay> turns(&ShopDay::Current());
    blackout->AddEndEvent([turns] {
        if (ShopDay* t = turns.Get()) t->StartTurnInRoom(0.0f);
    });
    blackout->SetPrimaryText("");
    blackout->SetSecondaryText("");
    if (auto* icon = blackout->trafficIcon.Get()) icon->gameObject()->SetActive(false);

    // The champion's cards rise; the other legal cards give back the booking's rise.
    std::vector<std::shared_ptr<Types::Card>> winners;
    std::set<std::int32_t> seen;
    // The set of seen ids does two jobs: it drops repeated copies and keeps the champion's cards
    // out of the falling list. Three copies of card 7 give one rising entry, and card 7 is not
    // lowered.
    for (const auto& card : winningDeck.cards)
        if (card && !BanlistUtility::CardIsOnBanlist(card) && seen.insert(card->id).second) winners.push_back(card);
    std::vector<std::shared_ptr<Types::Card>> falling;
    for (const auto& card : LegalCards(upcomingTournament ? upcomingTournament->legalSets : std::vector<std::shared_ptr<Types::Set>>{}))
        if (!seen.count(card->id)) falling.push_back(card);
    auto rising = GlobalEventManager::GeneratePriceChangesForCards(0, 0.9f * winningDeckPriceBoost, 1.1f * winningDeckPriceBoost, winners);
    // The inverse of the booking's boost: 1.25 gives 0.8, with a range of 0.72 to 0.88, so prices
    // return only roughly to where they were. The field starts at 0, so Initialize has to run
    // before this division.
    const float back = 1.0f / tempCardPriceBoost;
    const auto dropping = GlobalEventManager::GeneratePriceChangesForCards(0, 0.9f * back, 1.1f * back, falling);

    auto event = std::make_shared<Types::GlobalEvent>();
    event->category = Types::GlobalEventCategory::ShopTournamentFinished;
    event->specificCardsAffected = winners;
    // Cards and price changes are joined in the same order, the champion's cards first and the
    // falling ones after.
    event->specificCardsAffected.insert(event->specificCardsAffected.end(), falling.begin(), falling.end());
    event->priceChanges = std::move(rising);
    event->priceChanges.insert(event->priceChanges.end(), dropping.begin(), dropping.end());
    // Dated two turns ahead: a tournament ending on turn 10 gives 12.
    event->turnNumber = ShopDay::Current().currentTurn + 2;
    Get<ChangeCardPriceManager>()->OngoingEvents().push_back(std::move(event));

    // Cleared only now because the falling list above still needed the legal sets. From here on
    // UpcomingTournamentBooked is false and a new tournament can be booked.
    upcomingTournament = nullptr;
    DaySummary::Current().NextSummaryState(true);
}

void TournamentManager::ToggleDialogueColliders(bool on) {
    for (const auto& o : dialogueColliderObjects) SetActive(o, on);
}

// Hides the pick and reputation markers of both seats together, so none is left showing when a new
// pairing or battle begins.
void TournamentManager::HideMarkers() {
    for (const auto* marker : {&contestant1PickText, &contestant2PickText, &contestant1RepText, &contestant2RepText}) SetActive(*marker, false);
}
