#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * Vector3::Scale(local, localScale_) + localPosition_;
    return parent() ? parent()->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent() ? parent()->InverseTransformPoint(world) : world;
    p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    return parent() ? parent()->TransformPoint(localPosition_) : localPosition_;
}

void Transform::Moved() {
    stamp_ = ++clock_;
    gameObject()->EngineMarkLayout();
}

void Transform::EngineTouch() { Moved(); }

std::uint64_t Transform::PlacementStamp() const {
    std::uint64_t latest = stamp_;
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent()) latest = std::max(latest, o->transform()->stamp_);
    return latest;
}

void Transform::SetPosition(const Vector3& world) {
    Set(localPosition_, parent() ? parent()->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent() ? parent()->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    Set(localRotation_, parent() ? Quaternion::Inverse(parent()->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    return parent() ? Vector3::Scale(parent()->lossyScale(), s) : s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    gameObject()->SetParent(newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent() ? parent()->lossyScale() : Vector3::one();
        auto safeDiv = [](float v, float s) { return s == 0.0f ? v : v / s; };
        Set(localScale_, Vector3{safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
}

std::size_t Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(std::size_t index) const { return gameObject()->GetChild(index)->transform(); }

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject()->FindChild(path);
    return found ? found->transform() : nullptr;
}

Transform* Transform::root() const {
    GameObject* o = gameObject();
    while (o->parent()) o = o->parent();
    return o->transform();
}

std::size_t Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(std::size_t index) { gameObject()->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<std::size_t>::max()); }

}  // namespace engine
