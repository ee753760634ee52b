/*
 * Builds the shop scene's displays for weekly goals, the daily rank and the tax, and hands them to
 * managers that already stand under the manager root. Build finds the managers, fills the
 * ranking's rules and badge pictures, and stores the new texts, images and parents in the
 * managers' fields; the layout is fixed here, the changing values are left to the managers. The
 * evening summary must exist first, because the rank reveal hangs under one of its steps. What
 * goes on the canvas starts switched off. SetUpStates then ties the two full screens to their UI
 * states, so it needs the Screens that Build returned.
 */
#include "scenes/ZedoRodaGoals.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisedText.h"
#include "game/events/ClaimDecorationButton.h"
#include "game/events/GoalManager.h"
#include "game/events/GoalStreakUiHandler.h"
#include "game/events/SeasonGoalButton.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/room/BoosterUIElementHandler.h"
#include "game/room/CardViews.h"
#include "game/shop/RankingManager.h"
#include "game/shop/TaxManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"

namespace ZedoRodaGoals {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using UIStateType = UIStateManager::UIStateType;
using Align = engine::HorizontalAlignment;

// The panel colour has alpha 0.9, so a little of the scene shows through it, while cards and bar
// tracks are opaque. kCard is also the resting colour of the offer buttons, so changing it alters
// both the card and the look it goes back to without focus.
const Color kPanel(0.08f, 0.08f, 0.12f, 0.9f);
const Color kCard(0.13f, 0.13f, 0.2f, 1.0f);
const Color kGold(0.98f, 0.82f, 0.35f);
const Color kSoft(0.82f, 0.84f, 0.9f);
const Color kTrack(0.22f, 0.22f, 0.28f, 1.0f);

// Takes the first match below the root and throws with the type's name when there is none. A
// manager missing from the list thus stops the build at once, instead of leaving a null pointer
// for a later step to follow.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

// Makes a fixed label: the English text is shown at once and also kept in a LocalisedText as the
// source for translation. An empty string skips both steps. Texts that a manager writes at run
// time are made with SceneParts::Plain instead, so they carry no LocalisedText.
engine::Text& Words(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize, const Color& colour = Color::white(),
                    Align align = Align::Center) {
    engine::Text& text = SceneParts::Plain(parent, name, anchor, position, size, fontSize, colour, align);
    if (!english.empty()) {
        text.SetText(english);
        text.gameObject()->AddComponent<LocalisedText>().englishText = english;
    }
    return text;
}

// A booster pack of the given size (CardViews::BoosterFace).
BoosterUIElementHandler& BoosterDisplay(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                        Vector2 size) {
    // The caller gets the handler, not the rectangle. Code below reaches the rectangle through the
    // handler's GetComponent and switches the pack off through gameObject(), so the handler has to
    // sit on this same object.
    auto& pack = SceneParts::Rect(parent, name, anchor, position, size);
    return CardViews::BoosterFace(*pack.gameObject());
}

// ---- rank letters ----

// The letters in a 5 by 7 grid, top row first.
const std::array<const char*, 7>& Glyph(char letter) {
    // A '#' is ink and a '.' is background. LetterPicture indexes row, then column, without asking
    // for a length, so a new letter needs seven rows of five characters. The arrays are static,
    // which is why a reference to one can be returned.
    static const std::array<const char*, 7> s{".####", "#....", "#....", ".###.", "....#", "....#", "####."};
    static const std::array<const char*, 7> a{".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    static const std::array<const char*, 7> b{"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
    static const std::array<const char*, 7> c{".####", "#....", "#....", "#....", "#....", "#....", ".####"};
    static const std::array<const char*, 7> d{"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."};
    static const std::array<const char*, 7> f{"#####", "#....", "#....", "####.", "#....", "#....", "#...."};
    switch (letter) {
        case 'S': return s;
        case 'A': return a;
        case 'B': return b;
        case 'C': return c;
        case 'D': return d;
        // A letter without a case of its own also gets the picture of F, so a new rank needs both
        // a glyph and a case here.
        default: return f;
    }
}

// A round badge in the colour with the letter in white, 96 pixels across.
std::shared_ptr<engine::Sprite> LetterPicture(char letter, const Color& colour) {
    // With cells of 9 pixels the letter is 45 wide and 63 high, which puts its corner at left 25
    // and top 16. Its corners lie about 38.7 pixels from the centre, inside the radius of 42 where
    // the rim begins, so a larger cell would soon run into the rim.
    constexpr int size = 96, cell = 9;
    auto texture = engine::Texture2D::Create(size, size, Color(0, 0, 0, 0));
    const auto& glyph = Glyph(letter);
    const int left = (size - 5 * cell) / 2, top = (size - 7 * cell) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from the middle of each pixel, which keeps the disc even on
            // both sides of the centre at 48.
            const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            const float r2 = dx * dx + dy * dy;
            // Pixels beyond the radius of 47 are left as the texture was created, fully
            // transparent, which makes the badge round.
            if (r2 > 47.0f * 47.0f) continue;
            // Rows count upwards: the glyph's top row is the picture's highest.
            const int gx = (x - left) / cell, gy = 6 - (y - top) / cell;
            // The tests on x and y must stay beside those on gx and gy: integer division rounds
            // towards zero, so x = 24 gives (24 - 25) / 9 = 0 and would smear the first column to
            // the left. At the other end y = 79 gives gy = -1, which is refused before the glyph
            // is read.
            const bool ink = x >= left && y >= top && gx < 5 && gy >= 0 && gy < 7 && glyph[gy][gx] == '#';
            // Ink wins over the disc, and the ring between the radii 42 and 47 takes a darker
            // shade as a rim. Squared distances are compared, so no root is needed.
            texture->SetPixel(x, y, ink ? Color::white() : r2 > 42.0f * 42.0f ? colour * 0.6f : colour);
        }
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, size, size), {0.5f, 0.5f}, 100.0f);
    sprite->name = std::string("Rank ") + letter;
    return sprite;
}

// Gives the ranking its point weights and its brackets. The measures are assigned and replace what
// was there, but the brackets are appended, so a second call on the same manager would list every
// rank twice.
void SetUpRanking(RankingManager& ranking) {
    using M = RankingManager::RankingMeasureType;
    // Points: a tenth of a median card's price is a point of spending, each request five,
    // each reputation point one, each customer sent away unserved costs three.
    ranking.rankingMeasures = {{M::CustomersUnserved, 0, -3, "Customers left unserved"},
                               {M::ReputationGained, 0, 1, "Reputation gained"},
                               {M::MoneySpentAdjustedToMedianCardPrice, 0, 2, "Money spent on the shop"},
                               {M::RequestsFilled, 0, 5, "Requests filled"}};
    // One row of the bracket table: the letter to draw, the lowest score that belongs to it and
    // the badge's colour.
    struct Rank {
        char letter;
        float minScore;
        Color colour;
    };
    // The rows must stay in falling order of minScore, as the list they go into is meant to be
    // ordered that way. A score of 26 lies below the 40 of S and reaches the 25 of A. The huge
    // negative minimum of F gives scores below zero a bracket too, since D ends at 0.
    for (const Rank& r : {Rank{'S', 40, Color(0.95f, 0.7f, 0.15f)}, Rank{'A', 25, Color(0.2f, 0.7f, 0.4f)},
                          Rank{'B', 15, Color(0.25f, 0.55f, 0.85f)}, Rank{'C', 7, Color(0.55f, 0.4f, 0.8f)},
                          Rank{'D', 0, Color(0.6f, 0.5f, 0.4f)}, Rank{'F', -1.0e9f, Color(0.8f, 0.2f, 0.25f)}})
        ranking.descendingOrderBrackets.push_back({std::string(1, r.letter), r.minScore, LetterPicture(r.letter, r.colour)});
}

// The reveal, beside the evening's summary: the lines, the letter and the two streaks.
void BuildRankReveal(RankingManager& ranking, GameObject& rankStep) {
    // The reveal is a child of the rank step, so it can be seen only while that step of the
    // summary is active.
    ranking.dailyRankParent = &rankStep;
    auto& panel = SceneParts::Panel(rankStep, "RankReveal", {1.0f, 1.0f}, {700, 480}, {560, 620}, kPanel);
    GameObject* p = panel.gameObject();
    Words(*p, "Title", "Today's rank", {0.5f, 1.0f}, {0, -20}, {520, 60}, 40, kGold);
    auto& letter = SceneParts::Panel(*p, "Letter", {0.5f, 1.0f}, {0, -100}, {200, 200}, Color::white());
    // The image starts as a plain white square; the badge sprites are in the brackets that
    // SetUpRanking made. White leaves their own colours untinted.
    ranking.rankLetter = letter.gameObject()->GetComponent<engine::Image>();
    engine::Text& lines = SceneParts::Plain(*p, "Lines", {0.5f, 1.0f}, {0, -310}, {500, 150}, 28, Color::white(), Align::Left);
    lines.verticalAlignment = engine::VerticalAlignment::Top;
    ranking.descriptionScoreText = &lines;
    // The box holds two rows of a label and a number, one along its top edge and one along its
    // bottom edge. Both rows are 56 high, so the height of 130 leaves 18 between them.
    auto& streaks = engine::RectTransform::Create(*p, "Streaks");
    streaks.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    streaks.SetPivot({0.5f, 0.0f});
    streaks.SetAnchoredPosition({0, 20});
    streaks.SetSizeDelta({520, 130});
    Words(*streaks.gameObject(), "CurrentLabel", "Current streak", {0.0f, 1.0f}, {0, 0}, {320, 56}, 30, kSoft, Align::Left);
    ranking.currentStreakText =
        &SceneParts::Plain(*streaks.gameObject(), "Current", {1.0f, 1.0f}, {0, 0}, {200, 56}, 30, Color::white(), Align::Right);
    Words(*streaks.gameObject(), "LongestLabel", "Longest streak", {0.0f, 0.0f}, {0, 0}, {320, 56}, 30, kSoft, Align::Left);
    engine::Text& longest =
        SceneParts::Plain(*streaks.gameObject(), "Longest", {1.0f, 0.0f}, {0, 0}, {200, 56}, 30, kGold, Align::Right);
    ranking.longestStreakText = &longest;
    // The longest streak's number swells when its animation is played: the curve reaches 1 at
    // 0.15, where the scale is 1.35, and is back at 0 by 0.45, so the number doesn't stay
    // enlarged.
    auto& pop = longest.gameObject()->AddComponent<UIElementAnimate>();
    pop.animateScale = true;
    pop.finalSize = {1.35f, 1.35f, 1.0f};
    pop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.45f, 0.0f}});
    ranking.streakIncreaseAnimation = &pop;
    ranking.streakParent = streaks.gameObject();
}

// ---- tax ----

void BuildTax(TaxManager& tax, GameObject& canvas) {
    // At the bottom right, clear of the room's panels and the evening's summary.
    auto& display = SceneParts::Panel(canvas, "TaxDisplay", {1.0f, 0.0f}, {-40, 100}, {400, 64}, kPanel);
    Words(*display.gameObject(), "Label", "Tax", {0.0f, 0.5f}, {14, 0}, {90, 56}, 30, kGold, Align::Left);
    tax.taxAmountUi = &SceneParts::Plain(*display.gameObject(), "Amount", {0.0f, 0.5f}, {100, 0}, {140, 56}, 30,
                                         Color::white(), Align::Left);
    tax.taxTimelimitUi = &SceneParts::Plain(*display.gameObject(), "DaysLeft", {1.0f, 0.5f}, {-14, 0}, {150, 56}, 30,
                                            kSoft, Align::Right);
    auto& tomorrow = SceneParts::Panel(*display.gameObject(), "DueTomorrow", {0.0f, 0.0f}, {0, -46}, {400, 44},
                                       Color(0.75f, 0.15f, 0.2f, 0.95f));
    Words(*tomorrow.gameObject(), "Text", "Tax is due tomorrow", {0.5f, 0.5f}, {0, 0}, {390, 40}, 26);
    // The warning is a child of the tax display, so switching it on shows nothing while the
    // display itself is off. The payment notice below hangs on the canvas instead and can appear
    // without the display.
    tomorrow.gameObject()->SetActive(false);
    tax.taxTomorrowUiParent = tomorrow.gameObject();
    auto& notice = SceneParts::Panel(canvas, "TaxNotice", {0.5f, 0.5f}, {0, 260}, {640, 110}, kPanel);
    notice.SetPivot({0.5f, 0.5f});
    Words(*notice.gameObject(), "Text", "Paying this week's tax", {0.5f, 0.5f}, {0, 0}, {620, 100}, 40, kGold);
    notice.gameObject()->SetActive(false);
    tax.taxTimeUiParent = notice.gameObject();
    display.gameObject()->SetActive(false);
    tax.taxUiParent = display.gameObject();
}

// ---- the goal panel in the room ----

GoalStreakUiHandler& StreakBadge(GameObject& parent, Vector2 position) {
    // The badge has two faces that fill the same rectangle, a row of pips and a written count.
    // Both start hidden, and showing both at once would draw one over the other; the handler gets
    // the parents of both.
    auto& badge = engine::RectTransform::Create(parent, "Streak");
    badge.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    badge.SetPivot({1.0f, 1.0f});
    badge.SetAnchoredPosition(position);
    badge.SetSizeDelta({120, 32});
    auto& handler = badge.gameObject()->AddComponent<GoalStreakUiHandler>();
    auto& pips = engine::RectTransform::Create(*badge.gameObject(), "Pips");
    pips.StretchToParent();
    // The row has one pip fewer than maxPipStreak. Pips run from the right edge leftwards in steps
    // of 28, a pip of 20 and a gap of 8, so the third sits at -8 - 56 = -64. The first entry of
    // the handler's list is therefore the rightmost pip.
    for (int k = 0; k < GoalStreakUiHandler::maxPipStreak - 1; ++k) {
        auto& pip = SceneParts::Panel(*pips.gameObject(), "Pip " + std::to_string(k + 1), {1.0f, 0.5f},
                                      {-8.0f - 28.0f * static_cast<float>(k), 0}, {20, 20}, kGold);
        handler.individualStreakObjects.emplace_back(pip.gameObject());
    }
    auto& count = engine::RectTransform::Create(*badge.gameObject(), "Count");
    count.StretchToParent();
    handler.countText = &SceneParts::Plain(*count.gameObject(), "Text", {1.0f, 0.5f}, {-4, 0}, {110, 32}, 28, kGold, Align::Right);
    handler.lessThanParent = pips.gameObject();
    handler.moreThanParent = count.gameObject();
    pips.gameObject()->SetActive(false);
    count.gameObject()->SetActive(false);
    return handler;
}

// Makes the one goal panel of the room and adds one entry to each of the manager's display lists.
// Entries in these lists that belong together, such as a bar and its track, need the same index,
// so another panel would have to add to all of them.
void BuildGoalPanel(GoalManager& goals, GameObject& canvas) {
    // At the top right, under the phone's time.
    auto& panel = SceneParts::Panel(canvas, "WeeklyGoalPanel", {1.0f, 1.0f}, {-40, -110}, {520, 170}, kPanel);
    GameObject* p = panel.gameObject();
    Words(*p, "Header", "Weekly goal", {0.0f, 1.0f}, {16, -8}, {300, 40}, 28, kGold, Align::Left);
    goals.goalStreakUis.emplace_back(&StreakBadge(*p, {-12, -12}));
    engine::Text& description = SceneParts::Plain(*p, "Description", {0.0f, 1.0f}, {16, -50}, {488, 50}, 28,
                                                  Color::white(), Align::Left);
    goals.seasonGoalDescriptions.emplace_back(&description);
    auto& track = SceneParts::Panel(*p, "BarTrack", {0.0f, 0.0f}, {16, 22}, {300, 30}, kTrack);
    // The bar lies inside the track, starts with no width and grows from the left edge. The track
    // is handed over as the measure of a full bar: at 300 wide, a half-filled bar is 150.
    auto& bar = SceneParts::Panel(*track.gameObject(), "Bar", {0.0f, 0.0f}, {0, 0}, {0, 30}, Color::white());
    goals.progressBars.emplace_back(&bar);
    goals.progressBarMaxWidths.emplace_back(&track);
    // The shake moves the whole panel, since it sits on the panel's own object: 4 units up by 0.04
    // on the curve and back by 0.1.
    auto& shake = p->AddComponent<UIElementAnimate>();
    shake.animatePosition = true;
    shake.positionDelta = {0, 4, 0};
    shake.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.04f, 1.0f}, {0.1f, 0.0f}});
    goals.goalShake = &shake;
    auto& clock = SceneParts::Panel(*p, "TimeIcon", {1.0f, 0.0f}, {-168, 26}, {22, 22}, kSoft);
    goals.seasonGoalTimeIcons.emplace_back(clock.gameObject());
    goals.seasonGoalTimes.emplace_back(
        &SceneParts::Plain(*p, "DaysLeft", {1.0f, 0.0f}, {-12, 18}, {150, 38}, 26, kSoft, Align::Right));
    // The tick shares the lower right corner with the days left, so it starts hidden and would
    // cover that text when shown.
    auto& tick = SceneParts::Panel(*p, "Tick", {1.0f, 0.0f}, {-16, 14}, {96, 44}, Color(0.0f, 0.62f, 0.5f));
    Words(*tick.gameObject(), "Text", "Done", {0.5f, 0.5f}, {0, 0}, {96, 44}, 28);
    tick.gameObject()->SetActive(false);
    goals.seasonGoalTick = tick.gameObject();
    auto& flash = SceneParts::Panel(*tick.gameObject(), "Flash", {0.5f, 0.5f}, {0, 0}, {96, 44}, Color(1, 1, 1, 0.0f));
    flash.SetPivot({0.5f, 0.5f});
    auto& flashAnimation = flash.gameObject()->AddComponent<UIElementAnimate>();
    flashAnimation.animateScale = true;
    flashAnimation.animateOnEnable = true;
    flashAnimation.finalSize = {1.4f, 1.4f, 1.0f};
    flashAnimation.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 1.0f}, {0.5f, 0.0f}});
    goals.seasonGoalTickAnimate = flash.gameObject();
    // The goal's reward, small at the panel's right.
    auto& reward = BoosterDisplay(*p, "Reward", {1.0f, 1.0f}, {-140, -8}, {60, 84});
    reward.gameObject()->SetActive(false);
    goals.goalBoosters.emplace_back(&reward);
    // The bar eases in, runs, and slows at the end.
    goals.timerMultiplierCurve = engine::AnimationCurve({{0.0f, 1.5f}, {1.0f, 3.0f}, {2.5f, 1.0f}, {4.0f, 0.6f}});
    p->SetActive(false);
    goals.seasonGoalUIParent = p;
}

// ---- the offer screen ----

GameObject* BuildOfferScreen(WeeklyGoalCreator& creator, GameObject& canvas) {
    // Builds one card per offer on a full, dimmed screen. The creator's lists get one entry per
    // card in the same pass, so entry i of each list belongs to the card whose button has
    // seasonGoalIndex i.
    GameObject* screen = engine::RectTransform::Create(canvas, "WeeklyGoalOffers").gameObject();
    auto& full = *screen->GetComponent<engine::RectTransform>();
    full.StretchToParent();
    screen->AddComponent<engine::Image>().color = Color(0.03f, 0.03f, 0.06f, 0.82f);
    Words(*screen, "Title", "Pick a goal for the week", {0.5f, 1.0f}, {0, -90}, {1400, 90}, 56, kGold);
    std::vector<MwButtons::SeasonGoalButton*> buttons;
    for (std::size_t i = 0; i < WeeklyGoalCreator::offerCount; ++i) {
        // The spacing is centred for two cards: they land at -360 and 360 and, being 640 wide,
        // leave a gap of 80. More offers would run off to the right unless this formula changed.
        const float x = (static_cast<float>(i) - 0.5f) * 720.0f;
        auto& card = SceneParts::Panel(*screen, "Offer " + std::to_string(i), {0.5f, 0.5f}, {x, -20}, {640, 600}, kCard);
        card.SetPivot({0.5f, 0.5f});
        GameObject* c = card.gameObject();
        engine::Text& description = SceneParts::Plain(*c, "Description", {0.5f, 1.0f}, {0, -30}, {580, 150}, 40,
                                                       Color::white());
        creator.goalDescriptions.emplace_back(&description);
        Words(*c, "RewardHeader", "Reward", {0.5f, 1.0f}, {0, -200}, {580, 50}, 32, kGold);
        // The decoration picture and the booster below lie at the same spot, because an offer's
        // reward is shown in one place whichever kind it is.
        auto& image = SceneParts::Panel(*c, "DecorationReward", {0.5f, 0.5f}, {0, -60}, {220, 220}, Color::white());
        image.SetPivot({0.5f, 0.5f});
        image.gameObject()->SetActive(false);
        creator.seasonRewardImages.emplace_back(image.gameObject()->GetComponent<engine::Image>());
        auto& booster = BoosterDisplay(*c, "BoosterReward", {0.5f, 0.5f}, {0, -60}, {170, 240});
        booster.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        creator.seasonBoosterRewards.emplace_back(&booster);
        auto& mark = SceneParts::Panel(*c, "VisitorMark", {0.5f, 0.5f}, {130, 40}, {40, 40}, kGold);
        mark.gameObject()->SetActive(false);
        creator.devevoIcons.emplace_back(mark.gameObject());
        creator.seasonRewardTitles.emplace_back(
            &SceneParts::Plain(*c, "RewardTitle", {0.5f, 0.0f}, {0, 40}, {580, 60}, 34, kSoft));
        // The collider has the card's full size, so the pointer can pick the offer anywhere on it.
        // Change both sizes together.
        auto& box = c->AddComponent<engine::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {640, 600};
        auto& button = c->AddComponent<MwButtons::SeasonGoalButton>();
        button.seasonGoalIndex = static_cast<std::int32_t>(i);
        button.seasonGoalCreatorManager = creator.gameObject();
        button.canBeSelected = true;
        button.isDirectionalSelectable = true;
        button.recolourOnFocus = true;
        button.defaultColour = kCard;
        button.focusColour = Color(0.22f, 0.22f, 0.34f, 1.0f);
        buttons.push_back(&button);
    }
    // Focus starts on the first card, and the first and last cards point at each other for left
    // and right. With two offers that links them all; a third in the middle would have no link
    // from here.
    buttons.front()->defaultFocusForUi = true;
    buttons.front()->rightSelectionObject = buttons.back();
    buttons.back()->leftSelectionObject = buttons.front();
    // The visitor's goal-complete and goal-failed talks read a goal's size well: a streak makes
    // the next goals bigger by a fifth each, up to twice the first.
    creator.weeklyGoalStreakModifierCurve = engine::AnimationCurve({{1.0f, 1.0f}, {6.0f, 2.0f}});
    screen->SetActive(false);
    return screen;
}

// ---- the reward-claim screen ----

GameObject* BuildClaimScreen(GoalManager& goals, GameObject& canvas) {
    // One screen serves both kinds of reward: the decoration's picture and the booster pack share
    // the same centre and both start hidden, with a single title above and one claim button below.
    GameObject* screen = engine::RectTransform::Create(canvas, "WeeklyGoalReward").gameObject();
    screen->GetComponent<engine::RectTransform>()->StretchToParent();
    screen->AddComponent<engine::Image>().color = Color(0.03f, 0.03f, 0.06f, 0.82f);
    Words(*screen, "Header", "Your reward", {0.5f, 1.0f}, {0, -90}, {1400, 90}, 56, kGold);
    goals.decorationTitle = &SceneParts::Plain(*screen, "Title", {0.5f, 1.0f}, {0, -190}, {1200, 70}, 44, Color::white());
    auto& image = SceneParts::Panel(*screen, "Decoration", {0.5f, 0.5f}, {0, 40}, {320, 320}, Color::white());
    image.SetPivot({0.5f, 0.5f});
    image.gameObject()->SetActive(false);
    goals.decorationImage = image.gameObject()->GetComponent<engine::Image>();
    auto& booster = BoosterDisplay(*screen, "Booster", {0.5f, 0.5f}, {0, 40}, {230, 330});
    booster.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    booster.gameObject()->SetActive(false);
    goals.boosterImage = &booster;
    auto& claim = SceneParts::Panel(*screen, "Claim", {0.5f, 0.0f}, {0, 150}, {360, 96}, kGold);
    claim.SetPivot({0.5f, 0.5f});
    Words(*claim.gameObject(), "Label", "Claim", {0.5f, 0.5f}, {0, 0}, {340, 90}, 44, Color(0.1f, 0.08f, 0.05f));
    auto& box = claim.gameObject()->AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = {360, 96};
    auto& button = claim.gameObject()->AddComponent<MwButtons::ClaimDecorationButton>();
    button.canBeSelected = true;
    button.isDirectionalSelectable = true;
    // The claim button is the one control on this screen, so focus starts here and a controller
    // can confirm at once.
    button.defaultFocusForUi = true;
    button.recolourOnFocus = true;
    button.defaultColour = kGold;
    button.focusColour = Color(1.0f, 0.95f, 0.7f);
    goals.claimDecorationButton = &button;
    screen->SetActive(false);
    return screen;
}

}  // namespace

// Null parts and missing managers end in a logic_error. Nothing is rolled back on a throw, so
// pieces already made stay in the scene and the caller should treat a failure as the end of the
// build.
Screens Build(const Parts& parts) {
    if (!parts.root || !parts.canvas) throw std::logic_error("The weekly goals need the managers and the canvas");
    auto& goals = Find<GoalManager>(parts.root);
    auto& ranking = Find<RankingManager>(parts.root);
    SetUpRanking(ranking);
    // The rank step is made with the evening screen and stored in the summary manager, so this is
    // empty if the weekly goals are built too early.
    engine::GameObject* rankStep = Find<TurnSummaryManager>(parts.root).dailyRankObject.Get();
    if (!rankStep) throw std::logic_error("The daily rank needs the evening summary's rank step");
    BuildRankReveal(ranking, *rankStep);
    BuildTax(Find<TaxManager>(parts.root), *parts.canvas);
    BuildGoalPanel(goals, *parts.canvas);
    Screens screens;
    screens.offerScreen = BuildOfferScreen(Find<WeeklyGoalCreator>(parts.root), *parts.canvas);
    screens.claimScreen = BuildClaimScreen(goals, *parts.canvas);
    return screens;
}

// Fills both states in the same way. The decoration state gets the claim screen, which also shows
// booster rewards.
void SetUpStates(UIStateManager& ui, const Screens& screens) {
    for (const auto& [type, screen] : {std::pair{UIStateType::SelectSeasonGoalState, screens.offerScreen},
                                       std::pair{UIStateType::SelectDecorationState, screens.claimScreen}}) {
        // This must stay a reference: with a copy, the settings below would never reach the UI
        // manager.
        UIStateManager::UIState& state = ui.GetUIStateObjectFromState(type);
        state.UIObject = screen;
        // Both screens are left by their choice, which takes the visitor's conversation on.
        state.canExitWithButton = false;
        state.hideCardCollection = true;
        state.hideRequests = true;
        state.hideTwitterTab = true;
        state.hideWeeklyGoal = true;
    }
}

}  // namespace ZedoRodaGoals
