#include "game/room/DecorationSelector.h"

#include "engine/core/NotBuiltYet.h"
#include "engine/ui/Image.h"

void DecorationSelector::SetDecoration(const std::shared_ptr<Types::Decoration>& toShow) {
    decoration = toShow;
    NOT_BUILT_YET("DecorationSelector::SetDecoration");
}
