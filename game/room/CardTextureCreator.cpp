/*
 * Puts a copy on the face, points the camera at the render texture kept for that card's id, and
 * gives the same texture to the caller's material. Copies of one card share a texture. Without a
 * usable copy, material or texture the material comes back unchanged.
 */
#include "game/room/CardTextureCreator.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "game/room/CardImageHandler.h"

std::shared_ptr<engine::Material> CardTextureCreator::RenderCard(const std::shared_ptr<Types::PhysicalCard>& copy,
                                                                 std::shared_ptr<engine::Material> material) {
    if (!copy || !copy->card || !material) return material;
    if (CardImageHandler* face = cardParent.Get()) face->SetPhysicalCard(copy);
    const auto id = static_cast<std::size_t>(copy->card->id);
    if (copy->card->id < 0 || id >= renderTextures.size() || !renderTextures[id]) return material;
    if (engine::Camera* c = camera.Get()) c->targetTexture = renderTextures[id];
    material->SetTexture("_BaseColorMap", renderTextures[id]);
    return material;
}
