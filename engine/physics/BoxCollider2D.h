#pragma once
#include <cstdint>

#include "engine/physics/Collider2D.h"

namespace engine {

// A box of the given size around the object's position plus offset, scaled (and, for its
// bounds, rotated) with the object, grown on every side by edgeRadius (rounded corners are
// taken as square).
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size = Vector2::one();
    float edgeRadius = 0.0f;

    Rect bounds() const override;

private:
    Rect Measure() const;
    // The bounds last worked out, and what they were worked out from.
    struct Kept {
        std::uint64_t placement = 0;
        Vector2 size, offset;
        float edgeRadius = 0.0f;
        Rect bounds;
    };
    mutable Kept kept_;
};

}  // namespace engine
