#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// Printed words on a flat object of the 3D view (the title on a card's face, a number on a
// sign): the text is laid out like a canvas label in a rectangle of the object's local space,
// centred on the object in its xy plane and facing -z, as a quad does. Its letters are drawn
// once into a texture of its own whenever the text or its settings change, and that texture is
// shown on the rectangle, unlit. Without a font that draws (no window) nothing is shown, and
// the layout is still answered.
class SurfaceText final : public Renderer {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    Vector2 size{1.0f, 0.25f};  // the rectangle, local units
    float fontSize = 0.1f;      // local units
    bool bold = false;
    Color color = Color::white();
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool enableWordWrapping = true;
    bool richText = true;
    // Shrinks the letters step by step, down to minimumFontSize, until the text fits its
    // rectangle (its height, and its width on lines that cannot wrap).
    bool shrinkToFit = false;
    float minimumFontSize = 0.02f;
    // Texture pixels per local unit; a texture never grows past kMaxTextureSide on a side.
    float pixelsPerUnit = 400.0f;
    bool twoSided = false;
    static constexpr int kMaxTextureSide = 2048;

    // The font size the text is laid out at (below fontSize when it had to shrink).
    float shownFontSize() const;
    int lineCount() const;
    // The texture shown, drawn now if anything changed; null when no letter is drawn.
    std::shared_ptr<Texture2D> texture() const;

    void CollectGeometry(const RenderView& view, RenderItem& item) const override;

private:
    struct Key {
        std::string text;
        float width, height, fontSize, minimumFontSize, pixelsPerUnit;
        bool bold, wrap, rich, shrink;
        int h, v;
        Color color;
        std::uint64_t font;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void Refresh() const;

    std::string text_;
    mutable bool made_ = false;
    mutable Key key_{};
    mutable float shownSize_ = 0.0f;
    mutable int lines_ = 0;
    mutable std::shared_ptr<Texture2D> texture_;
    mutable Vector2 uvMax_{1.0f, 1.0f};
};

}  // namespace engine
