#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class Image;
}

// A decoration on a selector tile; built with the decorations.
class DecorationSelector : public MwButtons::GenericUIButton {
public:
    engine::Ref<engine::Image> decorationImage;
    engine::Ref<engine::Image> highlightImage;
    std::shared_ptr<engine::Sprite> wallDecorSprite;
    std::shared_ptr<Types::Decoration> decoration;

    void SetDecoration(const std::shared_ptr<Types::Decoration>& toShow);
};
