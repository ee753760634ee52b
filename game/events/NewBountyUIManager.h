#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"

namespace engine {
class GameObject;
}

// The scene's place for a list of offered requests. Requests are offered by the phone, so this
// list draws nothing: its enable hook and redraw stay empty by design.
class NewBountyUIManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> bountyScrollingSection;
    ObjectTemplate bountyListingPrefab;
    engine::Ref<engine::GameObject> bountyBoard;

    void OnEnable() override {}
    void ReRenderBounties() {}
};
