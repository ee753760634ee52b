/*
 * Draws the in-game shopping site and moves the player between its home, shop and checkout pages.
 * Openers and button handlers set currentState, plus currentShop and currentListings for a shop,
 * and then call RenderCurrentState, which hides the pages and lets the matching render function
 * fill and show its own. Cart contents, discounts and totals are read from MarketplaceManager on
 * each render. ChooseShopsToRenderForTurn picks the shops of the turn, and their index in
 * shopsToRenderThisTurn is also the index of their slot in shopButtonSpawnPoints. Update drives
 * two timers: one reveals the home icons in sequence, the other closes the checkout notices.
 */
#include "game/market/LaptopUIManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/LegendaryCardUiComponent.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/CalendarManager.h"
#include "game/core/ShopDay.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/market/CardNameUIElement.h"
#include "game/market/CardPriceManager.h"
#include "game/market/CheckoutShopHandler.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/ShopButtonHandler.h"
#include "game/market/ShopCardCollider.h"
#include "game/market/TrendManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BoosterUIElementHandler.h"
#include "game/room/CardImageHandler.h"
#include "game/room/DecorationManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {

using ListingRef = LaptopUIManager::ListingRef;
using ShopRef = LaptopUIManager::ShopRef;

// An empty reference is skipped, so a page part that is not assigned costs nothing and callers
// need no check.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Counts as inactive when there is no ControllerManager.
bool ControllerActive() {
    const auto* controller = ManagerUtility::FindManager<ControllerManager>();
    return controller && controller->controllerActive;
}

// A shop button of the slot: the slot's first child.
MwButtons::ShopButtonHandler* ButtonOf(const engine::Ref<engine::GameObject>& slot) {
    const engine::GameObject* s = slot.Get();
    // A slot without a child has no button; callers treat the null as "leave this slot alone".
    if (!s || s->childCount() == 0) return nullptr;
    return s->GetChild(0)->GetComponent<MwButtons::ShopButtonHandler>();
}

// Old rows leave their list at once, so the list counts only the new ones this frame.
void Discard(std::vector<engine::Ref<engine::GameObject>>& rows) {
    for (const auto& row : rows)
        if (engine::GameObject* r = row.Get()) {
            r->SetActive(false);
            engine::Destroy(r);
        }
    rows.clear();
}

// Accepts null so that a GetComponent result can be passed straight in. The reset comes first so
// that an animation that has already run, or is halfway, plays from its beginning.
void Replay(UIElementAnimate* animation) {
    if (!animation) return;
    animation->ResetState();
    animation->StartAnimation();
}

// A float in its shortest form: 3, 0.5, 6.
std::string Shortest(float value) {
    // Without a format argument to_chars picks the shortest text that reads back as the same
    // float, which fits easily in 32 characters. It writes no terminator, so the string is cut at
    // result.ptr.
    char out[32];
    const auto result = std::to_chars(out, out + sizeof out, value);
    return std::string(out, result.ptr);
}

// Sort key for the card and booster shop. Anything that is not a card counts as 1, so with cards
// at 4.50 and 0.80 a booster lands between them.
float OrderPrice(const ListingRef& listing) {
    return listing->IsCardAd() ? CardPriceManager::GetCardPrice(listing->card).ToFloat() : 1.0f;
}

// Tie-breaker for equal prices. Two boosters tie on both keys, and the stable sort then keeps them
// in the order the market gave.
std::int32_t OrderId(const ListingRef& listing) { return listing->IsCardAd() ? listing->card->card->id : 1; }

}  // namespace

// Finds the manager on first use and keeps it, since pages can be rendered while the reference is
// still empty. A component on the same object wins over one found elsewhere. The result is
// dereferenced without a check, so call this only where a marketplace exists.
MarketplaceManager& LaptopUIManager::Market() {
    if (!marketplaceManager) {
        marketplaceManager = GetComponent<MarketplaceManager>();
        if (!marketplaceManager) marketplaceManager = ManagerUtility::GetManager<MarketplaceManager>();
    }
    return *marketplaceManager.Get();
}

void LaptopUIManager::Start() {
    marketplaceManager = GetComponent<MarketplaceManager>();
    // May leave the reference empty; Market() repeats the search when it is needed.
    if (!marketplaceManager) marketplaceManager = ManagerUtility::FindManager<MarketplaceManager>();
}

// A notice still open when the laptop was closed must not greet the player on the next visit, so
// both are hidden before the page is drawn.
void LaptopUIManager::OnEnable() {
    Show(failedCheckoutParent, false);
    Show(successfulCheckoutParent, false);
    RenderCurrentState();
}

void LaptopUIManager::Update() {
    AnimateShopIcons();
    AnimateNotificationBox();
}

// ---- pages ----

void LaptopUIManager::RenderCurrentState() {
    // Everything is hidden first, so a render function only has to show its own page. The cart
    // image goes the other way: it is switched on here and RenderCheckoutPage switches it off
    // again, so these lines must stay ahead of the switch.
    Show(homePageParent, false);
    Show(shopPageParent, false);
    Show(checkoutPageParent, false);
    Show(closeDazeButtonIndicator, false);
    Show(cartImageParent, true);
    // Until the home page has been opened this turn, any stored state is overridden. That
    // guarantees the opening animation runs, because RenderHomePage is what sets openedThisTurn
    // through OpenFirstTimeForTurn.
    if (!openedThisTurn) currentState = MarketplaceUiState::Home;
    Show(backToMenuButton, currentState != MarketplaceUiState::Home);
    switch (currentState) {
        case MarketplaceUiState::Checkout: RenderCheckoutPage(); break;
        case MarketplaceUiState::Shop: RenderShopPage(); break;
        case MarketplaceUiState::Home: RenderHomePage(); break;
        default:
            // A new enum value needs its own case above; without one it stops here instead of
            // leaving a blank screen.
            throw std::logic_error("State not implemented: " + std::to_string(static_cast<std::int32_t>(currentState)));
    }
    UpdateCartIcon();
}

void LaptopUIManager::StartOpeningAnimation() {
    Show(marrowscapeLogo, true);
    shopIconTimer = 0.0f;
    nextIconToAnimate = 0;
    // Moment at which the sequence ends, one interval after the last icon. With a start of 1, an
    // interval of 0.2 and three shops, the icons appear at 1.0, 1.2 and 1.4 and the end is 1.6.
    // The shop list must therefore be chosen before this runs.
    shopIconTimerMax = timeToStartShopIconAnimations + shopIconTimerInterval * static_cast<float>(shopsToRenderThisTurn.size());
    // Hides the slots, not the buttons inside them. RenderHomePage can then switch buttons on
    // during the animation without revealing them early.
    for (const auto& slot : shopButtonSpawnPoints) Show(slot, false);
}

void LaptopUIManager::OpenFirstTimeForTurn() {
    // An index remembered from an earlier turn could point at a different shop now.
    lastShopIndexSelected = 0;
    openedThisTurn = true;
    StartOpeningAnimation();
}

// Gives the controller focus to a slot's button after a short delay, by which time the caller has
// finished showing the page. A slot index beyond the spawn points is ignored.
void LaptopUIManager::FocusShopButtonLater(std::size_t slot) {
    if (slot >= shopButtonSpawnPoints.size()) return;
    // The lambda holds an engine reference, not a raw pointer, because the button may be gone when
    // the timer fires; the check inside covers that and a slot without a button.
    TimerUtility::AddTimer(0.1f, [button = engine::Ref<MwButtons::ShopButtonHandler>(ButtonOf(shopButtonSpawnPoints[slot]))] {
        if (!button) return;
        if (auto* controller = ManagerUtility::FindManager<ControllerManager>())
            controller->SetFocusForDirectionalEvents(button.Get());
    });
}

void LaptopUIManager::RenderHomePage() {
    // Must come before OpenFirstTimeForTurn, which shows the logo again for the opening animation.
    Show(marrowscapeLogo, false);
    Show(closeDazeButtonIndicator, true);
    if (!openedThisTurn) OpenFirstTimeForTurn();
    // Read after the possible restart above, which sets the timer back to zero. While icons are
    // still appearing no button gets focus here; AnimateShopIcons focuses the first slot when it
    // finishes.
    const bool animationOver = shopIconTimer >= shopIconTimerMax;
    for (std::size_t i = 0; i < shopButtonSpawnPoints.size(); ++i) {
        MwButtons::ShopButtonHandler* button = ButtonOf(shopButtonSpawnPoints[i]);
        if (!button) continue;
        // Slots beyond the number of shops, and empty entries, hide their button, which may still
        // show a shop from an earlier render.
        if (i >= shopsToRenderThisTurn.size() || !shopsToRenderThisTurn[i]) {
            button->gameObject()->SetActive(false);
            continue;
        }
        const ShopRef& shop = shopsToRenderThisTurn[i];
        button->SetShopUI(shop);
        button->SetShopNotifications(GetListingsForShop(*shop));
        button->gameObject()->SetActive(true);
        // Coming back from a shop puts the focus on the button it was opened with.
        if (static_cast<std::int32_t>(i) == lastShopIndexSelected && animationOver) FocusShopButtonLater(i);
    }
    Show(homePageParent, true);
}

void LaptopUIManager::AnimateShopIcons() {
    if (shopIconTimer >= shopIconTimerMax) return;
    // Time only counts while the home page is visible, so entering a shop halfway pauses the
    // sequence and returning resumes it.
    if (const engine::GameObject* home = homePageParent.Get(); !home || !home->activeInHierarchy()) return;
    shopIconTimer += engine::Time::deltaTime();
    const auto shops = static_cast<std::int32_t>(shopsToRenderThisTurn.size());
    // A loop, not a single test, so that one long frame reveals every icon that has come due.
    while (shopIconTimer >= timeToStartShopIconAnimations + shopIconTimerInterval * static_cast<float>(nextIconToAnimate)) {
        if (nextIconToAnimate >= shops) {
            // Marks the sequence as finished: the early return at the top and animationOver in
            // RenderHomePage both hold from now on, until StartOpeningAnimation resets the timer.
            shopIconTimer = FLT_MAX;
            FocusShopButtonLater(0);
            return;
        }
        const auto slot = static_cast<std::size_t>(nextIconToAnimate);
        // With more shops than slots the surplus still takes its turn in the count but has nothing
        // to show.
        if (slot < shopButtonSpawnPoints.size()) {
            Show(shopButtonSpawnPoints[slot], true);
            if (MwButtons::ShopButtonHandler* button = ButtonOf(shopButtonSpawnPoints[slot]))
                Replay(button->GetComponent<UIElementAnimate>());
        }
        ++nextIconToAnimate;
    }
}

void LaptopUIManager::AnimateNotificationBox() {
    if (notificationTimer >= notificationTimerMax) return;
    notificationTimer += engine::Time::deltaTime();
    // Passes this point once per notice, in the frame where the timer crosses its limit. The
    // checkout handlers reopen the window by setting the timer to zero, so a second notice gets
    // its full time.
    if (notificationTimer < notificationTimerMax) return;
    Show(failedCheckoutParent, false);
    Show(successfulCheckoutParent, false);
}

void LaptopUIManager::BackButtonPressed() {
    // On the home page back leaves the laptop for the room; from any other page it goes to the
    // home page.
    if (currentState == MarketplaceUiState::Home)
        ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
    else
        BackToHome();
}

void LaptopUIManager::BackToHome() {
    currentState = MarketplaceUiState::Home;
    RenderCurrentState();
}

void LaptopUIManager::GoToCheckout() {
    // With a controller the same action serves twice: the first press opens the checkout page, a
    // press while already there pays. Without a controller it only draws the page again.
    if (ControllerActive() && currentState == MarketplaceUiState::Checkout) {
        Market().CheckoutCurrentCart();
        return;
    }
    currentState = MarketplaceUiState::Checkout;
    RenderCurrentState();
}

// ---- shops ----

void LaptopUIManager::ChooseShopsToRenderForTurn() {
    const MarketplaceManager& market = Market();
    // Looks at the previous selection, so it has to be read before the list is replaced at the
    // end.
    const bool hadBooster = std::any_of(shopsToRenderThisTurn.begin(), shopsToRenderThisTurn.end(),
                                        [](const ShopRef& s) { return s && s->chanceOfBooster > 0.0f; });
    // Decoration and airline shops have their own rules further down and take no part in the
    // random draw.
    std::vector<ShopRef> candidates;
    for (const auto& shop : market.shops)
        if (shop && !shop->decorationShop && !shop->airlineShop) candidates.push_back(shop);
    // Vintage shops join the draw only once more than three sets have been released.
    if (CardLibraryManager::GetReleasedSets().size() <= 3)
        std::erase_if(candidates, [](const ShopRef& s) { return s->cardRange == Types::MarketplaceShop::CardRange::Vintage; });
    // After a selection with a booster shop, the first booster shop in market order sits this one
    // out. Only that one is removed, so another shop with a booster chance can still be drawn.
    if (hadBooster)
        if (const auto it = std::find_if(candidates.begin(), candidates.end(), [](const ShopRef& s) { return s->chanceOfBooster > 0.0f; });
            it != candidates.end())
            candidates.erase(it);
    // Random shops are taken out until three remain; the removed ones are kept for the debug step.
    // With three or fewer candidates nothing is drawn.
    std::vector<ShopRef> removed;
    while (candidates.size() > 3) removed.push_back(RandomUtility::PopRandomElementFromList(candidates));
    // In debug mode the first removed debug shop takes the place of a random survivor, so the
    // count stays the same.
    if (MwUtilities::EnvironmentUtility::IsDebug() && !candidates.empty())
        for (const auto& shop : removed)
            if (shop->debugShop) {
                candidates[static_cast<std::size_t>(RandomUtility::Range(0, static_cast<std::int32_t>(candidates.size())))] = shop;
                break;
            }
    // Shuffled before the special shops are placed, which keeps those at the end of the row.
    ListUtility::Shuffle(candidates);

    ShopRef decorationShop, airlineShop;
    for (const auto& shop : market.shops) {
        if (shop && shop->decorationShop && !decorationShop) decorationShop = shop;
        if (shop && shop->airlineShop && !airlineShop) airlineShop = shop;
    }
    const auto* decorations = ManagerUtility::FindManager<DecorationManager>();
    if (decorationShop && decorationShopUnlocked && decorations && decorations->decorationsUnlocked)
        candidates.push_back(decorationShop);
    const auto* airline = ManagerUtility::FindManager<CgiAirlineManager>();
    const std::int32_t today = ShopDay::Current().currentTurn;
    // On an opening day the airline shop replaces another instead of adding a slot: the decoration
    // shop if it is present, otherwise the last ordinary one. Three ordinary shops plus
    // decorations stay four, and three without decorations stay three. Only an empty list grows.
    if (airlineShop && airline && airline->AirlineShopOpeningOnTurn(today)) {
        if (const auto at = std::find(candidates.begin(), candidates.end(), decorationShop);
            decorationShop && at != candidates.end())
            *at = airlineShop;
        else if (!candidates.empty())
            candidates.back() = airlineShop;
        else
            candidates.push_back(airlineShop);
    }
    shopsToRenderThisTurn = std::move(candidates);
}

// Decorations and airline offers are kept by their own managers, the rest by the marketplace. A
// missing manager yields an empty list, so the shop opens without offers.
std::vector<ListingRef> LaptopUIManager::GetListingsForShop(const Types::MarketplaceShop& shop) const {
    if (shop.decorationShop) {
        const auto* decorations = ManagerUtility::FindManager<DecorationManager>();
        return decorations ? decorations->marketplaceDecorations : std::vector<ListingRef>{};
    }
    if (shop.airlineShop) {
        const auto* airline = ManagerUtility::FindManager<CgiAirlineManager>();
        return airline ? airline->shopListings : std::vector<ListingRef>{};
    }
    // This method is const and cannot call Market(), which stores what it finds, so it searches
    // without keeping the result.
    const auto* market = marketplaceManager.Get();
    if (!market) market = ManagerUtility::FindManager<MarketplaceManager>();
    return market ? market->GetListingsForShop(shop) : std::vector<ListingRef>{};
}

void LaptopUIManager::OpenShop(const ShopRef& shop) {
    if (!shop) return;
    // Remembers the slot for the focus on return. Shops are compared by id, not by pointer, and a
    // shop that is not in this turn's row leaves the old index as it was.
    for (std::size_t i = 0; i < shopsToRenderThisTurn.size(); ++i)
        if (shopsToRenderThisTurn[i] && shopsToRenderThisTurn[i]->GetId() == shop->GetId())
            lastShopIndexSelected = static_cast<std::int32_t>(i);
    if (shop->decorationShop || shop->airlineShop)
        OpenDecorationOrAirlineShop(shop);
    else
        OpenCardOrBoosterShop(shop);
}

void LaptopUIManager::OpenCardOrBoosterShop(const ShopRef& shop) {
    currentShop = shop;
    currentState = MarketplaceUiState::Shop;
    currentListings = GetListingsForShop(*shop);
    // Null entries must go before the sort, whose comparison dereferences both sides.
    std::erase(currentListings, nullptr);
    std::stable_sort(currentListings.begin(), currentListings.end(), [](const ListingRef& a, const ListingRef& b) {
        const float pa = OrderPrice(a), pb = OrderPrice(b);
        if (pa != pb) return pa > pb;
        return OrderId(a) < OrderId(b);
    });
    // Switched on again because a decoration or airline shop opened earlier hides both texts.
    if (engine::Text* label = discountStaticText.Get()) label->gameObject()->SetActive(true);
    if (engine::Text* value = currentShopDiscount.Get()) value->gameObject()->SetActive(true);
    RenderCurrentState();
}

void LaptopUIManager::OpenDecorationOrAirlineShop(const ShopRef& shop) {
    currentShop = shop;
    currentState = MarketplaceUiState::Shop;
    currentListings = GetListingsForShop(*shop);
    std::erase(currentListings, nullptr);
    // Discounted offers come first, and within each group those that expire soonest. A discounted
    // offer with 5 turns left thus precedes a full-price one with 1 turn left.
    std::stable_sort(currentListings.begin(), currentListings.end(), [](const ListingRef& a, const ListingRef& b) {
        if (a->discount != b->discount) return a->discount;
        return a->turnsUntilExpiry < b->turnsUntilExpiry;
    });
    if (engine::Text* label = discountStaticText.Get()) label->gameObject()->SetActive(false);
    if (engine::Text* value = currentShopDiscount.Get()) value->gameObject()->SetActive(false);
    RenderCurrentState();
}

void LaptopUIManager::RenderShopPage() {
    Discard(renderedTiles);
    MarketplaceManager& market = Market();
    engine::GameObject* list = shopPageScrollParent.Get();
    ScrollContainerLogic* scroll = shopPageScrollContainer.Get();
    for (const auto& listing : currentListings) {
        // The template is a callable that creates a tile under the given parent. Without a
        // template or a list there is no tile and the listing is skipped.
        engine::GameObject* tile = shopCardTemplate && list ? shopCardTemplate(list) : nullptr;
        if (!tile) continue;
        SetListingImage(listing, *tile);
        if (auto* collider = tile->GetComponent<MwButtons::ShopCardCollider>()) {
            // The tile needs this manager, the scroll area and its listing before it is activated
            // below.
            collider->laptopUIManager = this;
            if (scroll) collider->ScrollContainer = scroll->GetComponent<engine::RectTransform>();
            collider->SetListing(listing, &market);
        }
        tile->SetActive(true);
        renderedTiles.emplace_back(tile);
    }
    // The page is shown before its tiles are linked: the links join only tiles that are shown.
    Show(shopPageParent, true);
    if (scroll) scroll->SetupDirectionalControllerSelection(true);

    if (currentShop) {
        if (engine::Text* name = currentShopName.Get()) {
            name->SetText(currentShop->LocalisedName());
            name->color = currentShop->shopNameColour;
        }
        // The flag asks for the plural unit, so it is false for exactly 1 and true for 0 or 2.
        if (engine::Text* delivery = currentShopDeliveryTime.Get())
            delivery->SetText(std::to_string(currentShop->minTimeToDeliver) + " " +
                              ToTextUtilities::GetTurnUnit(currentShop->minTimeToDeliver != 1));
        if (engine::Image* banner = shopHeader.Get()) banner->sprite = currentShop->shopHeaderSprite;
    }
    // Resets the scroll position once the new tiles are in place, so a shop does not open where
    // the last one was left.
    if (scroll) scroll->ResetToDefaultValues();
    UpdateShopDiscount();
}

void LaptopUIManager::UpdateShopDiscount() {
    if (!currentShop) return;
    MarketplaceManager& market = Market();
    // The bulk discount depends on how many of this shop's own listings are in the cart; items
    // from other shops do not count.
    const auto n = static_cast<std::int32_t>(
        std::count_if(currentListings.begin(), currentListings.end(), [&](const ListingRef& l) { return market.InCart(l); }));
    const engine::Decimal discount = currentShop->GetDiscount(n);
    engine::Text* label = discountStaticText.Get();
    engine::Text* value = currentShopDiscount.Get();
    if (currentShop->decorationShop) {
        if (label) label->gameObject()->SetActive(false);
        if (value) value->gameObject()->SetActive(false);
        return;
    }
    if (label) label->SetText(LocalisationUtility::GetLocalisation("Bulk Discount"));
    if (!value) return;
    // The discount is a fraction: 0.074 is shown as 7.4%. The checkout header rounds the same
    // value.
    const std::string shown = Shortest((discount * engine::Decimal(100)).ToFloat()) + "%";
    // Compared before the text is overwritten, so the animation plays only when the percentage
    // really changes, not on every redraw.
    const bool changed = shown != value->text();
    value->SetText(shown);
    if (changed) {
        UIElementAnimate* pop = value->GetComponent<UIElementAnimate>();
        // The animation may sit on the text itself or on its parent; the text's own comes first.
        if (!pop && value->transform()->parent()) pop = value->transform()->parent()->gameObject()->GetComponent<UIElementAnimate>();
        Replay(pop);
    }
}

void LaptopUIManager::SetListingImage(const ListingRef& listing, engine::GameObject& tile) {
    auto* collider = tile.GetComponent<MwButtons::ShopCardCollider>();
    if (!collider || !listing) return;
    CardImageHandler* face = collider->cardImage ? collider->cardImage->GetComponent<CardImageHandler>() : nullptr;
    // Trending marks are cleared up front and set again only for a trending card, so the other
    // kinds of listing need no clean-up of their own.
    if (face) face->ToggleTrendingIndicator(false);
    Show(collider->fireParticles, false);
    // The order of these tests decides how a listing is drawn, and a legendary card is settled
    // before the general kinds. A listing that fits no branch keeps the picture its tile came
    // with.
    if (listing->legendaryCard) {
        if (engine::GameObject* picture = collider->legendaryImage.Get())
            if (auto* legendary = picture->GetComponent<LegendaryCardUiComponent>())
                legendary->SetLegendary(listing->legendaryCardUnlockCondition);
    } else if (listing->IsBoosterAd()) {
        if (engine::GameObject* picture = collider->boosterImage.Get())
            if (auto* booster = picture->GetComponent<BoosterUIElementHandler>()) booster->SetBooster(listing->booster);
    } else if (listing->IsCardAd()) {
        if (face) face->SetPhysicalCard(listing->card);
        const auto* trends = ManagerUtility::FindManager<TrendManager>();
        if (trends && trends->CardIsTrending(*listing->card->card)) {
            if (face) face->ToggleTrendingIndicator(true);
            Show(collider->fireParticles, true);
        }
    } else if (listing->IsDecorationAd()) {
        auto* decorations = ManagerUtility::FindManager<DecorationManager>();
        // A listing holds only the saved form of a decoration. The manager looks up the full one,
        // and if it finds none the picture is left untouched.
        const auto decoration = decorations ? decorations->GetDecorationFromSaved(listing->decoration) : nullptr;
        if (decoration)
            if (engine::GameObject* picture = collider->decorationImage.Get())
                decorations->SetImageForDecoration(decoration, picture->GetComponent<engine::Image>(), true);
    }
}

// ---- cart and checkout ----

void LaptopUIManager::UpdateCartIcon() {
    MarketplaceManager& market = Market();
    const auto n = static_cast<std::int32_t>(market.cart.size());
    if (engine::Text* count = cartCount.Get()) {
        count->gameObject()->SetActive(n > 0);
        count->SetText(std::to_string(n));
    }
    Show(notificationHex, n > 0);
    // An empty cart costs nothing: the fee is paid only with something to pay for.
    if (engine::Text* cost = cartCost.Get())
        cost->SetText(ToTextUtilities::GetMoneyToString(n > 0 ? market.GetCartTotal() : engine::Decimal(0)));
    if (engine::Image* icon = cartImage.Get()) icon->sprite = n > 0 ? fullCart : emptyCart;
    engine::GameObject* group = cartImageParent.Get();
    UIElementAnimate* animation = group ? group->GetComponent<UIElementAnimate>() : nullptr;
    if (!animation) return;
    // With items in the cart the animation restarts on each call. For an empty cart it is reset
    // before being disabled, so the icon does not freeze in mid-movement.
    if (n > 0) {
        animation->SetEnabled(true);
        Replay(animation);
    } else {
        animation->ResetState();
        animation->SetEnabled(false);
    }
}

void LaptopUIManager::RenderCheckoutPage() {
    Discard(renderedCheckoutLines);
    MarketplaceManager& market = Market();
    engine::GameObject* list = checkoutScrollParent.Get();
    engine::GameObject* preview = hoverCloneParent.Get();
    // Goes through every market shop, not just those on this turn's home page, so the cart is
    // grouped by shop whatever is on display today.
    for (const auto& shop : market.shops) {
        if (!shop) continue;
        std::vector<ListingRef> items;
        for (const auto& offer : market.GetListingsForShop(*shop))
            if (market.InCart(offer)) items.push_back(offer);
        if (items.empty() || !list) continue;
        // Each shop's discount follows from its own items: two from one shop and one from another
        // ask for the discount of 2 and of 1, not of 3.
        const engine::Decimal d = shop->GetDiscount(static_cast<std::int32_t>(items.size()));
        if (engine::GameObject* header = checkoutShopTemplate ? checkoutShopTemplate(list) : nullptr) {
            if (auto* h = header->GetComponent<CheckoutShopHandler>()) {
                if (engine::Text* name = h->shopName.Get()) name->SetText(shop->LocalisedName());
                if (engine::Text* off = h->shopDiscount.Get())
                    off->SetText(d != engine::Decimal(0) ? "-" + engine::Decimal::Round(d * engine::Decimal(100)).ToString() + "%"
                                                         : std::string());
            }
            header->SetActive(true);
            renderedCheckoutLines.emplace_back(header);
        }
        for (const auto& item : items) {
            engine::GameObject* row = checkoutLineTemplate ? checkoutLineTemplate(list) : nullptr;
            auto* line = row ? row->GetComponent<MwButtons::CardNameUIElement>() : nullptr;
            // A row that cannot display an item is left out of the list; the totals below are not
            // affected, as they come from the market and not from the rows.
            if (!line) continue;
            // Shows the price after the shop's discount: 4.00 with a discount of 0.1 gives 3.60,
            // which is then rounded to five cents.
            if (engine::Text* price = line->price.Get())
                price->SetText(ToTextUtilities::GetMoneyToString(MathUtilities::RoundToFiveCents(item->price - item->price * d)));
            if (item->legendaryCard) {
                line->SetLegendaryCard(item->legendaryCardUnlockCondition, preview);
            } else if (item->IsBoosterAd()) {
                line->SetBooster(item->booster, preview);
            } else if (item->IsCardAd()) {
                line->SetPhysicalCard(item->card, true, preview);
            } else if (item->IsDecorationAd()) {
                auto* decorations = ManagerUtility::FindManager<DecorationManager>();
                line->SetDecoration(decorations ? decorations->GetDecorationFromSaved(item->decoration) : nullptr, preview);
            } else if (item->airlineTicket) {
                line->SetCardGameIslandTicket(preview);
            }
            line->listing = item;
            row->SetActive(true);
            renderedCheckoutLines.emplace_back(row);
        }
    }
    // Shown before the controller links are set up, for the same reason as on the shop page: only
    // visible rows are joined.
    Show(checkoutPageParent, true);
    const bool anything = !market.cart.empty();
    Show(checkoutPageItemsInCartParent, anything);
    Show(checkoutPageNoItemsInCartParent, !anything);
    if (anything) {
        if (ScrollContainerLogic* scroll = checkoutPageScrollContainer.Get()) scroll->SetupDirectionalControllerSelection(true);
    } else if (engine::Text* empty = checkoutPageNoItemsInCartText.Get()) {
        // Controller players get the text without the invitation to click.
        empty->SetText(LocalisationUtility::GetLocalisation(ControllerActive() ? "No items in cart..."
                                                                               : "No items in cart, click here to go back..."));
    }
    if (engine::Text* items = itemsCostText.Get()) items->SetText(ToTextUtilities::GetMoneyToString(market.GetCartCardTotal()));
    if (engine::Text* shipping = shippingCostText.Get())
        shipping->SetText(ToTextUtilities::GetMoneyToString(market.GetCartShipping()));
    if (engine::Text* fee = processingFeeText.Get()) fee->SetText(ToTextUtilities::GetMoneyToString(market.GetProcessingFee()));
    if (engine::Text* total = totalCostText.Get()) total->SetText(ToTextUtilities::GetMoneyToString(market.GetCartTotal()));
    // Undoes the switch-on in RenderCurrentState. The UpdateCartIcon call that follows changes the
    // icon's contents but does not show its parent again.
    Show(cartImageParent, false);
}

void LaptopUIManager::HandleSuccessfulCheckout() {
    notificationTimer = 0.0f;
    Show(failedCheckoutParent, false);
    Show(successfulCheckoutParent, true);
    Show(successfulCheckoutPart1, true);
    Show(successfulCheckoutPart2, false);
    if (engine::Text* text = successfulCheckoutText.Get()) text->SetText(".");
    // The timers below can outlast this object, so they hold an engine reference and test it
    // instead of capturing this.
    const engine::Ref<LaptopUIManager> self(this);
    // The text grows from one dot to two at 0.2 and three at 0.4; at 0.5 the first part gives way
    // to the second.
    TimerUtility::AddTimer(0.2f, [self] {
        if (engine::Text* t = self ? self->successfulCheckoutText.Get() : nullptr) t->SetText("..");
    });
    TimerUtility::AddTimer(0.4f, [self] {
        if (engine::Text* t = self ? self->successfulCheckoutText.Get() : nullptr) t->SetText("...");
    });
    TimerUtility::AddTimer(0.5f, [self] {
        if (!self) return;
        Show(self->successfulCheckoutPart1, false);
        Show(self->successfulCheckoutPart2, true);
    });
    // Returns to the home page, and the redraw also brings the cart icon up to date. The notice is
    // not one of the pages, so it stays open on top.
    currentState = MarketplaceUiState::Home;
    RenderCurrentState();
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("DazeCheckout");
    // The calendar burst is tied to the room state instead of starting here, while the laptop is
    // still open. The calendar is looked up when the callback runs.
    if (auto* ui = ManagerUtility::FindManager<UIStateManager>())
        ui->SetStateChangeCallback({[] {
                                       if (auto* calendar = ManagerUtility::FindManager<CalendarManager>())
                                           calendar->StartCalendarNotiBurst();
                                   }},
                                   UIStateManager::UIStateType::RoomState);
}

void LaptopUIManager::HandleFailedCheckout(const std::string& message) {
    // Only the notice changes. The state and page are left alone, so the player stays where the
    // checkout failed.
    notificationTimer = 0.0f;
    Show(successfulCheckoutParent, false);
    Show(failedCheckoutParent, true);
    if (engine::Text* text = failedCheckoutMessage.Get()) text->SetText(message);
}
