#include "game/ui/CancelDragIconManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/ShopDay.h"

void CancelDragIconManager::SetPosition(const engine::Vector3& position) {
    using MwUtilities::EnvironmentUtility;
    if (EnvironmentUtility::environment != EnvironmentUtility::Environment::Debug &&
        ShopDay::Current().currentTurn < 3)
        return;
    engine::Transform* icon = iconParent.Get();
    if (!icon) return;
    icon->gameObject()->SetActive(true);
    icon->SetPosition(position);
}

void CancelDragIconManager::DisableIcon() {
    if (engine::Transform* icon = iconParent.Get()) icon->gameObject()->SetActive(false);
}
