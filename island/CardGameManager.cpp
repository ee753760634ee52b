/*
 * Holds the state of an island card match and carries out its rules: both sides' piles and
 * trophies, the phase and whose turn it is. Set-up deals the hands and gives the opponent the
 * first turn; NextGameState then moves the match on through SetCurrentGameState, which tells the
 * battle manager, the table and whoever has to act. The pile lists decide what is where, and the
 * table is told of changes so that its display follows. Many sequences run as chained delays, so a
 * call can return before its effects have landed. Start must have found the table before a match
 * is begun.
 */
#include "island/CardGameManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/core/TypeName.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/room/CustomerDialogue.h"
#include "game/ui/ControllerManager.h"
#include "island/CardBattleManager.h"
#include "island/CardGameAiManager.h"
#include "island/CardGameLegendaryAbilityiesManager.h"
#include "island/CardGameTable.h"
#include "island/CardGameTimers.h"
#include "island/CardGameTutorialManager.h"
#include "island/DroneManager.h"
#include "island/IslandDialogueManager.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"

namespace CardGameIsland {

using Types::CardRarity;

namespace {

constexpr std::int32_t kOpeningHand = 5;
constexpr float kFinalBlowDelay = 3.8f;

bool ControllerActive() {
    const auto* controller = ManagerUtility::FindManager<ControllerManager>();
    return controller && controller->controllerActive;
}

}  // namespace

// ---- One side's piles ----

bool CardGameManager::PlayerCardGameState::OnBoard(const CardRef& card) const {
    return CardPileUtility::Contains(creatures, card) || CardPileUtility::Contains(supports, card);
}

// Both removals run before the test, so the card is taken out of either area. A card on neither
// returns false and reaches no discard pile, which lets delayed steps call this without checking
// first.
bool CardGameManager::PlayerCardGameState::DiscardFromBoard(const CardRef& card, bool player, CardGameTable& table) {
    const bool wasCreature = CardPileUtility::Remove(creatures, card);
    const bool wasSupport = CardPileUtility::Remove(supports, card);
    if (!wasCreature && !wasSupport) return false;
    discard.push_back(card);
    table.DiscardCardFromBoard(card, player);
    return true;
}

void CardGameManager::PlayerCardGameState::DiscardWholeBoard(bool player, CardGameTable& table) {
    // The braced list holds copies of both areas, so DiscardFromBoard can erase from the real
    // lists while the loop walks on. Walking the real lists would leave the iterator invalid after
    // the first discard.
    for (const CardList& area : {creatures, supports})
        for (auto it = area.rbegin(); it != area.rend(); ++it) DiscardFromBoard(*it, player, table);
    creatures = CardList();
    supports = CardList();
}

// ---- Scene start ----

void CardGameManager::Start() {
    uiManager = ManagerUtility::FindImplementation<CardGameTable>();
    if (!uiManager)
        throw ManagerUtility::ManagerNotFound("Couldnt find manager of type " +
                                              engine::DottedName(typeid(CardGameTable)));
}

CardGameTable& CardGameManager::Table() const {
    if (!uiManager) throw std::logic_error("The card game is used before its scene started");
    return *uiManager;
}

// ---- Match life cycle ----

void CardGameManager::CheckScoreToWin() const {
    // Every side starts on 0, so a score to win of 0 would end the match with its first battle
    // whatever its result: the node's data is wrong.
    if (scoreToWin < 1)
        throw std::invalid_argument("The island battle's score to win must be at least 1, not " +
                                    std::to_string(scoreToWin));
}

// The score to win is checked before the table is touched, so wrong node data throws with the old
// field still in place. An opponent met before goes straight to set-up; a new one talks first.
void CardGameManager::StartNewCardGame() {
    CheckScoreToWin();
    ToggleUi(false);
    ClearField();
    if (auto* drone = ManagerUtility::FindManager<DroneManager>()) drone->ResetDronePosition();
    if (!NeedToPlayIntroDialogue()) {
        SetupCardGame();
        return;
    }
    // The opponent introduces itself first; the island's dialogue sets the match up when the
    // conversation ends.
    ToggleUi(false);
    const std::string name = currentOpponent ? currentOpponent->name : std::string();
    auto* dialogue = Table().OpponentDialogue();
    if (!dialogue) throw std::runtime_error("The opponent " + name + " has no conversations for the island battle");
    const auto intro = dialogue->GetCgiPreBattleDialogue();
    if (!intro || intro->potentialYarnScripts.empty())
        throw std::runtime_error("The opponent " + name + " has no pre-battle dialogue program");
    ManagerUtility::GetManager<IslandDialogueManager>()->PlayDialogue(
        intro->potentialYarnScripts.front(), intro->startingNode, name,
        IslandDialogueManager::IslandDialogueType::BattleIntroDialogue);
    // Recorded only after the dialogue has been started: if a missing conversation throws above,
    // the opponent still counts as unmet and the next start tries the introduction again.
    ManagerUtility::GetManager<IslandManager>()->EncounteredOpponent(name);
}

// Opponents are recognised by name alone, so two sharing a name would share one introduction.
bool CardGameManager::NeedToPlayIntroDialogue() const {
    const auto& met = ManagerUtility::GetManager<IslandManager>()->CharactersEncountered();
    const std::string name = currentOpponent ? currentOpponent->name : std::string();
    return std::find(met.begin(), met.end(), name) == met.end();
}

void CardGameManager::SetupCardGame() {
    // Checked here as well because set-up is also entered on its own, after the introduction has
    // been played.
    CheckScoreToWin();
    const std::string opponentName = currentOpponent ? currentOpponent->name : std::string();
    if (!OpponentDeckIdsFor(opponentName) && engine::kDevelopmentBuild)
        throw std::runtime_error("No island deck is named after the opponent \"" + opponentName + "\"");

    ToggleUi(true);
    gameFinished = false;
    currentTurn = 1;
    Table().StartNewCardGame();
    // A match without a legendary on the table (a headless one) has no button to refresh.
    if (auto* legendary = ManagerUtility::FindManager<CardGameLegendaryAbilityiesManager>())
        legendary->UpdateLegendaryButtonStatus();

    // The match plays a copy of the run's deck; nothing in it changes the run's own.
    playerGameState = PlayerCardGameState();
    const CardList runDeck = ManagerUtility::GetManager<IslandInventoryManager>()->GetPlayerDeck();
    playerGameState.deck =
        ManagerUtility::GetManager<CardGameTutorialManager>()->GetStartingDeckOrder(runDeck, kOpeningHand);
    Table().CreateDeck(true, playerGameState.deck);
    AfterSeconds(this, 1.0f, [this] { DealOpeningHand(true); });

    GenerateOpponentDeck();
    Table().CreateDeck(false, opponentGameState.deck);
    // Drawing takes cards from the front, so the ordering has to come before the deal: the first
    // five cards become the opening hand.
    opponentGameState.deck = OrderOpponentStartingDeck(opponentGameState.deck, kOpeningHand);
    DealOpeningHand(false);
    Table().CheckForTriggerFocusIcon();

    SetPlayersTurn(false);
    // The opponent has the first turn. Five seconds leave time for the player's hand, which is
    // dealt after one second, to arrive before the first main phase begins.
    AfterSeconds(this, 5.0f, [this] { SetCurrentGameState(CardGameState::MainPhase); });
}

void CardGameManager::DealOpeningHand(bool player) {
    // A deck shorter than the opening hand deals what it holds: running out here is no reason to
    // wipe a board that holds nothing yet.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(kOpeningHand), GetState(player).deck.size());
    // An empty deck must not reach DrawCardsFromDeck, which would start a board wipe even when
    // asked for no cards.
    if (n > 0) DrawCardsFromDeck(player, static_cast<std::int32_t>(n), false);
}

void CardGameManager::PlayOutroDialogue() {
    ToggleScenery(false);
    const std::string name = currentOpponent ? currentOpponent->name : std::string();
    auto* dialogue = Table().OpponentDialogue();
    if (!dialogue) throw std::runtime_error("The opponent " + name + " has no conversations for the island battle");
    const auto outro = dialogue->GetCgiBattleVictoryDialogue();
    if (!outro || outro->potentialYarnScripts.empty())
        throw std::runtime_error("The opponent " + name + " has no battle-victory dialogue program");
    ManagerUtility::GetManager<IslandDialogueManager>()->PlayDialogue(
        outro->potentialYarnScripts.front(), outro->startingNode, name,
        IslandDialogueManager::IslandDialogueType::BattleOutroDialogue);
}

void CardGameManager::ToggleUi(bool toggle) { Table().ToggleGameUi(toggle); }

// The order matters: ClearPlayedCards sends the board to the discard piles on the table, and
// ClearDiscard then empties those. The decks, hands and trophy counts are not reset here but when
// set-up replaces each side's state.
void CardGameManager::ClearField() {
    Table().ResetTrophyUi();
    ClearPlayedCards();
    for (bool player : {true, false}) {
        Table().ClearDiscard(player);
        Table().ClearTrophies(player);
    }
    Table().DisableDropAreas();
}

// The two lists work in opposite directions: true shows the first and hides the second, false does
// the reverse.
void CardGameManager::ToggleScenery(bool toggle) {
    for (const auto& object : toToggleForState)
        if (object) object->SetActive(toggle);
    for (const auto& object : toDisableForState)
        if (object) object->SetActive(!toggle);
}

// ---- Phase and turn ----

void CardGameManager::SetCurrentGameState(CardGameState state) {
    // The phase is stored before anyone is told of it. Cards can be played only while
    // currentGameState is MainPhase, so an opponent acting on the notice must already find it set.
    currentGameState = state;
    auto* battle = ManagerUtility::GetManager<CardBattleManager>();
    if (state == CardGameState::Battle) battle->BeginBattlePhase(playersTurn);
    if (state == CardGameState::EndPhase) battle->ReadyAllCreatures();
    Table().SwitchCardGameState(state);
    // On the player's turn only the end phase runs by itself, drawing cards and then passing the
    // turn; the other phases wait for the player. The gameFinished test stops that chain once the
    // match is over.
    if (!playersTurn)
        ManagerUtility::GetManager<CardGameAiManager>()->HandleCardGamePhase(state);
    else if (state == CardGameState::EndPhase && !gameFinished)
        DrawCardsForEndPhase();
    ManagerUtility::GetManager<CardGameTutorialManager>()->CheckForMessageUpdate();
}

void CardGameManager::SetPlayersTurn(bool value) {
    playersTurn = value;
    Table().SwitchPlayer(value);
}

void CardGameManager::SetCurrentOpponent(NpcRef opponent) {
    currentOpponent = std::move(opponent);
    Table().SetOpponent(currentOpponent);
}

void CardGameManager::NextGameState() {
    switch (currentGameState) {
        case CardGameState::MainPhase:
            SetCurrentGameState(CardGameState::Battle);
            break;
        case CardGameState::Battle:
            SetCurrentGameState(CardGameState::EndPhase);
            break;
        case CardGameState::EndPhase:
            // The opponent goes first and the count rises when the player's turn ends, so each
            // number covers an opponent's turn and then a player's: both opening turns are turn 1.
            if (playersTurn) ++currentTurn;
            // The side changes before the phase, because SetCurrentGameState uses playersTurn to
            // decide who acts.
            SetPlayersTurn(!playersTurn);
            SetCurrentGameState(CardGameState::MainPhase);
            break;
    }
}

bool CardGameManager::IsVeryFirstTurnOnIsland() const {
    return currentTurn == 1 && ManagerUtility::GetManager<CardGameTutorialManager>()->IsFirstBattleOnIsland();
}

bool CardGameManager::PlayerCanProgressToNextPhase() const {
    if (!playersTurn) return false;
    switch (currentGameState) {
        case CardGameState::Battle:
            // The player may leave the battle phase only while an attacker is still to be picked,
            // not in the middle of a battle.
            return ManagerUtility::GetManager<CardBattleManager>()->CurrentBattleState() ==
                   CardBattleManager::CardBattleUiState::WaitingForPlayerToPickAttackingCreature;
        case CardGameState::EndPhase:
            return true;
        case CardGameState::MainPhase: {
            const auto& side = playerGameState;
            // An empty hand lets the player move on even with an empty board, since there is
            // nothing left to play. Otherwise one creature is enough, except on the very first
            // turn on the island, which asks for a support too.
            if (side.hand.empty()) return true;
            if (IsVeryFirstTurnOnIsland()) return !side.creatures.empty() && !side.supports.empty();
            return !side.creatures.empty();
        }
    }
    return false;
}

// ---- Cards ----

bool CardGameManager::CanPlayCardToArea(const CardList& cardsInArea, bool, const CardRef&) {
    // The limit counts for each area separately: with a limit of 3, an area holding 2 takes
    // another card and one holding 3 refuses. A refusal is more than an answer, as it also ends a
    // controller's drag.
    if (cardsInArea.size() < static_cast<std::size_t>(playAreaLimit)) return true;
    if (ControllerActive()) Table().StopDraggingCard();
    return false;
}

void CardGameManager::PlayCardToCreatures(bool player, const CardRef& card) {
    auto& state = GetState(player);
    if (!CanPlayCardToArea(state.creatures, player, card)) return;
    // Both sides need the main phase, but whose turn it is gets tested for the player only; calls
    // for the opponent have to come on the opponent's own turn.
    if (currentGameState != CardGameState::MainPhase || (player && !playersTurn)) return;
    state.creatures.push_back(card);
    Table().PlayCardToCreatures(player, card);
    CardPlayedToArea(player, card, state);
}

// Follows the same steps and rules as PlayCardToCreatures for the other area, so a change to one
// has to be weighed for both.
void CardGameManager::PlayCardToSupport(bool player, const CardRef& card) {
    auto& state = GetState(player);
    if (!CanPlayCardToArea(state.supports, player, card)) return;
    if (currentGameState != CardGameState::MainPhase || (player && !playersTurn)) return;
    state.supports.push_back(card);
    Table().PlayCardToSupports(player, card);
    CardPlayedToArea(player, card, state);
}

// The parameter card must not refer to the element inside the hand list, since Remove erases that
// element before the table call uses it. A card that was not in the hand is still played; only the
// removal from the hand is skipped.
void CardGameManager::CardPlayedToArea(bool player, const CardRef& card, PlayerCardGameState& state) {
    if (CardPileUtility::Remove(state.hand, card)) Table().RemoveCardFromHand(player, card);
    if (player && ControllerActive()) {
        Table().StopDraggingCard();
        Table().ControllerFocusDefaultCard(0.1f, false);
    }
    Table().CheckForTriggerFocusIcon();
}

void CardGameManager::AddCardToHand(bool player, const CardRef& card) {
    GetState(player).hand.push_back(card);
    Table().AddCardToHand(player, card);
}

void CardGameManager::RemoveCardFromHand(bool player, const CardRef& card) {
    CardPileUtility::Remove(GetState(player).hand, card);
    Table().RemoveCardFromHand(player, card);
}

// Both sides get their discards back, not just the one that ran out. Cards in hand stay there, and
// cards won as trophies lie in no pile and do not return.
void CardGameManager::RecycleDiscards() {
    for (bool player : {true, false}) {
        auto& side = GetState(player);
        side.deck.insert(side.deck.end(), side.discard.begin(), side.discard.end());
        side.discard = CardList();
    }
    ListUtility::Shuffle(playerGameState.deck);
    ListUtility::Shuffle(opponentGameState.deck);
    for (bool player : {true, false}) Table().ClearDiscard(player);
    for (bool player : {true, false}) Table().CreateDeck(player, GetState(player).deck);
}

// Draws from the front of the deck, and a deck that runs out starts a board wipe that later draws
// the rest. Asked for 4 with 3 left, it draws 3 and calls PerformBoardWipe with 4 and 3, which
// comes back for the missing 1. Only that return passes true for the last parameter, so an empty
// deck is then refilled from the discards instead of causing another wipe.
void CardGameManager::DrawCardsFromDeck(bool player, std::int32_t number, bool continuingToDrawFromBoardWipe) {
    auto& side = GetState(player);
    if (side.deck.empty()) {
        if (!continuingToDrawFromBoardWipe) {
            PerformBoardWipe(player, number, 0);
            return;
        }
        RecycleDiscards();
        // With no discards to recycle either, the draw is given up; going on would schedule one
        // wipe after another.
        if (side.deck.empty()) return;
    }
    CardList drawn;
    // The deck is tested before each card, so one holding exactly the number asked for is drawn
    // empty without a wipe; the wipe waits for the next draw.
    for (std::int32_t i = 0; i < number; ++i) {
        if (side.deck.empty()) {
            PerformBoardWipe(player, number, i);
            break;
        }
        const CardRef card = side.deck.front();
        side.deck.erase(side.deck.begin());
        side.hand.push_back(card);
        drawn.push_back(card);
    }
    Table().DrawCards(player, drawn);
}

std::int32_t CardGameManager::DistinctColours(const CardList& cards) {
    std::vector<Types::CardColour> seen;
    for (const auto& card : cards)
        if (std::find(seen.begin(), seen.end(), card->card->colour) == seen.end()) seen.push_back(card->card->colour);
    return static_cast<std::int32_t>(seen.size());
}

void CardGameManager::DrawCardsForEndPhase() {
    // A side draws one card plus one for each distinct colour among its creatures: three creatures
    // in two colours give 1 + 2 = 3.
    const std::int32_t n = 1 + DistinctColours(GetState(playersTurn).creatures);
    // The opponent's cards are drawn at once, and the phase is not moved on here; only the
    // player's path below calls NextGameState.
    if (!playersTurn) {
        DrawCardsFromDeck(false, n, false);
        return;
    }
    // The player's draw is counted out on the table, one creature of each further colour lit in
    // turn, before the cards come and the turn passes.
    AfterSeconds(this, 1.2f, [this, n] {
        CardList picked;
        for (const auto& creature : playerGameState.creatures)
            if (std::none_of(picked.begin(), picked.end(),
                             [&](const CardRef& p) { return p->card->colour == creature->card->colour; }))
                picked.push_back(creature);
        // Step i shows the count i + 1 and lights the i-th picked creature (none on the first step).
        const auto step = [this, picked](std::int32_t i) {
            // The count n was taken 1.2 seconds before picked was built, so creatures may have
            // left the board in between. The bounds test lets the count run on without lighting
            // one.
            const bool lights = i > 0 && static_cast<std::size_t>(i - 1) < picked.size();
            Table().ShowEndPhaseDrawCount(i + 1, lights ? picked[static_cast<std::size_t>(i - 1)] : nullptr);
        };
        step(0);
        for (std::int32_t i = 1; i < n; ++i) AfterSeconds(this, 0.4f * static_cast<float>(i), [step, i] { step(i); });
        // With n = 3 the counts 1, 2 and 3 appear at 0, 0.4 and 0.8 seconds, and the cards are
        // drawn at 0.4 * 3 + 0.8 = 2.0 seconds.
        AfterSeconds(this, 0.4f * static_cast<float>(n) + 0.8f, [this, n] {
            DrawCardsFromDeck(true, n, false);
            Table().HideEndPhaseDrawCount();
            // The flag is read after the draw, which sets it if the deck ran out. The missing
            // cards then come two seconds later, and waiting three keeps the turn from passing
            // before they arrive.
            AfterSeconds(this, currentlyPerformingBoardWipe ? 3.0f : 0.5f, [this] { NextGameState(); });
        });
    });
}

// The parameter i is how many of the number asked for were already drawn. Both boards go to the
// discard piles after one second and the draw resumes after two; in the other order, the recycled
// decks would lack the cards that lay on the board.
void CardGameManager::PerformBoardWipe(bool player, std::int32_t number, std::int32_t i) {
    currentlyPerformingBoardWipe = true;
    Table().ShowReshuffleIndicator();
    AfterSeconds(this, 1.0f, [this] { ClearPlayedCards(); });
    AfterSeconds(this, 2.0f, [this, player, number, i] {
        currentlyPerformingBoardWipe = false;
        DrawCardsFromDeck(player, number - i, true);
    });
}

bool CardGameManager::CanUseMango() const { return playerGameState.hand.size() > 1; }

// Trades the chosen cards for a single draw: from a hand of 5 with 2 chosen, 4 remain. The chosen
// cards join the discards before the draw, so if the deck is empty they go back into it with the
// wipe.
void CardGameManager::PerformMango(const CardList& toDiscard, bool player) {
    auto& side = GetState(player);
    for (const auto& card : toDiscard) {
        // The table takes the chosen cards out of the hand as they are picked.
        if (CardPileUtility::Remove(side.hand, card)) Table().RemoveCardFromHand(player, card);
        Table().AnimateCardFromHandToDiscard(card, player);
        side.discard.push_back(card);
    }
    DrawCardsFromDeck(player, 1, false);
    Table().LeaveMangoMode();
}

void CardGameManager::ClearPlayedCards() {
    playerGameState.DiscardWholeBoard(true, Table());
    opponentGameState.DiscardWholeBoard(false, Table());
}

// ---- Score and end ----

bool CardGameManager::IsGameFinished() const {
    if (playerGameState.trophies >= scoreToWin || opponentGameState.trophies >= scoreToWin) return true;
    return MwUtilities::EnvironmentUtility::IsDebug() && debugWinGame;
}

// The parameter player names the winner of the battle. True means that this win ended the match,
// in which case the trophies are shown and the board is cleared only later.
bool CardGameManager::AddTrophiesAndCheckForGameEnd(bool player, const CardList& toAdd) {
    auto& loser = GetState(!player);
    // Only what is still on the loser's board changes hands: a card a legendary effect already
    // swept to the discard pile stays there rather than being in two places.
    CardList won;
    for (const auto& card : toAdd)
        if (CardPileUtility::Remove(loser.creatures, card) || CardPileUtility::Remove(loser.supports, card))
            won.push_back(card);
    auto* battle = ManagerUtility::GetManager<CardBattleManager>();
    for (const auto& card : won) battle->ForgetCard(card);
    // The score grows by the power that the losing side's battle state reports, not by the number
    // of cards that change hands.
    GetState(player).trophies += battle->GetBattleState(!player).GetCurrentPower(*this);

    if (IsGameFinished()) {
        FinishGame();
        // The trophies move 3.8 + 0.3 = 4.1 seconds after the match is finished, and the rest of
        // the board is cleared two seconds after that. The won cards are captured by value because
        // the local list is gone by then.
        AfterSeconds(this, kFinalBlowDelay + 0.3f, [this, player, won] {
            Table().AnimateCardsToTrophy(player, won);
            AfterSeconds(this, 2.0f, [this] { ClearPlayedCards(); });
        });
        return true;
    }
    Table().AnimateCardsToTrophy(player, won);
    return false;
}

// The flag is set before the tutorial is asked to update, and it also keeps the player's end phase
// from drawing and passing the turn. Equal trophies are reported to the table as no win for the
// player.
void CardGameManager::FinishGame() {
    gameFinished = true;
    ManagerUtility::GetManager<CardGameTutorialManager>()->CheckForMessageUpdate();
    Table().GameFinished(playerGameState.trophies > opponentGameState.trophies);
}

// ---- Power under the arena modifier ----

bool CardGameManager::CardPowerModified(const Types::Card& card) const {
    // Abilities are compared by id, so separate objects for the same ability match. With no
    // modifier set, or for a card without an ability, the result is false.
    return currentModifierAbility && card.ability && currentModifierAbility->id == card.ability->id;
}

std::int32_t CardGameManager::GetCardPower(const Types::Card& card) const {
    if (!CardPowerModified(card)) return card.power;
    // The floor of 1 holds for modified cards only: power 2 with an amount of -3 gives max(1, -1)
    // = 1, while a card the modifier does not concern keeps its own power.
    return std::max(1, card.power + currentModifierAmount);
}

bool CardGameManager::SupportIsLegitimateForCreature(const CardRef& creature, const CardRef& support) const {
    return creature && support && creature->card->colour == support->card->colour;
}

// The ability is taken by value, so the current one can be handed back in, as the legendary that
// flips the amount does. A null ability clears the modifier, and the sign is then not animated.
void CardGameManager::SetGameModifier(AbilityRef ability, std::int32_t amount, float delay) {
    Table().HideBattleModifier();
    currentModifierAbility = std::move(ability);
    currentModifierAmount = amount;
    Table().SetBattleModifier(currentModifierAbility, amount);
    if (currentModifierAbility) AfterSeconds(this, delay, [this] { Table().AnimateBattleModifierSign(); });
}

// ---- Decks ----

const std::vector<std::int32_t>* CardGameManager::OpponentDeckIdsFor(const std::string& opponentName) const {
    const std::pair<const char*, const std::vector<std::int32_t>*> decks[] = {{"Rizir", &rizirDeck},
                                                                              {"Vuv", &vuvDeck},
                                                                              {"Ghoastman", &ghostDeck},
                                                                              {"Sea", &seamanDeck},
                                                                              {"Devevo", &devevoDeck}};
    // Each part may stand anywhere in the name, upper and lower case matter, and the first match
    // in list order wins: a name containing both "Vuv" and "Sea" gets vuvDeck.
    for (const auto& [part, ids] : decks)
        if (opponentName.find(part) != std::string::npos) return ids;
    return nullptr;
}

void CardGameManager::GenerateOpponentDeck() {
    // The whole side is replaced, so the hand, discards and trophies of the last match go too,
    // even when no deck is found below.
    opponentGameState = PlayerCardGameState();
    const std::string name = currentOpponent ? currentOpponent->name : std::string();
    const auto* ids = OpponentDeckIdsFor(name);
    if (!ids) {
        // A development build refuses at set-up; a release build plays the match with no cards.
        ENGINE_DEV_ONLY(engine::Log::Warning("The opponent \"" + name + "\" plays with an empty deck"));
        return;
    }
    for (const std::int32_t id : *ids)
        opponentGameState.deck.push_back(CardLibraryManager::GeneratePhysicalCard(
            CardLibraryManager::GetCardById(id), Types::CardCondition::Mint, engine::Decimal(), false, false, 0));
    ListUtility::Shuffle(opponentGameState.deck);
}

// Evens out the opponent's first hand by trading its rares, then some uncommons, for commons from
// the rest of the deck. The deck keeps the same cards and only their places change. An opening of
// one rare, two uncommons and two commons trades the rare, reaches three commons and keeps both
// uncommons.
CardList CardGameManager::OrderOpponentStartingDeck(const CardList& deck, std::int32_t nStartingCards) {
    // The count is held between zero and the deck's size to keep the iterators in range: 5
    // starting cards from a deck of 4 give an opening of 4 and an empty rest.
    const auto n = std::min(deck.size(), static_cast<std::size_t>(std::max(nStartingCards, 0)));
    CardList opening(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(n));
    CardList rest(deck.begin() + static_cast<std::ptrdiff_t>(n), deck.end());
    const auto ofRarity = [](CardRarity rarity) {
        return [rarity](const CardRef& c) { return c->card->rarity == rarity; };
    };

    const auto common = ofRarity(CardRarity::Common);
    // The break is needed when the rest has no common left to give, as the rare would then stay
    // and the condition never change.
    while (std::any_of(opening.begin(), opening.end(), ofRarity(CardRarity::Rare)))
        if (!CardPileUtility::Exchange(opening, ofRarity(CardRarity::Rare), rest, common)) break;
    // Only uncommons are traded here, so the rares have to be dealt with first. An opening of
    // fewer than three cards cannot reach the count, and the loop then ends when no trade is
    // possible.
    while (std::count_if(opening.begin(), opening.end(), common) < 3)
        if (!CardPileUtility::Exchange(opening, ofRarity(CardRarity::Uncommon), rest, common)) break;

    opening.insert(opening.end(), rest.begin(), rest.end());
    return opening;
}

}  // namespace CardGameIsland
