#pragma once
#include "engine/core/Object.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
}

// An arrow beside an option of the options menu: one step up or down.
class OptionMenuButton : public MwButtons::GenericUIButton {
public:
    // The scene object of the option element it steps.
    engine::Ref<engine::GameObject> handler;
    bool increase = false;
    bool toggle = false;

    void HandleSelection() override;
};
