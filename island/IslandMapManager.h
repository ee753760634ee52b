#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/SaveUtility.h"
#include "island/IslandNodeCollider.h"

namespace CardGameIsland {

// The island map: its nodes, the types the run gives them, the node the player stands on and the
// choice of the next one.
class IslandMapManager : public engine::Component {
public:
    using IslandNodeType = IslandNodeCollider::IslandNodeType;

    enum class MapState : std::int32_t {
        WaitingForNodeSelection = 0,
        TravellingToNextNode = 1,
        ResolvingNode = 2,
        PreviewMap = 3,
        MapDialogue = 4,
    };

    struct MapIconMapping {
        IslandNodeType nodeType = IslandNodeType::Battle;
        std::string icon;
    };

    // The nodes as the scene places them, in hierarchy order; the scene links them.
    std::vector<std::unique_ptr<IslandNodeCollider>> nodesParent;
    std::vector<MapIconMapping> iconMapping;
    // The editor-set contents of the two type bags, and the bags being drawn from.
    std::vector<IslandNodeType> battleNodeTypes;
    std::vector<IslandNodeType> mysteryNodeTypes;
    std::vector<IslandNodeType> availableBattleNodeTypes;
    std::vector<IslandNodeType> availableMysteryNodeTypes;
    std::string beautyModifierSprite = "ModifierBeauty";
    std::string brawnModifierSprite = "ModifierBrawn";
    std::string brainsModifierSprite = "ModifierBrain";

    // Says after each return to the map whether the run was saved.
    std::string saveGameNotification;
    bool saveGameNotificationShown = false;

    // The walking figure: its place on the map and the frame it shows.
    static constexpr float frameTimerMax = 0.2f;
    static constexpr float movementTimerMax = 1.5f;
    std::string playerStanding = "PlayerStanding";
    std::string playerStep1 = "PlayerStep1";
    std::string playerStep2 = "PlayerStep2";
    std::string playerSprite = playerStanding;
    engine::Vector2 playerPosition;
    engine::Vector2 movementStartingPosition;
    engine::Vector2 movementDestination;
    std::int32_t nSteps = 0;
    float frameTimer = 0.0f;
    float movementTimer = 0.0f;
    bool animatingMovement = false;

    // The map drifts against the pointer, as if seen from above: each frame its offset moves toward
    // the cursor's place on the screen times the factor, by the fraction of what is left.
    engine::Vector2 mapPositionFactor{-0.02f, -0.02f};
    float mapMovementLerp = 0.1f;
    engine::Vector2 mapMovementPosition;

    IslandNodeCollider* currentNode = nullptr;
    std::vector<IslandNodeCollider*> islandNodeColliders;  // id order
    MapState currentState = MapState::WaitingForNodeSelection;
    bool initialized = false;

    // Builds the node list and gives every node its type, once. Throws IslandDataError for scene
    // data the map cannot use: an empty bag that must be drawn from, bags that never yield a type
    // a Mystery node can hide, a node type without an icon, or a graph without a starting node.
    void Initialize();
    IslandNodeType AssignBattleNodeType(IslandNodeCollider& node);
    void SetNodeIcon(IslandNodeCollider& node) const;
    static std::string DescriptionFor(IslandNodeType type);

    void Update() override;
    void SwitchMapState(MapState state);
    // Store the island's screen, show the map without a choice; the back button returns.
    void PreviewMap();
    void NodeSelected(IslandNodeCollider& node);
    void SetPlayerAtStartingNode();
    void SetupNodeSelection();
    void DisableAllNodeSelectables();

    IslandNodeCollider* CurrentNode() const { return currentNode; }
    bool OnFinalBattle() const { return currentNode && currentNode->nodeType == IslandNodeType::FinalBattle; }
    // After a node (a won battle's reward, a campfire choice, an empty stop): the map, waiting
    // for the next choice, with the run saved.
    void ReturnToMap();
    MapState CurrentState() const { return currentState; }
    IslandNodeCollider* NodeWithId(std::int32_t id) const;
    IslandNodeCollider* StartingNode() const;

    // The run's map as the save keeps it, and back.
    std::vector<std::shared_ptr<SaveUtility::SavedCardGameIslandNode>> GetNodesForSaveData() const;
    void SetupLoadedNodes(const std::vector<std::shared_ptr<SaveUtility::SavedCardGameIslandNode>>& nodes);
    // Throws IslandDataError when no node has the id.
    void SetPlayerAtLoadedNode(std::int32_t id);

private:
    void StartMovementAnimation();
    void ArriveAtNextNode();
    void PlacePlayerOnCurrentNode();
    IslandNodeType DrawFromBag(std::vector<IslandNodeType>& bag, const std::vector<IslandNodeType>& contents,
                               const char* bagName);
    IslandNodeType DrawHiddenType();
};

}  // namespace CardGameIsland
