#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy
// seen from the transform side.
class Transform final : public Component {
public:
    bool IsBehaviour() const override { return false; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { Set(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& r) { Set(localRotation_, r); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { Set(localScale_, s); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { Set(localRotation_, Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    void Translate(const Vector3& delta) { Set(localPosition_, localPosition_ + delta); }
    void Rotate(const Vector3& eulerDegrees) { Set(localRotation_, localRotation_ * Quaternion::Euler(eulerDegrees)); }

    Transform* parent() const;
    // worldPositionStays keeps the world position, rotation and (approximately) scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // When this transform or one above it last changed (a local value or a parent), on a clock
    // that only goes forward: what was worked out from the world placement while this stays the
    // same still holds. Walks up the parents.
    std::uint64_t PlacementStamp() const;
    // Something moved this transform in the hierarchy.
    void EngineTouch();

private:
    template <class V>
    void Set(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;  // the very same bits: nothing moved
        field = value;
        Moved();
    }
    void Moved();

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    std::uint64_t stamp_ = ++clock_;
    static inline std::uint64_t clock_ = 0;
};

}  // namespace engine
