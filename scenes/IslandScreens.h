#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace CardGameIsland {
class CampfireManager;
class IslandRewardsManagers;
class IslandRulesManager;
class IslandVendingMachineManager;
class IslandViewDeckManager;
}  // namespace CardGameIsland
class CgiLegendaryCardManager;
class UIStateManager;

// The screens over the island's map, and the legendary choice before the trip. Each is built
// once, hidden, under a root canvas laid out in 1920 x 1080 reference units; from then on it
// follows its manager every frame: it shows while the manager says its screen is up, reads what
// to draw from the manager and sends the player's presses back to it. A mouse or a finger presses
// the buttons; a controller moves between them and selects, and each screen gives it its first
// focus when it opens.
namespace IslandScreens {

// The campfire: the offered card, the removal and the coin, revealed as the manager reveals
// them, and the view-map and view-deck buttons.
void BuildCampfire(engine::GameObject& canvas, CardGameIsland::CampfireManager& campfire);

// The vending machine: the item on show with its price or the sold marker, the arrows (and a
// controller's left and right) to browse, buy (or a controller's select) and back to the map.
void BuildVendingMachine(engine::GameObject& canvas, CardGameIsland::IslandVendingMachineManager& machine);

// The run deck, to look at (with a back button) or to pick the card the campfire takes away.
void BuildDeckView(engine::GameObject& canvas, CardGameIsland::IslandViewDeckManager& deck);

// The rules book: the pages in order, each an English text shown in the player's language; the
// manager's page count is set from them. A controller's shoulders turn the pages and back closes.
void BuildRulesBook(engine::GameObject& canvas, CardGameIsland::IslandRulesManager& rules,
                    const std::vector<std::string>& pages);
// The rules book's pages as the island's scene data holds them (data/scenes/cardGameIsland/rules.json).
std::vector<std::string> ReadRulePages();

// The rewards of a won run: the three rewards with their prices, the coins, the continue
// button, and the wildcard's card choice by set.
void BuildRewards(engine::GameObject& canvas, CardGameIsland::IslandRewardsManagers& rewards);

// The island's decorations the rewards offer, as the shop's decoration data lists them (the same
// order, so that the shop knows them by the same ids): names, kinds, trophy marks and pictures.
void LoadIslandDecorations(CardGameIsland::IslandRewardsManagers& rewards);

// Every screen over the map, for the island scene's managers under `managerRoot` (the rules book's
// may be switched off): the five screens above, the rules book from its data and the rewards'
// decorations from theirs, and the shop's balance values when the game has not read them yet (the
// wildcards' prices need them). Throws, naming it, when one of the managers is missing. Call it after
// the map and the card table are built, so that the screens lie over them.
void BuildAll(engine::GameObject& canvas, engine::GameObject& managerRoot);

// The shop's choice of the legendary card taken to the island, shown while the shop's UI is in
// its legendary-choice state.
void BuildLegendaryChoice(engine::GameObject& canvas, CgiLegendaryCardManager& chooser);
// The legendary-choice state of the shop's UI: left only by the choice, which takes the trip on,
// with the room's panels out of the way.
void SetUpLegendaryChoiceState(UIStateManager& ui);

}  // namespace IslandScreens
