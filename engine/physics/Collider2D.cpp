#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
std::vector<Collider2D*>& registry() {
    static std::vector<Collider2D*> all;
    return all;
}
}  // namespace

const std::vector<Collider2D*>& Collider2D::EngineAll() { return registry(); }

Collider2D::Collider2D() { registry().push_back(this); }
Collider2D::~Collider2D() { std::erase(registry(), this); }

bool Collider2D::isActive() const {
    if (!IsAlive() || !enabled() || !gameObject() || !gameObject()->activeInHierarchy()) return false;
    const Rigidbody2D* body = Body();
    return !body || body->simulated;
}

// The nearest body at or above the object; looked up again only when components came or went,
// an object moved in the hierarchy or the body went.
const Rigidbody2D* Collider2D::Body() const {
    const std::uint64_t hierarchy = GameObject::HierarchyChanged();
    const std::uint64_t components = GameObject::ComponentsChanged();
    if (kept_.hierarchy != hierarchy || kept_.components != components || (kept_.found && !kept_.body)) {
        Rigidbody2D* body = gameObject()->GetComponentInParent<Rigidbody2D>();
        kept_ = {hierarchy, components, Ref<Rigidbody2D>(body), body != nullptr};
    }
    return kept_.body.Get();
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    if (!isActive()) return false;
    const Rect b = bounds();
    return point.x >= b.xMin() && point.x <= b.xMax() && point.y >= b.yMin() && point.y <= b.yMax();
}

}  // namespace engine
