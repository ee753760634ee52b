/*
 * Plays a side of the card game without a person: it scores cards and match-ups, picks the best,
 * and acts through the operations of `CardGameManager` and `CardBattleManager`.
 * `HandleCardGamePhase` is the way in for each phase, and a phase ends through `GoToNextPhase`. In
 * a battle, `NameAttack` names the two creatures and `SelectSupportToReveal` answers when a
 * support is wanted. Decisions and actions are split by timers, so the board can change in
 * between; later steps read the state again or leave it to the managers to refuse a move.
 */
#include "island/CardGameAiManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "island/CardGameTimers.h"

namespace CardGameIsland {

using SupportType = CardBattleManager::CardBattleSupportType;

namespace {

bool SameColour(const CardRef& a, const CardRef& b) { return a->card->colour == b->card->colour; }
bool SameAbility(const CardRef& a, const CardRef& b) { return a->card->ability->id == b->card->ability->id; }
// `a`'s ability beats `b`'s.
bool Beats(const CardRef& a, const CardRef& b) { return b->card->ability->counteredById == a->card->ability->id; }
float PowerOf(const CardGameManager& game, const CardRef& card) {
    return static_cast<float>(game.GetCardPower(*card->card));
}

// A creature with an empty support list of its own, for judging how it stands before anyone adds
// anything.
CardBattleManager::CardBattleState Alone(const CardRef& creature) {
    return CardBattleManager::CardBattleState(creature, std::make_shared<CardBattleManager::SupportList>());
}

// Runs from -2 to 2: above 0 `mine` wins, 0 is a draw, below 0 it loses. It follows the same
// points as the real battle result.
std::int32_t Gap(const CardBattleManager::CardBattleState& mine, const CardBattleManager::CardBattleState& theirs,
                 const CardGameManager& game) {
    return mine.GetCurrentAdvantage(theirs, game) - theirs.GetCurrentAdvantage(mine, game);
}

}  // namespace

// ---- Scores ----

float CardGameAiManager::PossibleCreatureToPlay::GetScore(const CardGameManager& game) const {
    // The factor and bonuses weigh power against fit with the other cards. The bonuses add up per
    // matching card, so three hand cards of the same colour count three times.
    float score = powerFactor * PowerOf(game, card);
    for (const auto& other : hand)
        if (!CardPileUtility::SameCard(other, card) && SameColour(other, card)) score += matchingHandBonus;
    for (const auto& support : supports) {
        if (!SameColour(support, card)) continue;
        score += matchingSupportBonus;
        // A support of the same colour but another ability is worth more, since the creature could
        // take that ability in a battle.
        if (!SameAbility(support, card)) score += matchingSupportUniqueAbilityBonus;
    }
    // Added like the bonuses, so it is the sign of the value that makes it a loss. It applies once
    // for each creature of the same colour.
    for (const auto& creature : creatures)
        if (SameColour(creature, card)) score += matchingExistingColouredCreatureLoss;
    for (const auto& opponent : opponentCreatures)
        if (Beats(card, opponent)) score += counteringOpponentsAbilityBonus;
    return score;
}

float CardGameAiManager::PossibleSupportToPlay::GetScore(const CardGameManager& game) const {
    float score = powerFactor * PowerOf(game, card);
    // Each creature of the card's colour counts by itself. With two such creatures of other
    // abilities and one opponent the card beats, every bonus here is added twice.
    for (const auto& creature : creatures) {
        if (!SameColour(creature, card)) continue;
        score += matchedCreatureColourBonus;
        // A creature that already has this ability gains nothing by taking it, so the ability
        // bonuses are left out for it.
        if (SameAbility(creature, card)) continue;
        score += uniqueAbilityBonus;
        for (const auto& opponent : opponentCreatures)
            if (Beats(card, opponent)) score += uniqueCounteringAbilityBonus;
    }
    return score;
}

float CardGameAiManager::BattleMatchUp::GetScore(const CardGameManager& game) const {
    float score = baseAdvantagesFactor * static_cast<float>(nBaseAdvantages);
    // The count covers all supports of the other side, whatever their colour, not just those that
    // could help the target.
    score += nPlayerSupportsFactor * static_cast<float>(nPlayerSupports);
    for (const auto& support : possibleAiSupports) {
        score += powerSupportFactor * PowerOf(game, support);
        // The support still counted for its power above; only the bonuses for taking its ability
        // are skipped.
        if (SameAbility(support, aiCreature)) continue;
        score += uniqueAbilitySupportBonus;
        if (Beats(support, playerCreature)) score += counteringSupportBonus;
    }
    return score;
}

bool CardGameAiManager::BattleMatchUp::CanPotentiallyWin(const CardGameManager& game) const {
    const auto target = Alone(playerCreature);
    // A creature that already leads on its own needs no supports, so the combinations are not
    // built.
    if (Gap(Alone(aiCreature), target, game) > 0) return true;

    std::vector<CardBattleSupport> asPower;
    std::vector<CardBattleSupport> asAbility;
    for (const auto& support : possibleAiSupports) {
        asPower.push_back({support, SupportType::AddPower});
        if (!SameAbility(support, aiCreature)) asAbility.push_back({support, SupportType::TakeAbility});
    }
    // Tries all supports as power, then each useful ability in turn with the rest as power. For
    // supports A, B and C, where B has the creature's own ability, that makes three: A+B+C as
    // power, A taken with B+C, and C taken with A+B.
    std::vector<std::vector<CardBattleSupport>> combinations{asPower};
    for (const auto& taken : asAbility) {
        std::vector<CardBattleSupport> combination{taken};
        for (const auto& power : asPower)
            if (!CardPileUtility::SameCard(power.cardToUse, taken.cardToUse)) combination.push_back(power);
        combinations.push_back(combination);
    }
    for (const auto& combination : combinations) {
        const CardBattleState attack(aiCreature, std::make_shared<CardBattleManager::SupportList>(combination));
        // A draw is not enough. The target is judged without supports, so true means a win is
        // possible if the other side adds nothing.
        if (Gap(attack, target, game) > 0) return true;
    }
    return false;
}

// ---- Scene start and phases ----

void CardGameAiManager::Start() {
    manager = ManagerUtility::GetManager<CardGameManager>();
    battleManager = ManagerUtility::GetManager<CardBattleManager>();
}

void CardGameAiManager::ToggleThinkingIndicator(bool toggle) {
    if (auto* indicator = opponentThinkingIndicator.Get()) indicator->SetActive(toggle);
}

void CardGameAiManager::HandleCardGamePhase(CardGameState toHandle) {
    const float pause = RandomUtility::Range(0.4f, 0.7f);
    // The phase is handled after a short random pause. Phases not named in the switch need no
    // action from here.
    AfterSeconds(this, pause, [this, toHandle] {
        switch (toHandle) {
            case CardGameState::MainPhase:
                HandleMainPhase();
                break;
            case CardGameState::Battle:
                SelectCreatureForBattle();
                break;
            case CardGameState::EndPhase:
                HandleEndPhase();
                break;
        }
    });
}

void CardGameAiManager::GoToNextPhase() {
    AfterSeconds(this, 0.5f, [this] {
        // The player's side moves on only where the table's next-phase control would be offered.
        if (playsPlayerSide && !manager->PlayerCanProgressToNextPhase()) return;
        manager->NextGameState();
    });
}

void CardGameAiManager::HandleEndPhase() {
    // The cards are drawn before the move to the next phase is put on the timer.
    manager->DrawCardsForEndPhase();
    GoToNextPhase();
}

CardRef CardGameAiManager::SelectCreatureToPlay(const CardList& hand, const CardList& supports,
                                                const CardList& creatures, const CardList& opponentCreatures) const {
    CardRef best;
    float bestScore = 0.0f;
    for (const auto& card : hand) {
        const float score =
            PossibleCreatureToPlay{card, supports, creatures, opponentCreatures, hand}.GetScore(*manager);
        // The first card is taken whatever its score, so a hand of poor cards still yields one. On
        // equal scores the earlier card stays; an empty hand gives null.
        if (!best || score > bestScore) {
            best = card;
            bestScore = score;
        }
    }
    return best;
}

CardRef CardGameAiManager::SelectSupportToPlay(const CardList& hand, const CardList& supports,
                                               const CardList& creatures, const CardList& opponentCreatures) const {
    CardRef best;
    float bestScore = 0.0f;
    for (const auto& card : hand) {
        const float score = PossibleSupportToPlay{card, supports, creatures, opponentCreatures}.GetScore(*manager);
        if (!best || score > bestScore) {
            best = card;
            bestScore = score;
        }
    }
    return best;
}

void CardGameAiManager::HandleMainPhase() {
    const auto& own = manager->GetState(Own());
    // The whole turn is planned on copies, because cards reach the board only when the timers
    // below fire. Each pick is taken out of the copied hand so that it is not chosen twice.
    CardList hand = own.hand;
    const CardList supportsInPlay = own.supports;
    CardList creatures = own.creatures;
    const CardList opponentCreatures = manager->GetState(Other()).creatures;
    CardList creaturesToPlay;
    CardList supportsToPlay;

    const auto inPlay = static_cast<std::int32_t>(own.creatures.size());
    // The cast drops the fraction, so a draw of 1.7 gives 1 and one of 2.4 gives 2.
    const auto moreCreatures = static_cast<std::int32_t>(RandomUtility::Range(1.0f, 3.0f));
    const auto supportCount = static_cast<std::int32_t>(RandomUtility::Range(1.0f, 3.0f));
    float t = RandomUtility::Range(1.5f, 3.0f);
    CardList supports = supportsInPlay;
    const auto limit = static_cast<std::size_t>(CardGameManager::playAreaLimit);

    // Creatures: at least three in play in the end, when the hand and the area allow.
    const std::int32_t k = std::max(inPlay + moreCreatures, 3) - inPlay;
    // With none in play and one extra drawn, k is 3; with two in play and one extra it is 1; with
    // four and two extra it is 2. The loop stops sooner when the hand is empty or the area is
    // full.
    for (std::int32_t i = 0;
         i < k && !hand.empty() && static_cast<std::size_t>(inPlay) + creaturesToPlay.size() < limit; ++i) {
        const CardRef creature = SelectCreatureToPlay(hand, supportsInPlay, creatures, opponentCreatures);
        CardPileUtility::Remove(hand, creature);
        // The pick joins the planned creatures, so the next one is scored with it in place, and so
        // are the supports chosen afterwards.
        creatures.push_back(creature);
        creaturesToPlay.push_back(creature);
    }
    for (std::int32_t i = 0; i < supportCount && !hand.empty() && supportsToPlay.size() + supportsInPlay.size() < limit;
         ++i) {
        const CardRef support = SelectSupportToPlay(hand, supports, creatures, opponentCreatures);
        CardPileUtility::Remove(hand, support);
        supports.push_back(support);
        supportsToPlay.push_back(support);
    }
    // Every creature without a support of its colour pulls in every card of that colour left in
    // the hand, with no regard to the area's room: what does not fit is refused when played.
    for (const auto& creature : creatures) {
        // Tested against the growing list, so a second creature of the same colour finds the
        // supports just pulled in and is skipped.
        if (CardPileUtility::HasColour(supports, creature->card->colour)) continue;
        // Runs from the back so that erasing a card does not move the ones still to be looked at.
        // Testing before the decrement also ends the loop properly with an unsigned index.
        for (auto i = hand.size(); i-- > 0;) {
            if (hand[i]->card->colour != creature->card->colour) continue;
            supportsToPlay.push_back(hand[i]);
            supports.push_back(hand[i]);
            hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    ToggleThinkingIndicator(true);
    const bool side = Own();
    for (const auto& card : creaturesToPlay) {
        // The card and side are captured by value, since the planning lists are gone by the time
        // the timer fires.
        AfterSeconds(this, t, [this, side, card] { manager->PlayCardToCreatures(side, card); });
        // Gaps run from 0.48 to 1.44 seconds. As `t` only grows, creatures come down one by one
        // before the first support does.
        t += 0.8f * RandomUtility::Range(0.6f, 1.8f);
    }
    for (const auto& card : supportsToPlay) {
        AfterSeconds(this, t, [this, side, card] { manager->PlayCardToSupport(side, card); });
        t += 0.8f * RandomUtility::Range(0.6f, 1.8f);
    }
    // `t` now lies past the last card, so the phase moves on only after all of them were played.
    // With nothing to play it is simply the thinking time.
    AfterSeconds(this, t, [this] {
        ToggleThinkingIndicator(false);
        GoToNextPhase();
    });
}

// ---- Battles ----

void CardGameAiManager::SelectCreatureForBattle() {
    const auto& own = manager->GetState(Own());
    const auto& other = manager->GetState(Other());
    std::vector<BattleMatchUp> matchUps;
    for (const auto& attacker : own.creatures) {
        // An exhausted creature cannot attack again; `CardSelected` would ignore it.
        if (battleManager->IsExhausted(attacker)) continue;
        for (const auto& target : other.creatures) {
            BattleMatchUp matchUp{attacker,
                                  {},
                                  target,
                                  static_cast<std::int32_t>(other.supports.size()),
                                  Alone(attacker).GetCurrentAdvantage(Alone(target), *manager)};
            // Only supports of the attacker's colour are considered, as only those can join it in
            // the battle.
            for (const auto& support : own.supports)
                if (SameColour(support, attacker)) matchUp.possibleAiSupports.push_back(support);
            if (matchUp.CanPotentiallyWin(*manager)) matchUps.push_back(matchUp);
        }
    }
    // Points into `matchUps`, which must not change from here on.
    const BattleMatchUp* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& matchUp : matchUps) {
        const float score = matchUp.GetScore(*manager);
        if (!best || score > bestScore) {
            best = &matchUp;
            bestScore = score;
        }
    }
    // Attacking stops when no pair can win or the best one scores under 0.8. This is also how the
    // Battle phase ends once every creature is exhausted.
    if (!best || bestScore < 0.8f) {
        GoToNextPhase();
        return;
    }

    ToggleThinkingIndicator(true);
    const float t = RandomUtility::Range(1.8f, 3.5f);
    // Copies of the two cards are captured, because the match-up that `best` points to is gone
    // before the timer fires.
    AfterSeconds(this, t, [this, attacker = best->aiCreature, target = best->playerCreature] {
        ToggleThinkingIndicator(false);
        NameAttack(attacker, target);
    });
}

void CardGameAiManager::NameAttack(const CardRef& attacker, const CardRef& target) {
    // The board may have changed while it was thinking (a legendary effect landing): it then
    // decides afresh.
    if (!CardPileUtility::Contains(manager->GetState(Own()).creatures, attacker) ||
        battleManager->IsExhausted(attacker)) {
        SelectCreatureForBattle();
        return;
    }
    battleManager->CardSelected(attacker);
    // The target may leave the board during this second, so it is looked up again before it is
    // named.
    AfterSeconds(this, 1.0f, [this, target] {
        const auto& others = manager->GetState(Other()).creatures;
        if (CardPileUtility::Contains(others, target)) {
            battleManager->CardSelected(target);
            return;
        }
        // The stage has to go back to picking an attacker first. Otherwise the next attacker would
        // be read as a target and ignored, leaving the battle stuck.
        battleManager->WithdrawNamedAttacker();
        SelectCreatureForBattle();
    });
}

CardGameAiManager::CardBattleSupport CardGameAiManager::GetSupportTypeFromCard(
    const CardRef& support, const CardBattleState& currentBattleState) const {
    const auto current = currentBattleState.GetCurrentAbility();
    // The other side comes from the real battle, while `currentBattleState` may be a trial one
    // with supports not yet played.
    const auto theirs = battleManager->GetBattleState(Other()).GetCurrentAbility();
    const auto& ability = support->card->ability;
    // Taking an ability the creature already has would change nothing, so the card is worth more
    // as power.
    if (ability->id == current->id) return {support, SupportType::AddPower};
    // The ability is worth taking if it beats theirs, which gains a point, or if theirs beats the
    // current one and a change may take their point away.
    if (ability->counterableId == theirs->id || theirs->counterableId == current->id)
        return {support, SupportType::TakeAbility};
    return {support, SupportType::AddPower};
}

void CardGameAiManager::SelectSupportToReveal() {
    const auto& own = manager->GetState(Own());
    ToggleThinkingIndicator(true);
    const float r = RandomUtility::Range(2.0f, 3.0f);
    const bool faceDownLeft = std::any_of(own.supports.begin(), own.supports.end(),
                                          [this](const CardRef& s) { return !battleManager->IsRevealed(s); });
    // No support at all: a short thought; one still face down: a real one; all shown: at once.
    const float pause = own.supports.empty() ? 1.0f : faceDownLeft ? r : 0.1f;

    // The supports are read again inside the timer, not carried over from before the pause.
    AfterSeconds(this, pause, [this] {
        ToggleThinkingIndicator(false);
        const auto& mine = battleManager->GetBattleState(Own());
        const auto& theirs = battleManager->GetBattleState(Other());
        CardList candidates;
        for (const auto& support : manager->GetState(Own()).supports)
            if (manager->SupportIsLegitimateForCreature(mine.creature, support) && !mine.UsesSupport(support))
                candidates.push_back(support);

        const std::int32_t gapNow = Gap(mine, theirs, *manager);
        for (const auto& candidate : candidates) {
            const CardBattleSupport chosen = GetSupportTypeFromCard(candidate, mine);
            CardBattleState hypothetical(mine.creature,
                                         std::make_shared<CardBattleManager::SupportList>(*mine.supports));
            // The trial state has its own copy of the list, since a state shares the list it is
            // given; adding to the real one would put the card into the battle.
            hypothetical.supports->push_back(chosen);
            // The remaining candidates are added too, each with its use chosen in view of the ones
            // before it, to see how far all supports together could go.
            for (const auto& other : candidates)
                if (!CardPileUtility::SameCard(other, candidate))
                    hypothetical.supports->push_back(GetSupportTypeFromCard(other, hypothetical));
            const std::int32_t gap = Gap(hypothetical, theirs, *manager);
            // The full effort must improve the standing and reach at least a draw. From -1 to 0 is
            // accepted, but from -2 to -1 is not, as the supports would be spent on a lost battle.
            if (gap > gapNow && gap >= 0) {
                // Only this one support is played, and the rest are weighed afresh on the next
                // turn. The first candidate that will do is taken, not the best.
                Answer(chosen);
                return;
            }
        }
        // No candidate helps, or there is none, so the side passes.
        Answer(std::nullopt);
    });
}

void CardGameAiManager::Answer(const std::optional<CardBattleSupport>& support) {
    if (!playsPlayerSide) {
        battleManager->OpponentSupportSelected(support);
        return;
    }
    if (!support) {
        battleManager->PlayerPassBattleTurn();
        return;
    }
    // On the player's side it goes the same way as a person: choosing the card makes it the
    // waiting support, and the call below settles its use. The order matters, since
    // `SelectSupport` does nothing without a waiting card.
    battleManager->CardSelected(support->cardToUse);
    if (support->supportType == SupportType::AddPower)
        battleManager->SelectSupportAsPower();
    else
        battleManager->SelectSupportAsAbility();
}

}  // namespace CardGameIsland
