#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace engine
class PictureFrameHandler;

// A decoration shown as a picture in the mail view: a set poster as its framed poster, anything
// else as its image.
class WorldDecorationHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> worldDec;
    // The framed poster shown for a set poster.
    engine::Ref<PictureFrameHandler> setPoster;
    // A screen image the picture is prepared on.
    engine::Ref<engine::Image> throwawayImage;
    engine::Ref<engine::SpriteRenderer> decorationImage;
    std::shared_ptr<Types::Decoration> decoration;

    void RenderDecoration(const std::shared_ptr<Types::Decoration>& toRender);
};
