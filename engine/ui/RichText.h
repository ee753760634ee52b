#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

// Rich-text markup as labels show it. Tags (names in any case):
//   <b> </b>  <i> </i>  <u> </u>                 bold, italic, underline
//   <color=#RGB[A]|#RRGGBB[AA]|name> </color>     colour; <#RRGGBB> is a short colour tag
//   <size=N|N%|+N|-N> </size>                    absolute, relative to the label or to the current size
//   <br>                                          line break (as "\n")
//   <link=id> <link="id"> </link>                 a link with an id
//   <sprite=N> <sprite name="x"> <sprite="asset" index=N>   an inline picture (one character)
//   <noparse> </noparse>                          what stands between is shown as written
// Open tags nest; closing one ends the innermost of its kind; a tag left open runs to the end
// of the text; a closing tag with nothing open is dropped. A "<" that does not start a known
// tag (no ">" after it, an unknown name, a bad value) is shown as it stands.
class RichText {
public:
    struct Character {
        char32_t codepoint = 0;  // U+000A for a line break; 0 for an inline sprite
        bool bold = false;
        bool italic = false;
        bool underline = false;
        Color color;
        float size = 0.0f;
        int link = -1;    // index into links
        int sprite = -1;  // index into sprites
        bool isLineBreak() const { return codepoint == U'\n'; }
        bool isWhiteSpace() const;
    };
    struct Link {
        std::string id;
        std::string text;  // the link's characters, UTF-8
        int firstCharacter = 0;
        int characterCount = 0;
    };
    struct SpriteRef {
        int index = -1;     // -1 when given by name
        std::string name;
        std::shared_ptr<Sprite> picture;  // drawn as it stands (the currency sign), before index and name
    };
    struct Parsed {
        std::vector<Character> characters;
        std::vector<Link> links;
        std::vector<SpriteRef> sprites;
    };

    // Invalid UTF-8 bytes become U+FFFD. With richText off every character stands as written.
    static Parsed Parse(std::string_view text, const Color& baseColor, float baseSize, bool baseBold = false,
                        bool richText = true);
    // The characters that would be shown, tags removed (sprites give nothing).
    static std::string StripTags(std::string_view text);
    // Number of characters shown (line breaks and sprites count one each).
    static int VisibleCharacterCount(std::string_view text);

    static void AppendUtf8(std::string& out, char32_t codepoint);
};

}  // namespace engine
