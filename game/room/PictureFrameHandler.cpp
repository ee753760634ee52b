/*
 * Accepts a physical card dropped on the frame and sets pictures on the frame's meshes. The base
 * collider handles its focus update first; then, if the selection is released during a drag, the
 * dragged card goes to AddCard. AddCard and SetSymbol share one helper, which picks a sprite's
 * part of its texture through the material's offset and scale.
 */
#include "game/room/PictureFrameHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "game/cards/CardLibraryManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"

void PictureFrameHandler::HandleFocusStart() { WorldCollider::HandleFocusStart(); }

void PictureFrameHandler::HandleFocusEnd() { WorldCollider::HandleFocusEnd(); }

void PictureFrameHandler::HandleFocusUpdate() {
    WorldCollider::HandleFocusUpdate();
    const CursorManager* cursor = cursorManager.Get();
    InputManager* input = inputManager.Get();
    // The cursor must report a physical drag and also hold the card, since the card is read
    // through that pointer below.
    if (!cursor || !input || !input->GetInput() || !cursor->draggingPhysicalCard || !cursor->currentlyDraggingCard) return;
    if (input->GetSelectionUnpressed()) AddCard(cursor->currentlyDraggingCard->card);
}

void PictureFrameHandler::AddCard(const std::shared_ptr<Types::Card>& toShow) {
    // Stored before the checks, so the frame keeps the card even without an art mesh, and a null
    // card clears it.
    card = toShow;
    engine::MeshRenderer* art = artRenderer.Get();
    if (!art || !toShow) return;
    NOT_BUILT_YET("PhysicalArtRenderer::SetArt (the art's crop, size and position on the mesh)");
    if (const auto sprite = CardLibraryManager::cardArtSpriteMapping.find(toShow->id);
        sprite != CardLibraryManager::cardArtSpriteMapping.end())
        AddAndCropSpriteToMesh(sprite->second, art->gameObject());
    engine::Material& material = *art->material();
    engine::Vector2 offset = material.GetTextureOffset(engine::Material::kBaseMap) + engine::Vector2(0.0f, 0.05f);
    // The correction for a single card id comes on top of the shared 0.05; a card without an entry
    // gets just that.
    if (const auto fudge = cardOffsetFudgeFactors.find(toShow->id); fudge != cardOffsetFudgeFactors.end())
        offset = offset + fudge->second;
    material.SetTextureOffset(engine::Material::kBaseMap, offset);
}

// A null icon or a missing mesh leaves the symbol already shown as it is.
void PictureFrameHandler::SetSymbol(const std::shared_ptr<engine::Sprite>& icon) {
    if (engine::MeshRenderer* symbol = setSymbol.Get(); symbol && icon)
        AddAndCropSpriteToMesh(icon, symbol->gameObject());
}

void PictureFrameHandler::AddAndCropSpriteToMesh(const std::shared_ptr<engine::Sprite>& sprite, engine::GameObject* mesh) {
    auto* renderer = mesh ? mesh->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !sprite || !sprite->texture()) return;
    // The renderer's own material instance: other meshes sharing the material keep their picture.
    engine::Material& material = *renderer->material();
    // The sprite may fill only part of its texture: a rect with x 0.5 and width 0.25 gives offset
    // 0.5 and scale 0.25, so the mesh shows the stretch from 0.5 to 0.75.
    const engine::Rect uv = sprite->uvRect();
    material.SetMainTexture(sprite->texture());
    material.SetTextureOffset(engine::Material::kBaseMap, {uv.x, uv.y});
    material.SetTextureScale(engine::Material::kBaseMap, {uv.width, uv.height});
}
