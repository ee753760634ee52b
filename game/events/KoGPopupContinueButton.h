#pragma once
#include "engine/core/Object.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
}

namespace MwButtons {

// The continue button of the Vuri va Zuzez popup: back to the room. With a controller a fresh
// select press takes it wherever the focus is.
class KoGPopupContinueButton : public GenericUIButton {
public:
    engine::Ref<engine::GameObject> parent;

    void Update() override;
    void HandleSelection() override;
};

}  // namespace MwButtons
