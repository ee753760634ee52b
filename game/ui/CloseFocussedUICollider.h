#pragma once
#include "engine/core/Object.h"
#include "game/ui/GenericUIButton.h"

class UIStateManager;

namespace MwButtons {

// The area beside a screen: selecting it (or a right click on it) leaves the screen when the
// screen allows a side click.
class CloseFocussedUICollider : public GenericUIButton {
public:
    engine::Ref<UIStateManager> stateManager;

    void HandleSelection() override;
    void HandleAltSelection() override;
};

}  // namespace MwButtons
