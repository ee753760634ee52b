#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

float GroupAlpha(const GameObject* o, float parentAlpha) {
    float a = parentAlpha;
    o->ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
        if (!g.enabled()) return;
        if (g.ignoreParentGroups) a = 1.0f;
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
    });
    return a;
}

void Visit(GameObject* o, DrawList& list, float screenHeight, float parentAlpha, std::optional<Rect> clip) {
    const float alpha = GroupAlpha(o, parentAlpha);
    const Mask* mask = o->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    list.SetClip(clip);
    if (alpha > 0.0f) {
        UIDrawContext ctx{&list, screenHeight, alpha};
        o->ForEachComponent<Graphic>([&](Graphic& g) {
            if (g.enabled() && !(mask && !mask->showMaskGraphic)) g.Draw(ctx);
        });
    }
    if (mask)
        if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
            const Rect w = rt->worldRect();
            clip = Intersect(clip, Rect(w.x, screenHeight - w.yMax(), w.width, w.height));
        }
    for (const auto& child : o->children())
        if (child->IsAlive() && child->activeSelf()) Visit(child.get(), list, screenHeight, alpha, clip);
}

}  // namespace

void CanvasDrawer::Draw(DrawList& list, int screenHeight) {
    for (Canvas* canvas : Canvas::rootCanvases())
        Visit(canvas->gameObject(), list, static_cast<float>(screenHeight), 1.0f, std::nullopt);
    list.SetClip(std::nullopt);
    list.SetTexture(nullptr);
}

}  // namespace engine
