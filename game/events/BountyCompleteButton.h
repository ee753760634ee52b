#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/core/types/MarketTypes.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
}

namespace MwButtons {

// The hand-in button of a card-list request's row. Card-list requests are handed in nowhere in
// this game, so selecting it does nothing.
class BountyCompleteButton : public GenericUIButton {
public:
    engine::Ref<engine::GameObject> bountyManagers;
    std::shared_ptr<Types::Bounty> bounty;
    bool canBeFulfilled = false;

    void HandleSelection() override {}
};

}  // namespace MwButtons
