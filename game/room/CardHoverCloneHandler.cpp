#include "game/room/CardHoverCloneHandler.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/LegendaryCardUiComponent.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/islandtrip/BattlingCardElements.h"
#include "game/market/CardPriceManager.h"
#include "game/market/CardPriceUiElement.h"
#include "game/market/TrendManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/AudioManager.h"
#include "game/room/BoosterUIElementHandler.h"
#include "game/room/CardImageHandler.h"
#include "game/room/WorldCardHandler.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/TagManager.h"
#include "game/room/CardIconsHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/KVPTextHandler.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {
bool InScene(SceneUtility::Scene scene) { return SceneUtility::currentScene == scene; }

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

template <class T>
void ShowObjectOf(const engine::Ref<T>& component, bool show) {
    if (T* c = component.Get()) c->gameObject()->SetActive(show);
}

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::optional<UIStateManager::UIStateType> CurrentUiState() {
    const UIStateManager* states = ManagerUtility::FindManager<UIStateManager>();
    if (!states || states->states.empty()) return std::nullopt;
    return states->GetCurrentState();
}
}  // namespace

void CardHoverCloneHandler::Start() {
    if (engine::GameObject* container = parentContainer.Get()) parentRect = container->GetComponent<engine::RectTransform>();
    focusTimerMax = focusSizeCurve.LastKeyTime();
    audioManager = ManagerUtility::FindManager<AudioManager>();
    audioSource = &gameObject()->AddComponent<engine::AudioSource>();
    if (const CursorManager* cursorManager = ManagerUtility::FindManager<CursorManager>())
        if (!cursor) cursor = cursorManager->cursorObject;
    inputManager = ManagerUtility::FindManager<InputManager>();
    controllerManager = ManagerUtility::FindManager<ControllerManager>();
    screenSizeUtility = ManagerUtility::FindManager<ScreenSizeUtility>();
}

// ---------------------------------------------------------------------------------------------
// Showing

void CardHoverCloneHandler::RenderContainer(float pitchOffset) {
    Show(tagParent, false);
    if (AudioManager* audio = audioManager.Get()) audio->PlayCardAppearSound(pitchOffset == -1.0f ? 0.0f : pitchOffset);
    Show(parentContainer, true);
    focusTimerFactor = 1.0f;
    if (UIElementAnimate* pop = enableAnimate.Get()) {
        pop->ResetState();
        pop->StartAnimation();
    }
    if (AmbientRotation* tilt = threeDCardRotateX.Get()) tilt->StartForwardRotation();
}

void CardHoverCloneHandler::ShowFlatViewParent(bool show) {
    if (CardImageHandler* face = twoDcardElement.Get())
        if (engine::Transform* parent = face->transform()->parent()) parent->gameObject()->SetActive(show);
}

void CardHoverCloneHandler::StartFocus(const std::shared_ptr<Types::PhysicalCard>& cardToSet, bool tooltipInfo,
                                       bool purchasedAt, bool priceHistory, bool threeDView, float pitchOffset,
                                       const std::optional<engine::Decimal>& marketPriceOverride) {
    if (!cardToSet || !cardToSet->card) return;
    RenderContainer(pitchOffset);
    currentPhysicalCard = cardToSet;
    if (CardIconsHandler* icons = cardIcons.Get()) {
        icons->SetIconsForCard(cardToSet);
        icons->gameObject()->SetActive(true);
    }
    Show(priceInfos, true);
    ShowObjectOf(legendaryElement, false);
    Show(boosterElement, false);
    ShowFlatViewParent(true);

    std::optional<engine::Decimal> purchasePrice;
    if (engine::Transform* with = cardIconsParentWithPurchasedPrice.Get()) with->gameObject()->SetActive(true);

    Show(clickForPriceHistory, priceHistory);
    if (!InScene(SceneUtility::Scene::DevTools)) {
        const auto state = CurrentUiState();
        Show(controllerHoldToPlaceOnSale, priceHistory && state == UIStateManager::UIStateType::RoomState);
        Show(controllerHoldToPutInBinder, priceHistory && state == UIStateManager::UIStateType::CardBinderState);
    }

    engine::Transform* iconsParent = nullptr;
    if (purchasedAt) {
        Show(purchasedPriceSection, true);
        purchasePrice = cardToSet->purchasedAt;
        iconsParent = cardIconsParentWithPurchasedPrice.Get();
    } else {
        Show(purchasedPriceSection, false);
        iconsParent = cardIconsParentWithoutPurchasedPrice.Get();
    }
    if (CardIconsHandler* icons = cardIcons.Get()) {
        if (iconsParent) icons->transform()->SetParent(iconsParent, false);
        if (auto* rect = icons->gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    }

    const engine::Decimal marketPrice =
        marketPriceOverride ? *marketPriceOverride
                            : CardPriceManager::GetCardPrice(cardToSet->card->id, cardToSet->condition, cardToSet->shiny);
    PriceInformation(tooltipInfo, purchasePrice, marketPrice, cardToSet->fromBooster);
    if (CardImageHandler* face = twoDcardElement.Get()) face->SetPhysicalCard(cardToSet);

    if (InScene(SceneUtility::Scene::ZedoRoda)) {
        Show(chartParent, false);
        const TrendManager* trends = ManagerUtility::FindManager<TrendManager>();
        const bool trending = trends && trends->CardIsTrending(*cardToSet->card);
        if (trending)
            if (engine::Text* message = trendingMessage.Get())
                message->SetText(trends->GetTrendingMessageForCard(*cardToSet->card));
        for (const auto& mark : trendingObjects) Show(mark, trending);
    }
    if (!InScene(SceneUtility::Scene::DevTools)) {
        bool sold = false;
        if (const ClearanceSaleManager* clearance = ManagerUtility::FindManager<ClearanceSaleManager>();
            clearance && clearance->UpcomingClearanceBooked()) {
            for (const auto& copy : clearance->GetCardsToSellAtClearanceSale()) sold = sold || cardToSet->Equals(copy);
        }
        Show(soldInClearanceSaleIndicator, sold);
    }

    if (WorldCardHandler* card3D = threeDCard.Get()) {
        card3D->SetCard(cardToSet);
        card3D->gameObject()->SetActive(threeDView);
    }
    ShowObjectOf(twoDcardElement, !threeDView);
}

void CardHoverCloneHandler::PriceInformation(bool tooltipInfo, const std::optional<engine::Decimal>& purchasePrice,
                                             engine::Decimal marketPrice, bool fromBooster) {
    if (tooltipInfo) {
        if (CardPriceUiElement* price = cardPrice.Get()) {
            if (!purchasePrice) {
                price->SetUpElement(marketPrice);
            } else if (fromBooster) {
                price->SetUpElementForComparison(marketPrice, *purchasePrice);
                if (engine::Text* paid = price->purchasedPrice.Get())
                    paid->SetText(LocalisationUtility::GetLocalisation("From booster"));
                if (engine::Text* market = price->price.Get()) market->color = ToTextUtilities::GetNeutralColour();
            } else {
                price->SetUpElementForComparison(marketPrice, *purchasePrice);
            }
        }
    }
    focussed = true;
    Show(parentContainer, true);
}

void CardHoverCloneHandler::StartFocus(const std::shared_ptr<Types::Card>& cardToSet, bool tooltipInfo) {
    if (!cardToSet) return;
    RenderContainer(-1.0f);
    Show(priceInfos, true);
    currentCard = cardToSet;
    ShowObjectOf(legendaryElement, false);
    Show(chartParent, false);
    Show(clickForPriceHistory, false);
    Show(controllerHoldToPlaceOnSale, false);
    Show(controllerHoldToPutInBinder, false);
    Show(boosterElement, false);
    ShowFlatViewParent(true);
    PriceInformation(tooltipInfo, std::nullopt, CardPriceManager::GetCardPrice(cardToSet->id, Types::CardCondition::Mint, false),
                     false);
    if (InScene(SceneUtility::Scene::ZedoRoda))
        if (CardImageHandler* face = twoDcardElement.Get()) face->SetCard(cardToSet);
}

void CardHoverCloneHandler::StartFocus(const std::shared_ptr<Types::Booster>& booster) {
    if (!booster) return;
    RenderContainer(-1.0f);
    currentBooster = booster;
    ShowObjectOf(cardIcons, false);
    ShowObjectOf(legendaryElement, false);
    ShowFlatViewParent(false);
    ShowObjectOf(threeDCard, false);
    Show(priceInfos, true);
    Show(boosterElement, true);
    if (engine::GameObject* view = boosterElement.Get())
        if (auto* handler = view->GetComponent<BoosterUIElementHandler>()) handler->SetBooster(booster);
    if (CardPriceUiElement* price = cardPrice.Get())
        price->SetUpElement(CardPriceManager::GetBoosterPrice(booster->set ? booster->set->id : 0));
    focussed = true;
    Show(parentContainer, true);
}

void CardHoverCloneHandler::StartFocus(const std::shared_ptr<Types::LegendaryCard>& legendaryCard) {
    if (!legendaryCard) return;
    RenderContainer(-1.0f);
    ShowObjectOf(cardIcons, false);
    Show(chartParent, false);
    Show(clickForPriceHistory, false);
    Show(boosterElement, false);
    Show(priceInfos, false);
    if (LegendaryCardUiComponent* view = legendaryElement.Get()) {
        view->gameObject()->SetActive(true);
        view->SetLegendary(legendaryCard->unlockCondition);
    }
}

void CardHoverCloneHandler::StartFocusForCardGameIsland(const std::shared_ptr<Types::PhysicalCard>& cardToSet,
                                                        const engine::Vector2& cardPosition, std::int32_t overridePower) {
    const ControllerManager* controller = controllerManager.Get();
    if (controller && controller->controllerActive) {
        if (UIElementAnimate* pop = cgiCardAnimation.Get()) {
            pop->ResetState();
            pop->StartAnimation();
        }
        if (engine::RectTransform* line = cgiCardControllerLine.Get()) {
            line->gameObject()->SetActive(true);
            const engine::Vector2 d = cardPosition - line->anchoredPosition();
            constexpr float kDegrees = 57.29578f;
            line->transform()->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * kDegrees});
            const float scaleX = line->transform()->localScale().x;
            if (scaleX != 0.0f) line->SetSizeDelta({d.Magnitude() / scaleX, line->sizeDelta().y});
        }
    }
    RenderContainer(-1.0f);
    currentPhysicalCard = cardToSet;
    if (BattlingCardElements* stickers = hoverBattlingElements.Get()) {
        stickers->ResetElements();
        if (overridePower != kNoPowerOverride) stickers->SetPower(overridePower);
    }
    if (CardImageHandler* face = twoDcardElement.Get()) face->SetPhysicalCard(cardToSet);
}

void CardHoverCloneHandler::SetTag(const std::shared_ptr<Types::Tag>& tag) {
    if (!tag) return;
    Show(tagParent, true);
    if (engine::Text* title = tagName.Get()) title->SetText(tag->LocalisedName());
    if (engine::Image* picture = tagImage.Get())
        if (const TagManager* tags = ManagerUtility::FindManager<TagManager>()) picture->sprite = tags->GetSpriteForTag(*tag);
    const bool noDescription = Blank(tag->descriptionText);
    ShowObjectOf(tagDescription, !noDescription);
    for (const auto& row : tagKVPs) ShowObjectOf(row, noDescription);
    if (noDescription) {
        const std::string mark = tag->priceModifier > 1.0f ? "<" + ToTextUtilities::positiveColourHex + ">>"
                                                           : "<" + ToTextUtilities::negativeColourHex + "><";
        if (!tagKVPs.empty())
            if (KVPTextHandler* row = tagKVPs[0].Get()) row->SetText(LocalisationUtility::GetLocalisation("Price"), mark);
        if (tagKVPs.size() > 1)
            if (KVPTextHandler* row = tagKVPs[1].Get())
                row->SetText(LocalisationUtility::GetLocalisation("Reputation"), tag->GetReputationString());
    } else if (engine::Text* description = tagDescription.Get()) {
        description->SetText(tag->LocalisedDescription());
    }
}

void CardHoverCloneHandler::EnableCardNameTear() {
    if (WorldCardHandler* card3D = threeDCard.Get()) card3D->ToggleNameTear(true);
}

// ---------------------------------------------------------------------------------------------
// Hiding

void CardHoverCloneHandler::EndFocusRoutine() {
    focussed = false;
    focusTimerFactor = -1.5f;
    Show(parentContainer, false);
    ShowObjectOf(cgiCardControllerLine, false);
}

void CardHoverCloneHandler::EndFocus(const std::shared_ptr<Types::PhysicalCard>& physicalCard) {
    if (currentPhysicalCard && currentPhysicalCard->Equals(physicalCard)) EndFocusRoutine();
}

void CardHoverCloneHandler::EndFocus(const std::shared_ptr<Types::Card>& card) {
    if (currentCard && currentCard == card) EndFocusRoutine();
}

void CardHoverCloneHandler::EndFocus(const std::shared_ptr<Types::Booster>& booster) {
    if (currentBooster && currentBooster == booster) EndFocusRoutine();
}

// Whatever was shown last goes: a booster's or a catalogue card's view as much as a copy's.
void CardHoverCloneHandler::ForceUnfocus() { EndFocusRoutine(); }

// ---------------------------------------------------------------------------------------------
// Following the pointer

engine::Vector3 CardHoverCloneHandler::GetContainerPositionForScreenSize(const engine::Vector2& screenSize,
                                                                         const engine::Vector3& point) const {
    const float w = screenSize.x;
    const float h = screenSize.y;
    // No screen measured yet: the tooltip stays on the pointer.
    if (!(w > 0.0f) || !(h > 0.0f)) return point;
    const float x = point.x / w > 0.5f ? point.x - w * hoverXOffset : point.x + w * hoverXOffset;
    const float y = point.y + h * (1.0f - point.y / h) * hoverYOffset;
    return {x, y, point.z};
}

engine::Vector3 CardHoverCloneHandler::GoalForPointer(const engine::Vector2& screenSize, const engine::Vector3& point) const {
    engine::Vector3 limited = point;
    if (screenSize.x > 0.0f && limited.x / screenSize.x < kLeftEdgeShare) limited.x = kLeftEdgeShare * screenSize.x;
    return GetContainerPositionForScreenSize(screenSize, limited);
}

engine::Vector3 CardHoverCloneHandler::PointerTarget() const {
    engine::Vector3 t;
    if (const engine::GameObject* pointer = cursor.Get()) t = pointer->transform()->position();
    const ControllerManager* controller = controllerManager.Get();
    const bool controllerActive = controller && controller->controllerActive;
    if (InScene(SceneUtility::Scene::CardGameIsland)) {
        if (controllerActive) t = fixedScreenPointForCgiController * ScreenSizeUtility::GetScreenSize().x;
        return t;
    }
    const InputManager* input = inputManager.Get();
    if (input && input->GetInput() && input->GetInputType() == ControlUtility::InputDto::InputType::Controller && controller &&
        controller->CurrentScheme() != ControllerManager::ControllerSchemeType::Cursor) {
        if (const DirectionalSelectableForController* node = controller->CurrentlyFocussedSelectable())
            t = node->transform()->position() + node->tooltipOffset;
    }
    return t;
}

void CardHoverCloneHandler::Update() {
    engine::GameObject* container = parentContainer.Get();
    if (!container) return;
    const engine::Vector3 goal = GoalForPointer(ScreenSizeUtility::GetScreenSize(), PointerTarget());
    engine::Transform* t = container->transform();
    const engine::Vector3 at = t->position();
    t->SetPosition(at + (goal - at) * kFollowLerp);
}
