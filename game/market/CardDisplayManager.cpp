/*
 * Shows one card copy up close, with a model that turns, its texts and its price chart. OnEnable
 * sets everything up from renderedCard and the optional offeredAt, so both must be set before the
 * object is enabled. After that Update handles only the turning: input or the idle drift sets a
 * goal speed, the current speed eases toward it, and the model turns by that speed times the frame
 * time. The chart's points are built from the card's price events and the current turn, apart from
 * the drawing.
 */
#include "game/market/CardDisplayManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/LocalisedText.h"
#include "game/core/ManagerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/core/ShopDay.h"
#include "game/market/CardPriceChartManager.h"
#include "game/market/CardPriceManager.h"
#include "game/room/WorldCardHandler.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"

static_assert(CardDisplayManager::turnsToRender == CardPriceManager::kHistoryDays,
              "the chart spans the days of a new game's invented price history");

void CardDisplayManager::LookUpManagers() {
    if (!inputManager) inputManager = ManagerUtility::FindManager<InputManager>();
    if (!cursorManager) cursorManager = ManagerUtility::FindManager<CursorManager>();
}

// The rotation is taken once, before OnEnable first turns the model; reading it again later would
// take an already turned pose as the default.
void CardDisplayManager::RecordDefaultRotation() {
    if (defaultRotationSet) return;
    if (WorldCardHandler* card = card3D.Get()) defaultRotation = card->transform()->localRotation();
    defaultRotationSet = true;
}

void CardDisplayManager::Start() {
    LookUpManagers();
    RecordDefaultRotation();
}

void CardDisplayManager::OnEnable() {
    LookUpManagers();
    RecordDefaultRotation();
    if (engine::Light* light = spotlight.Get()) light->intensity = spotlightIntensity;
    if (WorldCardHandler* card = card3D.Get()) {
        if (renderedCard) card->SetCard(renderedCard);
        // Going back to the default first keeps the -120 degree turn from adding up each time the
        // display is opened.
        card->transform()->SetLocalRotation(defaultRotation);
        card->transform()->Rotate({0.0f, -120.0f, 0.0f});
    }
    idleTimer = 0.0f;
    currentLerp = manualRotateLerp;
    goalRotation = wot;
    // RenderInfoTexts dereferences renderedCard without a test, so an empty display must stop
    // here.
    if (!renderedCard) return;
    RenderInfoTexts();
    RenderCardPriceChart();
}

void CardDisplayManager::RenderInfoTexts() {
    const Types::PhysicalCard& copy = *renderedCard;
    if (engine::Text* t = titleText.Get()) t->SetText(copy.card ? copy.card->LocalisedName() : std::string());
    if (engine::Text* t = conditionText.Get()) t->SetText(LocalisationUtility::EnumToLocalisedString(copy.condition));
    if (engine::Text* t = rarityText.Get(); t && copy.card) {
        t->SetText(LocalisationUtility::EnumToLocalisedString(copy.card->rarity));
        t->color = ToTextUtilities::GetRarityTextColour(copy.card->rarity, false);
    }
    const engine::Decimal market = copy.card ? CardPriceManager::GetCardPrice(copy.card->id, copy.condition, copy.shiny)
                                             : engine::Decimal(0);
    if (engine::Text* t = marketValueText.Get()) t->SetText(ToTextUtilities::GetMoneyToString(market));
    // An offer's price takes the place of the purchase price. With 8 paid and a market value of 5
    // the delta reads as a loss of 3; equal prices give a grey "[+" with zero.
    const engine::Decimal paid = offeredAt ? *offeredAt : copy.purchasedAt;
    if (engine::Text* t = valueDeltaText.Get()) {
        const bool loss = paid > market, gain = paid < market;
        t->color = loss ? ToTextUtilities::GetNegativeColour()
                   : gain ? ToTextUtilities::GetPositiveColour()
                          : engine::Color(0.5f, 0.5f, 0.5f);
        t->SetText(std::string(loss ? "[-" : "[+") + ToTextUtilities::GetMoneyToString(engine::Decimal::Abs(paid - market)) +
                   "]");
    }
    if (engine::Text* t = purchasedAtText.Get()) t->SetText(ToTextUtilities::GetMoneyToString(paid));
    if (engine::Text* label = purchasedAtLabel.Get()) {
        const std::string english = offeredAt ? "Offered at" : "Purchased at";
        // The component's English source is changed along with the shown text, so the two agree on
        // which label this is.
        if (auto* localised = label->GetComponent<LocalisedText>()) localised->englishText = english;
        label->SetText(LocalisationUtility::GetLocalisation(english));
    }
}

void CardDisplayManager::Update() {
    const float dt = engine::Time::deltaTime();
    if (idleTimer > idleTimeMax) {
        currentLerp = idleLerp;
        polarityTimer += dt;
        if (polarityTimer > polarityFlipInterval) {
            polarityTimer = 0.0f;
            // Flips the drift to full speed the other way. Zero counts as positive, so a first
            // flip from zero goes to -maxPolarity.
            currentPolarityAmount = -(currentPolarityAmount < 0.0f ? -1.0f : 1.0f) * maxPolarity;
        }
        goalRotation = currentPolarityAmount;
    }

    float s = 0.0f;
    if (InputManager* input = inputManager.Get()) {
        s = input->GetScrollAmount();
        if (input->GetSelectionHold())
            if (const CursorManager* cursor = cursorManager.Get()) s += cursor->GetCursorMovement().x * dragSpeed;
    }
    // Any input ends the idle state at once: the manual lerp is restored before the easing below
    // uses it, and the drift block is skipped from the next frame.
    if (s != 0.0f) {
        idleTimer = 0.0f;
        currentLerp = manualRotateLerp;
    } else {
        idleTimer += dt;
    }
    goalRotation += s * rotationSpeedAccel;

    // Covers a fixed share of the remaining gap on each call: from 0 toward a steady goal of 10
    // with a lerp of 0.1, the speed becomes 1, then 1.9. The clamp prevents overshooting.
    currentRotation += (goalRotation - currentRotation) * std::clamp(currentLerp, 0.0f, 1.0f);
    if (WorldCardHandler* card = card3D.Get()) card->transform()->Rotate({0.0f, currentRotation * dt, 0.0f});
    // A divisor above 1 lets the goal die away once input stops; zero turns this off and avoids a
    // division by zero.
    if (rotationSpeedDecel != 0.0f) goalRotation = goalRotation / rotationSpeedDecel;
}

// Returns one point per day from today - turnsToRender to today, both included, so turnsToRender +
// 1 points, or none without a card.
std::vector<Types::ChartPoint> CardDisplayManager::BuildChartPoints(const std::shared_ptr<Types::PhysicalCard>& card,
                                                                    std::int32_t today) {
    std::vector<Types::ChartPoint> points;
    if (!card || !card->card) return points;
    const auto events = CardPriceManager::GetCardPriceEvents(card);
    const std::int32_t first = today - turnsToRender;
    // A card without any recorded change stands at its market price over the whole window.
    float price = events.empty() ? CardPriceManager::GetCardPrice(card).ToFloat() : events.front()->priceAfterEvent.ToFloat();
    // Finds the price in force when the window opens; stopping at the first later event relies on
    // the events being in turn order. With events on day 3 at 2 and day 6 at 5 and a window from
    // day 4, days 4 and 5 stand at 2 and day 6 at 5. If no event precedes the window, the first
    // event's price also fills the days before it.
    for (const auto& e : events) {
        if (e->eventTurn >= first) break;
        price = e->priceAfterEvent.ToFloat();
    }
    for (std::int32_t d = first; d <= today; ++d) {
        Types::ChartPoint point;
        for (const auto& e : events)
            if (e->eventTurn == d) point.priceEventsOnPoint.push_back(e);
        // Several events on one day all stay on its point, but the last sets the price, which
        // carries over to later days without events.
        if (!point.priceEventsOnPoint.empty()) price = point.priceEventsOnPoint.back()->priceAfterEvent.ToFloat();
        point.coordinates[0] = static_cast<float>(d);
        point.coordinates[1] = price;
        point.purchasedAtPoint = d == card->turnPurchased;
        points.push_back(std::move(point));
    }
    return points;
}

void CardDisplayManager::RenderCardPriceChart() {
    CardPriceChartManager* drawer = chart.Get();
    if (!drawer) drawer = engine::GameObject::FindObjectOfType<CardPriceChartManager>(true);
    if (!drawer || !renderedCard) return;
    auto points = BuildChartPoints(renderedCard, ShopDay::Current().currentTurn);
    // An offer has not been bought: no day of its chart is marked as the day it was.
    if (offeredAt)
        for (auto& point : points) point.purchasedAtPoint = false;
    drawer->RenderChart(points);
}
