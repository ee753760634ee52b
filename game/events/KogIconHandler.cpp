/*
 * Reads the mode only on enable; a change made while the icon is enabled does not reach the
 * blocker.
 */
#include "game/events/KogIconHandler.h"

#include "engine/core/GameObject.h"
#include "game/core/ManagerUtility.h"
#include "game/events/VuriVaZuzezManager.h"

void KogIconHandler::OnEnable() {
    if (auto* blocker = kogBlocker.Get())
        blocker->SetActive(ManagerUtility::GetManager<VuriVaZuzezManager>()->VuriVaZuzezEnabled());
}
