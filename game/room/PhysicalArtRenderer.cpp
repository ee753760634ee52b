/*
 * SetArt puts a card's picture on the mesh, then places and scales it through the material's base
 * map offset and tiling. It records the resulting offset, and Update slides the picture around
 * that value as the reference transform turns. Until SetArt has made a material, Update and
 * FudgeArtOffset do nothing.
 */
#include "game/room/PhysicalArtRenderer.h"

#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/cards/CardLibraryManager.h"
#include "game/room/ImageUtility.h"

void PhysicalArtRenderer::Start() {
    if (foilOffsetFactor == 0.0f)
        throw std::invalid_argument("The card art of '" + gameObject()->name() +
                                    "' has a foil offset factor of 0; the shine's slide divides by it");
}

void PhysicalArtRenderer::SetArt(const Types::Card& card) {
    engine::MeshRenderer* mesh = cardArt.Get();
    if (!mesh) return;
    Types::CardArtTexture art;
    try {
        art = CardLibraryManager::GetCardArtTexture(card);
    } catch (const std::out_of_range&) {
        mesh->gameObject()->SetActive(false);  // a card without art shows its empty window
        return;
    }
    // An earlier card without art may have hidden this mesh, so it is shown again.
    mesh->gameObject()->SetActive(true);
    artMaterial = ImageUtility::AddAndCropSpriteToMesh(art, *mesh);
    // Read straight after the crop, so the size below scales the cropped tiling and not one left
    // by an earlier card.
    defaultTiling = artMaterial->GetTextureScale(engine::Material::kBaseMap);
    engine::Vector2 offset = artMaterial->GetTextureOffset(engine::Material::kBaseMap);
    offset.x = -card.artXPosition;
    artMaterial->SetTextureOffset(engine::Material::kBaseMap, offset);
    offset.y = -card.artYPosition;
    artMaterial->SetTextureOffset(engine::Material::kBaseMap, offset);
    // A size of 2 halves the tiling, which shows half as much of the picture at twice the size; 0
    // keeps the crop's tiling.
    if (card.artSize != 0.0f)
        artMaterial->SetTextureScale(engine::Material::kBaseMap,
                                     {defaultTiling.x / card.artSize, defaultTiling.y / card.artSize});
    defaultArtOffset = artMaterial->GetTextureOffset(engine::Material::kBaseMap);
}

// Moves only the live offset; with parralaxArt on, the next slide starts again from
// defaultArtOffset.
void PhysicalArtRenderer::FudgeArtOffset(float dx, float dy) {
    if (!artMaterial) return;
    const engine::Vector2 offset = artMaterial->GetTextureOffset(engine::Material::kBaseMap);
    artMaterial->SetTextureOffset(engine::Material::kBaseMap, {offset.x + dx, offset.y + dy});
}

void PhysicalArtRenderer::Update() {
    if (!parralaxArt || !artMaterial || foilOffsetFactor == 0.0f) return;
    const engine::Transform* reference = transformToCheckForParralax.Get();
    if (!reference) return;
    const float yaw = reference->eulerAngles().y;
    // At a yaw of 200 and a factor of 400 the picture shifts by (180 - 200) / 400 = -0.05; at 180
    // it rests at its default.
    artMaterial->SetTextureOffset(engine::Material::kBaseMap,
                                  {defaultArtOffset.x + (rotationMidpoint - yaw) / foilOffsetFactor, defaultArtOffset.y});
}
