#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Transform.h"

namespace engine {

// Most boxes stay where they are frame after frame: the bounds are worked out again only when
// the box or the placement of its object has changed.
Rect BoxCollider2D::bounds() const {
    const std::uint64_t placement = transform()->PlacementStamp();
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (kept_.placement == placement && same(kept_.size, size) && same(kept_.offset, offset) &&
        same(kept_.edgeRadius, edgeRadius))
        return kept_.bounds;
    kept_ = {placement, size, offset, edgeRadius, Measure()};
    return kept_.bounds;
}

Rect BoxCollider2D::Measure() const {
    const Transform* t = transform();
    const float r = std::max(0.0f, edgeRadius);
    const float hx = std::fabs(size.x) * 0.5f + r;
    const float hy = std::fabs(size.y) * 0.5f + r;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    const float xs[2] = {offset.x - hx, offset.x + hx};
    const float ys[2] = {offset.y - hy, offset.y + hy};
    for (float x : xs)
        for (float y : ys) {
            const Vector3 w = t->TransformPoint({x, y, 0.0f});
            minX = std::min(minX, w.x);
            maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y);
            maxY = std::max(maxY, w.y);
        }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

}  // namespace engine
