#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontProvider.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The headless 1280 x 720 screen (fixed font metrics) with one root canvas at reference 1920 x 1080 matching width.
struct CanvasFixture : ::testing::Test {
    test::HeadlessGame game;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        root = &game.Spawn("Canvas");
        root->AddComponent<RectTransform>();
        canvas = &root->AddComponent<Canvas>();
        auto& scaler = root->AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1920, 1080};
        scaler.matchWidthOrHeight = 0.0f;
        game.Start();
    }
};

TEST_F(CanvasFixture, ScalerAndAnchorsPlaceElementsInScreenPixels) {
    auto& corner = RectTransform::Create(*root, "TopRight");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({200, 100});
    corner.SetAnchoredPosition({-10, -10});
    auto& band = RectTransform::Create(*root, "Band");
    band.SetAnchors({0, 0}, {1, 0});
    band.SetSizeDelta({-100, 50});
    Canvas::ForceUpdateCanvases();

    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1280.0f / 1920.0f);
    const Rect w = corner.worldRect();
    EXPECT_NEAR(w.xMax(), 1280 - 10 * 1280.0f / 1920.0f, 1e-3f);
    EXPECT_NEAR(w.yMax(), 720 - 10 * 1280.0f / 1920.0f, 1e-3f);
    EXPECT_NEAR(w.width, 200 * 1280.0f / 1920.0f, 1e-3f);
    EXPECT_FLOAT_EQ(band.rect().width, 1920 - 100);

    // Matching height on a wide screen scales by height instead.
    root->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f;
    Screen::SetResolution(2560, 720, false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 720.0f / 1080.0f);
    EXPECT_NEAR(corner.worldRect().xMax(), 2560 - 10 * 720.0f / 1080.0f, 1e-3f);
    // Halfway blends the two logarithmically.
    root->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt((2560.0f / 1920.0f) * (720.0f / 1080.0f)), 1e-5f);
}

TEST_F(CanvasFixture, RectanglesAreRightBeforeTheFirstLayoutPass) {
    auto& rt = RectTransform::Create(*root, "Corner");
    rt.SetAnchors({1, 0}, {1, 0});
    rt.SetPivot({1, 0});
    rt.SetSizeDelta({30, 30});
    EXPECT_NEAR(rt.worldRect().xMax(), 1280, 1e-3f);
    EXPECT_NEAR(rt.worldRect().yMin(), 0, 1e-3f);
}

TEST_F(CanvasFixture, MovingTheTransformIsTheAnchoredPosition) {
    auto& rt = RectTransform::Create(*root, "Cursor");
    rt.SetAnchors({0, 0}, {0, 0});
    Canvas::ForceUpdateCanvases();
    rt.transform()->SetLocalPosition({300, 200, 0});
    // The root canvas's local origin is its centre (pivot 0.5 of 1920 x 1080).
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 300 + 960);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().y, 200 + 540);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(rt.transform()->localPosition().x, 300);  // kept through the layout pass
    rt.transform()->SetPosition({640, 360, 0});
    EXPECT_NEAR(rt.anchoredPosition().x, 960, 1e-3f);
}

TEST_F(CanvasFixture, SizeChangedRaisedOncePerChange) {
    auto& stretch = RectTransform::Create(*root, "Stretch");
    stretch.StretchToParent();
    int calls = 0;
    stretch.sizeChanged.AddListener([&] { ++calls; });
    Canvas::ForceUpdateCanvases();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(calls, 0);
    root->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f;
    Screen::SetResolution(1280, 1024, false);  // the canvas becomes taller in reference units
    Canvas::ForceUpdateCanvases();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(calls, 1);
}

TEST_F(CanvasFixture, GridPlacesActiveChildrenInColumns) {
    auto& panel = RectTransform::Create(*root, "Grid");
    panel.SetSizeDelta({400, 400});
    auto& grid = panel.gameObject()->AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.padding.left = 4;
    grid.padding.top = 6;
    grid.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&RectTransform::Create(*panel.gameObject(), "Cell"));
    cells[1]->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // Active cells 0, 2, 3, 4 fill (0,0), (0,1), (0,2), (1,0).
    auto topLeft = [&](RectTransform* rt) {
        const Rect r = rt->rect();
        return Vector2{rt->anchoredPosition().x + r.xMin(), rt->anchoredPosition().y + r.yMax()};
    };
    EXPECT_EQ(topLeft(cells[0]), (Vector2{4, -6}));
    EXPECT_EQ(topLeft(cells[2]), (Vector2{114, -6}));
    EXPECT_EQ(topLeft(cells[4]), (Vector2{4, -61}));
    EXPECT_FLOAT_EQ(grid.preferredHeight(), 6 + 50 + 5 + 50);
}

TEST_F(CanvasFixture, RaycastsFollowOrderGroupsAndMasks) {
    auto& back = RectTransform::Create(*root, "Back");
    back.SetSizeDelta({400, 400});
    auto& backImage = back.gameObject()->AddComponent<Image>();
    auto& front = RectTransform::Create(*root, "Front");
    front.SetSizeDelta({100, 100});
    auto& frontImage = front.gameObject()->AddComponent<Image>();
    auto& clipped = RectTransform::Create(*back.gameObject(), "Clipped");
    clipped.SetSizeDelta({1000, 100});
    auto& clippedImage = clipped.gameObject()->AddComponent<Image>();
    back.gameObject()->AddComponent<Mask>();
    Canvas::ForceUpdateCanvases();

    const Vector2 centre{640, 360};
    EXPECT_EQ(GraphicRaycaster::RaycastAll(centre),
              (std::vector<Graphic*>{&frontImage, &clippedImage, &backImage}));
    // Outside the mask the wide child is not hit although its rectangle is there.
    EXPECT_TRUE(GraphicRaycaster::RaycastAll({640 + 300, 360}).empty());

    auto& group = front.gameObject()->AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    group.alpha = 0.5f;
    EXPECT_EQ(GraphicRaycaster::RaycastAll(centre).front(), &clippedImage);
    frontImage.raycastTarget = true;
    front.gameObject()->SetActive(false);
    clippedImage.raycastTarget = false;
    EXPECT_EQ(GraphicRaycaster::RaycastAll(centre), (std::vector<Graphic*>{&backImage}));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(front.gameObject()), 0.5f);
}

TEST_F(CanvasFixture, FilledImagesCoverTheirShare) {
    auto& rt = RectTransform::Create(*root, "Meter");
    rt.SetSizeDelta({300, 300});  // 200 x 200 screen pixels around (640, 360)
    auto& image = rt.gameObject()->AddComponent<Image>();
    image.type = Image::Type::Filled;
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect covered;  // screen pixels, origin top left
    };
    const Case cases[] = {
        {"left half", Image::FillMethod::Horizontal, 0, 0.5f, Rect::MinMaxRect(540, 260, 640, 460)},
        {"right quarter", Image::FillMethod::Horizontal, 1, 0.25f, Rect::MinMaxRect(690, 260, 740, 460)},
        {"bottom half", Image::FillMethod::Vertical, 0, 0.5f, Rect::MinMaxRect(540, 360, 740, 460)},
        {"radial quarter from the bottom, clockwise", Image::FillMethod::Radial360, 0, 0.25f,
         Rect::MinMaxRect(540, 360, 640, 460)},
        {"radial three quarters keeps the corners", Image::FillMethod::Radial360, 0, 0.75f,
         Rect::MinMaxRect(540, 260, 740, 460)},
        {"over one is whole", Image::FillMethod::Vertical, 0, 7.0f, Rect::MinMaxRect(540, 260, 740, 460)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        Canvas::ForceUpdateCanvases();
        DrawList list;
        CanvasDrawer::Draw(list, 720);
        ASSERT_FALSE(list.vertices().empty());
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const DrawVertex& v : list.vertices()) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        EXPECT_NEAR(x0, c.covered.xMin(), 0.01f);
        EXPECT_NEAR(y0, c.covered.yMin(), 0.01f);
        EXPECT_NEAR(x1, c.covered.xMax(), 0.01f);
        EXPECT_NEAR(y1, c.covered.yMax(), 0.01f);
        // The share of the area, too (radial fills reach into the corners they pass).
        float area = 0.0f;
        const auto& v = list.vertices();
        const auto& idx = list.indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const DrawVertex &a = v[idx[i]], &b = v[idx[i + 1]], &d = v[idx[i + 2]];
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        EXPECT_NEAR(area, std::min(c.amount, 1.0f) * 200 * 200, 1.0f);
    }
    image.fillAmount = 0.0f;
    DrawList empty;
    CanvasDrawer::Draw(empty, 720);
    EXPECT_EQ(empty.triangleCount(), 0u);
}

// Fixed metrics: advance 0.5 em, spaces 0.25 em, lines 1.2 em.
TEST_F(CanvasFixture, TextWrapsAndMeasuresAfterLayout) {
    auto& rt = RectTransform::Create(*root, "Label");
    rt.SetSizeDelta({100, 40});
    auto& text = rt.gameObject()->AddComponent<Text>();
    text.fontSize = 20;
    text.SetText("aaaa bbbb cc");  // words of 40, 40, 20 wide; spaces 5
    EXPECT_EQ(text.lineCount(), 2);  // "aaaa bbbb " fits in 85 then "cc"
    EXPECT_FLOAT_EQ(text.preferredHeight(), 48.0f);
    EXPECT_FLOAT_EQ(text.preferredWidth(), 40 + 5 + 40 + 5 + 20);
    rt.SetSizeDelta({60, 40});
    EXPECT_EQ(text.lineCount(), 3);
    text.SetText("<size=40>big</size><br>small");
    EXPECT_FLOAT_EQ(text.preferredHeight(), 48.0f + 24.0f);
    text.enableWordWrapping = false;
    text.SetText("aaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(text.lineCount(), 1);
    // East Asian text breaks between characters.
    text.enableWordWrapping = true;
    text.SetText("你好你好你好");
    EXPECT_EQ(text.lineCount(), 2);
}

TEST_F(CanvasFixture, InlineSpritesDrawTheirPicture) {
    auto& rt = RectTransform::Create(*root, "Stats");
    rt.SetSizeDelta({300, 60});
    auto& text = rt.gameObject()->AddComponent<Text>();
    auto arrow = Sprite::Create(Texture2D::Create(4, 4));
    arrow->name = "up";
    text.inlineSprites = {nullptr, arrow};
    struct Case {
        const char* markup;
        bool drawn;
    };
    const Case cases[] = {{"<sprite=1> 12", true}, {"<sprite name=\"up\">", true}, {"<sprite=5>", false}, {"<sprite=0>", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        text.SetText(c.markup);
        Canvas::ForceUpdateCanvases();
        DrawList list;
        CanvasDrawer::Draw(list, 720);
        bool found = false;
        for (const DrawBatch& b : list.batches())
            if (b.texture == arrow->texture() && b.indexCount == 6) found = true;
        EXPECT_EQ(found, c.drawn);
    }
}

TEST_F(CanvasFixture, TheCurrencySignIsDrawnBeforeAmountsOnlyAndTheTextKeepsItsSymbol) {
    auto& rt = RectTransform::Create(*root, "Price");
    rt.SetSizeDelta({600, 60});
    auto& text = rt.gameObject()->AddComponent<Text>();
    auto coin = Sprite::Create(Texture2D::Create(4, 4));
    Text::SetCurrencySign(U'@', coin);
    struct Case {
        const char* text;
        int coins;
    };
    const Case cases[] = {{"@3.25", 1}, {"Total <b>@-1.50</b> and @0.5", 2}, {"mail@home.example", 0}, {"@", 0},
                          {"@ 3", 0}, {"[+@1.50]", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetText(c.text);
        Canvas::ForceUpdateCanvases();
        DrawList list;
        CanvasDrawer::Draw(list, 720);
        int coins = 0;
        for (const DrawBatch& b : list.batches())
            if (b.texture == coin->texture()) coins += static_cast<int>(b.indexCount / 6);
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(text.text(), c.text) << "the label still holds the symbol";
    }
    EXPECT_EQ(text.characterInfo(0).character, U'[');
    text.SetText("@3.25");
    EXPECT_EQ(text.characterCount(), 5) << "the sign counts as the one character it replaces";
    Text::ResetCurrencySign();
    Canvas::ForceUpdateCanvases();
    DrawList plain;
    CanvasDrawer::Draw(plain, 720);
    for (const DrawBatch& b : plain.batches()) EXPECT_NE(b.texture, coin->texture()) << "no sign: the symbol is a glyph";
}

TEST_F(CanvasFixture, LinkUnderPointAndItsFirstCharacter) {
    auto& rt = RectTransform::Create(*root, "Dialogue");
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({600, 200});
    auto& text = rt.gameObject()->AddComponent<Text>();
    text.fontSize = 30;  // characters 15 wide, lines 36 high
    text.SetText("Ask <link=\"ann\">Ann</link> or <link=bob>Bob</link>");
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(text.linkCount(), 2);
    const float s = canvas->scaleFactor();
    // The text starts at the screen's top-left corner; "Ann" starts after "Ask " (3 x 15 + 7.5).
    const Vector3 first = text.LinkFirstCharacterWorldPosition(0);
    EXPECT_NEAR(first.x, 52.5f * s, 1e-3f);
    EXPECT_NEAR(first.y, 720 - 30 * s, 1e-3f);  // bottom of the first line's character (ascent 24 + descent 6)
    EXPECT_EQ(text.FindIntersectingLink({(4 * 15 + 20) * s, 720 - 10 * s}), 0);
    EXPECT_EQ(text.FindIntersectingLink({(11 * 15 + 5) * s, 720 - 10 * s}), 1);
    EXPECT_EQ(text.FindIntersectingLink({2 * 15 * s, 720 - 10 * s}), -1);
    EXPECT_EQ(text.FindIntersectingLink({(4 * 15 + 20) * s, 720 - 50 * s}), -1);  // below the line
    EXPECT_EQ(text.linkInfo(1).id, "bob");
    EXPECT_EQ(text.characterCount(), 14);
    text.maxVisibleCharacters = 5;  // a line being revealed: "Ask A"
    EXPECT_TRUE(text.characterInfo(4).isVisible);
    EXPECT_FALSE(text.characterInfo(3).isVisible);  // white space is never drawn
    EXPECT_FALSE(text.characterInfo(5).isVisible);
}

}  // namespace
