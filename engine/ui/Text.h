#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A label: rich text laid out in the element's rectangle (see RichText for the markup).
// Layout is redone when the text, its settings, the rectangle's size or the font change;
// every query below answers for the current layout.
class Text final : public Graphic {
public:
    enum class FontStyle : int32_t { Normal = 0, Bold = 1 };

    struct CharacterInfo {
        char32_t character = 0;
        Vector2 bottomLeft;  // local space
        Vector2 topRight;
        bool isVisible = false;  // drawn (not white space, within maxVisibleCharacters)
        int line = 0;
        int link = -1;
    };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 36.0f;
    FontStyle fontStyle = FontStyle::Normal;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool enableWordWrapping = true;
    bool richText = true;
    float lineSpacing = 0.0f;  // hundredths of an em
    int maxVisibleCharacters = INT_MAX;
    // Pictures for <sprite=N> (by index) and <sprite name="x"> (by the sprite's name).
    std::vector<std::shared_ptr<Sprite>> inlineSprites;

    // Lays the text out now.
    void ForceMeshUpdate();
    // Characters after parsing (tags removed; line breaks and inline sprites count one each).
    int characterCount();
    int lineCount();
    float preferredWidth();
    float preferredHeight();
    CharacterInfo characterInfo(int index);

    int linkCount();
    // The link's id, text, first character and length; an index outside gives an empty link.
    RichText::Link linkInfo(int index);
    // The link whose characters (their line's height) lie under the screen point, or -1.
    int FindIntersectingLink(const Vector2& screenPoint);
    // The world position of the bottom left of the link's first character (zero when none).
    Vector3 LinkFirstCharacterWorldPosition(int linkIndex);

    void Draw(const UIDrawContext& context) override;

    // The currency sign: wherever `symbol` stands right before an amount (a digit, or a minus and
    // a digit), every label draws the picture in its place. The text keeps the symbol, so what a
    // label holds, counts and compares is unchanged. No picture: the symbol is drawn as a glyph.
    static void SetCurrencySign(char32_t symbol, std::shared_ptr<Sprite> picture);
    static void ResetCurrencySign() { SetCurrencySign(0, nullptr); }

private:
    struct Key {
        std::string text;
        float fontSize, width, height, lineSpacing;
        int style, h, v;
        bool wrap, rich;
        Color color;
        std::uint64_t font;
        bool operator==(const Key&) const = default;
    };
    void Refresh();
    Rect layoutRect() const;

    static inline char32_t currencySymbol_ = 0;
    static inline std::shared_ptr<Sprite> currencyPicture_;
    static inline std::uint64_t currencyGeneration_ = 0;

    std::string text_;
    std::uint64_t currencyGenerationSeen_ = 0;
    Key key_{};
    bool laidOut_ = false;
    RichText::Parsed parsed_;
    TextLayout::Result layout_;
};

}  // namespace engine
