/*
 * Turns a list of day and price points into chart objects. RenderChart reads the plot corners,
 * removes the last chart, finds the value range, then places the points, linking each to the one
 * before it, and adds the axis ticks. Lines join neighbours in the list, so the points must come
 * in day order. At the end it restarts the mask timer, and LateUpdate sets the mask width from the
 * curve on the following frames until the last key time is passed.
 */
#include "game/market/CardPriceChartManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/ToTextUtilities.h"
#include "game/core/WeekManager.h"
#include "game/market/PricePointHandler.h"

namespace {

// Prices closer together than this are drawn on a widened axis, so that a change of a few cents
// does not fill the whole height.
constexpr float kSmallestPriceRange = 0.8f;

// Without a WeekManager the label falls back to the bare day number.
std::string DayLabel(std::int32_t day) {
    if (const WeekManager* week = ManagerUtility::FindManager<WeekManager>()) return week->GetTurnsAgoString(day);
    return std::to_string(day);
}

std::string PriceLabel(float price) {
    return ToTextUtilities::GetMoneyToString(MathUtilities::RoundToFiveCents(engine::Decimal::FromFloat(price)));
}

// Corners are read, and points placed, in local coordinates, so the corner objects and the point
// parent have to share one coordinate space.
engine::Vector2 LocalXY(const engine::Ref<engine::GameObject>& object) {
    if (const engine::GameObject* o = object.Get()) {
        const engine::Vector3 p = o->transform()->localPosition();
        return {p.x, p.y};
    }
    return {};
}

}  // namespace

float CardPriceChartManager::DetermineCoordOffsetOnChart(float minValue, float maxValue, float axisMin, float axisMax,
                                                         float value) {
    // Equal bounds would make the division below divide by zero.
    if (maxValue == minValue) return axisMin + (axisMax - axisMin) * 0.5f;
    // With values from 2 to 6 on an axis from 0 to 100, the value 5 gives 1 - (6 - 5) / 4 = 0.75
    // and so an offset of 75. The caller adds the axis start.
    return (axisMax - axisMin) * std::fabs(1.0f - (maxValue - value) / (maxValue - minValue));
}

// Forgetting lastPointRendered matters as much as destroying the objects: otherwise the first
// point of the next chart would be linked to a point of this one.
void CardPriceChartManager::Clear() {
    for (const auto& p : renderedPoints)
        if (MwButtons::PricePointHandler* point = p.Get()) engine::Destroy(point->gameObject());
    for (const auto& t : renderedTicks)
        if (engine::GameObject* tick = t.Get()) engine::Destroy(tick);
    renderedPoints.clear();
    renderedTicks.clear();
    lastPointRendered = nullptr;
}

void CardPriceChartManager::Tick(const ObjectTemplate& make, engine::GameObject* parent, const engine::Vector3& at,
                                 const std::string& label) {
    if (!make || !parent) return;
    engine::GameObject* tick = make(parent);
    if (!tick) return;
    tick->transform()->SetLocalPosition(at);
    if (engine::Text* text = tick->GetComponentInChildren<engine::Text>(true)) text->SetText(label);
    // Recorded so that Clear can destroy it before the next chart.
    renderedTicks.emplace_back(tick);
}

void CardPriceChartManager::RenderChart(const std::vector<Types::ChartPoint>& points) {
    chartBottomLeft = LocalXY(bottomLeftChartPoint);
    chartTopRight = LocalXY(topRightChartPoint);
    Clear();
    if (points.empty()) return;

    // Coordinate 0 is the day and coordinate 1 the price. Starting from the first point keeps zero
    // out of the range unless a point really has it.
    minY = maxY = points.front().coordinates[1];
    minX = maxX = points.front().coordinates[0];
    for (const auto& p : points) {
        minX = std::min(minX, p.coordinates[0]);
        maxX = std::max(maxX, p.coordinates[0]);
        minY = std::min(minY, p.coordinates[1]);
        maxY = std::max(maxY, p.coordinates[1]);
    }
    // Prices from 1.00 to 1.20 have the middle 1.10 and get an axis from 0.70 to 1.50. A flat
    // price of 0.10 would start at -0.30, so the lower end is held at 0 and the axis runs to 0.50.
    if (maxY - minY < kSmallestPriceRange) {
        const float middle = (minY + maxY) * 0.5f;
        minY = std::max(middle - kSmallestPriceRange * 0.5f, 0.0f);
        maxY = middle + kSmallestPriceRange * 0.5f;
    }

    engine::GameObject* parent = chartPointParent.Get();
    const std::size_t half = points.size() / 2;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Types::ChartPoint& data = points[i];
        const float x = chartBottomLeft.x + DetermineCoordOffsetOnChart(minX, maxX, chartBottomLeft.x, chartTopRight.x,
                                                                        data.coordinates[0]);
        const float y = chartBottomLeft.y + DetermineCoordOffsetOnChart(minY, maxY, chartBottomLeft.y, chartTopRight.y,
                                                                        data.coordinates[1]);
        const engine::Vector3 position{x, y, 0.0f};
        engine::GameObject* made = chartPoint && parent ? chartPoint(parent) : nullptr;
        auto* point = made ? made->GetComponent<MwButtons::PricePointHandler>() : nullptr;
        if (!point) continue;
        made->transform()->SetLocalPosition(position);
        point->SetPointHoverText(DayLabel(static_cast<std::int32_t>(data.coordinates[0])), PriceLabel(data.coordinates[1]));
        // The line between two points belongs to the earlier one, which also receives the price
        // events of the day the line leads to.
        if (MwButtons::PricePointHandler* previous = lastPointRendered.Get()) {
            previous->RenderLine(position, lastPointPosition, extraLineDistance);
            previous->LoadPriceEvents(data.priceEventsOnPoint);
        }
        point->SetPurchasedAtYOffset(y - chartBottomLeft.y);
        point->TogglePurchasedAtLine(data.purchasedAtPoint);
        // With 29 points half is 14, so the purchase text is moved from index 15 on, in the right
        // part of the chart.
        if (data.purchasedAtPoint && i > half) point->OffsetPurchasedAtText();
        lastPointRendered = point;
        lastPointPosition = position;
        renderedPoints.emplace_back(point);
    }
    // The last point has no successor to draw a line to.
    if (MwButtons::PricePointHandler* last = lastPointRendered.Get())
        if (engine::Image* line = last->lineSprite.Get()) line->gameObject()->SetActive(false);

    // Four ticks split the axis in thirds: a range from 1.00 to 4.00 is labelled 1.00, 2.00, 3.00
    // and 4.00.
    for (int i = 0; i < 4; ++i) {
        const float share = static_cast<float>(i) / 3.0f;
        Tick(chartYAxisTick, chartYAxisTickParent.Get(),
             {0.0f, chartBottomLeft.y + (chartTopRight.y - chartBottomLeft.y) * share, 0.0f},
             PriceLabel(minY + (maxY - minY) * share));
    }
    // Five ticks split the axis in quarters: days 10 to 38 give 10, 17, 24, 31 and 38. A fraction
    // of a day is cut off.
    for (int i = 0; i < 5; ++i) {
        const float share = static_cast<float>(i) / 4.0f;
        Tick(chartXAxisTick, chartXAxisTickParent.Get(),
             {chartBottomLeft.x + (chartTopRight.x - chartBottomLeft.x) * share, 0.0f, 0.0f},
             DayLabel(static_cast<std::int32_t>(minX + (maxX - minX) * share)));
    }

    pointMaskTimer = 0.0f;
    pointMaskTimerMax = pointMaskAnimation.LastKeyTime();
    // The full width is measured once, before LateUpdate first resizes the mask. Measured again
    // later, it could pick up a partly opened width.
    if (pointMaskWidthMax == std::numeric_limits<float>::lowest())
        if (const engine::RectTransform* mask = pointMask.Get()) pointMaskWidthMax = mask->sizeDelta().x;
}

void CardPriceChartManager::LateUpdate() {
    if (pointMaskTimer >= pointMaskTimerMax) return;
    pointMaskTimer += engine::Time::deltaTime();
    if (engine::RectTransform* mask = pointMask.Get())
        mask->SetSizeDelta({pointMaskAnimation.Evaluate(pointMaskTimer) * pointMaskWidthMax, mask->sizeDelta().y});
}
