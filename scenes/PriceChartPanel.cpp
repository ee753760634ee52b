/*
 * Assembles the object tree of a price chart and hands its parts to a CardPriceChartManager. Build
 * makes the panel, title and plot at once, but passes points and ticks as templates: functions
 * that make one more object under a given parent at each call. They can run after Build has
 * returned, so they capture plain numbers by value. The plot, the tick parents and the points all
 * measure from the plot's bottom left corner, so one coordinate means the same place in each of
 * them.
 */
#include "scenes/PriceChartPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisedText.h"
#include "game/core/ObjectTemplate.h"
#include "game/market/CardPriceChartManager.h"
#include "game/market/PricePointHandler.h"
#include "scenes/SceneParts.h"

namespace PriceChartPanel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kGold(1.0f, 0.8f, 0.3f);
const Color kLabel(0.8f, 0.82f, 0.88f);
const Color kBought(0.6f, 0.75f, 1.0f);

engine::Image& Fill(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    const Color& colour, Vector2 pivot = {0.5f, 0.5f}) {
    auto& image = SceneParts::Rect(parent, name, anchor, pivot, position, size).gameObject()->AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

// A centred label; with an English text, one that translates itself.
engine::Text& Label(GameObject& parent, const std::string& name, const std::string& english, Vector2 position, Vector2 size,
                    int fontSize, const Color& colour, engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    auto& text = SceneParts::Words(parent, name, english, {0.5f, 0.5f}, position, size, fontSize, colour, align);
    text.gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    return text;
}

ObjectTemplate PointTemplate(int labelSize) {
    return [labelSize](GameObject* parent) {
        GameObject* pointObject = GameObject::CreateChild(parent, "Point");
        auto& rect = pointObject->AddComponent<engine::RectTransform>();
        // Anchored to its parent's bottom left corner, so a point's position counts from the
        // plot's origin.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({22, 22});
        pointObject->AddComponent<engine::BoxCollider2D>().size = {22, 22};
        auto& p = pointObject->AddComponent<MwButtons::PricePointHandler>();
        p.makeCursorPop = false;
        // Both lines have their pivot on their left end and start at the centre of this object.
        // Turning it swings them together around the point, and a new width lengthens a line only
        // away from the point.
        auto& pivot = SceneParts::Rect(*pointObject, "LinePivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        p.linePivot = pivot.gameObject();
        auto& trending = Fill(*pivot.gameObject(), "TrendingLine", {0.5f, 0.5f}, {0, 0}, {10, 12}, Color(1.0f, 0.55f, 0.1f, 0.5f),
                              {0, 0.5f});
        trending.gameObject()->SetActive(false);
        p.trendingLineSprite = &trending;
        p.enableIfTrending.emplace_back(trending.gameObject());
        p.lineSprite = &Fill(*pivot.gameObject(), "Line", {0.5f, 0.5f}, {0, 0}, {10, 5}, Color::white(), {0, 0.5f});
        Fill(*pointObject, "Dot", {0.5f, 0.5f}, {0, 0}, {9, 9}, Color(0.85f, 0.87f, 0.92f));
        auto& news = Fill(*pointObject, "News", {0.5f, 0.5f}, {0, 0}, {18, 18}, kGold);
        news.gameObject()->SetActive(false);
        // The handler's point is the gold News square, hidden at first, and not the small dot,
        // which starts visible.
        p.point = news.gameObject();
        auto& bought = Fill(*pointObject, "Bought", {0.5f, 0.5f}, {0, 0}, {3, 10}, kBought, {0.5f, 0});
        bought.gameObject()->SetActive(false);
        p.purchasedAtLine = bought.gameObject();
        auto& boughtLabel = Label(*bought.gameObject(), "Label", "Bought", {48, 16}, {90, 28}, labelSize - 2, kBought);
        // Hung from the foot of the bar, so the label keeps its height when the bar grows. At 48
        // with a width of 90 it covers 3 to 93 units right of the bar's middle.
        boughtLabel.gameObject()->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
        p.purchasedAtText = &boughtLabel;
        p.xOffset = 96;
        return pointObject;
    };
}

ObjectTemplate TickTemplate(bool yAxis, float plotWidth, int labelSize) {
    return [yAxis, plotWidth, labelSize](GameObject* parent) {
        GameObject* tick = GameObject::CreateChild(parent, yAxis ? "YTick" : "XTick");
        auto& rect = tick->AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({2, 2});
        if (yAxis) {
            // The rule is centred half a plot width to the right, so it starts at the tick: a plot
            // 400 wide gives a centre of 200 and a span of 0 to 400.
            Fill(*tick, "Rule", {0.5f, 0.5f}, {plotWidth * 0.5f, 0}, {plotWidth, 1}, Color(1, 1, 1, 0.12f));
            // Right-aligned in a box from -117 to -7, so labels of different lengths all end 7
            // units left of the axis.
            Label(*tick, "Label", "", {-62, 0}, {110, 30}, labelSize, kLabel, engine::HorizontalAlignment::Right);
        } else {
            Label(*tick, "Label", "", {0, -26}, {140, 30}, labelSize, kLabel);
        }
        return tick;
    };
}

}  // namespace

CardPriceChartManager& Build(GameObject& parent, const Layout& layout) {
    auto& panel = Fill(parent, "PriceChart", layout.anchor, layout.position, layout.panelSize, Color(0.08f, 0.09f, 0.13f, 0.95f));
    // The title's offset and height are laid out for size 34 and scale with it: size 17 gives 0.5,
    // a box 28 high with its centre 18 below the panel's top edge.
    const float titleScale = static_cast<float>(layout.titleSize) / 34.0f;
    auto& title = Label(*panel.gameObject(), "Title", "Price history", {0, -36 * titleScale},
                        {layout.panelSize.x - 100, 56 * titleScale}, layout.titleSize, Color::white());
    title.gameObject()->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto& chart = panel.gameObject()->AddComponent<CardPriceChartManager>();
    // The plot's origin is its bottom left corner; points, ticks and the revealing mask share it.
    const Vector2 plotSize = layout.plotSize;
    const auto corner = [](GameObject& p, const std::string& name, Vector2 position, Vector2 size) -> engine::RectTransform& {
        return SceneParts::Rect(p, name, {0, 0}, {0, 0}, position, size);
    };
    auto& plot = corner(*panel.gameObject(), "Plot", layout.plotPosition, plotSize);
    // The ticks are parented to the plot and not to the mask, since their labels lie outside the
    // plot, down to 41 units below it, and would be cut.
    auto& yTicks = corner(*plot.gameObject(), "YTicks", {0, 0}, plotSize);
    auto& xTicks = corner(*plot.gameObject(), "XTicks", {0, 0}, plotSize);
    // The mask reaches 20 units past the plot on each side, so a 22-unit point centred on the
    // edge, which sticks out by 11, is not cut. Points is shifted back by 20, which puts its
    // origin on the plot's corner again; these numbers have to change together.
    auto& mask = corner(*plot.gameObject(), "Mask", {-20, -20}, plotSize + Vector2(40, 40));
    mask.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0);
    mask.gameObject()->AddComponent<engine::Mask>().showMaskGraphic = false;
    auto& points = corner(*mask.gameObject(), "Points", {20, 20}, plotSize);
    chart.bottomLeftChartPoint =
        SceneParts::Rect(*points.gameObject(), "BottomLeft", {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1}).gameObject();
    chart.topRightChartPoint =
        SceneParts::Rect(*points.gameObject(), "TopRight", {0, 0}, {0.5f, 0.5f}, plotSize, {1, 1}).gameObject();
    chart.chartPointParent = points.gameObject();
    chart.chartYAxisTickParent = yTicks.gameObject();
    chart.chartXAxisTickParent = xTicks.gameObject();
    chart.chartPoint = PointTemplate(layout.labelSize);
    chart.chartYAxisTick = TickTemplate(true, plotSize.x, layout.labelSize);
    chart.chartXAxisTick = TickTemplate(false, plotSize.x, layout.labelSize);
    chart.pointMask = &mask;
    // Eases from 0 at time 0 to 1 at time 0.8.
    chart.pointMaskAnimation = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.8f, 1.0f);
    chart.extraLineDistance = 1.0f;
    return chart;
}

}  // namespace PriceChartPanel
