#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/RoomTypes.h"

// A decoration shown on a room view; built with the decorations.
class WorldDecorationHandler : public engine::Component {
public:
    std::shared_ptr<Types::Decoration> decoration;

    void RenderDecoration(const std::shared_ptr<Types::Decoration>& toRender);
};
