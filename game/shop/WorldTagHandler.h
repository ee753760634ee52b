#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/types/CardTypes.h"

// A price tag shown in the room: a single tag, or a whole pack. Built with the price tags.
class WorldTagHandler : public engine::Component {
public:
    void RenderTag(const std::shared_ptr<Types::Tag>& tag, bool renderWholePack) {
        (void)tag;
        (void)renderWholePack;
        NOT_BUILT_YET("WorldTagHandler::RenderTag");
    }
};
