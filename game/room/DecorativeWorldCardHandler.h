#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

// A card that only dresses the room: a picture of a card face on a mesh, a little lighter or
// darker than the next.
class DecorativeWorldCardHandler : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> cardMesh;

    void SetCard(const std::shared_ptr<engine::Texture>& renderTexture);
};
