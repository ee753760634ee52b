#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace MwButtons {
class GenericUIButton;
}
namespace CardGameIsland {
class IslandInventoryManager;
class IslandMapManager;
class IslandNodeCollider;
}  // namespace CardGameIsland
class IslandManager;

// The island map's screen: every node with its icon and the paths between them, the walking
// figure, the run's coins and tokens, the deck, rules and back buttons, the node under the pointer
// described, and the word that the run was saved. It shows what the map manager holds each frame
// and sends the player's choices back to it; it keeps no state of the run.
class IslandMapView : public engine::Component {
public:
    struct NodeView {
        CardGameIsland::IslandNodeCollider* node = nullptr;
        engine::Ref<MwButtons::GenericUIButton> button;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> glyph;
        engine::Ref<engine::Image> modifierIcon;
        engine::Ref<engine::Text> modifierText;
        engine::Ref<engine::GameObject> selectableRing;
        engine::Ref<engine::GameObject> arrival;
    };

    IslandManager* island = nullptr;
    CardGameIsland::IslandMapManager* map = nullptr;
    CardGameIsland::IslandInventoryManager* inventory = nullptr;
    engine::Ref<engine::GameObject> screen;
    std::vector<NodeView> nodes;
    engine::Ref<engine::RectTransform> player;
    engine::Ref<engine::Image> playerImage;
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Text> tokens;
    engine::Ref<engine::GameObject> inventoryDisplay;
    engine::Ref<engine::GameObject> nodesLayer;
    engine::Ref<engine::RectTransform> mapMovement;
    engine::Ref<engine::GameObject> deckButton;
    engine::Ref<engine::GameObject> rulesButton;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::Text> saveNotice;
    engine::Ref<engine::GameObject> preview;
    engine::Ref<engine::Text> previewText;

    // The controller's shortcuts while the island is not paused: back leaves the map's preview,
    // the left trigger opens the deck and the right trigger the rules book (not during a walk).
    void Update() override;
    void LateUpdate() override;
    // The node's view, or nullptr.
    const NodeView* ViewOf(const CardGameIsland::IslandNodeCollider* node) const;
};

// Reads the map's scene data (data/scenes/cardGameIsland/map.json: the nodes, their links,
// opponents, arenas and scores, the two type bags, the icons, the abilities the boosted battles
// raise) into the map and island managers, and builds the map's screen on the canvas, laid out in
// 1920 x 1080 reference units. Scene data the map cannot use is a clear error here.
class IslandMapBuilder {
public:
    struct Parts {
        engine::GameObject* managerRoot = nullptr;
        engine::GameObject* canvas = nullptr;
        IslandManager* island = nullptr;
        CardGameIsland::IslandMapManager* map = nullptr;
        CardGameIsland::IslandInventoryManager* inventory = nullptr;
    };
    static IslandMapView& Build(const Parts& parts);
    static constexpr const char* kMapFile = "scenes/cardGameIsland/map";
};
