/*
 * Makes a parentless object with the three components a menu screen needs, sorted among canvases
 * by the given order. Children's positions and sizes are therefore in reference units, not pixels.
 */
#include "scenes/MenuParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace MenuParts {

engine::GameObject& ScreenCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* canvas = engine::GameObject::Create(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    return *canvas;
}

}  // namespace MenuParts
