#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/CullingGroup.h"
#include "qblib/Log/QBLog.h"
#include "qblib/QBSingletonBehaviour.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

// Marks a culled object: the culling switches its object off while the camera cannot see it.
class Cullable : public engine::Component {
public:
    static inline QBLog<Cullable> Log;
    engine::Ref<engine::Renderer> _renderer;  // its own object's renderer, may be absent

    void Awake() override;
    // Shows or hides the object; an object without a renderer (a light) is left as it is.
    void ToggleVisibility(bool isVisible);
};

// Switches scene objects off while the main camera cannot see them, by bounding spheres.
class CullingManager : public QBSingletonBehaviour<CullingManager> {
public:
    std::vector<engine::BoundingSphere> all;
    std::vector<engine::Ref<Cullable>> cullables;
    std::vector<float> cullablesRadius;
    std::unique_ptr<engine::CullingGroup> cg;

    // Collects the objects' spheres, starts the culling group on the main camera, and flicks
    // the camera's field of view to 179 degrees for a second so that every object is seen once.
    // The field of view is put back even when the routine ends early.
    engine::Routine RunCulling(std::vector<engine::GameObject*> allMeshes);
    engine::BoundingSphere GetBoundingSphere(const Cullable& cullable) const;
    void OnStateChanged(const engine::CullingGroupEvent& event);

    // The radius of a culled object: a light's range, a renderer's bounds, else 1; nothing for a
    // directional light.
    static std::optional<float> RadiusOf(engine::GameObject& object);

    void LateUpdate() override;
    void OnDestroy() override;
};
