/*
 * Stacks the player's starting deck and picks the hint line for the card table.
 * GetStartingDeckOrder shuffles, splits the deck into hand and rest, lets FudgeStartingHandColours
 * trade cards between the two parts and joins them again. CheckForMessageUpdate takes its hint
 * from ChooseMessage, which first looks for a special situation and searches by phase and battle
 * stage when there is none. Choosing has a side effect: it hides both arrow indicators and may
 * show one again. The hint is a pointer into tutorialMessages, so that list must not change while
 * currentMessage points into it.
 */
#include "island/CardGameTutorialManager.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/ui/BasicScaleAnimate.h"
#include "island/CardGameLegendaryAbilityiesManager.h"
#include "island/CardGameUiManager.h"
#include "island/PlayingCardHandler.h"
#include "game/core/EnumHelper.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"

namespace CardGameIsland {

using Types::CardColour;

CardList CardGameTutorialManager::GetStartingDeckOrder(CardList deck, std::int32_t handSize) const {
    ListUtility::Shuffle(deck);

    // Colours by how many cards the deck holds of each, most first; a tie keeps the colours' order.
    std::vector<CardColour> colours = EnumHelper::GetListOfEnumValues<CardColour>();
    std::array<std::int32_t, EnumCount<CardColour>::value> counts{};
    // The colour's number is the index, so the values must run from 0 without gaps; at() throws
    // for one outside. Counts of 4, 7 and 4 for three colours give the order second, first, third.
    for (const auto& card : deck) ++counts.at(static_cast<std::size_t>(card->card->colour));
    std::stable_sort(colours.begin(), colours.end(), [&counts](CardColour a, CardColour b) {
        return counts.at(static_cast<std::size_t>(a)) > counts.at(static_cast<std::size_t>(b));
    });

    // A deck shorter than the hand deals what it holds.
    const auto openingSize = std::min(deck.size(), static_cast<std::size_t>(std::max(handSize, 0)));
    // A negative handSize is raised to 0 before the cast, since -1 as an unsigned size would be
    // huge and deal the whole deck. With 12 cards and a hand of 5, places 0 to 4 become the hand.
    CardList opening(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(openingSize));
    CardList rest(deck.begin() + static_cast<std::ptrdiff_t>(openingSize), deck.end());

    CardColour goal = colours[0];
    if (IsFirstBattleOnIsland()) {
        FudgeStartingHandColours(rest, colours[0], opening, 3);
        goal = colours[1];
    }
    FudgeStartingHandColours(rest, goal, opening, 2);

    opening.insert(opening.end(), rest.begin(), rest.end());
    return opening;
}

// goalColourCount is a floor: a hand that already holds more keeps them. A swap trades a card of
// another colour for one of the goal colour, so the count rises by one and the loop ends. With one
// in hand, three wanted and one in the deck, one swap makes two and the next attempt returns.
void CardGameTutorialManager::FudgeStartingHandColours(CardList& deck, CardColour goalColour, CardList& startingHand,
                                                       std::int32_t goalColourCount) {
    const auto ofGoal = [goalColour](const CardRef& c) { return c->card->colour == goalColour; };
    const auto notOfGoal = [goalColour](const CardRef& c) { return c->card->colour != goalColour; };
    // Without a card of the colour left in the deck (or a hand card of another colour to give up)
    // no swap brings one more in: the hand stays as it is.
    while (std::count_if(startingHand.begin(), startingHand.end(), ofGoal) < goalColourCount)
        if (!CardPileUtility::Exchange(startingHand, notOfGoal, deck, ofGoal)) return;
}

bool CardGameTutorialManager::IsFirstBattleOnIsland() const {
    const auto* map = ManagerUtility::FindManager<IslandMapManager>();
    const auto* island = ManagerUtility::FindManager<IslandManager>();
    if (!map || !island || !map->CurrentNode()) return false;
    return map->CurrentNode()->FirstBattle() && island->firstIslandVisit;
}

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(on);
}
}  // namespace

// The order of the tests is the priority. An empty result means no special situation, not that
// there is no hint. The arrows are just switched on here; ChooseMessage hides them beforehand.
std::optional<CardGameTutorialManager::UniqueTutorialCondition>
CardGameTutorialManager::CheckForUniqueTutorialMessageState(CardGameManager::CardGameState gameState, bool playersTurn,
                                                            std::int32_t turn) {
    using State = CardGameManager::CardGameState;
    using Condition = UniqueTutorialCondition;
    const auto* game = ManagerUtility::FindManager<CardGameManager>();
    const auto* table = ManagerUtility::FindManager<CardGameUiManager>();
    if (!game || !table) return std::nullopt;

    bool noAttackerLeft = false;
    if (gameState == State::Battle &&
        table->CurrentBattleState() == CardBattleManager::CardBattleUiState::WaitingForPlayerToPickAttackingCreature) {
        // True until a ready creature proves otherwise, so a board without creatures also counts
        // as having no attacker left.
        noAttackerLeft = true;
        for (const auto& slot : table->playerUiElements.creatureCards)
            if (const PlayingCardHandler* held = slot.Get(); held && held->cardInSpot && !held->exhausted)
                noAttackerLeft = false;
    }

    // The first turn's lesson goes creature, support, battle, and it returns on each path, so the
    // Mango, legendary and dragging hints can't break into it.
    if (gameState == State::MainPhase && playersTurn && turn == 1 && IsFirstBattleOnIsland()) {
        const auto& field = game->GetState(true);
        if (field.creatures.empty()) {
            Show(creatureArrowIndicator, true);
            return Condition::PlayFirstCreature;
        }
        if (field.supports.empty()) {
            Show(supportArrowIndicator, true);
            return Condition::PlayFirstSupports;
        }
        return Condition::GoToBattlePhase;
    }

    if (table->InMangoMode()) return Condition::MangoExplanation;
    const auto* legendary = ManagerUtility::FindManager<CardGameLegendaryAbilityiesManager>();
    if (legendary && legendary->confirmLegendaryButtonActive) return Condition::WarlockAbilityExplanation;
    // On the opponent's turn the player may still have to pick a support; then the ordinary search
    // finds the hint instead of OpponentsTurn.
    if (playersTurn || table->PlayerCanInteract()) {
        if (noAttackerLeft) return Condition::EndBattlePhase;
        if (table->IsCurrentlyDraggingCard()) return Condition::DraggingCard;
        return std::nullopt;
    }
    return Condition::OpponentsTurn;
}

const CardGameTutorialManager::CardGameTutorialMessage* CardGameTutorialManager::ChooseMessage() {
    Show(creatureArrowIndicator, false);
    Show(supportArrowIndicator, false);
    const auto* game = ManagerUtility::FindManager<CardGameManager>();
    const auto* table = ManagerUtility::FindManager<CardGameUiManager>();
    // An ended match has nothing left to teach: the results panel is up.
    if (!game || !table || game->GameFinished()) return nullptr;
    const auto gameState = game->CurrentGameState();
    const auto battleState = table->CurrentBattleState();
    const bool playersTurn = game->PlayersTurn();
    const std::int32_t turn = game->CurrentTurn();

    // A special situation without a message of its own gives no hint, rather than falling back to
    // a general one.
    if (const auto condition = CheckForUniqueTutorialMessageState(gameState, playersTurn, turn)) {
        for (const auto& message : tutorialMessages)
            if (message.uniqueCondition == *condition) return &message;
        return nullptr;
    }
    const bool veryFirstTurn = turn == 1 && IsFirstBattleOnIsland();
    for (const auto& message : tutorialMessages) {
        if (message.veryFirstTurn && !veryFirstTurn) continue;
        if (message.uniqueCondition != UniqueTutorialCondition::None || message.gameState != gameState) continue;
        if (!playersTurn && message.playerTurnOnly) continue;
        // The stage is compared in the Battle phase alone, so battleState means nothing in a
        // message for another phase.
        if (gameState == CardGameManager::CardGameState::Battle && message.battleState != battleState) continue;
        return &message;
    }
    return nullptr;
}

// The animation plays when a different hint comes up. currentMessage is also set to none, so a
// hint that returns after a gap is animated again.
void CardGameTutorialManager::CheckForMessageUpdate() {
    const CardGameTutorialMessage* hint = ChooseMessage();
    if (engine::Text* text = mainTutorialText.Get())
        text->SetText(hint ? LocalisationUtility::GetLocalisedString(hint->message) : std::string());
    for (const auto& object : tutorialObjects) Show(object, hint != nullptr);
    if (hint && hint != currentMessage)
        if (BasicScaleAnimate* animate = tutorialMessageAnimate.Get()) animate->StartAnimation();
    currentMessage = hint;
}

}  // namespace CardGameIsland
