#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Rigidbody2D;

// Base of the 2D colliders. A collider takes part in the overlap checks while it is enabled,
// its object is active in the hierarchy and the body it belongs to (if any) is simulated.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;
    bool IsBehaviour() const override { return false; }

    bool isTrigger = false;
    Vector2 offset = Vector2::zero();

    bool isActive() const;
    // World-space axis-aligned bounds.
    virtual Rect bounds() const = 0;
    bool OverlapPoint(const Vector2& point) const;

    static const std::vector<Collider2D*>& EngineAll();

private:
    // The body this collider belongs to, as last looked up, and what for.
    struct KeptBody {
        std::uint64_t hierarchy = ~0ull, components = ~0ull;
        Ref<Rigidbody2D> body;
        bool found = false;
    };
    const Rigidbody2D* Body() const;
    mutable KeptBody kept_;
};

}  // namespace engine
