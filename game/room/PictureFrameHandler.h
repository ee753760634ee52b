#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Sprite;
}  // namespace engine

// The framed set poster: a card's art in the frame and the set's symbol beside it. A card copy
// dragged over the frame and let go there takes the frame.
class PictureFrameHandler : public WorldCollider {
public:
    engine::Ref<engine::GameObject> pictureObject;
    // The set symbol's picture.
    engine::Ref<engine::MeshRenderer> setSymbol;
    std::shared_ptr<Types::Card> card;
    // The art's mesh in the frame.
    engine::Ref<engine::MeshRenderer> artRenderer;
    // Cards whose art sits off centre in the frame, and the offset that centres it.
    std::map<std::int32_t, engine::Vector2> cardOffsetFudgeFactors{{106, {0.0f, 0.02f}}, {6, {0.0f, -0.04f}}};

    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;

    void AddCard(const std::shared_ptr<Types::Card>& toShow);
    // The set's symbol on the frame.
    void SetSymbol(const std::shared_ptr<engine::Sprite>& icon);
    // Puts the sprite's picture on the mesh, cropped to the sprite's rectangle.
    static void AddAndCropSpriteToMesh(const std::shared_ptr<engine::Sprite>& sprite, engine::GameObject* mesh);
};
