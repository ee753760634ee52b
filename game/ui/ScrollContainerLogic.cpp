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

void ScrollContainerLogic::SetupDirectionalControllerSelection(bool focusFirstElement) {
    (void)focusFirstElement;
    NOT_BUILT_YET("ScrollContainerLogic::SetupDirectionalControllerSelection");
}

void ScrollContainerLogic::ResetToDefaultValues() { NOT_BUILT_YET("ScrollContainerLogic::ResetToDefaultValues"); }
