/*
 * Builds three pieces of the market's screen interface as object trees and gives their parts to
 * the managers that run them: the social feed with its edge tab, the price report beside the day's
 * summary, and the crown with its drain figure. News entries and changed-card tiles are not made
 * here; the managers receive functions that make one under a given parent. The feed and the report
 * share one news entry template, sized by their own grid cells. The feed's panel and tab, the
 * crown and the drain figure end up switched off, while the price report is returned active.
 */
#include "scenes/ZedoRodaMarketScreens.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/ChangedCardUIElement.h"
#include "game/market/NewsManager.h"
#include "game/market/TwitterPriceEventHandler.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardViews.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/HoverCloseAnchor.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {
// The panels are dark and the news entries pale: kInk is for text on kPaper, and text placed
// straight on a panel needs a light colour.
const Color kPanel(0.11f, 0.13f, 0.19f, 0.96f);
const Color kPaper(0.95f, 0.93f, 0.87f);
const Color kInk(0.13f, 0.12f, 0.11f);

// One point serves as anchor and pivot, so a position is the distance from a corner or edge of the
// parent to the same corner or edge of the child. With {1, 1} and {-12, -54}, the child's
// top-right corner lies 12 left of and 54 below the parent's. Because both anchors coincide, the
// size is absolute and does not follow the parent.
RectTransform& Rect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = RectTransform::Create(parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Without a sprite the image is a plain coloured rectangle; the white shapes from Shape take on
// the colour given here.
engine::Image& Picture(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                       Color colour, std::shared_ptr<engine::Sprite> sprite = nullptr) {
    auto& image = Rect(parent, name, anchor, position, size).gameObject()->AddComponent<engine::Image>();
    image.color = colour;
    image.sprite = std::move(sprite);
    return image;
}

// Text is centred vertically; callers that want it at the top change that on the returned
// reference.
engine::Text& Label(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, float fontSize,
                    Color colour, engine::HorizontalAlignment align = engine::HorizontalAlignment::Left) {
    auto& text = Rect(parent, name, anchor, position, size).gameObject()->AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = colour;
    text.horizontalAlignment = align;
    text.verticalAlignment = engine::VerticalAlignment::Middle;
    return text;
}

// White shapes to tint: a triangle pointing up (the news arrow) and a disc (icons and dots).
std::shared_ptr<engine::Sprite> Shape(bool triangle) {
    constexpr int n = 32;
    // The empty pixels are transparent white, not transparent black, so smoothing at the edges
    // does not mix in a dark rim.
    auto texture = engine::Texture2D::Create(n, n, Color(1, 1, 1, 0));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The half added to each index samples the pixel's centre. fx counts from the middle
            // column and fy from the bottom edge.
            const float fx = x + 0.5f - n / 2.0f, fy = y + 0.5f;
            // The triangle's half width shrinks as fy rises: 15.75 in the bottom row, which fills
            // all 32 pixels, and 0.75 in row 30, which leaves two. The disc takes pixels whose
            // centres lie within 16 of the middle.
            const bool inside = triangle ? (std::fabs(fx) <= (n - fy) / 2.0f) : std::hypot(fx, fy - n / 2.0f) <= n / 2.0f;
            if (inside) texture->SetPixel(x, y, Color::white());
        }
    texture->Apply();
    return engine::Sprite::Create(texture);
}

// One feed entry: the account and its picture, the text, the days left under an arrow, the icon of
// what it is about, the pro tournament's two decks, and the closed entry's wobble and hand. The
// pointer selects it over its whole cell.
ObjectTemplate NewsEntryTemplate(Vector2 cell) {
    // Drawn once per template and held by the returned function, so the entries it makes share
    // these two sprites instead of drawing textures of their own.
    auto arrow = Shape(true);
    auto disc = Shape(false);
    return [arrow, disc, cell](GameObject* parent) {
        GameObject* entry = GameObject::CreateChild(parent, "NewsEntry");
        auto& rect = entry->AddComponent<RectTransform>();
        rect.SetSizeDelta(cell);
        // The centred pivot makes the wobble and the pop turn and grow about the middle, and lets
        // the collider, which sits round the pivot, cover the whole cell.
        rect.SetPivot({0.5f, 0.5f});
        entry->AddComponent<engine::Image>().color = kPaper;
        entry->AddComponent<engine::BoxCollider2D>().size = cell;
        auto& h = entry->AddComponent<MwButtons::TwitterPriceEventHandler>();
        h.canBeSelected = true;
        // The parts on the right hang from the right-hand corners, so they keep to the edge in
        // both cell widths in use, 560 for the feed and 480 for the report.
        const Vector2 topLeft{0, 1}, topRight{1, 1}, bottomRight{1, 0};
        auto& pictureHolder = Rect(*entry, "AccountPictureHolder", topLeft, {12, -12}, {56, 56});
        h.accountImage = &Picture(*pictureHolder.gameObject(), "AccountPicture", {0.5f, 0.5f}, {0, 0}, {56, 56}, Color::white());
        h.accountTitle = &Label(*entry, "Account", topLeft, {80, -12}, {360, 34}, 24, kInk);
        h.accountTitle->fontStyle = engine::Text::FontStyle::Bold;
        // Starts at x 80, which is 12 past the picture's right edge at 68, and ends 158 down,
        // inside the 170-high cells.
        h.eventText = &Label(*entry, "Text", topLeft, {80, -48}, {380, 110}, 20, kInk);
        h.eventText->verticalAlignment = engine::VerticalAlignment::Top;
        // Turned about its centre for falling news.
        auto& arrowHolder = Rect(*entry, "ArrowHolder", topRight, {-42, -32}, {36, 36});
        // Rect made the top-right corner the pivot, about which a turn would swing the arrow out
        // of place. With the pivot in the middle, {-42, -32} is the arrow's centre, and it covers
        // 24 to 60 from the right edge.
        arrowHolder.SetPivot({0.5f, 0.5f});
        h.polarityArrow = &Picture(*arrowHolder.gameObject(), "Arrow", {0.5f, 0.5f}, {0, 0}, {36, 36}, Color::white(), arrow);
        h.timeLeftText = &Label(*entry, "DaysLeft", topRight, {-12, -54}, {90, 28}, 20, kInk, engine::HorizontalAlignment::Right);
        auto& circleHolder = Rect(*entry, "IconHolder", bottomRight, {-18, 14}, {56, 56});
        // The circle, icon and letter share one centre; the 40-wide icon leaves a ring of 8 of the
        // circle visible round it.
        h.setOrAbilityCircle = &Picture(*circleHolder.gameObject(), "Circle", {0.5f, 0.5f}, {0, 0}, {56, 56}, Color::white(), disc);
        h.setOrAbilityImage = &Picture(*circleHolder.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {40, 40}, Color::white());
        h.setLetterText = &Label(*circleHolder.gameObject(), "Letter", {0.5f, 0.5f}, {0, 0}, {56, 56}, 30, kInk,
                                 engine::HorizontalAlignment::Center);
        // Takes up nearly the same area as the ordinary text above, so the two are meant to be
        // shown in turn. The two deck names of 190 leave 20 between them in the width of 400.
        auto& tournament = Rect(*entry, "Tournament", topLeft, {80, -52}, {400, 100});
        h.tournamentEventTextsParent = tournament.gameObject();
        h.tournamentCompetitorOneText = &Label(*tournament.gameObject(), "DeckOne", {0, 1}, {0, 0}, {190, 70}, 20, kInk);
        h.tournamentCompetitorTwoText = &Label(*tournament.gameObject(), "DeckTwo", {1, 1}, {0, 0}, {190, 70}, 20, kInk);
        // The marks sit at the bottom outer corners, one under each deck. They are handed over as
        // objects, so a whole mark can be switched on or off.
        h.bookiesPickOne = Picture(*tournament.gameObject(), "PickOne", {0, 0}, {0, 4}, {24, 24}, Color(0.95f, 0.75f, 0.2f), disc)
                               .gameObject();
        h.bookiesPickTwo = Picture(*tournament.gameObject(), "PickTwo", {1, 0}, {0, 4}, {24, 24}, Color(0.95f, 0.75f, 0.2f), disc)
                               .gameObject();
        tournament.gameObject()->SetActive(false);  // shown by pro-tournament news only
        h.animatedHand = Picture(*entry, "Hand", {0, 0}, {18, 14}, {30, 30}, Color(0.9f, 0.55f, 0.35f), disc).gameObject();
        // Hangs outside the entry: its bottom is 70 below the entry's and it is 64 high, which
        // leaves a gap of 6. It therefore reaches over whatever stands below.
        auto& tip = Rect(*entry, "FirstDayTip", {0.5f, 0}, {0, -70}, {540, 64});
        tip.gameObject()->AddComponent<engine::Image>().color = Color(1.0f, 0.92f, 0.55f);
        h.firstDayTipParent = tip.gameObject();
        h.firstDayTipText = &Label(*tip.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {520, 60}, 20, kInk);
        tip.gameObject()->SetActive(false);

        // The wobble of a closed entry, and the pop with which it opens.
        auto& wobble = entry->AddComponent<UIElementAnimate>();
        wobble.animateRotation = true;
        wobble.rotationDelta = {0, 0, 3};
        // The curve ends at the value it began with, so the loop has no jump. It swings between -1
        // and 1 on a delta of 3 degrees about z, one full swing in 0.8 seconds.
        wobble.curve = engine::AnimationCurve({{0.0f, -1.0f}, {0.4f, 1.0f}, {0.8f, -1.0f}});
        wobble.curve.SetPostWrapMode(engine::WrapMode::Loop);
        h.vuzHatchRotate = &wobble;
        // A second animator on the same object, so fetching one by type would be ambiguous; they
        // are told apart by the handler's fields they are stored in.
        auto& pop = entry->AddComponent<UIElementAnimate>();
        pop.animateScale = true;
        pop.finalSize = {1, 1, 1};
        // Starts and ends at 1, so the entry swells by 8 percent and returns to its normal size,
        // where the clamp holds it.
        pop.curve = engine::AnimationCurve({{0.0f, 1.0f}, {0.12f, 1.08f}, {0.3f, 1.0f}});
        pop.curve.SetPostWrapMode(engine::WrapMode::ClampForever);
        h.twitterAnimations = {&pop};
        return entry;
    };
}

// A list laid out top-down; its scroll container sits on the list's grandparent.
GameObject& ScrollingColumn(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                            Vector2 cell, int columns) {
    // Three nested objects: this outer one has the window's size and the scroll logic, the
    // viewport clips, and the section inside holds the grid and is what moves. New items belong
    // under the returned section.
    auto& scroll = Rect(parent, name, anchor, position, size);
    auto& container = scroll.gameObject()->AddComponent<ScrollContainerLogic>();
    auto& viewport = RectTransform::Create(*scroll.gameObject(), "Viewport");
    viewport.StretchToParent();
    // What lies outside the window is not drawn.
    viewport.gameObject()->AddComponent<engine::Mask>();
    // The section hangs from the viewport's top edge, one window tall: what lies below the window
    // is the scroll range.
    auto& section = RectTransform::Create(*viewport.gameObject(), "Section");
    section.SetAnchors({0, 1}, {1, 1});
    section.SetPivot({0.5f, 1});
    // The anchors span the viewport's width, so an x of 0 means exactly that width, while y is a
    // true height because both anchors lie on the top edge.
    section.SetSizeDelta({0, size.y});
    // The same object is both the part that scrolls and the one with the grid, so both fields name
    // it.
    container.scrollingSectionObject = section.gameObject();
    container.gridLayoutObject = section.gameObject();
    auto& grid = section.gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    // The scroll range counts whole cells and no spacing between rows: the gap between rows lies
    // inside each cell, so the last row scrolls fully into the window.
    grid.spacing = {12, 0};
    grid.constraintCount = columns;
    return *section.gameObject();
}
}  // namespace

// Fills in the feed manager's fields and returns nothing; the panel and tab are reached through
// the manager afterwards.
void ZedoRodaMarketScreens::BuildSocialFeed(GameObject& canvas, NewsManager& feed) {
    const auto disc = Shape(false);
    // Left of the tab, which stays at the screen's edge with its dot while the feed is open.
    auto& panel = Rect(canvas, "SocialFeed", {1, 0.5f}, {-100, 0}, {600, 900});
    panel.gameObject()->AddComponent<engine::Image>().color = kPanel;
    // Leaves a margin of 20 on every side of the 600 by 900 panel. Four entries of 170 with gaps
    // of 14 take 722 of the 860, so a fifth is cut off.
    auto& list = Rect(*panel.gameObject(), "Entries", {0.5f, 1}, {0, -20}, {560, 860});
    auto& grid = list.gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {560, 170};
    grid.spacing = {0, 14};
    grid.constraintCount = 1;
    feed.twitterEventsParent = &list.gameObject()->AddComponent<ScrollContainerLogic>();
    feed.uiParent = panel.gameObject();
    // The entry takes its size, and with it its touch area, from the grid's cell, so a change to
    // cellSize above carries over.
    feed.twitterNewsEvent = NewsEntryTemplate(grid.cellSize);

    // A sibling of the panel, not its child, so it can stay visible while the panel is closed. The
    // tab is 64 wide and the panel starts 100 from the edge, which leaves 36 between them.
    auto& tab = Rect(canvas, "SocialFeedTab", {1, 0.5f}, {0, 0}, {64, 150});
    tab.gameObject()->AddComponent<engine::Image>().color = kPanel;
    auto& pulse = Picture(*tab.gameObject(), "Pulse", {0.5f, 0.5f}, {0, 0}, {40, 40}, Color(0.0f, 0.76f, 0.68f), disc);
    auto& pulseAnimation = pulse.gameObject()->AddComponent<UIElementAnimate>();
    pulseAnimation.animateScale = true;
    pulseAnimation.startSize = {1, 1, 1};
    pulseAnimation.finalSize = {1.25f, 1.25f, 1};
    // Goes from 0 to 1 and back within a second, so the loop is smooth. The pulse grows from 40 to
    // 50 at its peak, still inside the 64-wide tab.
    pulseAnimation.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    pulseAnimation.curve.SetPostWrapMode(engine::WrapMode::Loop);
    feed.newsNotification = &pulseAnimation;
    // Pushed 8 left and 8 up from the corner, so it juts out over the tab's outline.
    feed.notificationDot = Picture(*tab.gameObject(), "Dot", {0, 1}, {-8, 8}, {26, 26}, Color(1.0f, 0.0f, 0.33f), disc).gameObject();
    feed.anchor = tab.gameObject();
    // A tap on the tab opens the feed; the panel's close button shuts it again.
    auto& tabBox = tab.gameObject()->AddComponent<engine::BoxCollider2D>();
    tabBox.size = {64, 150};
    // Without the shift, half of the box would hang past the screen's edge. No vertical shift is
    // needed, as the pivot is already at mid-height.
    tabBox.offset = {-32, 0};  // the box sits round the pivot, the tab's right edge
    auto& open = tab.gameObject()->AddComponent<MwButtons::OpenAnchorClickCollider>();
    open.news = true;
    open.canBeSelected = true;
    // The close callback can outlive this call and the manager, so it holds a reference that it
    // tests before use.
    const engine::Ref<NewsManager> feedRef(&feed);
    SceneParts::CloseButton(*panel.gameObject(), [feedRef] {
        if (NewsManager* f = feedRef.Get()) f->CloseNewsFromMobileButton();
    });
    // Part of the tab: hidden with it in the screens that hide the feed.
    feed.anchorToggler =
        Picture(*tab.gameObject(), "Toggler", {0, 0.5f}, {-14, 0}, {14, 60}, Color(0.0f, 0.76f, 0.68f)).gameObject();
    // Both start hidden and are switched separately, being siblings.
    panel.gameObject()->SetActive(false);
    tab.gameObject()->SetActive(false);
}

// priceChangesStep becomes the panel's parent, so the report moves and hides with that step.
GameObject* ZedoRodaMarketScreens::BuildPriceReport(GameObject& priceChangesStep, ChangeCardPriceManager& news) {
    // To the right of the summary panel: its top-left corner 80 units right of the step's top-right
    // corner, level with the panel's top.
    auto& panel = Rect(priceChangesStep, "PriceReport", {1, 1}, {80, 310}, {1000, 860});
    // Rect left the pivot at the top right, which would put the panel's right edge at 80 and lay
    // 920 of its 1000 units back over the step. A left pivot makes it extend to the right instead.
    panel.SetPivot({0, 1});
    panel.gameObject()->AddComponent<engine::Image>().color = kPanel;
    auto& entries = Rect(*panel.gameObject(), "News", {0, 1}, {20, -24}, {480, 812});
    // This list has no scroll container: four entries take 722 of the 812 units, and a fifth would
    // reach 906, past the list's end.
    auto& entriesGrid = entries.gameObject()->AddComponent<engine::GridLayoutGroup>();
    entriesGrid.cellSize = {480, 170};
    entriesGrid.spacing = {0, 14};
    entriesGrid.constraintCount = 1;
    news.newsEventParent = entries.gameObject();
    // The same entry as in the feed, made for the narrower 480 cell.
    news.newsEventPrefab = NewsEntryTemplate(entriesGrid.cellSize);

    const auto arrow = Shape(true);
    Picture(*panel.gameObject(), "RisesMark", {0, 1}, {605, -24}, {40, 40}, Color(0.0f, 0.76f, 0.68f), arrow);
    auto& fallsMark = Picture(*panel.gameObject(), "FallsMark", {0, 1}, {875, -44}, {40, 40}, Color(1.0f, 0.0f, 0.33f), arrow);
    // The upward triangle is turned over to point down, and a half turn about the top-left corner
    // would move it out of place. Since the position now names the centre, y is -44, half the
    // mark's height below the -24 of the rises mark, which keeps the two level.
    fallsMark.rectTransform()->SetPivot({0.5f, 0.5f});
    fallsMark.transform()->SetLocalEulerAngles({0, 0, 180});
    // The field receives the inner section, not the outer window, so tiles added to it are laid
    // out and scrolled. The 760-high window shows three cells of 242 and 34 units of a fourth, a
    // hint that there is more below.
    news.scrollingSectionPositive =
        &ScrollingColumn(*panel.gameObject(), "Rises", {0, 1}, {530, -80}, {220, 760}, {150, 242}, 1);
    news.scrollingSectionNegative =
        &ScrollingColumn(*panel.gameObject(), "Falls", {0, 1}, {770, -80}, {220, 760}, {150, 242}, 1);

    // Captures nothing, so the function stays valid after this one returns.
    news.changedCardPrefab = [](GameObject* parent) {
        GameObject* tile = GameObject::CreateChild(parent, "ChangedCard");
        tile->AddComponent<RectTransform>().SetSizeDelta({150, 230});
        auto& flash = tile->AddComponent<engine::Image>();
        // Fully transparent at rest, so the tile shows the dark panel behind it until the
        // animation colours it.
        flash.color = Color(1, 1, 1, 0);
        auto& element = tile->AddComponent<ChangedCardUIElement>();
        auto& face = Picture(*tile, "Card", {0.5f, 1}, {0, -6}, {130, 170}, Color(0.3f, 0.3f, 0.36f));
        CardViews::CardFace(*face.gameObject());
        element.cardUiElement = face.gameObject();
        // White because it stands on the dark panel and not on paper.
        element.amountOfChange = &Label(*tile, "Amount", {0.5f, 0}, {0, 4}, {150, 50}, 30, Color::white(),
                                        engine::HorizontalAlignment::Center);
        element.amountOfChange->fontStyle = engine::Text::FontStyle::Bold;
        auto& animation = tile->AddComponent<UIElementAnimate>();
        animation.animateColour = true;
        animation.image = &flash;
        // The fade ends at the same clear colour as at rest. The colour it starts from is not set
        // here.
        animation.finalColour = Color(1, 1, 1, 0);
        animation.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.5f, 1.0f);
        element.priceChangeAnimation = &animation;
        return tile;
    };
    // Left active, unlike the feed; showing it is up to the step it hangs from.
    return panel.gameObject();
}

void ZedoRodaMarketScreens::BuildVuriVaZuzezCrown(GameObject& canvas, VuriVaZuzezManager& mode) {
    // Beside the reputation panel.
    auto& crown = Rect(canvas, "KogCrown", {0, 1}, {530, -110}, {64, 64});
    crown.gameObject()->AddComponent<engine::Image>().color = Color(0.93f, 0.76f, 0.2f);
    auto& nudge = crown.gameObject()->AddComponent<UIElementAnimate>();
    nudge.animateScale = true;
    nudge.startSize = {1, 1, 1};
    nudge.finalSize = {1.3f, 1.3f, 1};
    // Up to 1.3 times the size at 0.15 and back to normal at 0.4. The clamp then holds the curve
    // at 0, which is the start size, so it nudges once instead of pulsing like the feed's tab.
    nudge.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.4f, 0.0f}});
    nudge.curve.SetPostWrapMode(engine::WrapMode::ClampForever);
    mode.crownImage = crown.gameObject();
    mode.kogCrownNudge = &nudge;
    // A sibling of the crown, 12 to the right of its edge at 594, so hiding the crown does not
    // hide it and it has to be switched by itself.
    auto& drain = Label(canvas, "KogRepDrain", {0, 1}, {606, -110}, {120, 64}, 40, Color(1.0f, 0.0f, 0.33f));
    mode.kogRepDrainAmount = &drain;
    drain.gameObject()->SetActive(false);
    crown.gameObject()->SetActive(false);
}
