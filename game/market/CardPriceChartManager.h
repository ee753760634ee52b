#pragma once
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/Types.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace MwButtons {
class PricePointHandler;
}

// Draws a card's price chart: one point per day joined by lines, the ticks of both axes, and a
// mask that reveals the chart from left to right.
class CardPriceChartManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> bottomLeftChartPoint;
    engine::Ref<engine::GameObject> topRightChartPoint;
    ObjectTemplate chartYAxisTick;
    ObjectTemplate chartXAxisTick;
    // Makes an object that carries a PricePointHandler.
    ObjectTemplate chartPoint;
    engine::Ref<engine::GameObject> chartPointParent;
    engine::Ref<engine::GameObject> chartYAxisTickParent;
    engine::Ref<engine::GameObject> chartXAxisTickParent;
    engine::Ref<engine::RectTransform> pointMask;
    engine::AnimationCurve pointMaskAnimation;
    float extraLineDistance = 0.0f;
    float pointMaskTimer = 0.0f;
    float pointMaskTimerMax = 0.0f;
    // Measured at the first chart; the lowest float until then.
    float pointMaskWidthMax = std::numeric_limits<float>::lowest();
    engine::Vector2 chartBottomLeft;
    engine::Vector2 chartTopRight;
    engine::Ref<MwButtons::PricePointHandler> lastPointRendered;
    engine::Vector3 lastPointPosition;

    // What the last chart drew, in drawing order.
    std::vector<engine::Ref<MwButtons::PricePointHandler>> renderedPoints;
    std::vector<engine::Ref<engine::GameObject>> renderedTicks;
    // The value range of the last chart, after a flat range was widened.
    float minY = 0.0f, maxY = 0.0f, minX = 0.0f, maxX = 0.0f;

    void RenderChart(const std::vector<Types::ChartPoint>& points);
    // The value's offset from the axis start; the middle of the axis when the range is empty.
    static float DetermineCoordOffsetOnChart(float minValue, float maxValue, float axisMin, float axisMax, float value);
    void LateUpdate() override;

private:
    void Clear();
    void Tick(const ObjectTemplate& make, engine::GameObject* parent, const engine::Vector3& at, const std::string& label);
};
