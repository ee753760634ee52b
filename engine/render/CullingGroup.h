#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Renderer;

struct BoundingSphere {
    Vector3 position;
    float radius = 0.0f;
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
};

// Axis-aligned box in world space.
struct WorldBounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis
};

// The world bounds of what a renderer draws (its shape's corners through its object's transform).
WorldBounds RenderBoundsOf(const Renderer& renderer);

// A set of bounding spheres tested against a camera's view: Evaluate reports every sphere whose
// visibility changed since the last test, by index. Spheres start as not visible. The spheres are
// read from the caller's array (its first `count`), which must outlive the group's use of it.
class CullingGroup {
public:
    Ref<Camera> targetCamera;
    std::function<void(const CullingGroupEvent&)> onStateChanged;

    void SetBoundingSpheres(const std::vector<BoundingSphere>* spheres);
    void SetBoundingSphereCount(std::size_t count);
    // Tests every sphere now; nothing happens without a live camera.
    void Evaluate();
    bool IsVisible(std::size_t index) const { return index < visible_.size() && visible_[index]; }
    // Forgets the spheres and the handler.
    void Dispose();

    // Whether a sphere lies at least partly inside the camera's view pyramid (near to far planes).
    static bool SphereInView(const Camera& camera, const BoundingSphere& sphere);

private:
    const std::vector<BoundingSphere>* spheres_ = nullptr;
    std::size_t count_ = 0;
    std::vector<bool> visible_;
};

}  // namespace engine
