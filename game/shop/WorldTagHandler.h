#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
}

// A price tag shown in the room (over a customer carrying a tagged card): a single tag, or a
// whole pack fanned out as copies of the tag.
class WorldTagHandler : public engine::Component {
public:
    // The object with the tag's picture (a sprite renderer).
    engine::Ref<engine::GameObject> worldTag;
    float offset = 0.06f;

    void RenderTag(const std::shared_ptr<Types::Tag>& tag, bool renderWholePack);
};
