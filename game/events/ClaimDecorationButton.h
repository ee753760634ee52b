#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/GenericUIButton.h"

class CustomerDialogue;
class DecorationManager;

namespace MwButtons {

// The reward-claim screen's button: takes the weekly goal's decoration into the room, or opens
// its booster, and then lets the visitor say goodbye.
class ClaimDecorationButton : public GenericUIButton {
public:
    static inline const std::string rewardClaimedEvent = "DevevoSelectSeasonReward.Start";

    engine::Ref<DecorationManager> decorationManager;
    bool claimingQueensLetter = false;
    std::shared_ptr<Types::Decoration> decoration;
    std::shared_ptr<Types::Booster> booster;
    engine::Ref<CustomerDialogue> customerToReturnTo;

    // The reward to claim; setting one clears the other.
    void SetDecoration(const std::shared_ptr<Types::Decoration>& toClaim);
    void SetBooster(const std::shared_ptr<Types::Booster>& toClaim);
    void SetCustomer(CustomerDialogue* customer);

    void HandleSelection() override;

private:
    void ReturnToCustomer();
};

}  // namespace MwButtons
