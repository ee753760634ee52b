#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/FontProvider.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Text::layoutRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect(0.0f, 0.0f, INFINITY, 0.0f);
}

void Text::SetCurrencySign(char32_t symbol, std::shared_ptr<Sprite> picture) {
    currencySymbol_ = picture ? symbol : 0;
    currencyPicture_ = std::move(picture);
    ++currencyGeneration_;
}

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

void Text::Refresh() {
    const Rect r = layoutRect();
    FontProvider& font = FontProvider::Current();
    Key key{text_, fontSize, r.width, r.height, lineSpacing, static_cast<int>(fontStyle),
            static_cast<int>(horizontalAlignment), static_cast<int>(verticalAlignment), enableWordWrapping, richText,
            color, FontProvider::generation()};
    if (laidOut_ && key == key_ && currencyGenerationSeen_ == currencyGeneration_) return;
    key_ = key;
    laidOut_ = true;
    currencyGenerationSeen_ = currencyGeneration_;
    const float size = std::isfinite(fontSize) && fontSize > 0.0f ? fontSize : 0.0f;
    parsed_ = RichText::Parse(text_, color, size, fontStyle == FontStyle::Bold, richText);
    if (currencySymbol_ != 0) {
        auto& cs = parsed_.characters;
        for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
            if (cs[i].sprite >= 0 || cs[i].codepoint != currencySymbol_) continue;
            const bool amount = IsDigit(cs[i + 1].codepoint) ||
                                (cs[i + 1].codepoint == U'-' && i + 2 < cs.size() && IsDigit(cs[i + 2].codepoint));
            if (!amount) continue;
            RichText::SpriteRef sign;
            sign.picture = currencyPicture_;
            parsed_.sprites.push_back(std::move(sign));
            cs[i].sprite = static_cast<int>(parsed_.sprites.size()) - 1;
        }
    }
    TextLayout::Settings s;
    s.width = r.width;
    s.height = r.height;
    s.wordWrap = enableWordWrapping;
    s.horizontal = horizontalAlignment;
    s.vertical = verticalAlignment;
    s.lineSpacing = lineSpacing;
    s.baseSize = size;
    layout_ = TextLayout::Layout(parsed_, s, font);
}

void Text::ForceMeshUpdate() {
    laidOut_ = false;
    Refresh();
}

int Text::characterCount() {
    Refresh();
    return static_cast<int>(parsed_.characters.size());
}

int Text::lineCount() {
    Refresh();
    return static_cast<int>(layout_.lines.size());
}

float Text::preferredWidth() {
    Refresh();
    return layout_.preferredWidth;
}

float Text::preferredHeight() {
    Refresh();
    return layout_.preferredHeight;
}

Text::CharacterInfo Text::characterInfo(int index) {
    Refresh();
    CharacterInfo info;
    if (index < 0 || index >= static_cast<int>(parsed_.characters.size())) return info;
    const auto& c = parsed_.characters[static_cast<std::size_t>(index)];
    const auto& b = layout_.boxes[static_cast<std::size_t>(index)];
    const Rect r = layoutRect();
    const float top = std::isfinite(r.yMax()) ? r.yMax() : 0.0f;
    info.character = c.codepoint;
    info.bottomLeft = {r.x + b.x, top - (b.baseline + b.descent)};
    info.topRight = {r.x + b.x + b.advance, top - (b.baseline - b.ascent)};
    info.isVisible = !c.isWhiteSpace() && index < maxVisibleCharacters;
    info.line = b.line;
    info.link = c.link;
    return info;
}

int Text::linkCount() {
    Refresh();
    return static_cast<int>(parsed_.links.size());
}

RichText::Link Text::linkInfo(int index) {
    Refresh();
    if (index < 0 || index >= static_cast<int>(parsed_.links.size())) return {};
    return parsed_.links[static_cast<std::size_t>(index)];
}

int Text::FindIntersectingLink(const Vector2& screenPoint) {
    Refresh();
    const RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, local)) return -1;
    const Rect r = layoutRect();
    for (std::size_t li = 0; li < parsed_.links.size(); ++li) {
        const auto& link = parsed_.links[li];
        for (int i = link.firstCharacter; i < link.firstCharacter + link.characterCount; ++i) {
            const auto& b = layout_.boxes[static_cast<std::size_t>(i)];
            const auto& line = layout_.lines[static_cast<std::size_t>(b.line)];
            const float x0 = r.x + b.x, x1 = x0 + b.advance;
            const float y1 = r.yMax() - line.top, y0 = y1 - line.height;
            if (local.x >= x0 && local.x <= x1 && local.y >= y0 && local.y <= y1) return static_cast<int>(li);
        }
    }
    return -1;
}

Vector3 Text::LinkFirstCharacterWorldPosition(int linkIndex) {
    Refresh();
    if (linkIndex < 0 || linkIndex >= static_cast<int>(parsed_.links.size())) return Vector3::zero();
    const auto& link = parsed_.links[static_cast<std::size_t>(linkIndex)];
    if (link.characterCount == 0) return Vector3::zero();
    const CharacterInfo info = characterInfo(link.firstCharacter);
    return transform()->TransformPoint({info.bottomLeft.x, info.bottomLeft.y, 0.0f});
}

void Text::Draw(const UIDrawContext& ctx) {
    Refresh();
    const Rect r = layoutRect();
    if (!std::isfinite(r.yMax()) || !std::isfinite(r.x)) return;
    const Transform& t = *transform();
    const float scale = std::max(1e-3f, std::fabs(t.lossyScale().y));
    FontProvider& font = FontProvider::Current();
    const int shown = std::min(maxVisibleCharacters, static_cast<int>(parsed_.characters.size()));
    for (int i = 0; i < shown; ++i) {
        const auto& c = parsed_.characters[static_cast<std::size_t>(i)];
        const auto& b = layout_.boxes[static_cast<std::size_t>(i)];
        const float penX = r.x + b.x;
        const float baseline = r.yMax() - b.baseline;  // local y of the baseline
        if (c.underline && !c.isLineBreak()) {
            const float y = baseline - c.size * 0.12f, h = std::max(1.0f / scale, c.size * 0.06f);
            const Vector2 corners[4] = {{penX, y - h}, {penX + b.advance, y - h}, {penX + b.advance, y}, {penX, y}};
            const Vector2 uvs[4] = {};
            ctx.Quad(t, corners, uvs, c.color, nullptr);
        }
        if (c.isWhiteSpace()) continue;
        if (c.sprite >= 0) {
            const auto& ref = parsed_.sprites[static_cast<std::size_t>(c.sprite)];
            std::shared_ptr<Sprite> sprite = ref.picture;
            if (!sprite && ref.index >= 0 && ref.index < static_cast<int>(inlineSprites.size())) sprite = inlineSprites[ref.index];
            for (const auto& s : inlineSprites)
                if (!sprite && ref.index < 0 && s && s->name == ref.name) sprite = s;
            if (!sprite) continue;
            const Rect uv = sprite->uvRect();
            const float y0 = baseline - c.size * 0.2f, y1 = y0 + c.size;
            const Vector2 corners[4] = {{penX, y0}, {penX + c.size, y0}, {penX + c.size, y1}, {penX, y1}};
            const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
            ctx.Quad(t, corners, uvs, Color(1.0f, 1.0f, 1.0f, color.a), sprite->texture());
            continue;
        }
        GlyphImage g;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(c.size * scale)));
        if (!font.Glyph(c.codepoint, pixelSize, c.bold, g) || !g.atlas) continue;
        const float k = c.size / static_cast<float>(pixelSize);  // glyph pixels to local units
        const float x0 = penX + g.bearingX * k, x1 = x0 + g.width * k;
        const float y1 = baseline + g.bearingY * k, y0 = y1 - g.height * k;
        const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const Vector2 uvs[4] = {{g.u0, 1.0f - g.v1}, {g.u1, 1.0f - g.v1}, {g.u1, 1.0f - g.v0}, {g.u0, 1.0f - g.v0}};
        ctx.Quad(t, corners, uvs, c.color, g.atlas);
    }
}

}  // namespace engine
