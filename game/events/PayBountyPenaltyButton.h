#pragma once
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
}

namespace MwButtons {

// Pays a request's penalty from the balance and hides what it belongs to. The shop's flow has no
// screen that shows it; the scene may place it.
class PayBountyPenaltyButton : public GenericUIButton {
public:
    engine::Decimal penalty;
    engine::Ref<engine::GameObject> toDisable;
    engine::Ref<engine::GameObject> roomMangerGO;

    void HandleSelection() override;
};

}  // namespace MwButtons
