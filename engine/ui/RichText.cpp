#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace engine {

namespace {

// Decodes one UTF-8 sequence at i; advances i. Malformed input gives U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) {
        return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
    else { ++i; return 0xFFFD; }
    for (int k = 1; k < len; ++k) {
        if (!cont(i + k)) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += static_cast<std::size_t>(len);
    return cp;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ')) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
    return s;
}

std::optional<float> ParseNumber(std::string_view s) {
    float v = 0.0f;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<Color> ParseColor(std::string_view value) {
    const std::string v(Unquote(value));
    Color c;
    if (!v.empty() && v[0] == '#') {
        if (Color::TryParseHtmlString(v, c)) return c;
        return std::nullopt;
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"black", Color::black()},   {"white", Color::white()},   {"red", Color::red()},
        {"green", Color::green()},   {"blue", Color::blue()},     {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
        {"orange", {1.0f, 0.5f, 0.0f, 1.0f}}, {"purple", {0.63f, 0.13f, 0.94f, 1.0f}},
    };
    const std::string name = Lower(v);
    for (const auto& [n, col] : kNames)
        if (name == n) return col;
    return std::nullopt;
}

// Value of an attribute written as key=value inside a tag (value may be quoted).
std::optional<std::string> Attribute(std::string_view body, std::string_view key) {
    const std::string lower = Lower(body);
    const std::string pattern = std::string(key) + "=";
    std::size_t at = lower.find(pattern);
    while (at != std::string::npos && at > 0 && body[at - 1] != ' ') at = lower.find(pattern, at + 1);
    if (at == std::string::npos) return std::nullopt;
    std::string_view rest = body.substr(at + pattern.size());
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        const char q = rest.front();
        const std::size_t end = rest.find(q, 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(rest.substr(1, end - 1));
    }
    const std::size_t end = rest.find(' ');
    return std::string(rest.substr(0, end));
}

struct State {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int link = -1;
    bool noparse = false;  // inside <noparse>: every character stands as written
};

enum class TagResult { NotATag, Consumed, LineBreak, Sprite };

TagResult ApplyTag(std::string_view body, State& st, RichText::Parsed& out, float baseSize, RichText::SpriteRef& sprite) {
    if (body.empty() || body.find('<') != std::string_view::npos) return TagResult::NotATag;
    const bool closing = body.front() == '/';
    std::string_view inner = closing ? body.substr(1) : body;
    const std::size_t eq = inner.find('=');
    const std::size_t sp = inner.find(' ');
    const std::size_t nameEnd = std::min(eq, sp);
    const std::string name = Lower(inner.substr(0, nameEnd));
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : inner.substr(eq + 1);

    if (!closing && !name.empty() && name[0] == '#') {
        if (auto c = ParseColor(inner)) {
            st.colors.push_back(*c);
            return TagResult::Consumed;
        }
        return TagResult::NotATag;
    }
    if (closing) {
        if (eq != std::string_view::npos || sp != std::string_view::npos) return TagResult::NotATag;
        if (name == "b") st.bold = std::max(0, st.bold - 1);
        else if (name == "i") st.italic = std::max(0, st.italic - 1);
        else if (name == "u") st.underline = std::max(0, st.underline - 1);
        else if (name == "color") { if (st.colors.size() > 1) st.colors.pop_back(); }
        else if (name == "size") { if (st.sizes.size() > 1) st.sizes.pop_back(); }
        else if (name == "link") st.link = -1;
        else return TagResult::NotATag;
        return TagResult::Consumed;
    }
    if (name == "noparse") {
        if (nameEnd != std::string_view::npos) return TagResult::NotATag;
        st.noparse = true;
        return TagResult::Consumed;
    }
    if (name == "b" || name == "i" || name == "u" || name == "br") {
        if (nameEnd != std::string_view::npos) return TagResult::NotATag;
        if (name == "b") ++st.bold;
        else if (name == "i") ++st.italic;
        else if (name == "u") ++st.underline;
        else return TagResult::LineBreak;
        return TagResult::Consumed;
    }
    if (name == "color") {
        auto c = ParseColor(value);
        if (!c) return TagResult::NotATag;
        st.colors.push_back(*c);
        return TagResult::Consumed;
    }
    if (name == "size") {
        std::string_view v = Unquote(value);
        if (v.empty()) return TagResult::NotATag;
        const float current = st.sizes.back();
        std::optional<float> size;
        if (v.back() == '%') {
            if (auto n = ParseNumber(v.substr(0, v.size() - 1))) size = baseSize * *n / 100.0f;
        } else if (v.front() == '+' || v.front() == '-') {
            if (auto n = ParseNumber(v.substr(1))) size = current + (v.front() == '+' ? *n : -*n);
        } else if (auto n = ParseNumber(v)) {
            size = *n;
        }
        if (!size || !(*size >= 0.0f) || *size > 10000.0f) return TagResult::NotATag;
        st.sizes.push_back(*size);
        return TagResult::Consumed;
    }
    if (name == "link") {
        if (eq == std::string_view::npos) return TagResult::NotATag;
        RichText::Link link;
        link.id = std::string(Unquote(value));
        link.firstCharacter = static_cast<int>(out.characters.size());
        out.links.push_back(link);
        st.link = static_cast<int>(out.links.size()) - 1;
        return TagResult::Consumed;
    }
    if (name == "sprite") {
        sprite = {};
        if (auto index = Attribute(inner, "index")) {
            auto n = ParseNumber(*index);
            if (!n || *n < 0) return TagResult::NotATag;
            sprite.index = static_cast<int>(*n);
        } else if (auto nm = Attribute(inner, "name")) {
            sprite.name = *nm;
        } else if (eq != std::string_view::npos && eq == nameEnd) {
            auto n = ParseNumber(Unquote(value));
            if (!n || *n < 0) return TagResult::NotATag;
            sprite.index = static_cast<int>(*n);
        } else {
            return TagResult::NotATag;
        }
        return TagResult::Sprite;
    }
    return TagResult::NotATag;
}

}  // namespace

bool RichText::Character::isWhiteSpace() const {
    return sprite < 0 && (codepoint == U' ' || codepoint == U'\t' || codepoint == U'\n' || codepoint == U'\r' ||
                          codepoint == 0x3000 || codepoint == 0xA0);
}

void RichText::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

RichText::Parsed RichText::Parse(std::string_view text, const Color& baseColor, float baseSize, bool baseBold,
                                 bool richText) {
    Parsed out;
    State st;
    st.colors.push_back(baseColor);
    st.sizes.push_back(baseSize);
    st.bold = baseBold ? 1 : 0;
    auto push = [&](char32_t cp, int sprite) {
        Character c;
        c.codepoint = cp;
        c.bold = st.bold > 0;
        c.italic = st.italic > 0;
        c.underline = st.underline > 0;
        c.color = st.colors.back();
        c.size = st.sizes.back();
        c.link = st.link;
        c.sprite = sprite;
        out.characters.push_back(c);
        if (st.link >= 0) {
            Link& l = out.links[static_cast<std::size_t>(st.link)];
            ++l.characterCount;
            if (sprite < 0) AppendUtf8(l.text, cp);
        }
    };
    std::size_t i = 0;
    constexpr std::string_view kEndNoparse = "</noparse>";
    while (i < text.size()) {
        if (st.noparse && text[i] == '<') {
            if (Lower(text.substr(i, kEndNoparse.size())) == kEndNoparse) {
                st.noparse = false;
                i += kEndNoparse.size();
            } else {
                push(U'<', -1);
                ++i;
            }
            continue;
        }
        if (richText && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                SpriteRef sprite;
                const TagResult r = ApplyTag(text.substr(i + 1, close - i - 1), st, out, baseSize, sprite);
                if (r != TagResult::NotATag) {
                    if (r == TagResult::LineBreak) push(U'\n', -1);
                    if (r == TagResult::Sprite) {
                        out.sprites.push_back(sprite);
                        push(0, static_cast<int>(out.sprites.size()) - 1);
                    }
                    i = close + 1;
                    continue;
                }
            }
            push(U'<', -1);
            ++i;
            continue;
        }
        if (text[i] == '\r') {  // "\r\n" is one break; a lone "\r" is dropped
            ++i;
            continue;
        }
        push(DecodeUtf8(text, i), -1);
    }
    return out;
}

std::string RichText::StripTags(std::string_view text) {
    const Parsed p = Parse(text, Color::white(), 1.0f);
    std::string out;
    for (const Character& c : p.characters)
        if (c.sprite < 0) AppendUtf8(out, c.codepoint);
    return out;
}

int RichText::VisibleCharacterCount(std::string_view text) {
    return static_cast<int>(Parse(text, Color::white(), 1.0f).characters.size());
}

}  // namespace engine
