#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class Image;
}

namespace MwButtons {

// One tile of the decoration selector panel (and of the weekly goal's reward rows): the
// decoration's picture; picking it puts the decoration in the room.
class DecorationSelector : public GenericUIButton {
public:
    engine::Ref<engine::Image> decorationImage;
    engine::Ref<engine::Image> highlightImage;
    std::shared_ptr<engine::Sprite> wallDecorSprite;
    std::shared_ptr<Types::Decoration> decoration;

    // Shows the decoration's picture, with its kind as the tooltip.
    void SetDecoration(const std::shared_ptr<Types::Decoration>& toShow);
    // The picture shows faded while the decoration stands in the room.
    void SetImageAlpha(float alpha);
    void HandleSelection() override;
};

}  // namespace MwButtons
