#include "island/CardGameTutorialManager.h"

#include <algorithm>
#include <array>

#include "engine/core/NotBuiltYet.h"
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
    for (const auto& card : deck) ++counts.at(static_cast<std::size_t>(card->card->colour));
    std::stable_sort(colours.begin(), colours.end(), [&counts](CardColour a, CardColour b) {
        return counts.at(static_cast<std::size_t>(a)) > counts.at(static_cast<std::size_t>(b));
    });

    // A deck shorter than the hand deals what it holds.
    const auto openingSize = std::min(deck.size(), static_cast<std::size_t>(std::max(handSize, 0)));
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

void CardGameTutorialManager::CheckForMessageUpdate() {
    NOT_BUILT_YET("CardGameTutorialManager::CheckForMessageUpdate");
}

}  // namespace CardGameIsland
