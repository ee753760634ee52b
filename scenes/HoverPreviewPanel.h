#pragma once

class CardHoverCloneHandler;
namespace engine {
class GameObject;
}

// The scene's one card hover preview: a dark panel with the card face, the price block, the
// purchase row, the price-history hint, the booster view and the tag block. Its handler sits on
// an object of its own, so it follows the pointer while the panel is hidden.
class HoverPreviewPanel {
public:
    static CardHoverCloneHandler& Build(engine::GameObject& canvas);
};
