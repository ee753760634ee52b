#pragma once
#include <optional>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "game/core/Types.h"

class CardPriceChartManager;
class CursorManager;
class InputManager;
class WorldCardHandler;
namespace engine {
class GameObject;
class Light;
class Text;
}  // namespace engine

// The inspection view of one card copy: the copy as a 3D card that turns under the wheel or a
// drag and sways by itself when left alone, its name, condition, rarity, market value, purchase
// price and the difference, and its price chart of the last days.
class CardDisplayManager : public engine::Component {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> conditionText;
    engine::Ref<engine::Text> rarityText;
    engine::Ref<engine::Text> marketValueText;
    engine::Ref<engine::Text> purchasedAtText;
    // The label of the purchase row: "Purchased at" for a copy the player owns, "Offered at" for an
    // offer on the market, which nobody has paid for yet.
    engine::Ref<engine::Text> purchasedAtLabel;
    engine::Ref<engine::Text> valueDeltaText;
    engine::Ref<engine::Light> spotlight;
    engine::Ref<WorldCardHandler> card3D;
    float dragSpeed = 1.0f;
    float rotationSpeedAccel = 1.0f;
    float rotationSpeedDecel = 1.0f;
    float currentRotation = 0.0f;
    float goalRotation = 0.0f;
    engine::Ref<InputManager> inputManager;
    engine::Ref<CursorManager> cursorManager;
    std::shared_ptr<Types::PhysicalCard> renderedCard;
    engine::Quaternion defaultRotation = engine::Quaternion::identity();
    bool defaultRotationSet = false;
    float idleTimeMax = 1.0f;
    float idleTimer = 0.0f;
    float polarityFlipInterval = 1.0f;
    float maxPolarity = 1.0f;
    float polarityTimer = 0.0f;
    float currentPolarityAmount = 0.0f;
    float currentLerp = 0.8f;
    static constexpr float manualRotateLerp = 0.8f;
    static constexpr float idleLerp = 0.02f;
    float spotlightIntensity = 1193.0f;
    float wot = 0.0f;
    // The days the chart covers before today; also the length of a new game's invented history.
    static constexpr std::int32_t turnsToRender = 28;
    // The chart this view draws into; the scene's one chart when none is set.
    engine::Ref<CardPriceChartManager> chart;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // The copy shown when the view is next enabled.
    void SetCard(const std::shared_ptr<Types::PhysicalCard>& card) {
        renderedCard = card;
        offeredAt.reset();
    }
    // An offer's copy, with the price it is offered at: shown as offered, not as bought.
    void SetOffer(const std::shared_ptr<Types::PhysicalCard>& card, const engine::Decimal& price) {
        renderedCard = card;
        offeredAt = price;
    }
    std::optional<engine::Decimal> offeredAt;
    void RenderCardPriceChart();
    // The chart's points for the copy: one per day from turnsToRender days ago to today.
    static std::vector<Types::ChartPoint> BuildChartPoints(const std::shared_ptr<Types::PhysicalCard>& card,
                                                           std::int32_t today);

private:
    void LookUpManagers();
    void RecordDefaultRotation();
    void RenderInfoTexts();
};
