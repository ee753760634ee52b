#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Decimal.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/types/CardTypes.h"

class AmbientRotation;
class AudioManager;
class BattlingCardElements;
class CardIconsHandler;
class CardImageHandler;
class CardPriceUiElement;
class ControllerManager;
class InputManager;
class KVPTextHandler;
class LegendaryCardUiComponent;
class ScreenSizeUtility;
class UIElementAnimate;
class WorldCardHandler;
namespace engine {
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The hover view of a card: one floating tooltip per scene that shows whatever card, booster,
// legendary card or tag the pointer rests on, enlarged, with its prices, marks and controller
// hints, and follows the pointer with an eased motion. The last StartFocus decides what it shows;
// a matching EndFocus hides it.
class CardHoverCloneHandler : public engine::Component {
public:
    // The island card game's "show the card's own power".
    static constexpr std::int32_t kNoPowerOverride = INT_MIN;
    // The share of the way to its goal the tooltip moves each frame.
    static constexpr float kFollowLerp = 0.4f;
    // Pointers left of this share of the screen width place the tooltip as if they stood on it.
    static constexpr float kLeftEdgeShare = 0.22f;

    bool focussed = false;
    float hoverXOffset = 0.0f;
    float hoverYOffset = 0.0f;
    engine::Ref<engine::RectTransform> parentRect;
    engine::Ref<engine::GameObject> boosterElement;
    engine::Ref<LegendaryCardUiComponent> legendaryElement;
    engine::Ref<engine::GameObject> parentContainer;
    engine::Ref<engine::GameObject> purchasedPriceSection;
    engine::Ref<CardImageHandler> twoDcardElement;
    engine::Ref<engine::GameObject> chartParent;
    engine::Ref<engine::GameObject> clickForPriceHistory;
    engine::Ref<engine::GameObject> controllerHoldToPlaceOnSale;
    engine::Ref<engine::GameObject> controllerHoldToPutInBinder;
    engine::Ref<engine::GameObject> controllerHoldToFillRequest;
    engine::Ref<WorldCardHandler> threeDCard;
    std::vector<engine::Ref<engine::GameObject>> trendingObjects;
    engine::Ref<engine::Text> trendingMessage;
    engine::Ref<AmbientRotation> threeDCardRotateX;
    engine::Ref<AmbientRotation> threeDCardRotateY;
    engine::Ref<BattlingCardElements> hoverBattlingElements;
    engine::Ref<UIElementAnimate> enableAnimate;
    engine::Ref<engine::GameObject> managerGo;
    engine::Ref<CardPriceUiElement> cardPrice;
    engine::Ref<engine::Text> nInCollection;
    engine::Ref<engine::GameObject> priceInfos;
    engine::Ref<engine::Transform> cardIconsParentWithPurchasedPrice;
    engine::Ref<engine::Transform> cardIconsParentWithoutPurchasedPrice;
    engine::Ref<CardIconsHandler> cardIcons;
    engine::Ref<engine::GameObject> soldInClearanceSaleIndicator;
    float focusTimer = 0.0f;
    float focusTimerMax = 0.0f;
    float focusTimerFactor = -1.0f;
    float infoContainerHeightSmall = 83.5f;
    float infoContainerHeightLarge = 125.0f;
    engine::Vector3 lastFocussedSpotForCardGameIsland;
    engine::AnimationCurve focusSizeCurve;
    engine::Ref<engine::GameObject> cursor;
    std::shared_ptr<Types::Booster> currentBooster;
    std::shared_ptr<Types::Card> currentCard;
    std::shared_ptr<Types::PhysicalCard> currentPhysicalCard;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<InputManager> inputManager;
    engine::Ref<ControllerManager> controllerManager;
    engine::Ref<ScreenSizeUtility> screenSizeUtility;
    engine::Ref<engine::GameObject> tagParent;
    engine::Ref<engine::Text> tagName;
    engine::Ref<engine::Text> tagDescription;
    engine::Ref<engine::Image> tagImage;
    std::vector<engine::Ref<KVPTextHandler>> tagKVPs;
    engine::Ref<UIElementAnimate> cgiCardAnimation;
    engine::Ref<engine::RectTransform> cgiCardControllerLine;
    engine::Vector3 fixedScreenPointForCgiController;

    void Start() override;
    void Update() override;

    // Shows the copy with those options; no market price override shows the copy's own price.
    virtual void StartFocus(const std::shared_ptr<Types::PhysicalCard>& cardToSet, bool tooltipInfo, bool purchasedAt,
                            bool priceHistory, bool threeDView, float pitchOffset, const std::optional<engine::Decimal>& marketPriceOverride);
    // A catalogue card, priced as a Mint copy without shine.
    virtual void StartFocus(const std::shared_ptr<Types::Card>& cardToSet, bool tooltipInfo);
    virtual void StartFocus(const std::shared_ptr<Types::Booster>& booster);
    virtual void StartFocus(const std::shared_ptr<Types::LegendaryCard>& legendaryCard);
    // A card of the island card game at that screen position; kNoPowerOverride shows its own power.
    virtual void StartFocusForCardGameIsland(const std::shared_ptr<Types::PhysicalCard>& cardToSet,
                                             const engine::Vector2& cardPosition, std::int32_t overridePower);
    // Ends the view when it shows that copy (same serial number).
    virtual void EndFocus(const std::shared_ptr<Types::PhysicalCard>& physicalCard);
    // Ends the view when that very card, or booster, was the last of its kind shown.
    virtual void EndFocus(const std::shared_ptr<Types::Card>& card);
    virtual void EndFocus(const std::shared_ptr<Types::Booster>& booster);
    // Ends whatever view is up.
    virtual void ForceUnfocus();
    virtual void EndFocusRoutine();
    // The torn-name overlay on the shown card.
    virtual void EnableCardNameTear();
    // The preview of a sale tag.
    virtual void SetTag(const std::shared_ptr<Types::Tag>& tag);

    // Where the tooltip heads for a pointer at that point, before the left-edge limit.
    engine::Vector3 GetContainerPositionForScreenSize(const engine::Vector2& screenSize, const engine::Vector3& point) const;
    // The same with the left-edge limit: the goal of the following step.
    engine::Vector3 GoalForPointer(const engine::Vector2& screenSize, const engine::Vector3& point) const;

private:
    void RenderContainer(float pitchOffset);
    void PriceInformation(bool tooltipInfo, const std::optional<engine::Decimal>& purchasePrice, engine::Decimal marketPrice,
                          bool fromBooster);
    void ShowFlatViewParent(bool show);
    engine::Vector3 PointerTarget() const;
};
