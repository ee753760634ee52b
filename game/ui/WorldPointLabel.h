#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// Keeps a screen element over an object of the 3D scene, seen through a camera: the labels of the
// main menu's title card and its buttons. The element shows only while the object is active and
// the object's up side faces the camera (a face of a card that has been turned over is hidden).
class WorldPointLabel : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> camera;

    void LateUpdate() override;

    bool Showing() const { return showing_; }

private:
    bool showing_ = false;
};
