#include "game/ui/SliderHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"

namespace MwButtons {

void SliderHandler::Start() {
    if (engine::GameObject* knob = selector.Get()) selectorDefaultPosition = knob->transform()->position();
}

void SliderHandler::HandleFocusUpdate() {
    if (const InputManager* input = inputManager.Get(); input && input->GetInput() && input->GetSelectionHold())
        sliding = true;
}

void SliderHandler::Update() {
    GenericUIButton::Update();
    if (!sliding || !HasTrack()) return;
    const CursorManager* cursor = cursorManager.Get();
    const engine::GameObject* cursorObject = cursor ? cursor->cursorObject.Get() : nullptr;
    if (cursorObject) {
        engine::Transform* knob = selector.Get()->transform();
        const float low = endPoint.Get()->transform()->position().x;
        const float high = startPoint.Get()->transform()->position().x;
        const engine::Vector3 pointer = cursorObject->transform()->position();
        const float x = std::clamp(pointer.x, std::min(low, high), std::max(low, high));
        knob->SetPosition({x, knob->position().y, pointer.z});
        value = high != low ? std::clamp((x - low) / (high - low), 0.0f, 1.0f) : 0.0f;
    }
    // Let go once select is no longer held (its release frame included).
    if (const InputManager* input = inputManager.Get();
        input && input->GetInput() && !input->GetSelectionHold() && !input->SelectionInitialPress())
        sliding = false;
}

void SliderHandler::SetValue(float newValue) {
    value = newValue;
    if (!HasTrack()) return;
    engine::Transform* knob = selector.Get()->transform();
    const float low = endPoint.Get()->transform()->position().x;
    const float high = startPoint.Get()->transform()->position().x;
    engine::Vector3 p = knob->position();
    p.x = newValue * (high - low) + low;
    knob->SetPosition(p);
}

}  // namespace MwButtons
