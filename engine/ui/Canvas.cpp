#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Canvas*>& Canvas::registry() {
    static std::vector<Canvas*> all;
    return all;
}

Canvas::Canvas() { registry().push_back(this); }
Canvas::~Canvas() { std::erase(registry(), this); }

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    if (!p) return true;
    const std::uint64_t components = GameObject::ComponentsChanged(), hierarchy = GameObject::HierarchyChanged();
    if (aboveKeptFor_[0] != components || aboveKeptFor_[1] != hierarchy || (keptAbove_ && !keptAbove_->IsAlive())) {
        keptAbove_ = p->GetComponentInParent<Canvas>();
        aboveKeptFor_[0] = components;
        aboveKeptFor_[1] = hierarchy;
    }
    return !keptAbove_;
}

void Canvas::KeepComponents() const {
    const std::uint64_t now = GameObject::ComponentsChanged();
    if (keptFor_ == now && (!keptRect_ || keptRect_->IsAlive()) && (!keptScaler_ || keptScaler_->IsAlive())) return;
    keptFor_ = now;
    keptRect_ = GetComponent<RectTransform>();
    keptScaler_ = GetComponent<CanvasScaler>();
}

RectTransform* Canvas::rectTransform() const {
    KeepComponents();
    return keptRect_;
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : registry())
        if (c->IsAlive() && c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy() && c->isRootCanvas())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
// Lays out the children of an object whose own rectangle (nullptr: it has none) is known: that
// rectangle stays as it is while they are laid out, so each one's is worked out once. A child
// with nothing changed below it since it was last laid out in the same rectangle is left as it
// is: laying it out again would write the very same values.
void LayOut(GameObject* object, const Rect* rect, std::vector<Ref<RectTransform>>& changed) {
    if (auto* grid = object->GetComponent<GridLayoutGroup>(); grid && grid->enabled()) grid->SetLayout();
    for (const auto& child : object->children()) {
        GameObject* c = child.get();
        if (!c->IsAlive() || !c->activeSelf()) continue;
        if (c->EngineLaidOutIn(rect)) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) {
            bool sizeChanged = false;
            const Rect own = rt->EngineLayOut(rect, sizeChanged);
            if (sizeChanged) changed.emplace_back(rt);
            LayOut(c, &own, changed);
        } else {
            LayOut(c, nullptr, changed);
        }
        c->EngineSetLaidOutIn(rect);
    }
}
}  // namespace

void Canvas::EngineRefreshRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) rt = &gameObject()->AddComponent<RectTransform>();
    KeepComponents();
    const CanvasScaler* scaler = keptScaler_;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFor(w, h) : 1.0f;
    rt->EngineSetRoot({w, h}, scaleFactor_);
}

void Canvas::ForceUpdateCanvases() {
    GridLayoutGroup::EngineMarkChangedGroups();
    std::vector<Ref<RectTransform>> changed;
    const auto roots = rootCanvases();
    for (Canvas* canvas : roots) canvas->EngineRefreshRoot();
    {
        // Nothing in the pass changes the screen or a scaler: the rectangles need not refresh
        // their root again for every child they lay out.
        struct Pass {
            Pass() { layingOut_ = true; }
            ~Pass() { layingOut_ = false; }
        } pass;
        for (Canvas* canvas : roots) {
            RectTransform* rt = canvas->rectTransform();
            if (rt->EngineTakeSizeChange()) changed.emplace_back(rt);
            const Rect rect = rt->rect();
            LayOut(canvas->gameObject(), &rect, changed);
        }
    }
    for (const auto& ref : changed)
        if (RectTransform* rt = ref.Get()) rt->sizeChanged.Invoke();
}

}  // namespace engine
