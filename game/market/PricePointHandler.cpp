#include "game/market/PricePointHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/ToTextUtilities.h"

namespace MwButtons {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

void SetWidth(engine::Image* image, float width) {
    if (!image) return;
    if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({width, rect->sizeDelta().y});
}
}  // namespace

void PricePointHandler::RenderLine(const engine::Vector3& nextPosition, const engine::Vector3& lastPosition, float extraLength,
                                   const std::optional<engine::Color>& colour) {
    const float dx = nextPosition.x - lastPosition.x, dy = nextPosition.y - lastPosition.y;
    const engine::Color shown = colour ? *colour
                                : nextPosition.y < lastPosition.y ? ToTextUtilities::GetNegativeColour()
                                                                  : ToTextUtilities::GetPositiveColour();
    if (engine::GameObject* pivot = linePivot.Get())
        pivot->transform()->SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * kDegreesPerRadian});
    engine::Image* line = lineSprite.Get();
    if (!line) return;
    line->color = shown;
    const float scaleX = line->transform()->localScale().x;
    const float width = std::sqrt(dx * dx + dy * dy) / (scaleX != 0.0f ? scaleX : 1.0f) + extraLength;
    SetWidth(line, width);
    SetWidth(trendingLineSprite.Get(), width);
}

void PricePointHandler::LoadPriceEvents(const std::vector<std::shared_ptr<Types::CardPriceEvent>>& events) {
    if (events.empty()) return;
    if (engine::GameObject* marker = point.Get()) marker->SetActive(true);
    bool trending = false;
    for (const auto& change : events) {
        if (!change) continue;
        trending = trending || change->trending;
        if (!change->highlightOnGraph) continue;
        const bool rise = change->priceChangeAmount > engine::Decimal(0);
        tooltipStatNames.push_back(change->eventDescription);
        tooltipStatValues.push_back(
            "<" + (rise ? ToTextUtilities::positiveColourHex : ToTextUtilities::negativeColourHex) + ">" + (rise ? "+" : "") +
            ToTextUtilities::GetMoneyToString(MathUtilities::RoundToFiveCents(change->priceChangeAmount)));
    }
    if (!trending) return;
    for (const auto& object : enableIfTrending)
        if (engine::GameObject* o = object.Get()) o->SetActive(true);
    tooltipStatNames.push_back(LocalisationUtility::GetLocalisation("Trending"));
    tooltipStatValues.emplace_back();
}

void PricePointHandler::SetPointHoverText(const std::string& dayLabel, const std::string& priceLabel) {
    tooltipStatNames = {dayLabel};
    tooltipStatValues = {priceLabel};
    ToggleCollision(true);
}

void PricePointHandler::ToggleCollision(bool toggle) {
    canBeFocussed = toggle;
    slowCursor = toggle;
}

void PricePointHandler::TogglePurchasedAtLine(bool toggle) {
    if (engine::GameObject* line = purchasedAtLine.Get()) line->SetActive(toggle);
}

void PricePointHandler::SetPurchasedAtYOffset(float height) {
    engine::GameObject* line = purchasedAtLine.Get();
    if (!line) return;
    const engine::Vector3 at = line->transform()->localPosition();
    line->transform()->SetLocalPosition({at.x, -height, at.z});
    if (auto* rect = line->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

void PricePointHandler::OffsetPurchasedAtText() {
    engine::Text* label = purchasedAtText.Get();
    if (!label) return;
    const engine::Vector3 at = label->transform()->localPosition();
    label->transform()->SetLocalPosition({at.x - xOffset, at.y, at.z});
}

}  // namespace MwButtons
