/*
 * Gives the island map's nodes their types for a run, moves the player's figure between them and
 * turns the map to and from save records. Control runs as a cycle through SwitchMapState: a node
 * is picked, Update walks the figure there, a short timer passes, and IslandManager resolves the
 * node. currentNode and currentState are shared by all these steps. Types come from two bags that
 * refill when empty, so Initialize must have run before nodes are looked up by id; the entry
 * points that need it call it themselves.
 */
#include "island/IslandMapManager.h"

#include <algorithm>

#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "engine/core/Time.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/ui/CursorManager.h"
#include "island/CardGameArenaManagers.h"
#include "island/CardGameSounds.h"
#include "island/CgiTipsManager.h"
#include "island/IslandDialogueManager.h"
#include "island/IslandDataError.h"
#include "island/IslandManager.h"

namespace CardGameIsland {

using Type = IslandNodeCollider::IslandNodeType;

// Numbers the nodes by their place in nodesParent, so ids match between runs only while the scene
// keeps that order. Saved runs refer to nodes by these ids.
void IslandMapManager::Initialize() {
    if (initialized) return;
    islandNodeColliders.clear();
    for (std::size_t i = 0; i < nodesParent.size(); ++i) {
        auto* node = nodesParent[i].get();
        node->id = static_cast<std::int32_t>(i);
        islandNodeColliders.push_back(node);
    }
    if (!StartingNode()) throw IslandDataError("The island map has no starting node.");

    // Only the first battle in list order gets firstBattle. A Battle node uses up the flag even
    // when its draw then turns it into a Mystery.
    bool firstBattleFree = true;
    for (auto* node : islandNodeColliders) {
        switch (node->nodeType) {
        case Type::Battle:
            node->firstBattle = firstBattleFree;
            firstBattleFree = false;
            AssignBattleNodeType(*node);
            // The battle bag may itself yield Mystery. The node then needs a second draw for what
            // it hides, because the switch has already chosen its case from the old type.
            if (node->nodeType == Type::Mystery) {
                node->mysteryNode = true;
                node->nodeType = DrawHiddenType();
            }
            break;
        case Type::BattleNoModifier:
            node->firstBattle = firstBattleFree;
            firstBattleFree = false;
            break;
        case Type::Mystery:
            node->mysteryNode = true;
            node->nodeType = DrawHiddenType();
            break;
        default:
            break;
        }
        SetNodeIcon(*node);
    }
    // Set last, so a throw above leaves it false and a later call builds the list again.
    initialized = true;
}

IslandMapManager::IslandNodeType IslandMapManager::DrawFromBag(std::vector<IslandNodeType>& bag,
                                                               const std::vector<IslandNodeType>& contents,
                                                               const char* bagName) {
    // Drawing removes the entry, so each entry of the contents comes up once before the bag
    // refills. With contents of A, A and B, three draws from a full bag give A twice and B once,
    // in random order.
    if (bag.empty()) {
        if (contents.empty()) throw IslandDataError(std::string("The island map's ") + bagName + " bag is empty.");
        bag = contents;
    }
    return RandomUtility::PopRandomElementFromList(bag);
}

IslandMapManager::IslandNodeType IslandMapManager::AssignBattleNodeType(IslandNodeCollider& node) {
    node.nodeType = DrawFromBag(availableBattleNodeTypes, battleNodeTypes, "battle");
    return node.nodeType;
}

// A Mystery node's hidden type: drawn from the mystery bag; a Battle is drawn again from the battle
// bag until it gives something else. Two turns of the battle bag show every type it holds, so a
// bag that gives only Battle by then never will.
IslandMapManager::IslandNodeType IslandMapManager::DrawHiddenType() {
    Type type = DrawFromBag(availableMysteryNodeTypes, mysteryNodeTypes, "mystery");
    // The bag may be partly used when this starts. With three types and one entry left, the six
    // draws allowed take that entry, then a whole refill of three, then two more.
    const std::size_t bound = 2 * battleNodeTypes.size();
    for (std::size_t draws = 0; type == Type::Battle; ++draws) {
        if (draws >= bound)
            throw IslandDataError("The island map's battle bag holds only Battle, which a Mystery node cannot hide.");
        type = DrawFromBag(availableBattleNodeTypes, battleNodeTypes, "battle");
    }
    return type;
}

// The text returned here is also what SetNodeIcon passes to GetLocalisedString, so rewording a
// line changes what is looked up. An empty result means no text and skips that call.
std::string IslandMapManager::DescriptionFor(IslandNodeType type) {
    switch (type) {
    case Type::Battle:
    case Type::BattleNoModifier: return "<b>Battle!</b>";
    case Type::Shop: return "<b>Shop!</b><br>Spend your Island Bucks";
    case Type::Mystery: return "<b>Mystery!</b>";
    case Type::FinalBattle: return "<b>Final Battle!</b>";
    case Type::BattleBrain: return "<b>Battle!</b><br>Brain cards are boosted!";
    case Type::BattleBraun: return "<b>Battle!</b><br>Brawn cards are boosted!";
    case Type::BattleBeauty: return "<b>Battle!</b><br>Beauty cards are boosted!";
    case Type::Campfire: return "<b>Campfire!</b><br>Regain supplies or cards";
    case Type::FreeCard: return "<b>Free Card!</b>";
    case Type::StartingNode: return "";
    }
    return "";
}

void IslandMapManager::SetNodeIcon(IslandNodeCollider& node) const {
    node.modifierIconName.clear();
    // A mystery node shows the Mystery icon whatever nodeType holds, so the hidden type stays out
    // of sight. Every type shown on the map needs an entry in iconMapping, the starting node's
    // included.
    const Type shown = node.mysteryNode ? Type::Mystery : node.nodeType;
    const MapIconMapping* mapping = nullptr;
    for (const auto& m : iconMapping)
        if (m.nodeType == shown) {
            mapping = &m;
            break;
        }
    if (!mapping)
        throw IslandDataError("The island map has no icon for node type " +
                              std::to_string(static_cast<std::int32_t>(shown)) + ".");
    node.iconName = mapping->icon;
    if (node.mysteryNode) return;  // keeps its scene text
    if (node.nodeType == Type::BattleBrain) node.modifierIconName = brainsModifierSprite;
    if (node.nodeType == Type::BattleBraun) node.modifierIconName = brawnModifierSprite;
    if (node.nodeType == Type::BattleBeauty) node.modifierIconName = beautyModifierSprite;
    const std::string text = DescriptionFor(node.nodeType);
    node.descriptionText = text.empty() ? text : LocalisationUtility::GetLocalisedString(text);
    if (node.nodeType == Type::StartingNode) node.focusable = false;
}

void IslandMapManager::ReturnToMap() { ManagerUtility::GetManager<IslandManager>()->ReturnToMapAfterNode(); }

// The state is stored before its work starts, so code called from the switch already sees the new
// one. The old tip is dropped on every change, and a new one is asked for only when waiting for a
// choice away from the starting node.
void IslandMapManager::SwitchMapState(MapState state) {
    Initialize();
    currentState = state;
    auto* tips = ManagerUtility::FindManager<CgiTipsManager>();
    if (tips) tips->DisableTip();
    switch (state) {
    case MapState::WaitingForNodeSelection:
        SetupNodeSelection();
        if (tips && currentNode && currentNode->nodeType != IslandNodeType::StartingNode) tips->SetTipToDisplay();
        break;
    case MapState::TravellingToNextNode: StartMovementAnimation(); break;
    case MapState::ResolvingNode:
        if (auto* island = ManagerUtility::FindManager<IslandManager>()) island->ResolveCurrentNode();
        break;
    case MapState::PreviewMap:
        SetupNodeSelection();
        DisableAllNodeSelectables();
        break;
    case MapState::MapDialogue:
        DisableAllNodeSelectables();
        TimerUtility::AddTimer(2.0f, [this] {
            // The state may have changed during the two seconds; the late timer then must not pull
            // the map back to node selection.
            if (currentState != MapState::MapDialogue) return;
            // The first visit's map tutorial plays here; the map waits for a choice once it is over.
            auto* dialogue = ManagerUtility::FindManager<IslandDialogueManager>();
            if (!dialogue || !dialogue->StartMapTutorial()) SwitchMapState(MapState::WaitingForNodeSelection);
        });
        break;
    }
    if (auto* island = ManagerUtility::FindManager<IslandManager>()) island->UpdateControllerState();
}

// Ignores a click unless the map waits for a choice and the node is one of those
// SetupNodeSelection opened. currentNode must change before the switch, since
// StartMovementAnimation takes its destination from it.
void IslandMapManager::NodeSelected(IslandNodeCollider& node) {
    if (currentState != MapState::WaitingForNodeSelection || !node.selectable) return;
    currentNode = &node;
    if (auto* arenas = ManagerUtility::FindManager<CardGameArenaManagers>()) arenas->EnableArena(node.arenaType);
    SwitchMapState(MapState::TravellingToNextNode);
    DisableAllNodeSelectables();
}

void IslandMapManager::PreviewMap() {
    if (auto* island = ManagerUtility::FindManager<IslandManager>()) {
        // The current screen has to be stored before SwitchState replaces it, or there would be
        // nothing to return to. Without an IslandManager the map enters the preview directly.
        island->StoreCurrentState();
        currentState = MapState::PreviewMap;
        island->SwitchState(IslandManager::CardGameIslandState::Map, false);
        return;
    }
    SwitchMapState(MapState::PreviewMap);
}

void IslandMapManager::StartMovementAnimation() {
    movementStartingPosition = playerPosition;
    movementDestination = currentNode ? currentNode->position : playerPosition;
    movementTimer = 0.0f;
    frameTimer = 0.0f;
    nSteps = 0;
    animatingMovement = true;
}

void IslandMapManager::Update() {
    if (currentState != MapState::MapDialogue)
        if (const auto* cursor = ManagerUtility::FindManager<CursorManager>()) {
            const engine::Vector2 at = cursor->GetCursorPosition();
            const engine::Vector2 target{at.x * mapPositionFactor.x, at.y * mapPositionFactor.y};
            // Moves a fixed share of the remaining distance. With the cursor at x 100 and the
            // default factor the target is -2, so an offset of 0 goes to -0.2, then -0.38.
            mapMovementPosition += (target - mapMovementPosition) * std::clamp(mapMovementLerp, 0.0f, 1.0f);
        }
    if (!animatingMovement) return;
    const float dt = engine::Time::deltaTime();
    movementTimer += dt;
    // Progress runs from 0 to 1 over movementTimerMax: at 0.75 of 1.5 seconds the figure is
    // halfway. The clamp keeps a long last frame from overshooting the node.
    const float t = std::clamp(movementTimer / movementTimerMax, 0.0f, 1.0f);
    playerPosition = movementStartingPosition + (movementDestination - movementStartingPosition) * t;
    frameTimer += dt;
    if (frameTimer >= frameTimerMax) {
        // Subtracting keeps the remainder, so 0.21 leaves 0.01 toward the next step and the pace
        // holds.
        frameTimer -= frameTimerMax;
        // The sprite uses nSteps before the increment and the sound uses it after. The first step
        // shows playerStep2 and passes 1.0; the second shows playerStep1 and passes 0.9.
        playerSprite = nSteps % 2 == 1 ? playerStep1 : playerStep2;
        ++nSteps;
        CardGameSounds::Play("CardFlick3", nSteps % 2 == 1 ? 1.0f : 0.9f);
    }
    if (movementTimer > movementTimerMax) ArriveAtNextNode();
}

// Clearing animatingMovement first ends the walk, so Update calls this once per trip. Placing the
// figure also swaps the last step sprite for the standing one, and the node resolves half a second
// later.
void IslandMapManager::ArriveAtNextNode() {
    animatingMovement = false;
    PlacePlayerOnCurrentNode();
    if (currentNode) currentNode->arrivalShown = true;
    CardGameSounds::Play("PlaceCardForSale");
    TimerUtility::AddTimer(0.5f, [this] { SwitchMapState(MapState::ResolvingNode); });
}

void IslandMapManager::PlacePlayerOnCurrentNode() {
    playerSprite = playerStanding;
    if (currentNode) playerPosition = currentNode->position;
}

IslandNodeCollider* IslandMapManager::NodeWithId(std::int32_t id) const {
    for (auto* node : islandNodeColliders)
        if (node->id == id) return node;
    return nullptr;
}

// Searches nodesParent instead of the built list, so it does not depend on Initialize. The first
// node flagged as starting wins.
IslandNodeCollider* IslandMapManager::StartingNode() const {
    for (const auto& node : nodesParent)
        if (node->startingNode) return node.get();
    return nullptr;
}

void IslandMapManager::SetPlayerAtStartingNode() {
    Initialize();
    currentNode = StartingNode();
    if (currentNode) currentNode->arrivalShown = true;
    PlacePlayerOnCurrentNode();
}

// Closes every node first so choices from the previous position don't linger, then opens the
// current node's successors. The current node is active but cannot be chosen again.
void IslandMapManager::SetupNodeSelection() {
    for (auto* node : islandNodeColliders) {
        node->ToggleActive(false);
        node->ToggleSelectable(false);
        node->upSelectionObject = node->downSelectionObject = nullptr;
    }
    if (!currentNode) return;
    currentNode->ToggleActive(true);
    const auto& next = currentNode->nextNodes;
    for (std::size_t i = 0; i < next.size(); ++i) {
        auto* node = next[i];
        node->ToggleActive(true);
        node->ToggleSelectable(true);
        // Up and down wrap around the list: of three nodes, the first has the third above it and
        // the second below. Adding the size before taking 1 keeps the unsigned index from going
        // below zero.
        node->upSelectionObject = next[(i + next.size() - 1) % next.size()];
        node->downSelectionObject = next.size() > 1 ? next[(i + 1) % next.size()] : nullptr;
    }
}

void IslandMapManager::DisableAllNodeSelectables() {
    for (auto* node : islandNodeColliders) node->ToggleSelectable(false);
}

// Links are written as ids because pointers mean nothing in a save. For a mystery node the record
// holds the hidden type together with the flag.
std::vector<std::shared_ptr<SaveUtility::SavedCardGameIslandNode>> IslandMapManager::GetNodesForSaveData() const {
    std::vector<std::shared_ptr<SaveUtility::SavedCardGameIslandNode>> saved;
    for (const auto* node : islandNodeColliders) {
        auto record = std::make_shared<SaveUtility::SavedCardGameIslandNode>();
        record->nodeType = node->nodeType;
        for (const auto* next : node->nextNodes) record->nextNodes.push_back(next->id);
        record->startingNode = node->startingNode;
        record->id = node->id;
        record->mysteryNode = node->mysteryNode;
        record->firstBattle = node->firstBattle;
        saved.push_back(std::move(record));
    }
    return saved;
}

void IslandMapManager::SetupLoadedNodes(
    const std::vector<std::shared_ptr<SaveUtility::SavedCardGameIslandNode>>& nodes) {
    // Initialize still draws types here; the records then overwrite them, and a node without a
    // record keeps its draw. Links and the starting flag are not read back, so they stay as the
    // scene set them.
    Initialize();
    for (const auto& saved : nodes) {
        if (!saved) continue;
        auto* node = NodeWithId(saved->id);
        if (!node) continue;  // the scene no longer has it
        node->nodeType = saved->nodeType;
        node->mysteryNode = saved->mysteryNode;
        node->firstBattle = saved->firstBattle;
        SetNodeIcon(*node);
    }
}

void IslandMapManager::SetPlayerAtLoadedNode(std::int32_t id) {
    Initialize();
    auto* node = NodeWithId(id);
    // Checked before currentNode changes, so a bad id leaves the player where they were.
    if (!node) throw IslandDataError("The saved island run stands on node " + std::to_string(id) +
                                     ", which the map does not have.");
    currentNode = node;
    node->arrivalShown = true;
    PlacePlayerOnCurrentNode();
    SetupNodeSelection();
}

}  // namespace CardGameIsland
