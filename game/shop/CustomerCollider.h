#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class GameObject;
}
class CustomerDialogue;
class CustomerManager;

// The click target of a visitor waiting at the checkout: a buyer is served, a talker is talked
// to. With a controller its highlight ring shows while it has focus.
class CustomerCollider : public WorldCollider {
public:
    engine::Ref<engine::GameObject> spritePivot;
    engine::Ref<engine::GameObject> highlightRing;
    engine::Ref<CustomerManager> customerManager;
    std::shared_ptr<Types::CustomerInStore> customer;
    Types::WaypointGoalType waypointGoalType = Types::WaypointGoalType::TakingCardToCheckout;
    const std::vector<std::int32_t> chillEvents = {0, 1, 2};  // the first days' conversations
    static constexpr std::int32_t lastDayToChillOutEvents = 3;
    engine::Ref<engine::GameObject> parent;  // the figure

    void SetUpCollider(CustomerManager* manager, std::shared_ptr<Types::CustomerInStore> visitor,
                       Types::WaypointGoalType goalType);

    void HandleSelection() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;

    // The conversation of a talking customer, chosen when it is clicked.
    std::shared_ptr<CastRecords::DialogueEventTemplate> GetDynamicCustomerEvent(std::int32_t currentTurn,
                                                                                const CastRecords::NPC& npc,
                                                                                CustomerDialogue& dialogue) const;

private:
    void TalkToCustomer();
};
