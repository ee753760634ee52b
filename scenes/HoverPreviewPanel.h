#pragma once

class CardHoverCloneHandler;
class RenderTextureManager;
namespace engine {
class GameObject;
}

// The scene's one card hover preview: a dark panel with the card face, the price block, the
// purchase row, the price-history hint, the booster view and the tag block. Its handler sits on
// an object of its own, so it follows the pointer while the panel is hidden. With the scene's
// render textures it also has the 3D view: a card object drawn by a camera of its own, swaying.
class HoverPreviewPanel {
public:
    static CardHoverCloneHandler& Build(engine::GameObject& canvas, RenderTextureManager* renderTextures = nullptr);
};
