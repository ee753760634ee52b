// Generates the card pictures into the data folder: card art for every card of the card file,
// an icon per ability and per set, the fifteen card frames, the power numbers 0 to 10, and the
// newspaper pictures and account portraits of the news file. The pictures are patterns drawn from
// ids, colours and names, so they are the same on every run.
//
//   cardart <data folder>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "PictureDrawing.h"
#include "engine/format/Json.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/File.h"
#include "game/core/JsonHelper.h"

using engine::Color;
using engine::Texture2D;

namespace {
using pictures::Box;
using pictures::Disc;
using pictures::Lcg;
using pictures::Mix;
using pictures::Save;

const Color kColours[] = {Color(0.2f, 0.62f, 0.35f), Color(0.2f, 0.42f, 0.8f), Color(0.93f, 0.78f, 0.25f),
                          Color(0.58f, 0.32f, 0.78f), Color(0.18f, 0.18f, 0.22f)};
const Color kRarityTrim[] = {Color(0.72f, 0.72f, 0.72f), Color(0.85f, 0.75f, 0.45f), Color(0.75f, 0.45f, 0.95f)};

// Card art: a sky-to-ground gradient in the card's colour, hills and a few discs from its id.
void CardArt(const Types::JsonCard& card, const std::filesystem::path& dir) {
    Texture2D t(160, 120);
    Lcg rng{static_cast<std::uint32_t>(card.id) * 2654435761u + 17u};
    const Color base = kColours[card.colour % 5];
    const Color sky = Mix(base, Color::white(), 0.55f + 0.2f * rng.Next());
    const Color ground = Mix(base, Color::black(), 0.35f + 0.2f * rng.Next());
    const float horizon = 40 + 30 * rng.Next(), wave = 4 + 10 * rng.Next(), phase = 6.28f * rng.Next();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float hill = horizon + wave * std::sin(x * 0.05f + phase);
            t.SetPixel(x, y, y < hill ? Mix(ground, base, y / hill) : Mix(sky, Color::white(), (y - hill) / 120.0f));
        }
    const int shapes = 2 + static_cast<int>(rng.Next() * 4);
    for (int i = 0; i < shapes; ++i)
        Disc(t, 20 + 120 * rng.Next(), 30 + 80 * rng.Next(), 6 + 16 * rng.Next() * (1 + card.rarity),
             Mix(base, kRarityTrim[card.rarity % 3], rng.Next()));
    Save(t, dir / (card.image + ".png"));
}

// Ability icons: a ring with as many spokes as the ability's position plus two.
void AbilityIcon(const Types::CardAbility& a, const std::filesystem::path& dir) {
    Texture2D t(64, 64, Color(0, 0, 0, 0));
    Disc(t, 32, 32, 28, Color(0.95f, 0.92f, 0.85f));
    Disc(t, 32, 32, 22, Color(0.25f, 0.22f, 0.3f));
    const int spokes = a.id + 2;
    for (int i = 0; i < spokes; ++i) {
        const float ang = 6.2831853f * i / spokes;
        Disc(t, 32 + 12 * std::cos(ang), 32 + 12 * std::sin(ang), 4, Color(0.95f, 0.8f, 0.35f));
    }
    Save(t, dir / (a.name + ".png"));
}

// Set icons: a disc in the booster colour with a lighter core.
void SetIcon(const Types::SetJson& s, const std::filesystem::path& dir) {
    Color c(0.5f, 0.5f, 0.5f);
    Color::TryParseHtmlString(s.setBoosterColour, c);
    Texture2D t(64, 64, Color(0, 0, 0, 0));
    Disc(t, 32, 32, 30, Mix(c, Color::black(), 0.3f));
    Disc(t, 32, 32, 22, c);
    Disc(t, 26, 38, 8, Mix(c, Color::white(), 0.6f));
    Save(t, dir / (s.symbol + ".png"));
}

// Card frames: the colour's body, a trim of the rarity, a window for the art and one for text.
void Frame(int rarity, int colour, const std::filesystem::path& dir) {
    static const char* const rarities[] = {"Common ", "Uncommon ", "Rare "};
    static const char* const colours[] = {"Green", "Blue", "Yellow", "Purple", "Black"};
    Texture2D t(200, 280, kRarityTrim[rarity]);
    Box(t, 6, 6, 194, 274, kColours[colour]);
    Box(t, 16, 110, 184, 250, Mix(kColours[colour], Color::black(), 0.5f));  // art window
    Box(t, 16, 20, 184, 100, Mix(kColours[colour], Color::white(), 0.75f));  // text box
    Save(t, dir / (std::string(rarities[rarity]) + colours[colour] + ".png"));
}

// Power numbers: seven-segment digits.
void Number(int value, const std::filesystem::path& dir) {
    static const unsigned char segments[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    Texture2D t(48, 32, Color(0, 0, 0, 0));
    const std::string text = std::to_string(value);
    const int w = 14, gap = 4, x0 = (48 - static_cast<int>(text.size()) * (w + gap) + gap) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char m = segments[text[i] - '0'];
        const int x = x0 + static_cast<int>(i) * (w + gap);
        const Color c = Color::white();
        if (m & 0x01) Box(t, x, 27, x + w, 30, c);           // top
        if (m & 0x02) Box(t, x + w - 3, 16, x + w, 30, c);   // top right
        if (m & 0x04) Box(t, x + w - 3, 2, x + w, 16, c);    // bottom right
        if (m & 0x08) Box(t, x, 2, x + w, 5, c);             // bottom
        if (m & 0x10) Box(t, x, 2, x + 3, 16, c);            // bottom left
        if (m & 0x20) Box(t, x, 16, x + 3, 30, c);           // top left
        if (m & 0x40) Box(t, x, 15, x + w, 18, c);           // middle
    }
    Save(t, dir / (std::to_string(value) + ".png"));
}

// A newspaper page: masthead, headline and column lines, and a picture of the news's kind (the
// picture's name: rise, fall, trend, tournament, ban, unban, domino).
void Newspaper(const std::string& kind, const std::filesystem::path& path) {
    Texture2D t(160, 120, Color(0.94f, 0.92f, 0.86f));
    const Color ink(0.16f, 0.15f, 0.14f), grey(0.62f, 0.6f, 0.56f);
    Box(t, 6, 100, 154, 114, ink);                             // masthead
    Box(t, 6, 88, 120, 94, grey);                              // headline
    for (int y = 10; y < 80; y += 8) Box(t, 84, y, 154, y + 3, grey);  // column
    Box(t, 6, 10, 78, 80, Color(0.82f, 0.8f, 0.74f));          // picture box
    const float cx = 42, cy = 45;
    if (kind == "rise" || kind == "fall") {
        const bool up = kind == "rise";
        const Color c = up ? Color(0.0f, 0.76f, 0.68f) : Color(1.0f, 0.0f, 0.33f);
        for (int row = 0; row < 40; ++row) {
            const int half = up ? (40 - row) / 2 : row / 2;
            Box(t, static_cast<int>(cx) - half, 25 + row, static_cast<int>(cx) + half + 1, 26 + row, c);
        }
    } else if (kind == "trend") {
        Disc(t, cx, cy - 8, 18, Color(0.95f, 0.45f, 0.1f));
        Disc(t, cx, cy + 4, 12, Color(1.0f, 0.7f, 0.2f));
        Disc(t, cx, cy + 12, 6, Color(1.0f, 0.92f, 0.5f));
    } else if (kind == "tournament") {
        const Color gold(0.93f, 0.76f, 0.2f);
        Disc(t, cx, cy + 8, 16, gold);
        Box(t, static_cast<int>(cx) - 3, 24, static_cast<int>(cx) + 3, 44, gold);
        Box(t, static_cast<int>(cx) - 14, 18, static_cast<int>(cx) + 14, 24, gold);
    } else if (kind == "ban" || kind == "unban") {
        const Color c = kind == "ban" ? Color(0.85f, 0.1f, 0.15f) : Color(0.1f, 0.65f, 0.3f);
        Disc(t, cx, cy, 24, c);
        Disc(t, cx, cy, 17, Color(0.82f, 0.8f, 0.74f));
        if (kind == "ban")
            for (int i = -16; i <= 16; ++i) Disc(t, cx + i, cy - i, 3, c);
    } else {  // domino: a row of falling blocks
        for (int i = 0; i < 5; ++i)
            for (int row = 0; row < 36; ++row) {
                const int x = 12 + i * 12 + row * i / 12;
                Box(t, x, 22 + row, x + 6, 23 + row, Mix(ink, Color(0.3f, 0.42f, 0.8f), i / 4.0f));
            }
    }
    Save(t, path);
}

// A news account's portrait: rings in a colour drawn from its name.
void AccountPortrait(const std::string& name, const std::filesystem::path& path) {
    std::uint32_t seed = 2166136261u;
    for (unsigned char ch : name) seed = (seed ^ ch) * 16777619u;
    Lcg rng{seed};
    Texture2D t(64, 64, Color(0, 0, 0, 0));
    const Color base = Color::HSVToRGB(rng.Next(), 0.55f, 0.85f);
    Disc(t, 32, 32, 30, Mix(base, Color::black(), 0.35f));
    Disc(t, 32, 32, 24, base);
    Disc(t, 32, 38, 9, Color(0.96f, 0.9f, 0.8f));  // head
    Disc(t, 32, 16, 13, Color(0.96f, 0.9f, 0.8f));  // shoulders
    Save(t, path);
}

std::string Read(const std::filesystem::path& p) { return engine::File::ReadAllText(p.string()); }

void NewsPictures(const std::filesystem::path& data) {
    const auto news = engine::Json::Parse(Read(data / "scenes" / "zedoRoda" / "news.json"), "news");
    for (const auto& t : news.at("templates")) {
        const std::filesystem::path key = t.at("newspaperImage").get<std::string>();
        Newspaper(key.filename().string(), data / (key.string() + ".png"));
    }
    for (const auto& a : news.at("accounts")) {
        const std::string key = a.at("accountImage").get<std::string>();
        AccountPortrait(a.at("accountName").get<std::string>(), data / (key + ".png"));
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: cardart <data folder>\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    try {
        for (const auto& c : JsonHelper::FromJson<Types::JsonCard>(Read(data / "cardList.json"), "cardList"))
            CardArt(c, data / "CardArt" / "Production");
        for (const auto& a : JsonHelper::FromJson<Types::CardAbility>(Read(data / "abilities.json"), "abilities"))
            AbilityIcon(a, data / "CardAbilities");
        for (const auto& s : JsonHelper::FromJson<Types::SetJson>(Read(data / "setList.json"), "setList"))
            SetIcon(s, data / "Set Icons");
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) Frame(r, c, data / "CardTemplates");
        for (int v = 0; v <= 10; ++v) Number(v, data / "CardNumbers");
        NewsPictures(data);
    } catch (const std::exception& e) {
        std::cerr << "cardart: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
