#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

// The icon row of an owned card: in the news, on the ban list, sold without tax.
class CardIconsHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> newspaperIcon;
    engine::Ref<engine::GameObject> banlistIcon;
    engine::Ref<engine::GameObject> taxFreeIcon;

    void SetIconsForCard(const std::shared_ptr<Types::PhysicalCard>& card);
};
