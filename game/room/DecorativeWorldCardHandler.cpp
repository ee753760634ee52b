/*
 * Puts a card picture on the mesh's material and tints it a random grey, so that neighbouring
 * cards differ slightly.
 */
#include "game/room/DecorativeWorldCardHandler.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/RandomUtility.h"

void DecorativeWorldCardHandler::SetCard(const std::shared_ptr<engine::Texture>& renderTexture) {
    engine::MeshRenderer* mesh = cardMesh.Get();
    if (!mesh) mesh = GetComponent<engine::MeshRenderer>();
    if (!mesh) return;
    const auto& material = mesh->material();
    material->SetMainTexture(renderTexture);
    // Below 1 darkens the picture and above 1 lightens it; equal channels keep its hue.
    const float grey = RandomUtility::Range(0.8f, 1.2f);
    material->SetColorValue({grey, grey, grey, 1.0f});
}
