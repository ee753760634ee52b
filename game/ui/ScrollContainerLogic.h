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
};
