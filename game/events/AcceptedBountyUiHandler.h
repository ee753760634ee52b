#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/MarketTypes.h"

namespace engine {
class GameObject;
}

// A row of the card-list request kind: its reward, its days left, the cards it wants with a tick
// for each one owned, and the hand-in button, coloured by whether every card is there. The
// requests panel never draws this kind.
class AcceptedBountyUiHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> rewardGo;
    engine::Ref<engine::GameObject> cardListGO;
    ObjectTemplate cardNamePrefab;
    engine::Ref<engine::GameObject> completeButtonGo;
    engine::Ref<engine::GameObject> timeLimitGo;
    engine::Color canTurnInColor = engine::Color::white();
    engine::Color cannotTurnInColor = engine::Color::white();
    bool focussed = false;

    void SetupAcceptedBountyUI(const std::shared_ptr<Types::Bounty>& bounty, engine::GameObject* bountyManager,
                               const std::vector<bool>& cardChecks, engine::GameObject* hoverClone);
};
