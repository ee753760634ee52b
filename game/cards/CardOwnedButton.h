#pragma once
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/room/CardHoverPreview.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Image;
class Transform;
}  // namespace engine
class OwnedCardsUIManager;
class ScreenSizeUtility;
class UIElementAnimate;

// One tile of the owned-cards panel: a copy with its marks, its hover panel and price chart, a
// drag onto a stand, the binder or a request, and the first free stand with the second button.
class CardOwnedButton : public MwButtons::CardHoverPreview {
public:
    engine::Ref<engine::BoxCollider2D> smallCollider;
    engine::Ref<engine::BoxCollider2D> bigCollider;
    engine::Ref<engine::GameObject> forSaleIndicator;
    engine::Ref<engine::GameObject> chartIndicator;
    engine::Ref<engine::GameObject> newIndicator;
    engine::Ref<engine::GameObject> soldInClearanceSaleIndicator;
    engine::Ref<engine::GameObject> favouriteIndicator;
    engine::Ref<engine::GameObject> offsetFavouriteIndicator;
    engine::Ref<engine::GameObject> tile;
    engine::Ref<UIElementAnimate> focusAnimation;
    engine::Ref<engine::GameObject> cardUiElement;
    engine::Ref<engine::Image> tileImage;
    bool priceChangeIndicatorOn = false;
    float unfocusAlpha = 0.6f;
    float focusAlpha = 1.0f;
    bool firstCardInList = false;
    bool isFocussed = false;
    engine::Ref<engine::GameObject> gradientTexture;
    engine::Ref<engine::Transform> scrollManagerMidpoint;
    static constexpr float maxRatioFromMidpointBeforeDisabling = 1.0f;
    engine::Ref<OwnedCardsUIManager> ownedCardsUIManager;
    engine::Ref<ScreenSizeUtility> screenSizeUtility;
    bool finalCardInList = false;
    bool touchedWhileScrolling = false;
    float enableTimer = 0.0f;
    // Subscribed to the panel's scrolling (the pool keeps the tile for the scene).
    bool listensToScroll = false;

    // The tile's own scene-start, start, enable and per-frame steps replace the button's.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;
    void HandleAltSelection() override;

    void SetCard(const std::shared_ptr<Types::PhysicalCard>& cardToSet, bool cardForSale, OwnedCardsUIManager* manager,
                 float proportionInList, bool firstCard);
    void CheckDistanceFromMidPoint();
    void ToggleInMask(bool toggle);
    void ToggleIsNew(bool toggle);
    void ToggleChartIndicator(bool toggle);
    void ToggleFavouriteCardIcon(bool favouriting);
    void FocusCard();
    void StartDragging();
    void EnablePriceChart();

private:
    void SetBackgroundAlpha(float alpha);
    // A finger's hit area on the tile while a touch screen is used, the pointer's otherwise (the
    // pool keeps the tile for the scene).
    void ApplyTouchMode(bool touch);
    std::optional<float> pointerColliderHeight_;
};
