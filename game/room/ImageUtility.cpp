/*
 * Fits pictures to frames by scaling a size or a material's texture, and converts between textures
 * and sprites. The helpers keep no state; those that take a mesh or sprite renderer change it in
 * place.
 */
#include "game/room/ImageUtility.h"

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

engine::Vector2 ImageUtility::ScaleVectorToAspect(engine::Vector2 size, engine::Vector2 goal) {
    // A 200 by 100 size with a 50 by 50 goal gives the divisor 100 / 50 = 2, so the result is 100
    // by 50 and overhangs the goal sideways.
    const float divisor = size.x > size.y ? size.y / goal.y : size.x / goal.x;
    if (!(divisor > 0.0f)) return goal;  // an empty picture fills the goal
    return {size.x / divisor, size.y / divisor};
}

std::shared_ptr<engine::Sprite> ImageUtility::CreateSpriteFromTexture(std::shared_ptr<engine::Texture> texture) {
    if (!texture) return nullptr;
    return engine::Sprite::Create(std::move(texture));
}

std::shared_ptr<engine::Texture2D> ImageUtility::ToTexture2D(const std::shared_ptr<engine::Texture>& texture) {
    return std::dynamic_pointer_cast<engine::Texture2D>(texture);
}

std::shared_ptr<engine::Material> ImageUtility::AddAndCropSpriteToMesh(const Types::CardArtTexture& artTexture,
                                                                       engine::MeshRenderer& mesh) {
    const std::shared_ptr<engine::Material>& material = mesh.material();
    material->SetMainTexture(artTexture.texture);
    const float w = artTexture.width, h = artTexture.height;
    const engine::Vector3 scale = mesh.transform()->localScale();
    // A zero size or scale would divide by zero below; the art is then still set, but the texture
    // scale stays as it was.
    if (w > 0.0f && h > 0.0f && scale.x != 0.0f && scale.y != 0.0f) {
        // Only one side depends on the aspect. With a mesh scale of 1, 200 by 100 art gets 0.71 /
        // 2 * 0.85, about 0.30, across; 100 by 200 art gets 0.74 / 2 = 0.37 up.
        if (w > h)
            material->SetTextureScale(engine::Material::kBaseMap, {0.71f / (scale.x * w / h) * 0.85f, 0.85f});
        else
            material->SetTextureScale(engine::Material::kBaseMap, {1.0f, 0.74f / (scale.y * h / w)});
    }
    return material;
}

void ImageUtility::AddAndCropSpriteToSpriteRenderer(const std::shared_ptr<engine::Sprite>& art,
                                                    engine::SpriteRenderer& renderer) {
    renderer.sprite = art;
}
