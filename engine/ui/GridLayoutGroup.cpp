#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<GridLayoutGroup*>& Groups() {
    static std::vector<GridLayoutGroup*> all;
    return all;
}
}  // namespace

GridLayoutGroup::GridLayoutGroup() { Groups().push_back(this); }
GridLayoutGroup::~GridLayoutGroup() { std::erase(Groups(), this); }

void GridLayoutGroup::EngineMarkChangedGroups() {
    for (GridLayoutGroup* group : Groups()) {
        const Settings now = group->Current();
        if (group->hasApplied_ && std::memcmp(&now, &group->applied_, sizeof now) == 0) continue;
        if (GameObject* o = group->gameObject()) o->EngineMarkLayout();
    }
}

int GridLayoutGroup::ActiveChildCount() const {
    int n = 0;
    for (const auto& child : gameObject()->children())
        if (child->IsAlive() && child->activeSelf() && child->GetComponent<RectTransform>()) ++n;
    return n;
}

void GridLayoutGroup::SetLayout() {
    applied_ = Current();
    hasApplied_ = true;
    const int columns = std::max(1, constraintCount);
    int index = 0;
    for (const auto& child : gameObject()->children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const int col = index % columns, row = index / columns;
        ++index;
        const Vector2 pivot = rt->pivot();
        rt->EngineSetCell({0.0f, 1.0f}, cellSize,
                          {padding.left + col * (cellSize.x + spacing.x) + cellSize.x * pivot.x,
                           -(padding.top + row * (cellSize.y + spacing.y) + cellSize.y * (1.0f - pivot.y))});
    }
}

float GridLayoutGroup::preferredHeight() const {
    const int n = ActiveChildCount();
    const int rows = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
    return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

}  // namespace engine
