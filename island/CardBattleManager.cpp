/*
 * Drives a battle by stages: `CardSelected` interprets a chosen card by the current stage, and
 * `CardAddedToBattle` works out the standing and decides which side must answer. An answer is a
 * support, which leads back to `CardAddedToBattle`, or a pass, which may lead to `EndBattle`. The
 * end runs through timed steps to `ApplyBattleEnd` and, if the match goes on, `ResumeAfterBattle`.
 * The standing is computed from the two side records on request, so a record must be updated
 * before the result is asked for. Because steps wait on timers, the stage, `battleUnderWay` and
 * `battleEnding` together turn away moves that come at the wrong time.
 */
#include "island/CardBattleManager.h"

#include <algorithm>

#include "game/core/ManagerUtility.h"
#include "island/CardGameAiManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameSounds.h"
#include "island/CardGameTable.h"
#include "island/CardGameTimers.h"

namespace CardGameIsland {

using Stage = CardBattleManager::CardBattleUiState;
using Result = CardBattleManager::CardBattleResult;

namespace {

// Seconds before the opponent is asked for a support: the longer wait follows the opening of a
// battle, the shorter one a support added to it.
constexpr float kNewBattleDelay = 1.7f;
constexpr float kBattleChangeDelay = 0.7f;

}  // namespace

// ---- One side of a battle ----

std::shared_ptr<Types::CardAbility> CardBattleManager::CardBattleState::GetCurrentAbility() const {
    // Without a creature there is no ability, whatever the supports hold, so callers have to be
    // ready for null.
    if (!creature) return nullptr;
    auto ability = creature->card->ability;
    for (const auto& support : *supports)
        if (support.supportType == CardBattleSupportType::TakeAbility) ability = support.cardToUse->card->ability;
    return ability;
}

// A support taken for its ability adds no power. A creature of 3 with an AddPower support of 2 and
// a TakeAbility support of 4 comes to 5, before the arena correction below.
std::int32_t CardBattleManager::CardBattleState::GetCurrentPower(const CardGameManager& game) const {
    if (!creature) return 0;
    std::int32_t power = game.GetCardPower(*creature->card);
    for (const auto& support : *supports)
        if (support.supportType == CardBattleSupportType::AddPower)
            power += game.GetCardPower(*support.cardToUse->card);

    const auto current = GetCurrentAbility();
    const auto& own = creature->card->ability;
    // The base power was asked for the creature's own card, so a correction is needed only when
    // the ability in use has another id. This return also skips the floor of 1 applied at the end.
    if (current->id == own->id) return power;
    // The arena's bonus follows the ability the creature fights with: taking the arena's ability
    // gains it, giving the arena's ability up loses it again.
    const auto& modifier = game.currentModifierAbility;
    // From a power of 5 and an arena amount of 2, taking the arena's ability gives 7 and giving it
    // up gives 3. At most one of the two lines applies, since the two ids differ here.
    if (modifier && current->id == modifier->id) power += game.currentModifierAmount;
    if (modifier && own->id == modifier->id) power -= game.currentModifierAmount;
    // Losing the bonus cannot bring the creature below 1: a power of 2 less an amount of 2 becomes
    // 1, not 0.
    return std::max(1, power);
}

std::int32_t CardBattleManager::CardBattleState::GetCurrentAdvantage(const CardBattleState& toCompareAgainst,
                                                                     const CardGameManager& game) const {
    std::int32_t advantage = 0;
    // The comparison is strict, so equal powers give neither side the point.
    if (GetCurrentPower(game) > toCompareAgainst.GetCurrentPower(game)) ++advantage;
    const auto mine = GetCurrentAbility();
    const auto theirs = toCompareAgainst.GetCurrentAbility();
    // A side without a creature has a null ability; checking both first lets such a side be
    // compared, with no ability point for anyone.
    if (mine && theirs && mine->counterableId == theirs->id) ++advantage;
    return advantage;
}

bool CardBattleManager::CardBattleState::UsesSupport(const CardRef& card) const {
    return std::any_of(supports->begin(), supports->end(),
                       [&](const CardBattleSupport& s) { return CardPileUtility::SameCard(s.cardToUse, card); });
}

// ---- The battle record ----

void CardBattleManager::Start() { cardGameManager = ManagerUtility::GetManager<CardGameManager>(); }

CardGameTable& CardBattleManager::Table() const { return cardGameManager->Table(); }

CardGameAiManager& CardBattleManager::OpponentAi() const { return *ManagerUtility::GetManager<CardGameAiManager>(); }

void CardBattleManager::SelectCreatureForCardBattle(const CardRef& creature, bool player) {
    // The whole record is replaced with a new, empty support list, so supports from the side's
    // previous battle do not count in this one.
    GetBattleState(player) = CardBattleState(creature, std::make_shared<SupportList>());
    CardGameSounds::Play("BattleSelect");
}

// Changes the record only. The caller still has to show the support on the table and then call
// `CardAddedToBattle` to move the exchange on.
void CardBattleManager::AddSupportToBattle(const CardRef& support, CardBattleSupportType type, bool player) {
    GetBattleState(player).supports->push_back({support, type});
    CardGameSounds::Play("BattleSelect");
}

// Power and ability weigh the same. A power of 5 against 3 wins by 1 to 0, but if the weaker
// creature's ability counters the stronger one's, it is 1 to 1 and a draw.
CardBattleManager::CardBattleResult CardBattleManager::GetCurrentBattleResult() const {
    const std::int32_t a = playerBattleState.GetCurrentAdvantage(opponentBattleState, *cardGameManager);
    const std::int32_t b = opponentBattleState.GetCurrentAdvantage(playerBattleState, *cardGameManager);
    if (a > b) return Result::PlayerWin;
    if (b > a) return Result::OpponentWin;
    return Result::Draw;
}

// ---- Marks on the table ----

void CardBattleManager::ToggleCardExhausted(const CardRef& creature, bool exhausted) {
    // Removing first keeps the creature in the list at most once, however often it is marked, and
    // also serves the case where the mark is taken off.
    CardPileUtility::Remove(exhaustedCreatures, creature);
    if (exhausted) exhaustedCreatures.push_back(creature);
    Table().ToggleCardExhausted(creature, exhausted);
}

void CardBattleManager::ReadyAllCreatures() {
    // The list is emptied in one go; the loop then clears the marks shown on the table for both
    // sides.
    exhaustedCreatures.clear();
    for (bool player : {true, false})
        for (const auto& creature : cardGameManager->GetState(player).creatures)
            Table().ToggleCardExhausted(creature, false);
}

bool CardBattleManager::IsRevealed(const CardRef& support) const {
    // The side records keep their supports after a battle is over, so without the `battleUnderWay`
    // test those would still count as used.
    return battleUnderWay && (playerBattleState.UsesSupport(support) || opponentBattleState.UsesSupport(support));
}

void CardBattleManager::ForgetCard(const CardRef& card) { CardPileUtility::Remove(exhaustedCreatures, card); }

void CardBattleManager::ReplaceCard(const CardRef& oldCard, const CardRef& newCard) {
    for (auto* state : {&playerBattleState, &opponentBattleState}) {
        if (CardPileUtility::SameCard(state->creature, oldCard)) state->creature = newCard;
        for (auto& support : *state->supports)
            if (CardPileUtility::SameCard(support.cardToUse, oldCard)) support.cardToUse = newCard;
    }
    // The mark passes to the new card only if the old one carried it, so an upgrade neither
    // readies a tired creature nor tires a ready one.
    if (CardPileUtility::Remove(exhaustedCreatures, oldCard)) exhaustedCreatures.push_back(newCard);
}

bool CardBattleManager::BattleUnderWay() const { return battleUnderWay; }

// ---- The exchange ----

void CardBattleManager::SetCurrentBattleState(CardBattleUiState state) {
    // The stage is stored before the table is told, so a table that asks for the current stage
    // during the call gets the new one.
    currentBattleState = state;
    Table().BattleStateChanged(state);
}

// Only opens the stage. When the opponent is to attack, its choice is started by
// `CardGameAiManager`, not from here.
void CardBattleManager::BeginBattlePhase(bool playersTurn) {
    battleUnderWay = false;
    SetCurrentBattleState(playersTurn ? Stage::WaitingForPlayerToPickAttackingCreature
                                      : Stage::WaitingForOpponentToPickAttackingCreature);
}

void CardBattleManager::CardSelected(const CardRef& card) {
    // Null cards and choices outside the Battle phase or after the game has finished are ignored.
    // Below, a card that does not fit the stage is dropped the same way, leaving the stage as it
    // was.
    if (!card || cardGameManager->CurrentGameState() != CardGameManager::CardGameState::Battle) return;
    if (cardGameManager->GameFinished()) return;
    const auto& player = cardGameManager->GetState(true);
    const auto& opponent = cardGameManager->GetState(false);
    const auto ownCreature = [&](const CardGameManager::PlayerCardGameState& side) {
        return CardPileUtility::Contains(side.creatures, card);
    };
    switch (currentBattleState) {
        case Stage::WaitingForPlayerToPickAttackingCreature:
            if (!ownCreature(player) || IsExhausted(card)) return;
            Table().ShowAttackMarker(card, true);
            SetCurrentBattleState(Stage::WaitingForPlayerToPickOpponentCreature);
            SelectCreatureForCardBattle(card, true);
            // Clears the passes left from the previous battle, which would otherwise let this one
            // end too early.
            StartNewBattle();
            return;
        case Stage::WaitingForPlayerToPickOpponentCreature:
            if (!ownCreature(opponent)) return;
            Table().ShowAttackMarker(card, false);
            SelectCreatureForCardBattle(card, false);
            // The stage is left as it is on purpose for this call: on a draw `CardAddedToBattle`
            // reads it to learn which side moved last.
            CardAddedToBattle(true);
            return;
        case Stage::WaitingForPlayerToPickSupport:
            // The stage does not change while a battle's end plays out, so `battleEnding` has to
            // be tested separately to keep late supports out.
            if (battleEnding || !CardPileUtility::Contains(player.supports, card) || IsRevealed(card)) return;
            if (!cardGameManager->SupportIsLegitimateForCreature(playerBattleState.creature, card)) return;
            // Nothing joins the battle yet. The card waits here until its use is chosen in
            // `SelectSupport`, and choosing another support meanwhile replaces it.
            lastSelectedSupportCard = card;
            Table().SupportTypeChoiceOpened(card);
            return;
        case Stage::WaitingForOpponentToPickAttackingCreature:
            if (!ownCreature(opponent) || IsExhausted(card)) return;
            StartNewBattle();
            Table().ShowAttackMarker(card, false);
            SetCurrentBattleState(Stage::WaitingForOpponentToPickPlayerCreature);
            SelectCreatureForCardBattle(card, false);
            return;
        case Stage::WaitingForOpponentToPickPlayerCreature:
            if (!ownCreature(player)) return;
            Table().ShowAttackMarker(card, true);
            SelectCreatureForCardBattle(card, true);
            CardAddedToBattle(true);
            return;
        case Stage::WaitingForOpponentToPickSupport:
            // The opponent's support arrives through `OpponentSupportSelected`, so a chosen card
            // means nothing at this stage.
            return;
    }
}

void CardBattleManager::StartNewBattle() {
    playerPassed = false;
    opponentPassed = false;
    battleUnderWay = true;
    Table().BattleStarted();
}

void CardBattleManager::PlayerRespond(CardBattleResult promptFor) {
    SetCurrentBattleState(Stage::WaitingForPlayerToPickSupport);
    Table().ShowBattlePromptMessage(promptFor);
}

void CardBattleManager::CardAddedToBattle(bool newBattleStarted) {
    // The table is told of the change before the stage moves on below.
    Table().BattleChanged(newBattleStarted);
    const Result result = GetCurrentBattleResult();
    const float delay = newBattleStarted ? kNewBattleDelay : kBattleChangeDelay;
    switch (result) {
        case Result::PlayerWin:
            // The side that is behind must answer, so a player in the lead hands the turn to the
            // opponent, and the reverse below.
            PassTurnToOpponent(delay);
            break;
        case Result::OpponentWin:
            PlayerRespond(Result::OpponentWin);
            break;
        case Result::Draw:
            // Whoever made the last move keeps the initiative.
            if (currentBattleState == Stage::WaitingForPlayerToPickOpponentCreature ||
                currentBattleState == Stage::WaitingForPlayerToPickSupport)
                PlayerRespond(Result::Draw);
            else if (currentBattleState == Stage::WaitingForOpponentToPickSupport ||
                     currentBattleState == Stage::WaitingForOpponentToPickPlayerCreature)
                PassTurnToOpponent(delay);
            else
                Table().ShowBattlePromptMessage(Result::Draw);
            break;
    }
}

void CardBattleManager::PassTurnToOpponent(float delay) {
    // The stage changes at once, before the delay, so the player cannot slip in another support
    // while the opponent's choice is pending.
    SetCurrentBattleState(Stage::WaitingForOpponentToPickSupport);
    AfterSeconds(this, delay, [this] { OpponentAi().SelectSupportToReveal(); });
}

void CardBattleManager::PlayerPassBattleTurn() {
    if (currentBattleState != Stage::WaitingForPlayerToPickSupport || !battleUnderWay || battleEnding) return;
    playerPassed = true;
    // A support still waiting for its use is dropped with the pass, and its choice is closed on
    // the table.
    lastSelectedSupportCard = nullptr;
    Table().SupportTypeChoiceClosed();
    // Passing while behind gives the battle up. On a draw it ends only if the opponent has passed
    // too; otherwise the opponent gets a chance to break the draw.
    if (opponentPassed || GetCurrentBattleResult() == Result::OpponentWin)
        EndBattle();
    else
        PassTurnToOpponent(0.0f);
}

void CardBattleManager::OpponentSupportSelected(const std::optional<CardBattleSupport>& support) {
    if (currentBattleState != Stage::WaitingForOpponentToPickSupport || !battleUnderWay || battleEnding) return;
    if (!support) {
        opponentPassed = true;
        const Result result = GetCurrentBattleResult();
        // Mirrors the player's pass: the battle ends if the opponent is behind or the player
        // passed earlier. Otherwise the player is prompted with the standing.
        if (playerPassed || result == Result::PlayerWin)
            EndBattle();
        else
            PlayerRespond(result);
        return;
    }
    opponentBattleState.supports->push_back(*support);
    Table().SupportAddedToBattle(*support, false);
    CardGameSounds::Play("QuickWhistle");
    // The record already holds the support; the standing is judged 1.8 seconds later, after the
    // table has been told to show it.
    AfterSeconds(this, 1.8f, [this] { CardAddedToBattle(false); });
}

void CardBattleManager::SelectSupport(CardBattleSupportType type) {
    if (!lastSelectedSupportCard || currentBattleState != Stage::WaitingForPlayerToPickSupport || battleEnding) return;
    // The waiting card is taken and cleared in one step, so a second choice of use finds nothing
    // and returns at the first test.
    const CardRef support = std::exchange(lastSelectedSupportCard, nullptr);
    Table().SupportTypeChoiceClosed();
    AddSupportToBattle(support, type, true);
    Table().SupportAddedToBattle({support, type}, true);
    CardAddedToBattle(false);
}

void CardBattleManager::SelectSupportAsPower() { SelectSupport(CardBattleSupportType::AddPower); }

void CardBattleManager::SelectSupportAsAbility() { SelectSupport(CardBattleSupportType::TakeAbility); }

void CardBattleManager::CancelCurrentAction() {
    if (cardGameManager->CurrentGameState() != CardGameManager::CardGameState::Battle) return;
    // Only the waiting support is dropped. Supports already added stay in the battle, and the
    // stage does not change.
    if (currentBattleState == Stage::WaitingForPlayerToPickSupport && lastSelectedSupportCard) {
        lastSelectedSupportCard = nullptr;
        Table().SupportTypeChoiceClosed();
    } else if (currentBattleState == Stage::WaitingForPlayerToPickOpponentCreature) {
        WithdrawNamedAttacker();
    }
}

void CardBattleManager::WithdrawNamedAttacker() {
    // The named attacker stays in its side's battle record until the next battle replaces it.
    battleUnderWay = false;
    Table().HideAttackMarkers();
    SetCurrentBattleState(cardGameManager->PlayersTurn() ? Stage::WaitingForPlayerToPickAttackingCreature
                                                         : Stage::WaitingForOpponentToPickAttackingCreature);
}

// ---- The end of a battle ----

void CardBattleManager::EndBattle() {
    // Several steps can ask for the end; only the first starts the timers, which take 0.2 + 1.0 +
    // 0.1 + 2.5 = 3.8 seconds to reach `ApplyBattleEnd`.
    if (battleEnding) return;
    battleEnding = true;
    AfterSeconds(this, 0.2f, [this] {
        // The result is taken once, here; what follows presents and applies it.
        const Result result = GetCurrentBattleResult();
        Table().ShowBattleEndStep(BattleEndStep::FinalValues, result, false);
        AfterSeconds(this, 1.0f, [this, result] {
            Table().ShowBattleEndStep(BattleEndStep::Clash, result, false);
            AfterSeconds(this, 0.1f, [this, result] {
                Table().ShowBattleEndStep(BattleEndStep::Outcome, result, false);
                AfterSeconds(this, 2.5f, [this, result] { ApplyBattleEnd(result); });
            });
        });
    });
}

void CardBattleManager::DiscardUsedSupports(bool player) {
    auto& side = cardGameManager->GetState(player);
    for (const auto& support : *GetBattleState(player).supports)
        side.DiscardFromBoard(support.cardToUse, player, Table());
}

void CardBattleManager::ApplyBattleEnd(CardBattleResult result) {
    const bool playersTurn = cardGameManager->PlayersTurn();
    const CardRef attacker = GetBattleState(playersTurn).creature;
    // Marked before any spoils are handed over, while the attacker can still be looked up on its
    // side. One that has already left the board gets no mark.
    if (CardPileUtility::Contains(cardGameManager->GetState(playersTurn).creatures, attacker))
        ToggleCardExhausted(attacker, true);

    // The loser's used supports, then its creature, go to the winner.
    const auto spoilsOf = [this](bool loser) {
        CardList spoils;
        for (const auto& support : *GetBattleState(loser).supports) spoils.push_back(support.cardToUse);
        spoils.push_back(GetBattleState(loser).creature);
        return spoils;
    };
    bool matchEnded = false;
    switch (result) {
        case Result::Draw:
            DiscardUsedSupports(false);
            DiscardUsedSupports(true);
            break;
        case Result::OpponentWin:
            // The winner's used supports are discarded as well; only its creature is not touched
            // here.
            DiscardUsedSupports(false);
            matchEnded = cardGameManager->AddTrophiesAndCheckForGameEnd(false, spoilsOf(true));
            break;
        case Result::PlayerWin:
            DiscardUsedSupports(true);
            matchEnded = cardGameManager->AddTrophiesAndCheckForGameEnd(true, spoilsOf(false));
            break;
    }
    Table().HideAttackMarkers();
    Table().ShowBattleEndStep(BattleEndStep::Applied, result, matchEnded);
    // Both flags are lowered only after the outcome is applied, so no support or pass gets in
    // while cards are being moved.
    battleEnding = false;
    battleUnderWay = false;
    // After the match is over no new stage is opened and no further attack is asked for.
    if (matchEnded) return;
    AfterSeconds(this, result == Result::Draw ? 0.5f : 2.5f, [this] { ResumeAfterBattle(); });
}

void CardBattleManager::ResumeAfterBattle() {
    // The turn has not changed, so the same side may attack again with another ready creature.
    if (cardGameManager->PlayersTurn()) {
        SetCurrentBattleState(Stage::WaitingForPlayerToPickAttackingCreature);
        return;
    }
    // The stage must be set before the opponent decides, because its attacker is later passed to
    // `CardSelected`, which reads the stage.
    SetCurrentBattleState(Stage::WaitingForOpponentToPickAttackingCreature);
    OpponentAi().SelectCreatureForBattle();
}

}  // namespace CardGameIsland
