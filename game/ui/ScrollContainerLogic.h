#pragma once
#include "engine/core/Component.h"

class DirectionalSelectableForController;

// The scrolling grid container of lists. The call that navigation nodes make is declared here;
// the container is built with the scroll lists.
class ScrollContainerLogic : public engine::Component {
public:
    void CheckIfNeedingToScrollForDirectionalSelection(DirectionalSelectableForController* node);
    // Recomputes the scroll range after the list changed, optionally replaying the appearing animation.
    void DetermineGridValues(bool animate);
    // No scrolling: the scroll bar hidden and the range 0.
    void DisableScrolling();
    // Links the elements for controller navigation as a grid, optionally focusing the first.
    void SetupDirectionalControllerSelection(bool focusFirstElement);
    // Back to the top.
    void ResetToDefaultValues();

    // This frame's scroll step and the step the input asks for.
    float currentScrollAmount = 0.0f;
    float goalScrollAmount = 0.0f;
};
