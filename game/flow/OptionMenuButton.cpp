/*
 * Forwards a selection to the option element on the handler object, unless toggle is set.
 */
#include "game/flow/OptionMenuButton.h"

#include "engine/core/GameObject.h"
#include "game/flow/OptionMenuElementHandler.h"

void OptionMenuButton::HandleSelection() {
    if (toggle) return;
    if (engine::GameObject* element = handler.Get())
        if (auto* option = element->GetComponent<OptionMenuElementHandler>()) option->IncrementValue(increase);
}
