#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine
class CardImageHandler;

// Bakes a card face into a picture: the face is shown on a card view in front of a camera,
// which draws it into the picture kept for that card.
class CardTextureCreator : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<CardImageHandler> cardParent;
    // Indexed by card id.
    std::vector<std::shared_ptr<engine::RenderTexture>> renderTextures;

    // The material shows the card's picture as "_BaseColorMap" from the next drawn frame on.
    std::shared_ptr<engine::Material> RenderCard(const std::shared_ptr<Types::PhysicalCard>& copy,
                                                 std::shared_ptr<engine::Material> material);
};
