/*
 * Passes a click on the radio to RadioMusicManager::SwitchStation; without a manager only the base
 * class's click handling runs.
 */
#include "game/room/RadioCollider.h"

#include "game/core/ManagerUtility.h"
#include "game/room/RadioMusicManager.h"

void RadioCollider::HandleAwake() {
    WorldCollider::HandleAwake();
    radioMusicManager = ManagerUtility::FindManager<RadioMusicManager>();
}

void RadioCollider::HandleSelection() {
    WorldCollider::HandleSelection();
    if (RadioMusicManager* radio = radioMusicManager.Get()) radio->SwitchStation();
}
