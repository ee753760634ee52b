// Generates the shop floor's pictures into the data folder: one frame sheet per customer look
// (walking and idle from the front and from behind, and slimed), the dog at the counter, and the
// small pictures of the figures and stands (shadow, talk bubble, emotion icons, heart,
// reputation star, highlight ring). Each look's colours and hair come from its number, so the
// pictures are the same on every run. The sheet layout is the one customers.json describes.
//
//   customerart <data folder>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "PictureDrawing.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

using engine::Color;
using engine::Texture2D;
using namespace pictures;

namespace {
// Figure() places its shapes with fixed numbers meant for a 96 x 160 frame: x = 48 is the middle
// of the head and y counts upward from the feet. A new frame size needs new coordinates there as
// well, while the sheet's width follows by itself.
constexpr int kFrameWidth = 96;
constexpr int kFrameHeight = 160;
// Frames per animation, in sheet order: walking forward, walking backward, idle forward, idle
// backward, slimed.
constexpr int kFrames[] = {4, 4, 2, 2, 2};
// Indexes run from 0 to 11 for the men and again for the women, so a full run writes 24 sheets.
constexpr int kLooksPerSex = 12;

const Color kOutline(0.13f, 0.10f, 0.12f);
// MakeLook() picks from the four colour tables with their sizes written out as 4, 6, 8 and 4. An
// added colour stays unused, and a removed one leads to a read past the end, until those numbers
// are changed too.
const Color kSkins[] = {Color(0.98f, 0.84f, 0.72f), Color(0.90f, 0.70f, 0.55f), Color(0.72f, 0.52f, 0.38f),
                        Color(0.50f, 0.34f, 0.24f)};
const Color kHair[] = {Color(0.20f, 0.14f, 0.10f), Color(0.45f, 0.28f, 0.14f), Color(0.85f, 0.70f, 0.35f),
                       Color(0.60f, 0.22f, 0.12f), Color(0.12f, 0.12f, 0.14f), Color(0.75f, 0.75f, 0.78f)};
const Color kClothes[] = {Color(0.85f, 0.30f, 0.28f), Color(0.25f, 0.50f, 0.85f), Color(0.30f, 0.68f, 0.42f),
                          Color(0.95f, 0.75f, 0.25f), Color(0.58f, 0.38f, 0.78f), Color(0.95f, 0.55f, 0.25f),
                          Color(0.28f, 0.70f, 0.72f), Color(0.88f, 0.45f, 0.65f)};
const Color kTrousers[] = {Color(0.22f, 0.26f, 0.38f), Color(0.35f, 0.30f, 0.25f), Color(0.18f, 0.18f, 0.20f),
                           Color(0.40f, 0.45f, 0.55f)};
const Color kSlime(0.45f, 0.85f, 0.30f);

// One Look is made per sheet and handed to each of its frames, so the person keeps the same
// clothes and hair through the animations.
struct Look {
    bool female;
    Color skin, hair, top, bottom, shoes;
    int hairStyle;  // 0 short, 1 long, 2 bun, 3 spiky
};

// The draws from rng come in a fixed order: skin, hair, bottom, hair style. Adding, dropping or
// moving one shifts the values of those after it and so changes the finished pictures.
Look MakeLook(int index, bool female) {
    // The product wraps in 32 bits, which is well defined for unsigned numbers. Index 0 leaves
    // only the added part, 911 or 37, so woman 0 and man 0 still start from different seeds.
    Lcg rng{static_cast<std::uint32_t>(index) * 2246822519u + (female ? 911u : 37u)};
    Look look;
    look.female = female;
    // Truncation turns a draw below 1 into 0 to 3; the remainder keeps the index inside the table
    // even for a draw of exactly 1.
    look.skin = kSkins[static_cast<int>(rng.Next() * 4) % 4];
    look.hair = kHair[static_cast<int>(rng.Next() * 6) % 6];
    // Steps of 3 through 8 colours visit all of them before repeating: men 0, 1, 2 and 3 take
    // colours 0, 3, 6 and 1, and man 8 is back at colour 0. Women are one colour further on.
    look.top = kClothes[(index * 3 + (female ? 1 : 0)) % 8];
    // For a man the test stops at its first half and uses up no draw; a woman uses one, and a
    // second if she gets trousers. Her two bright colours can't match: (5i + 2) - (3i + 1) = 2i +
    // 1 is odd, so it is never a multiple of 8.
    look.bottom = female && rng.Next() < 0.5f ? kClothes[(index * 5 + 2) % 8] : kTrousers[static_cast<int>(rng.Next() * 4) % 4];
    look.shoes = Mix(kOutline, look.bottom, 0.3f);
    // Women get style 1 or 2, men 0 or 3. Style 0 has no branch of its own in Figure() and shows
    // just the hair on the head.
    look.hairStyle = female ? (rng.Next() < 0.6f ? 1 : 2) : (rng.Next() < 0.7f ? 0 : 3);
    return look;
}

// A box drawn with a dark edge around it.
void OutlinedBox(Texture2D& t, int x0, int y0, int x1, int y1, const Color& c) {
    // The edge is a box two pixels larger on each side, painted first so that the colour leaves
    // only a rim of it. Parts drawn later cover the rims of earlier ones, so the order of calls
    // decides what is in front.
    Box(t, x0 - 2, y0 - 2, x1 + 2, y1 + 2, kOutline);
    Box(t, x0, y0, x1, y1, c);
}

void OutlinedDisc(Texture2D& t, float cx, float cy, float r, const Color& c) {
    Disc(t, cx, cy, r + 2.0f, kOutline);
    Disc(t, cx, cy, r, c);
}

// One frame. step: 0 standing, 1 left foot forward, 2 standing, 3 right foot forward; bob lifts
// the upper body by a pixel or two.
void Figure(Texture2D& t, const Look& look, bool front, int step, int bob, int slimeFrame) {
    t.Fill(Color(0, 0, 0, 0));
    // Added to the coordinates of the body, arms and head but not to those of the legs and shoes,
    // so the feet stay on the ground while the body bobs.
    const int lift = bob;
    // Legs: the stepping leg rises a little.
    const int leftLift = step == 1 ? 6 : 0, rightLift = step == 3 ? 6 : 0;
    // Only the lower end of a leg moves; its top stays at 62. The shirt starts at 56 and the dress
    // at 46, or two higher with the bob, so the body drawn next hides the top of the legs in each
    // step.
    OutlinedBox(t, 34, 8 + leftLift, 46, 62, look.bottom);
    OutlinedBox(t, 50, 8 + rightLift, 62, 62, look.bottom);
    OutlinedBox(t, 32, 4 + leftLift, 47, 11 + leftLift, look.shoes);
    OutlinedBox(t, 49, 4 + rightLift, 64, 11 + rightLift, look.shoes);
    // Body: a dress flares out, a shirt sits straight.
    if (look.female) {
        Polygon(t, {{24.0f, 46.0f + lift}, {72.0f, 46.0f + lift}, {64.0f, 112.0f + lift}, {32.0f, 112.0f + lift}}, kOutline);
        Polygon(t, {{27.0f, 48.0f + lift}, {69.0f, 48.0f + lift}, {62.0f, 110.0f + lift}, {34.0f, 110.0f + lift}}, look.top);
    } else {
        OutlinedBox(t, 30, 56 + lift, 66, 110 + lift, look.top);
        Box(t, 30, 56 + lift, 66, 62 + lift, Mix(look.top, kOutline, 0.35f));  // belt
    }
    // Arms swing against the legs.
    const int swing = step == 1 ? 3 : step == 3 ? -3 : 0;
    // The hand end moves by swing and the shoulder end stays at 108. Before the bob is added, step
    // 1 has the left foot up, the left hand at 67 and the right hand at 61.
    OutlinedBox(t, 20, 66 + lift + swing, 29, 108 + lift, look.top);
    OutlinedBox(t, 67, 66 + lift - swing, 76, 108 + lift, look.top);
    OutlinedDisc(t, 24.5f, 64.0f + lift + swing, 5.0f, look.skin);
    OutlinedDisc(t, 71.5f, 64.0f + lift - swing, 5.0f, look.skin);
    // Neck and head.
    Box(t, 43, 108 + lift, 53, 116 + lift, look.skin);
    const float hy = 134.0f + lift;
    // Comes after the body and neck but before the head, so long hair lies over the shoulders and
    // leaves the face in front.
    if (look.hairStyle == 1) OutlinedBox(t, 27, 100 + lift, 69, 134 + lift, look.hair);  // long hair behind
    OutlinedDisc(t, 48.0f, hy, 20.0f, look.skin);
    // The cap starts two rows above the head's centre. Its radius of 21.5 covers the skin disc of
    // 20 and nearly all of the 22 pixel rim.
    if (front) {
        // Hair as a cap with a fringe, then the face.
        for (int y = static_cast<int>(hy) + 2; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x)
                if (std::hypot(x - 48.0f, y - hy) < 21.5f) Blend(t, x, y, look.hair, 1.0f);
        // These two discs cut into the lower edge of the cap and leave a strand between them as
        // the fringe. They must follow the cap and come before the eyes, whose upper edge they
        // overlap.
        Disc(t, 40.0f, hy + 4.0f, 6.0f, look.skin);
        Disc(t, 56.0f, hy + 4.0f, 6.0f, look.skin);
        Disc(t, 41.0f, hy - 2.0f, 2.8f, kOutline);
        Disc(t, 55.0f, hy - 2.0f, 2.8f, kOutline);
        Box(t, 44, static_cast<int>(hy) - 11, 52, static_cast<int>(hy) - 9, Mix(kOutline, Color(0.8f, 0.3f, 0.3f), 0.5f));
        Disc(t, 35.0f, hy - 8.0f, 3.0f, Mix(look.skin, Color(0.95f, 0.45f, 0.45f), 0.35f));
        Disc(t, 61.0f, hy - 8.0f, 3.0f, Mix(look.skin, Color(0.95f, 0.45f, 0.45f), 0.35f));
    } else {
        Disc(t, 48.0f, hy, 21.5f, look.hair);  // from behind: all hair
    }
    if (look.hairStyle == 2) OutlinedDisc(t, 48.0f, hy + 17.0f, 7.0f, look.hair);
    // The spikes stand 8 apart, from x = 32 to 64, and are 10 wide at the foot, so neighbours
    // overlap and leave no gap.
    if (look.hairStyle == 3)
        for (int k = 0; k < 5; ++k) {
            const float x = 32.0f + 8.0f * k;
            Polygon(t, {{x - 5, hy + 14}, {x + 5, hy + 14}, {x + 1, hy + 26}}, look.hair);
        }
    // Slime: a blob over the head and drips that run further in the second frame.
    if (slimeFrame >= 0) {
        // A slimeFrame of -1 skips the slime. It is drawn last because it has to cover the hair
        // and face.
        Disc(t, 48.0f, hy + 14.0f, 17.0f, kSlime);
        Disc(t, 34.0f, hy + 4.0f, 7.0f, kSlime);
        Disc(t, 62.0f, hy + 6.0f, 6.0f, kSlime);
        // Frame 0 gives 10 and frame 1 gives 18. With hy at 134 the left drip ends at 124 and then
        // at 116, and the right one hangs 6 lower. The two discs round off the ends.
        const int drip = 10 + 8 * slimeFrame;
        Box(t, 30, static_cast<int>(hy) - drip, 35, static_cast<int>(hy) + 2, kSlime);
        Box(t, 60, static_cast<int>(hy) - drip - 6, 65, static_cast<int>(hy) + 2, kSlime);
        Disc(t, 32.5f, hy - drip, 3.5f, kSlime);
        Disc(t, 62.5f, hy - drip - 6, 3.5f, kSlime);
    }
}

// Transparent pixels are copied too, so the slot ends up like the frame. Slot 3 starts at x = 288.
// The slot isn't checked, so callers must stay below the sheet's number of frames.
void Paste(Texture2D& sheet, const Texture2D& frame, int slot) {
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) sheet.SetPixel(slot * kFrameWidth + x, y, frame.GetPixel(x, y));
}

// One frame of the look into the sheet's slot.
void PasteFigure(Texture2D& sheet, int slot, const Look& look, bool front, int step, int bob, int slimeFrame) {
    // Drawing into a texture of one frame's size keeps shapes that reach past its edge out of the
    // neighbouring slot.
    Texture2D frame(kFrameWidth, kFrameHeight);
    Figure(frame, look, front, step, bob, slimeFrame);
    Paste(sheet, frame, slot);
}

// The running slot yields 0 to 3 and 4 to 7 for walking, 8 to 9 and 10 to 11 for idling, and 12 to
// 13 for slimed. These loops must agree with kFrames, whose sum of 14 makes the sheet 1344 pixels
// wide.
void LookSheet(int index, bool female, const std::filesystem::path& dir) {
    const Look look = MakeLook(index, female);
    int total = 0;
    for (int n : kFrames) total += n;
    Texture2D sheet(kFrameWidth * total, kFrameHeight, Color(0, 0, 0, 0));
    int slot = 0;
    // The body is up in the two steps that have a raised foot.
    const int walkBob[] = {0, 2, 0, 2};
    for (int front = 1; front >= 0; --front)
        for (int step = 0; step < 4; ++step) PasteFigure(sheet, slot++, look, front == 1, step, walkBob[step], -1);
    // Here k is the bob, so the two idle frames differ by one pixel of height.
    for (int front = 1; front >= 0; --front)
        for (int k = 0; k < 2; ++k) PasteFigure(sheet, slot++, look, front == 1, 0, k, -1);
    for (int k = 0; k < 2; ++k) PasteFigure(sheet, slot++, look, true, 0, 0, k);
    char name[32];
    std::snprintf(name, sizeof name, "look_%c%02d.png", female ? 'f' : 'm', index);
    Save(sheet, dir / name);
}

// The dog faces left and is painted from back to front: the body hides the tops of the legs, the
// head lies over the body, and the snout and nose over the head.
void Dog(const std::filesystem::path& dir) {
    Texture2D t(96, 80, Color(0, 0, 0, 0));
    const Color fur(0.78f, 0.56f, 0.34f), dark(0.45f, 0.30f, 0.18f);
    OutlinedBox(t, 24, 6, 32, 26, fur);
    OutlinedBox(t, 62, 6, 70, 26, fur);
    Ellipse(t, 48, 32, 30, 16, kOutline);
    Ellipse(t, 48, 32, 28, 14, fur);
    Polygon(t, {{74, 36}, {90, 56}, {84, 58}, {70, 40}}, dark);  // tail
    OutlinedDisc(t, 26, 52, 15, fur);
    Ellipse(t, 14, 46, 8, 6, dark);  // snout
    Disc(t, 9, 47, 3, kOutline);
    Disc(t, 24, 56, 2.5f, kOutline);
    Polygon(t, {{30, 62}, {42, 66}, {40, 44}}, dark);  // ear
    Save(t, dir / "dog.png");
}

void SmallPictures(const std::filesystem::path& dir) {
    {
        Texture2D t(64, 32, Color(0, 0, 0, 0));
        Ellipse(t, 32, 16, 30, 14, Color(0, 0, 0, 0.45f));
        Save(t, dir / "shadow.png");
    }
    {
        Texture2D t(64, 64, Color(0, 0, 0, 0));
        RoundBox(t, 4, 18, 60, 60, 12, kOutline);
        RoundBox(t, 6, 20, 58, 58, 10, Color::white());
        // The white tail must come last of the four shapes. It reaches up to 22, past the bubble's
        // dark edge at 18 to 20, and so opens the line between tail and bubble.
        Polygon(t, {{14, 22}, {28, 22}, {12, 6}}, kOutline);
        Polygon(t, {{16, 22}, {26, 22}, {14, 10}}, Color::white());
        for (int k = 0; k < 3; ++k) Disc(t, 20.0f + 12.0f * k, 39.0f, 4.0f, kOutline);
        Save(t, dir / "talk_bubble.png");
    }
    {
        Texture2D t(64, 64, Color(0, 0, 0, 0));
        Disc(t, 32, 32, 28, kOutline);
        Disc(t, 32, 32, 26, Color(0.98f, 0.82f, 0.25f));
        Box(t, 28, 24, 36, 52, kOutline);
        Disc(t, 32, 15, 4.5f, kOutline);
        Save(t, dir / "emote_surprised.png");
    }
    {
        Texture2D t(64, 64, Color(0, 0, 0, 0));
        Disc(t, 32, 32, 28, kOutline);
        Disc(t, 32, 32, 26, Color(0.45f, 0.70f, 0.98f));
        // The question mark is a ring with a piece painted over in the background colour, then a
        // stem. The stem overlaps that piece, so it has to be drawn after it.
        Ring(t, 32, 42, 6, 13, kOutline);
        Box(t, 18, 30, 33, 44, Color(0.45f, 0.70f, 0.98f));  // opens the ring's lower left
        Box(t, 29, 22, 36, 32, kOutline);
        Disc(t, 32.5f, 14, 4.5f, kOutline);
        Save(t, dir / "emote_questioning.png");
    }
    // All three dark shapes go down before the coloured ones; otherwise the triangle's edge would
    // cut across the filled discs.
    const auto heart = [&dir](const char* name, const Color& fill) {
        Texture2D t(64, 64, Color(0, 0, 0, 0));
        Disc(t, 22, 40, 15, kOutline);
        Disc(t, 42, 40, 15, kOutline);
        Polygon(t, {{6, 36}, {58, 36}, {32, 6}}, kOutline);
        Disc(t, 22, 40, 13, fill);
        Disc(t, 42, 40, 13, fill);
        Polygon(t, {{9, 37}, {55, 37}, {32, 10}}, fill);
        Disc(t, 18, 45, 4, Mix(fill, Color::white(), 0.6f));
        Save(t, dir / name);
    };
    heart("emote_happy.png", Color(0.98f, 0.45f, 0.65f));
    heart("heart.png", Color(0.90f, 0.15f, 0.22f));
    {
        Texture2D t(64, 64, Color(0, 0, 0, 0));
        std::vector<std::pair<float, float>> outer, inner;
        for (int k = 0; k < 10; ++k) {
            // The first corner points straight up and each next one is 36 degrees on, with long
            // and short radii in turn. Corner 0 is (32, 62) outside and (32, 59) inside.
            const float a = 1.5707963f + 3.14159265f * k / 5.0f;
            const float r = k % 2 == 0 ? 30.0f : 13.0f;
            outer.emplace_back(32 + r * std::cos(a), 32 + r * std::sin(a));
            inner.emplace_back(32 + (r - 3.0f) * std::cos(a), 32 + (r - 3.0f) * std::sin(a));
        }
        Polygon(t, outer, kOutline);
        Polygon(t, inner, Color(1.0f, 0.82f, 0.2f));
        Save(t, dir / "reputation_star.png");
    }
    {
        Texture2D t(128, 128, Color(0, 0, 0, 0));
        Ring(t, 64, 64, 50, 60, Color(1.0f, 0.92f, 0.45f));
        Save(t, dir / "highlight_ring.png");
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: customerart <data folder>\n";
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "scenes" / "zedoRoda" / "Customers";
    // Pictures are saved one by one, so a failure leaves those already written in the folder. It
    // ends the program with 1, a wrong call with 2.
    try {
        for (int i = 0; i < kLooksPerSex; ++i) {
            LookSheet(i, false, dir);
            LookSheet(i, true, dir);
        }
        Dog(dir);
        SmallPictures(dir);
    } catch (const std::exception& e) {
        std::cerr << "customerart: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
