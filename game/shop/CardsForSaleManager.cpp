/*
 * Tracks which card copy is listed on which stand, and carries the listings through saving,
 * loading, daily pricing and controller selection. Initialize builds the listings, stand
 * components and colliders in the same order, so one index means the same stand in all three
 * lists. Cards go on sale through the stand component's AddCard, while UpdateListing records a
 * listing under its stand. Lookups go by card copy, and removal clears both the stand and its
 * entry here. The remaining methods switch colliders, hints and selectable flags to suit drags and
 * open side panels.
 */
#include "game/shop/CardsForSaleManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/market/NewsManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/market/CardPriceManager.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CreateCardForSale.h"
#include "game/shop/TagManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"

namespace {
// Compares with Equals rather than by pointer, so another object for the same copy still finds its
// stand. An empty stand, a listing without a card and a null card match nothing.
bool SameCopy(const CardsForSaleManager::ListingRef& listing, const CardsForSaleManager::CardRef& card) {
    return listing && listing->card && card && listing->card->Equals(card);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}
}  // namespace

void CardsForSaleManager::Initialize() {
    // Start and two of the toggles call this, and whichever comes first builds the lists. A later
    // call must not wipe listings that have been filled since.
    if (initialized) return;
    // An exception in the loop leaves initialized false, so a new call starts over; clearing first
    // keeps the entries of the broken attempt from appearing twice.
    listings.clear();
    cardDisplayComponents.clear();
    cardDisplayColliders.clear();
    for (std::size_t i = 0; i < cardDisplays.size(); ++i) {
        engine::GameObject* stand = cardDisplays[i].Get();
        auto* component = stand ? stand->GetComponent<CreateCardForSale>() : nullptr;
        if (!component) throw std::logic_error("Card stand " + std::to_string(i) + " has no stand component");
        listings.emplace_back(stand, nullptr);
        cardDisplayComponents.emplace_back(component);
        // A stand without a collider is accepted, unlike one without its component. It still gets
        // an entry here, which keeps the indexes of the three lists in step.
        cardDisplayColliders.emplace_back(stand->GetComponent<engine::BoxCollider>());
    }
    initialized = true;
    UpdateCardStandSelectables(false);
}

CreateCardForSale& CardsForSaleManager::StandComponent(std::size_t index) const {
    // An index past the end and a component reference that no longer resolves are treated alike,
    // so a caller that gets a result can use it without a null check.
    CreateCardForSale* stand = index < cardDisplayComponents.size() ? cardDisplayComponents[index].Get() : nullptr;
    if (!stand) throw std::out_of_range("no card stand " + std::to_string(index));
    return *stand;
}

std::size_t CardsForSaleManager::StandIndex(const engine::GameObject* stand) const {
    for (std::size_t i = 0; i < listings.size(); ++i)
        if (listings[i].first.Is(stand)) return i;
    // The list's size means "not found"; UpdateListing tests for it before indexing.
    return listings.size();
}

void CardsForSaleManager::UpdateListing(const ListingRef& listing, engine::GameObject* stand) {
    const std::size_t i = StandIndex(stand);
    // A null listing empties the stand's entry. A stand that is not in the list is appended, which
    // makes listings longer than cardDisplayComponents, so a loop over listings has to check its
    // index before using the components, as StartNewTurn does.
    if (i < listings.size()) listings[i].second = listing;
    else listings.emplace_back(stand, listing);
    controllerFocussingStands = false;
}

void CardsForSaleManager::RemoveCardFromSale(const CardRef& card, bool reclaimTag) {
    for (std::size_t i = 0; i < listings.size(); ++i) {
        if (!SameCopy(listings[i].second, card)) continue;
        // The hover clone gives up the card while the listing still exists. The remove button
        // passes a reference into the stand's own listing, so card should not be read after
        // ClearStand and the reset below.
        if (CardHoverCloneHandler* clone = hoverClone.Get()) clone->EndFocus(card);
        if (const engine::GameObject* stand = listings[i].first.Get())
            if (auto* component = stand->GetComponent<CreateCardForSale>()) component->ClearStand(reclaimTag);
        // Resets the entry here too, so it ends up empty even when the stand object or its
        // component is gone.
        listings[i].second = nullptr;
        return;
    }
    throw std::logic_error("The card taken off sale is on no stand");
}

void CardsForSaleManager::CardRemovedFromInventory(const CardRef& card) {
    // A card leaving the inventory need not be on sale, and RemoveCardFromSale throws for a copy
    // on no stand, so the lookup comes first.
    if (CardInListings(card)) RemoveCardFromSale(card, true);
}

bool CardsForSaleManager::CardInListings(const CardRef& card) const {
    return std::any_of(listings.begin(), listings.end(), [&](const auto& entry) { return SameCopy(entry.second, card); });
}

CardsForSaleManager::ListingRef CardsForSaleManager::GetCardListing(const CardRef& card) const {
    for (const auto& entry : listings)
        if (SameCopy(entry.second, card)) return entry.second;
    throw std::runtime_error("Listing not found");
}

std::int32_t CardsForSaleManager::GetCardDisplayIndex(const CardRef& card) const {
    for (std::size_t i = 0; i < listings.size(); ++i)
        if (SameCopy(listings[i].second, card)) return static_cast<std::int32_t>(i);
    throw std::runtime_error("Display not found");
}

void CardsForSaleManager::AddCardToDisplay(const CardRef& card, std::int32_t displayIndex) {
    // Checked while still signed, so the message shows the index as it was given: -1, not the huge
    // number the cast would make of it.
    if (displayIndex < 0 || static_cast<std::size_t>(displayIndex) >= cardDisplayComponents.size())
        throw std::out_of_range("no card stand " + std::to_string(displayIndex));
    StandComponent(static_cast<std::size_t>(displayIndex)).AddCard(card, CardPriceManager::GetCardPrice(card));
}

// Empty stands are dropped, so a position in the result is not a stand index; use
// GetCardDisplayIndex or GetListingsWithStands where the stand matters.
std::vector<CardsForSaleManager::ListingRef> CardsForSaleManager::GetListings() const {
    std::vector<ListingRef> out;
    for (const auto& entry : listings)
        if (entry.second) out.push_back(entry.second);
    return out;
}

std::vector<std::shared_ptr<SaveUtility::SavedCardStand>> CardsForSaleManager::GetSavedCardStands() const {
    // Sized for all stands but filled from the front, with the real position kept in standIndex.
    // With four stands and cards on 1 and 3, slots 0 and 1 carry the indexes 1 and 3, and slots 2
    // and 3 stay null.
    std::vector<std::shared_ptr<SaveUtility::SavedCardStand>> out(listings.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < listings.size(); ++i) {
        const auto& listing = listings[i].second;
        if (!listing || !listing->card) continue;
        auto stand = std::make_shared<SaveUtility::SavedCardStand>();
        stand->standIndex = static_cast<std::int32_t>(i);
        stand->card = std::make_shared<SaveUtility::SavedPhysicalCard>(*listing->card);
        stand->tag = listing->GetTag();
        out[next++] = stand;
    }
    return out;
}

void CardsForSaleManager::LoadSavedCardStands(const std::vector<std::shared_ptr<SaveUtility::SavedCardStand>>& saved) {
    const TagManager* tags = ManagerUtility::FindManager<TagManager>();
    for (const auto& entry : saved) {
        // Passes over the null slots that GetSavedCardStands leaves behind the occupied ones.
        if (!entry || !entry->card) continue;
        // The save's own check refuses negative indexes; the scene knows how many stands it has.
        if (entry->standIndex < 0 || static_cast<std::size_t>(entry->standIndex) >= cardDisplayComponents.size()) {
            engine::Log::Error("The saved card copy " + entry->card->serialNumber + " stays off the stands: no card stand " +
                               std::to_string(entry->standIndex));
            continue;
        }
        CardRef card;
        // One copy that fails to load is logged and its stand left as it is, while the rest of the
        // save goes on loading.
        try {
            card = SaveUtility::LoadCard(*entry->card);
        } catch (const std::exception& e) {
            engine::Log::Error("The saved card copy " + entry->card->serialNumber + " cannot go back on its stand: " + e.what());
            continue;
        }
        CreateCardForSale& stand = StandComponent(static_cast<std::size_t>(entry->standIndex));
        stand.AddCard(card, CardPriceManager::GetCardPrice(card));
        // An untagged card is finished here, listed at its market price. One whose tag has no
        // definition also stays on its stand, just without the tag.
        if (!entry->tag) continue;
        // The scene's definition of the tag, by id: its price factor and picture are the scene's.
        const auto definition = tags ? tags->GetTagDefinition(entry->tag->Id()) : nullptr;
        if (!definition) {
            engine::Log::Error("The saved tag '" + entry->tag->name + "' (id " + std::to_string(entry->tag->Id()) +
                               ") on stand " + std::to_string(entry->standIndex) + " has no definition in the shop");
            continue;
        }
        stand.AddTagToStand(definition);
    }
    UpdateCardStandSelectables(false);
}

void CardsForSaleManager::StartNewTurn() {
    for (std::size_t i = 0; i < listings.size(); ++i) {
        const auto& listing = listings[i].second;
        if (!listing || !listing->card) continue;
        // Every listed card first gets the plain market price; for a tagged one SetTag then
        // replaces it with market times modifier. At a market price of 2.00 and a modifier of 1.5
        // the listing costs 3.00, whatever it cost the day before.
        listing->price = CardPriceManager::GetCardPrice(listing->card);
        if (const auto tag = listing->GetTag()) listing->SetTag(tag);
        if (i < cardDisplayComponents.size())
            if (CreateCardForSale* stand = cardDisplayComponents[i].Get()) stand->UpdateListingUI();
    }
}

void CardsForSaleManager::StartCardStandSelection(const CardRef& card) {
    cardForStandSelection = card;
    // The manager may be gone by the time the timer fires, so the callback holds an engine::Ref
    // and resolves it again instead of capturing this.
    engine::Ref<CardsForSaleManager> self(this);
    TimerUtility::AddTimer(0.01f, [self] {
        CardsForSaleManager* manager = self.Get();
        if (!manager || manager->cardDisplayComponents.empty()) return;
        CreateCardForSale* target = nullptr;
        for (std::size_t i = 0; i < manager->cardDisplayComponents.size(); ++i) {
            CreateCardForSale* stand = manager->cardDisplayComponents[i].Get();
            if (!stand) continue;
            // Undoes the skip marks a tag selection may have left, since a card may go to any
            // stand. For that reason the loop runs on after the first empty stand is found.
            stand->skipOver = false;
            const auto& listing = manager->listings[i].second;
            if (!target && (!listing || !listing->card)) target = stand;
        }
        // With no empty stand to offer, the focus starts on the first stand.
        if (!target) target = manager->cardDisplayComponents.front().Get();
        if (ControllerManager* controller = ManagerUtility::FindManager<ControllerManager>()) {
            controller->SetFocusForDirectionalEvents(target);
            controller->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
        }
        manager->controllerFocussingStands = true;
    });
}

// The tag itself plays no part in the choice; what counts is which stands hold a listing.
void CardsForSaleManager::StartCardStandSelection(const std::shared_ptr<Types::Tag>&) {
    engine::Ref<CardsForSaleManager> self(this);
    TimerUtility::AddTimer(0.01f, [self] {
        CardsForSaleManager* manager = self.Get();
        if (!manager) return;
        CreateCardForSale* firstOccupied = nullptr;
        for (std::size_t i = 0; i < manager->cardDisplayComponents.size(); ++i) {
            CreateCardForSale* stand = manager->cardDisplayComponents[i].Get();
            if (!stand) continue;
            const bool occupied = manager->listings[i].second != nullptr;
            // Written for occupied and empty stands alike, so marks from an earlier selection are
            // replaced as well.
            stand->skipOver = !occupied;
            if (occupied && !firstOccupied) firstOccupied = stand;
        }
        ControllerManager* controller = ManagerUtility::FindManager<ControllerManager>();
        // With nothing on sale the tag has nowhere to go, so the selection is called off: the
        // controller returns to the room scheme, the cursor drops the tag and the TagManager's
        // blocker is switched off.
        if (!firstOccupied) {
            if (controller) controller->SwitchScheme(ControllerManager::roomScheme);
            if (CursorManager* cursor = ManagerUtility::FindManager<CursorManager>()) cursor->StopDraggingTag();
            if (controller) controller->ToggleBlockerForStateActions(ManagerUtility::FindManager<TagManager>(), false);
            return;
        }
        manager->controllerFocussingStands = true;
        if (controller) {
            controller->SetFocusForDirectionalEvents(firstOccupied);
            controller->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
        }
    });
}

void CardsForSaleManager::ToggleCardStandFocusableIndicators(bool toggle) {
    for (const auto& s : cardDisplayComponents)
        if (const CreateCardForSale* stand = s.Get()) SetActive(stand->canBeFocussedIndicator, toggle);
    if (BargainBinManager* bin = ManagerUtility::FindManager<BargainBinManager>()) bin->ToggleCanBeFocussed(toggle);
}

void CardsForSaleManager::UpdateCardStandSelectables(bool forceEnable) {
    for (std::size_t i = 0; i < cardDisplayComponents.size(); ++i)
        if (CreateCardForSale* stand = cardDisplayComponents[i].Get())
            stand->worldColliderSelection = forceEnable || (i < listings.size() && listings[i].second != nullptr);
}

void CardsForSaleManager::ToggleDragTextOnStands(bool toggle) {
    Initialize();
    SetActive(hoverDragTip, toggle);
    for (const auto& s : cardDisplayComponents)
        if (CreateCardForSale* stand = s.Get()) stand->ToggleDragText(toggle);
}

void CardsForSaleManager::ToggleStandColliders(bool toggle) {
    Initialize();
    for (const auto& c : cardDisplayColliders)
        if (engine::BoxCollider* collider = c.Get()) collider->SetEnabled(toggle);
}

void CardsForSaleManager::SideAnchorStatesChanged() {
    const OwnedCardsUIManager* owned = ManagerUtility::FindManager<OwnedCardsUIManager>();
    // A panel manager absent from the scene counts as closed, which leaves the colliders on its
    // side enabled.
    const bool ownedOpen = owned && owned->ownedCardsOpen;
    for (const auto& c : leftCollidersToToggle)
        if (engine::BoxCollider* collider = c.Get()) collider->SetEnabled(!ownedOpen);
    const auto* requests = ManagerUtility::FindManager<AcceptedBountiesUiManager>();
    const auto* feed = ManagerUtility::FindManager<NewsManager>();
    // Two panels share the right side, so its colliders come back only when both are closed.
    const bool rightOpen = (requests && requests->GetBountiesOpen()) || (feed && feed->twitterOpen);
    for (const auto& c : rightCollidersToToggle)
        if (engine::BoxCollider* collider = c.Get()) collider->SetEnabled(!rightOpen);
}
