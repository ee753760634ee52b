#include "game/ui/ScrollContainerLogic.h"

#include "engine/core/NotBuiltYet.h"

void ScrollContainerLogic::CheckIfNeedingToScrollForDirectionalSelection(DirectionalSelectableForController* node) {
    (void)node;
    NOT_BUILT_YET("ScrollContainerLogic::CheckIfNeedingToScrollForDirectionalSelection");
}

void ScrollContainerLogic::DetermineGridValues(bool animate) {
    (void)animate;
    NOT_BUILT_YET("ScrollContainerLogic::DetermineGridValues");
}

void ScrollContainerLogic::DisableScrolling() { NOT_BUILT_YET("ScrollContainerLogic::DisableScrolling"); }
