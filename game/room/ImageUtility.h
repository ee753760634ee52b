#pragma once
#include <memory>

#include "engine/math/Vector2.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class Material;
class MeshRenderer;
class Sprite;
class SpriteRenderer;
class Texture;
class Texture2D;
}  // namespace engine

// Fitting card pictures to the frames that show them.
class ImageUtility {
public:
    // The size fitted to the goal keeping its aspect: a landscape size (wider than high) takes
    // the goal's height, any other the goal's width.
    static engine::Vector2 ScaleVectorToAspect(engine::Vector2 size, engine::Vector2 goal);
    // A sprite over the whole texture, pivot at the centre.
    static std::shared_ptr<engine::Sprite> CreateSpriteFromTexture(std::shared_ptr<engine::Texture> texture);
    // The picture as a texture with pixels in memory: the same texture, not a copy; none when
    // the picture's pixels live in the drawing backend only (a render texture).
    static std::shared_ptr<engine::Texture2D> ToTexture2D(const std::shared_ptr<engine::Texture>& texture);
    // Puts the art on the mesh's own material, cropped to the mesh's shape, and returns that
    // material. The art mesh is a quad standing in its xy plane: its local y scale plays the part
    // of the depth scale of a mesh lying flat.
    static std::shared_ptr<engine::Material> AddAndCropSpriteToMesh(const Types::CardArtTexture& artTexture,
                                                                    engine::MeshRenderer& mesh);
    static void AddAndCropSpriteToSpriteRenderer(const std::shared_ptr<engine::Sprite>& art,
                                                 engine::SpriteRenderer& renderer);
};
