#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/MarketTypes.h"

class ControllerManager;
class WorldCardHandler;
class WorldCollider;
namespace engine {
class GameObject;
class Material;
class Sprite;
class Transform;
}  // namespace engine

// The six legendary cards: which are unlocked, the wall that shows the unlocked ones, the claim
// screen on which the player takes one, the two unlock paths checked each day, and the counts of
// accepted trades and of the legendaries that won the island card game.
class LegendaryCardManager : public engine::Component {
public:
    using Unlock = Types::LegendaryCardUnlock;

    // The look of one legendary (scene data): its card face in the world and its flat picture.
    struct LegendaryCardMaterialMapping {
        Unlock legendaryCardUnlock = Unlock::GivenByPhantomMask;
        std::shared_ptr<engine::Material> material;
        std::shared_ptr<engine::Sprite> sprite;
    };

    // The balance from which the money legendary is offered, and its price.
    static constexpr std::int32_t lotsOfMoneyThreshold = 500;

    // The six legendaries in their fixed order; replaced by the slot's list on a restore.
    std::vector<std::shared_ptr<Types::LegendaryCard>> legendaryCards;
    // Makes the claim card (a WorldCardHandler, a WorldCollider and two BasicTranslations: the
    // first flies it off, the second brings it to rest) under the given parent.
    std::function<engine::GameObject*(engine::GameObject* parent)> legendaryCardToClaimTemplate;
    engine::Ref<engine::Transform> legendaryCardClaimStartPosition;
    engine::Ref<engine::Transform> legendaryCardClaimRestPosition;
    engine::Ref<engine::Transform> legendaryCardClaimFlyOffPosition;
    // What runs once the claimed card has flown off (given by the caller).
    std::function<void()> afterCardRecieval;
    std::vector<LegendaryCardMaterialMapping> legendaryCardMaterialMappings;
    engine::Ref<engine::GameObject> roomLegendaryParent;
    // The wall frames, one per legendary, in the order of legendaryCards.
    std::vector<engine::Ref<WorldCardHandler>> roomLegendaries;
    std::vector<Unlock> legendariesUsedToCompleteCgi;
    // Legendary to wall frame, in the order of the list it was built from.
    std::vector<std::pair<std::shared_ptr<Types::LegendaryCard>, engine::Ref<WorldCardHandler>>> legendaryRoomMapping;
    engine::Ref<ControllerManager> controllerManager;
    bool initialized = false;
    std::int32_t tradesCompleted = 0;
    engine::Ref<engine::GameObject> instantiatedCard;

    // Looks up the controller and checks the scene data of every legendary present.
    void Start() override;
    // Under a controller, the claim card keeps the focus while it is shown.
    void Update() override;

    // Shows the claim card of that legendary; the caller then opens ClaimLegendaryState. A
    // legendary already unlocked is not claimed again: nothing is shown and false comes back,
    // so the caller carries on without the claim screen.
    bool SetupCardUnlockScreen(Unlock unlockCondition, std::function<void()> endEvent);
    // The player has taken the card.
    void UnlockCard(Unlock unlockCondition);
    void UpdateLegendariesInShop();
    void Initialize();
    void CheckForNewlyUnlockedLegendaries();
    // May put the money legendary's offer into the day's new marketplace listings.
    void CheckForLegendaryInMarketplace(std::vector<std::shared_ptr<Types::MarketplaceListing>>& adsToRelease);
    bool CanClaimLegendaryFromBooster() const;

    std::int32_t TradesCompleted() const { return tradesCompleted; }
    void SetTradesCompleted(std::int32_t value) { tradesCompleted = value; }
    const std::vector<Unlock>& LegendariesUsedToCompleteCgi() const { return legendariesUsedToCompleteCgi; }
    void SetLegendariesUsedToCompleteCgi(std::vector<Unlock> value) { legendariesUsedToCompleteCgi = std::move(value); }

    // The legendary record and the look of an unlock condition, or none.
    std::shared_ptr<Types::LegendaryCard> GetLegendary(Unlock unlockCondition) const;
    const LegendaryCardMaterialMapping* MaterialMappingFor(Unlock unlockCondition) const;

private:
    void CheckSceneData() const;
    WorldCollider* ClaimCollider() const;
};
