#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;

// The rectangle of a UI element relative to its parent's rectangle: anchors (fractions of the
// parent rectangle), a pivot (fraction of its own), the pivot's position from the anchors'
// reference point, and the size beyond what the anchors span. It drives the object's
// transform: the local position is the pivot's place in the parent's space, so on a
// screen-space canvas the world position is in screen pixels (origin bottom left). Moving the
// transform directly is picked up as a new anchored position.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    bool IsBehaviour() const override { return false; }

    // A child UI object with a rectangle, under parent.
    static RectTransform& Create(GameObject& parent, const std::string& name);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent (anchors 0..1, no size delta, centred).
    void StretchToParent();

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The world-space bounds (screen pixels on a screen-space canvas).
    Rect worldRect() const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    // The screen point in this rectangle's local space (false if the transform is degenerate).
    bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& local) const;

    // Raised by the canvas update when the rectangle's size has changed since the last update.
    Event<> sizeChanged;

    // Engine side: rewrites the transform from the rectangle (after the parent changed), and
    // reports whether the size changed since the last call.
    void EngineApply();
    bool EngineTakeSizeChange();
    // Used by a root canvas to cover the screen (nothing changes when it already does).
    void EngineSetRoot(const Vector2& screenSize, float scale);
    // The layout pass's step for one rectangle whose parent's rectangle it knows (nullptr: the
    // parent has none): EngineApply and EngineTakeSizeChange in one. Answers the rectangle.
    Rect EngineLayOut(const Rect* parent, bool& resized);
    // A layout group's cell: both anchors at one point, a size and an anchored position, as the
    // three setters would leave them. Inside the layout pass, which lays the child out right
    // after its group, the transform is left to that.
    void EngineSetCell(const Vector2& anchor, const Vector2& size, const Vector2& anchoredPosition);

private:
    const RectTransform* parentRect() const;
    Vector2 parentSize() const;
    Vector2 anchorReference() const;
    // The same, for a parent rectangle known (nullptr: none).
    Vector2 AnchorReferenceIn(const Rect* parent) const;
    Rect RectIn(const Vector2& parentSize) const;
    void Pull() const;
    void PullIn(const Rect* parent) const;
    // The parent's rectangle and canvas, as last looked up, and when: a rectangle read outside
    // the layout pass reads every one above it.
    struct KeptParent {
        std::uint64_t components = ~0ull, hierarchy = ~0ull;
        const GameObject* parent = nullptr;
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
    };
    const KeptParent& Parent(const GameObject* parent) const;
    mutable KeptParent keptParent_;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    mutable Vector2 written_{0.0f, 0.0f};
    mutable bool hasWritten_ = false;
    Vector2 lastSize_{-1.0f, -1.0f};
};

}  // namespace engine
