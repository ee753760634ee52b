/*
 * Shows the map tip that belongs to the player's current node. SetTipToDisplay fills the node list
 * from the map if it is empty, and TipFor turns the node's place in that list into a tip,
 * localising the tips on first use.
 */
#include "island/CgiTipsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "island/IslandMapManager.h"

namespace CardGameIsland {

void CgiTipsManager::Initialize() {
    if (initialized) return;
    initialized = true;
    localisedTips.clear();
    for (const auto& tip : cgiTips) localisedTips.push_back(LocalisationUtility::GetLocalisedString(tip));
}

std::string CgiTipsManager::TipFor(const IslandNodeCollider* node) {
    Initialize();
    const auto found = std::find(nodes.begin(), nodes.end(), node);
    if (!node || found == nodes.end() || localisedTips.empty()) return {};
    // The remainder wraps round when there are more nodes than tips: with 11 tips, the node at
    // index 13 gets tip 2. The check for an empty list above also prevents a division by zero.
    return localisedTips[static_cast<std::size_t>(found - nodes.begin()) % localisedTips.size()];
}

void CgiTipsManager::SetTipToDisplay() {
    const auto* map = ManagerUtility::FindManager<IslandMapManager>();
    if (nodes.empty() && map) nodes.assign(map->islandNodeColliders.begin(), map->islandNodeColliders.end());
    const std::string tip = TipFor(map ? map->CurrentNode() : nullptr);
    if (engine::GameObject* parent = tipParent.Get()) parent->SetActive(true);
    if (engine::Text* text = nodeTextUi.Get()) text->SetText(tip);
}

void CgiTipsManager::DisableTip() {
    if (engine::GameObject* parent = tipParent.Get()) parent->SetActive(false);
}

}  // namespace CardGameIsland
