#include "game/room/WorldDecorationHandler.h"

#include "engine/core/NotBuiltYet.h"

void WorldDecorationHandler::RenderDecoration(const std::shared_ptr<Types::Decoration>& toRender) {
    NOT_BUILT_YET("WorldDecorationHandler::RenderDecoration");
    decoration = toRender;
}
