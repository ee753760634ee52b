#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void Visit(GameObject* o, const Vector2& p, bool blocked, std::vector<Graphic*>& hits) {
    o->ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
        if (!g.enabled()) return;
        if (g.ignoreParentGroups) blocked = false;
        if (!g.blocksRaycasts) blocked = true;
    });
    if (!blocked)
        o->ForEachComponent<Graphic>([&](Graphic& g) {
            if (g.enabled() && g.raycastTarget && g.Raycast(p)) hits.push_back(&g);
        });
    if (const Mask* m = o->GetComponent<Mask>(); m && m->enabled())
        if (const RectTransform* rt = o->GetComponent<RectTransform>(); rt && !rt->ContainsScreenPoint(p)) return;
    for (const auto& child : o->children())
        if (child->IsAlive() && child->activeSelf()) Visit(child.get(), p, blocked, hits);
}
}  // namespace

std::vector<Graphic*> GraphicRaycaster::RaycastAll(const Vector2& screenPoint) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : Canvas::rootCanvases()) Visit(canvas->gameObject(), screenPoint, false, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace engine
