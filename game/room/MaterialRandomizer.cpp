/*
 * Picks one shared material at random on Awake; without a mesh or any materials the look stays
 * unchanged.
 */
#include "game/room/MaterialRandomizer.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/RandomUtility.h"

void MaterialRandomizer::Awake() {
    auto* mesh = GetComponent<engine::MeshRenderer>();
    if (!mesh || materialsList.empty()) return;
    mesh->SetSharedMaterial(RandomUtility::SelectRandomElementFromList(materialsList));
}
