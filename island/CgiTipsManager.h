#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace CardGameIsland {

class IslandNodeCollider;

// One of the island's fixed tips on the map while it waits for the player's choice: the tip of
// the k-th map node is tip k modulo their count.
class CgiTipsManager : public engine::Component {
public:
    // The tips, in English; they show localised.
    static inline const std::vector<std::string> kTips = {
        "During your End Phase, you Draw 1 Card, plus 1 extra Card for each colour of Creature on your field",
        "When a Player's Deck runs out, all Cards on the Field are Destroyed, and each Player's Discard Pile returns to "
        "their Deck Zone",
        "You can spend 1 Rozadir Token at any time in the Main Phase to activate your Legendary Card's Effect",
        "The Arena Bonus adds +3 to the Power of all Creature Cards with the corresponding Ability",
        "When you defeat an Opponent's Creature, it's total Power (including Supports) is added to your Trophy Count",
        "The Island Master awaits you on the Eastern side of Card Game Island...",
        "This island is home to 3 unique species of flower: Nelumbo Brawniara, Cassia Beautula, and Plumeriinae Brainius",
        "Arena Power Bonus' and Support Cards count toward Trophies earned",
        "You can us a Mango to discard Cards you don't need, and draw a new Card",
        "Cards in your Hand can be played as either Creatures or Support",
        "Card Game Island is located off the coast of Thailand",
    };

    // The map's nodes, in the order that numbers their tips; none given: the map's own, by id.
    std::vector<const IslandNodeCollider*> nodes;
    engine::Ref<engine::Text> nodeTextUi;
    engine::Ref<engine::GameObject> tipParent;
    std::vector<std::string> cgiTips = kTips;
    std::vector<std::string> localisedTips;
    bool initialized = false;

    void Start() override { Initialize(); }

    // Localises the tips, once.
    void Initialize();
    // Shows the tip of the player's current node (an empty one for a node not in `nodes`).
    void SetTipToDisplay();
    void DisableTip();
    // The tip shown on the node; empty for a node not in `nodes`.
    std::string TipFor(const IslandNodeCollider* node);
};

}  // namespace CardGameIsland
