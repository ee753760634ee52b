#include "engine/render/CullingGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

WorldBounds RenderBoundsOf(const Renderer& renderer) {
    const Transform& t = *renderer.gameObject()->transform();
    // Every built-in shape fits the unit cube about its object (a quad is its z = 0 slice).
    const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer);
    const float depth = mesh && mesh->mesh == PrimitiveMesh::Cube ? 0.5f : 0.0f;
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (const float x : {-0.5f, 0.5f})
        for (const float y : {-0.5f, 0.5f})
            for (const float z : {-depth, depth}) {
                const Vector3 p = t.TransformPoint({x, y, z});
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void CullingGroup::SetBoundingSpheres(const std::vector<BoundingSphere>* spheres) { spheres_ = spheres; }

void CullingGroup::SetBoundingSphereCount(std::size_t count) {
    count_ = count;
    visible_.assign(count, false);
}

void CullingGroup::Dispose() {
    spheres_ = nullptr;
    count_ = 0;
    visible_.clear();
    onStateChanged = nullptr;
}

bool CullingGroup::SphereInView(const Camera& camera, const BoundingSphere& sphere) {
    const Vector3 v = camera.WorldToView(sphere.position);
    const float r = sphere.radius;
    if (v.z < camera.nearClipPlane - r || v.z > camera.farClipPlane + r) return false;
    if (camera.orthographic) {
        const float h = camera.orthographicSize, w = h * camera.aspect();
        return std::abs(v.x) <= w + r && std::abs(v.y) <= h + r;
    }
    // Signed distance to the four side planes of the pyramid (outward normals).
    const float halfV = camera.fieldOfView * 0.5f * Mathf::Deg2Rad;
    const float halfH = std::atan(std::tan(halfV) * camera.aspect());
    const float toTopOrBottom = std::abs(v.y) * std::cos(halfV) - v.z * std::sin(halfV);
    const float toSide = std::abs(v.x) * std::cos(halfH) - v.z * std::sin(halfH);
    return toTopOrBottom <= r && toSide <= r;
}

void CullingGroup::Evaluate() {
    const Camera* camera = targetCamera.Get();
    if (!camera || !spheres_) return;
    const std::size_t n = std::min(count_, spheres_->size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool now = SphereInView(*camera, (*spheres_)[i]);
        if (now == visible_[i]) continue;
        visible_[i] = now;
        // The handler may dispose of the group.
        if (auto handler = onStateChanged) handler({static_cast<int>(i), now, !now});
        if (!spheres_) return;
    }
}

}  // namespace engine
