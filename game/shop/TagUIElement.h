#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/DragTileView.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace MwButtons {

// One price tag kind as a tile: in the tag menu with the copies owned, on the tag selection
// screen with a pack's copies, and as the cursor's image of a dragged tag. A tile with copies
// is dragged out onto a card for sale.
class TagUIElement : public GenericUIButton, public DragTileView<Types::Tag> {
public:
    std::shared_ptr<Types::Tag> tag;
    engine::Ref<engine::Image> sprite;
    engine::Ref<engine::Image> highlightSprite;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> discount;
    engine::Ref<engine::GameObject> cross;
    // The button that shows this tile's tooltip in its place.
    engine::Ref<GenericUIButton> colliderToPassHoverInfo;
    engine::Color onCardColour;
    bool cursorDragTag = false;
    std::int32_t count = 0;
    engine::Color unfocussedColor = engine::Color::white();
    bool tagUnavailable = false;
    float _holdToSelectTimer = 0.0f;
    float timeSinceEnabled = -1.0f;

    void HandleEnable() override;
    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleUpdate() override;
    void HandleFocusEnd() override;
    void OnDisable() override;

    void SetUpElement(const std::shared_ptr<Types::Tag>& tagToSet, std::int32_t copies);
    // As the cursor's image of a dragged tag.
    void ShowDraggedItem(const std::shared_ptr<Types::Tag>& tagToSet) override { SetUpElement(tagToSet, 0); }
    // The tooltip's two rows, card price and reputation, each a coloured mark.
    void AddTooltipStats();
    void GreyOutElement();
    void IncrementTagCopy();
    void PassHoverInfo();
    std::shared_ptr<Types::Tag> GetTag() const { return tag; }
    void StartDraggingTag();
    void AnimationFinished() {}

private:
    bool Available() const { return tag && count > 0 && !tagUnavailable; }
    bool ControllerActive() const;
    void SetImageColour(const engine::Color& colour);
};

}  // namespace MwButtons
