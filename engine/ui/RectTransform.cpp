#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Create(GameObject& parent, const std::string& name) {
    GameObject* child = GameObject::CreateChild(&parent, name);
    return child->AddComponent<RectTransform>();
}

const RectTransform::KeptParent& RectTransform::Parent(const GameObject* parent) const {
    const std::uint64_t components = GameObject::ComponentsChanged(), hierarchy = GameObject::HierarchyChanged();
    const KeptParent& k = keptParent_;
    if (k.components != components || k.hierarchy != hierarchy || k.parent != parent || (k.rect && !k.rect->IsAlive()) ||
        (k.canvas && !k.canvas->IsAlive()))
        keptParent_ = {components, hierarchy, parent, parent->GetComponent<RectTransform>(), parent->GetComponent<Canvas>()};
    return keptParent_;
}

const RectTransform* RectTransform::parentRect() const {
    const GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    if (!p) return nullptr;
    if (!Canvas::EngineRootsFresh())
        if (Canvas* canvas = Parent(p).canvas; canvas && canvas->isRootCanvas()) canvas->EngineRefreshRoot();
    return Parent(p).rect;  // (the refresh may have given the canvas its rectangle)
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2{0.0f, 0.0f};
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {0.0f, 0.0f};
    const Rect pr = p->rect();
    return AnchorReferenceIn(&pr);
}

Vector2 RectTransform::AnchorReferenceIn(const Rect* parent) const {
    if (!parent) return {0.0f, 0.0f};
    const Rect& pr = *parent;
    const Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Pull() const {
    const Vector3 local = transform()->localPosition();
    const Vector2 now{local.x, local.y};
    if (!hasWritten_ || now != written_) {
        anchoredPosition_ = now - anchorReference();
        written_ = now;
        hasWritten_ = true;
    }
}

void RectTransform::PullIn(const Rect* parent) const {
    const Vector3 local = transform()->localPosition();
    const Vector2 now{local.x, local.y};
    if (!hasWritten_ || now != written_) {
        anchoredPosition_ = now - AnchorReferenceIn(parent);
        written_ = now;
        hasWritten_ = true;
    }
}

void RectTransform::EngineSetCell(const Vector2& anchor, const Vector2& size, const Vector2& anchoredPosition) {
    if (!Canvas::EngineRootsFresh()) {
        SetAnchors(anchor, anchor);
        SetSizeDelta(size);
        SetAnchoredPosition(anchoredPosition);
        return;
    }
    const auto same = [](const Vector2& a, const Vector2& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!same(anchorMin_, anchor) || !same(anchorMax_, anchor) || !same(sizeDelta_, size) ||
        !same(anchoredPosition_, anchoredPosition))
        gameObject()->EngineMarkLayout();  // the cell moved: the pass must lay it out again
    anchorMin_ = anchorMax_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = anchoredPosition;
    const Vector3 local = transform()->localPosition();
    written_ = {local.x, local.y};  // the position set here stands: the pass writes it next
    hasWritten_ = true;
}

Rect RectTransform::EngineLayOut(const Rect* parent, bool& resized) {
    PullIn(parent);
    const Vector2 p = AnchorReferenceIn(parent) + anchoredPosition_;
    Transform* t = transform();
    const Vector3 local = t->localPosition();
    t->SetLocalPosition({p.x, p.y, local.z});
    written_ = p;
    const Rect r = RectIn(parent ? parent->size() : Vector2{0.0f, 0.0f});
    const Vector2 s = r.size();
    resized = lastSize_.x >= 0.0f && s != lastSize_;
    lastSize_ = s;
    return r;
}

void RectTransform::EngineApply() {
    gameObject()->EngineMarkLayout();  // every setter ends here
    Pull();
    const Vector2 p = anchorReference() + anchoredPosition_;
    const Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, local.z});
    written_ = p;
}

bool RectTransform::EngineTakeSizeChange() {
    const Vector2 s = size();
    const bool changed = lastSize_.x >= 0.0f && s != lastSize_;
    lastSize_ = s;
    return changed;
}

void RectTransform::EngineSetRoot(const Vector2& screenSize, float scale) {
    const Vector2 size = screenSize / (scale > 0.0f ? scale : 1.0f);
    const Vector2 centre = screenSize * 0.5f;
    if (hasWritten_ && sizeDelta_ == size && written_ == centre && anchorMin_ == Vector2{0.5f, 0.5f} &&
        anchorMax_ == anchorMin_ && pivot_ == anchorMin_ && transform()->localScale() == Vector3(scale, scale, scale) &&
        Vector2(transform()->localPosition()) == centre)
        return;
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    sizeDelta_ = screenSize / (scale > 0.0f ? scale : 1.0f);
    transform()->SetLocalPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f});
    transform()->SetLocalScale({scale, scale, scale});
    written_ = {screenSize.x * 0.5f, screenSize.y * 0.5f};
    anchoredPosition_ = written_;
    hasWritten_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    Pull();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    Pull();
    anchorMin_ = v;
    EngineApply();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Pull();
    anchorMax_ = v;
    EngineApply();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Pull();
    anchorMin_ = min;
    anchorMax_ = max;
    EngineApply();
}

void RectTransform::SetPivot(const Vector2& v) {
    Pull();
    pivot_ = v;
    EngineApply();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    Pull();
    anchoredPosition_ = v;
    EngineApply();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    Pull();
    sizeDelta_ = v;
    EngineApply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 ps = parentSize();
    Vector2 d = sizeDelta_;
    if (axis == Axis::Horizontal) d.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else d.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

void RectTransform::StretchToParent() {
    Pull();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
    anchoredPosition_ = {0.0f, 0.0f};
    EngineApply();
}

Rect RectTransform::rect() const { return RectIn(parentSize()); }

Rect RectTransform::RectIn(const Vector2& ps) const {
    const Vector2 s{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                    ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Transform* t = transform();
    corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0.0f});
    corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0.0f});
    corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0.0f});
    corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0.0f});
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector3& v : c) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& local) const {
    const Vector3 s = transform()->lossyScale();
    if (s.x == 0.0f || s.y == 0.0f) return false;
    const Vector3 p = transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, transform()->position().z});
    local = {p.x, p.y};
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
