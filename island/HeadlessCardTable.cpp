/*
 * Turns the callbacks of a running card match into stamped log lines, and plays the player's side
 * through playerAi when one is set. The callbacks write through Write and read turn, phase and
 * trophy counts from game, so Start has to run before them. Control goes back to the AI at two
 * points: a change of phase and a change of battle state. Between callbacks the table keeps the
 * two trophy piles and resumeAttacking, which a finished battle raises and the next request for an
 * attacker uses up.
 */
#include "island/HeadlessCardTable.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "game/core/ManagerUtility.h"
#include "island/CardGameAiManager.h"

namespace CardGameIsland {

namespace {

// The switch has no default, so a compiler can warn when a new phase lacks a name; a value outside
// the enumerators falls through to "?".
const char* PhaseName(CardGameManager::CardGameState state) {
    switch (state) {
        case CardGameManager::CardGameState::MainPhase:
            return "Main";
        case CardGameManager::CardGameState::Battle:
            return "Battle";
        case CardGameManager::CardGameState::EndPhase:
            return "End";
    }
    return "?";
}

const char* ResultName(CardBattleManager::CardBattleResult result) {
    switch (result) {
        case CardBattleManager::CardBattleResult::PlayerWin:
            return "player wins";
        case CardBattleManager::CardBattleResult::OpponentWin:
            return "opponent wins";
        case CardBattleManager::CardBattleResult::Draw:
            return "draw";
    }
    return "?";
}

std::string List(const CardList& cards) {
    std::string out;
    // The separator goes in front of a card once some text exists, so two cards read "Wolf #3,
    // Bear #7" with no trailing comma.
    for (const auto& card : cards) out += (out.empty() ? "" : ", ") + HeadlessCardTable::Describe(card);
    return out.empty() ? "nothing" : out;
}

}  // namespace

void HeadlessCardTable::Start() { game = ManagerUtility::GetManager<CardGameManager>(); }

// Both the reference and the card record behind it may be null; either way the log gets "(none)"
// instead of a crash.
std::string HeadlessCardTable::Describe(const CardRef& card) {
    if (!card || !card->card) return "(none)";
    return card->card->name + " #" + std::to_string(card->card->id);
}

void HeadlessCardTable::Write(const std::string& line) {
    char at[32];
    // An empty std::function throws when called, so the engine's time stands in for a missing
    // clock. The stamp is right-aligned to eight characters with two decimals: 12.5 becomes "
    // 12.50 ", which keeps the lines in column.
    std::snprintf(at, sizeof at, "%8.2f ", clock ? clock() : engine::Time::timeAsDouble());
    log.push_back(at + line);
}

// A flag left raised by an earlier match would let the AI answer an attack prompt it should not,
// so it is lowered with the piles. The log is kept, and matches played in a row follow each other
// in it.
void HeadlessCardTable::StartNewCardGame() {
    playerTrophyCards.clear();
    opponentTrophyCards.clear();
    resumeAttacking = false;
    Write("deal");
}

void HeadlessCardTable::SetOpponent(const NpcRef& opponent) {
    Write("opponent " + (opponent ? opponent->name : "(none)"));
}

void HeadlessCardTable::GameFinished(bool playerWon) {
    // The player's trophies come first whoever won. The std::string wrapper is needed because two
    // plain character pointers cannot be added.
    Write(std::string(playerWon ? "player" : "opponent") + " wins the match " +
          std::to_string(game->GetState(true).trophies) + " : " + std::to_string(game->GetState(false).trophies));
}

void HeadlessCardTable::SwitchCardGameState(CardGameState state) {
    // Logged before the hand-over below, so the phase line stands ahead of whatever the AI's moves
    // write.
    Write(Side(game->PlayersTurn()) + " " + PhaseName(state) + " (turn " + std::to_string(game->CurrentTurn()) + ")");
    // The player's End phase is the rules' own draw; the other two are the player's to play.
    if (playerAi && game->PlayersTurn() && state != CardGameState::EndPhase) playerAi->HandleCardGamePhase(state);
}

// Needs no line of its own: the phase line already names the side whose turn it is.
void HeadlessCardTable::SwitchPlayer(bool) {}

void HeadlessCardTable::DrawCards(bool player, const CardList& drawn) { Write(Side(player) + " draws " + List(drawn)); }

void HeadlessCardTable::AddCardToHand(bool player, const CardRef& card) {
    Write(Side(player) + " takes " + Describe(card) + " into the hand");
}

void HeadlessCardTable::PlayCardToCreatures(bool player, const CardRef& card) {
    Write(Side(player) + " plays " + Describe(card) + " as a creature");
}

void HeadlessCardTable::PlayCardToSupports(bool player, const CardRef& card) {
    Write(Side(player) + " plays " + Describe(card) + " as a support");
}

void HeadlessCardTable::AnimateCardFromHandToDiscard(const CardRef& card, bool player) {
    Write(Side(player) + " discards " + Describe(card) + " from the hand");
}

void HeadlessCardTable::AnimateCardsToTrophy(bool playerTrophies, const CardList& cards) {
    // A reference, so the cards land in the member pile itself; a copy would be lost on return.
    auto& pile = playerTrophies ? playerTrophyCards : opponentTrophyCards;
    pile.insert(pile.end(), cards.begin(), cards.end());
    Write(Side(playerTrophies) + " takes " + List(cards) + " as trophies");
}

// Both operands are lists of the same type, so the conditional yields the member itself and clear
// empties that, not a temporary.
void HeadlessCardTable::ClearTrophies(bool player) { (player ? playerTrophyCards : opponentTrophyCards).clear(); }

void HeadlessCardTable::ShowReshuffleIndicator() { Write("out of cards: the board is wiped"); }

void HeadlessCardTable::ReplaceCardInPlay(bool player, const CardRef& oldCard, const CardRef& newCard) {
    Write(Side(player) + " " + Describe(oldCard) + " becomes " + Describe(newCard));
}

bool HeadlessCardTable::LegendaryButtonShown() const {
    return game->CurrentGameState() == CardGameState::MainPhase && game->PlayersTurn() &&
           !game->IsVeryFirstTurnOnIsland();
}

void HeadlessCardTable::SetBattleModifier(const AbilityRef& ability, std::int32_t amount) {
    // A negative number brings its own sign, so only the plus is added: 2 gives "+2", 0 gives
    // "+0", -1 gives "-1".
    if (ability) Write("arena: " + ability->name + " " + (amount >= 0 ? "+" : "") + std::to_string(amount));
}

void HeadlessCardTable::BattleStateChanged(CardBattleUiState state) {
    if (!playerAi || game->GameFinished()) return;
    // The player answers in every battle, on either side's turn; it attacks again on its own.
    if (state == CardBattleUiState::WaitingForPlayerToPickSupport) playerAi->SelectSupportToReveal();
    // Without the raised flag the prompt is left alone, since the AI's other way into an attack is
    // the phase hand-over. The flag is lowered before the call, so a state change caused by that
    // call finds it already spent.
    if (state == CardBattleUiState::WaitingForPlayerToPickAttackingCreature && resumeAttacking && game->PlayersTurn()) {
        resumeAttacking = false;
        playerAi->SelectCreatureForBattle();
    }
}

void HeadlessCardTable::ShowAttackMarker(const CardRef& creature, bool player) {
    Write(Side(player) + " names " + Describe(creature));
}

void HeadlessCardTable::SupportAddedToBattle(const CardBattleSupport& support, bool player) {
    const bool power = support.supportType == CardBattleManager::CardBattleSupportType::AddPower;
    Write(Side(player) + " adds " + Describe(support.cardToUse) + (power ? " for its power" : " for its ability"));
}

void HeadlessCardTable::ShowBattleEndStep(BattleEndStep step, CardBattleResult result, bool matchEnded) {
    // A battle's end is reported in several steps; reacting to one of them keeps it to a single
    // log line.
    if (step != BattleEndStep::Applied) return;
    Write(std::string("battle: ") + ResultName(result) + ", trophies " + std::to_string(game->GetState(true).trophies) +
          " : " + std::to_string(game->GetState(false).trophies));
    // A battle on the opponent's turn does not raise the flag, and neither does the one that ends
    // the match.
    if (!matchEnded && game->PlayersTurn()) resumeAttacking = true;
}

}  // namespace CardGameIsland
