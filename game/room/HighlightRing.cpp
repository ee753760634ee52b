/*
 * Swaps the ring's shared material between two looks; without a mesh renderer nothing happens.
 */
#include "game/room/HighlightRing.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void HighlightRing::ToggleNotification(bool on) {
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetSharedMaterial(on ? notificationMaterial : noNotificationMaterial);
}
