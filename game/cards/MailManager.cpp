/*
 * Moves mail from the post to the mailbox once a day and runs the view in which the player opens
 * it. NextTurn shifts due items from incomingMail to recievedMail; showing the view lays these out
 * as envelopes, and OpenLetter puts a parcel's contents on the spots or hands a handwritten letter
 * to its own state. CloseMailItem counts closed elements against nElementsToRender, and a full
 * count leads to a legendary claim, the next booster or a fresh mailbox. These steps share the
 * counters and the booster list, so RenderItemsToGrid, which resets the total, must run before
 * RenderBoostersToGrid, which adds to it.
 */
#include "game/cards/MailManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/LetterCollision.h"
#include "game/cards/MailBooster.h"
#include "game/cards/MailItem.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ShopDay.h"
#include "game/market/CardPriceManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/AudioManager.h"
#include "game/room/BasicTranslation.h"
#include "game/room/DecorationManager.h"
#include "game/room/LetterManager.h"
#include "game/room/PhysicalBoosterHandler.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/WorldDecorationHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/UIStateManager.h"

namespace {

using UIStateType = UIStateManager::UIStateType;
using ListingRef = std::shared_ptr<Types::MarketplaceListing>;

// Turns the world position of point into the local space of spot, because elements are parented to
// their spot and placed by local position. A missing point gives zero, so the element simply
// starts on the spot itself.
engine::Vector3 SeenFrom(const engine::GameObject& spot, const engine::Ref<engine::GameObject>& point) {
    const engine::GameObject* p = point.Get();
    return p ? spot.transform()->InverseTransformPoint(p->transform()->position()) : engine::Vector3::zero();
}

// An id of -1 marks a parcel with listings; any other value is the id of a handwritten letter.
bool IsLetter(const Types::MailItem& item) { return item.handwrittenLetterId != -1; }

}  // namespace

void MailManager::Awake() {
    pauseManager = ManagerUtility::FindManager<PauseManager>();
    // A parcel is delivered on the morning its count of days runs out; a shop that posts with
    // less than a day has data the post cannot honour.
    if (const auto* market = ManagerUtility::FindManager<MarketplaceManager>()) {
        // Gathers every offending shop before throwing, so one error names them all, for example
        // "A (0), B (-1)". Without a marketplace manager the check is skipped.
        std::string problems;
        for (const auto& shop : market->shops)
            if (shop && shop->minTimeToDeliver < 1)
                problems +=
                    (problems.empty() ? "" : ", ") + shop->name + " (" + std::to_string(shop->minTimeToDeliver) + ")";
        if (!problems.empty())
            throw std::runtime_error("Marketplace shops must deliver in at least one day: " + problems);
    }
}

// Prefers the state manager sitting on mainManagerGo and asks ManagerUtility only if that object
// or its component is missing. It returns a reference, so one of the two must exist by the time
// the view switches state.
UIStateManager& MailManager::States() const {
    engine::GameObject* main = mainManagerGo.Get();
    UIStateManager* states = main ? main->GetComponent<UIStateManager>() : nullptr;
    if (!states) states = ManagerUtility::GetManager<UIStateManager>();
    return *states;
}

// Gives controller focus to the first selectable found on or under element. A null element, a
// missing controller manager or an element with no selectable leaves the focus alone, so callers
// can pass the result of a dead reference straight in.
void MailManager::Focus(engine::GameObject* element) {
    if (!element) return;
    auto* controller = ManagerUtility::FindManager<ControllerManager>();
    auto* selectable = element->GetComponentInChildren<DirectionalSelectableForController>(true);
    if (controller && selectable) controller->SetFocusForDirectionalEvents(selectable);
}

// On the way back from a legendary claim the layout is skipped: RenderLetterGrid would clear the
// spots and zero the booster counters while BackToMailFromLegendary still needs them to go on with
// the parcel.
void MailManager::OnEnable() {
    openingFromBooster = false;
    if (returningFromLegendary) return;
    RenderLetterGrid();
}

void MailManager::OnDisable() {
    // A scene being unloaded keeps nothing: there is no one left to hand anything to.
    if (!IsAlive() || !gameObject()->IsAlive()) return;
    HandOverElementsOnDisplay();
}

// Waits for the first rotation of freshly laid out elements to run out, then starts their second
// one. The timer begins at FLT_MAX, above its limit, so nothing happens until
// SetRenderedObjectRotation sets it to 0. Pausing holds the timer where it is.
void MailManager::Update() {
    if (const PauseManager* pause = pauseManager.Get(); pause && pause->paused) return;
    if (animatingCardTimer > animatingCardTimerMax) return;
    animatingCardTimer += engine::Time::deltaTime();
    // Passing the limit happens on a single frame: with a limit of 0.5, going from 0.49 to 0.51
    // falls through to the loop, and the next frame leaves at the first timer test. A limit of 0
    // fires as soon as some time has passed.
    if (animatingCardTimer <= animatingCardTimerMax) return;
    for (const auto& item : itemsToAnimate) {
        engine::GameObject* element = item.Get();
        if (!element) continue;
        const auto rotations = element->GetComponents<AmbientRotation>();
        // The first rotation is the entry turn begun in SetRenderedObjectRotation; an element
        // without a second one keeps its pose.
        if (rotations.size() < 2) continue;
        rotations[1]->SetDefaultRotation();
        rotations[1]->StartForwardRotation();
    }
}

MailManager::MailStatus MailManager::NextTurn() {
    MailStatus status;
    // Backwards, so that removing keeps the walk in step. Whatever is due is delivered: an item
    // posted with no days, or one whose day has passed, arrives rather than going missing.
    for (std::size_t i = incomingMail.size(); i-- > 0;) {
        const auto item = incomingMail[i];
        if (!item) continue;
        // The day is counted before the test: an item at 1 drops to 0 and arrives today, one at 3
        // drops to 2 and stays. An item at 0 drops to -1 and arrives too.
        --item->turnsToArrive;
        if (item->turnsToArrive > 0) continue;
        AddToRecievedMail(item);
        ++status.arrivingMail;
        incomingMail.erase(incomingMail.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const std::int32_t today = ShopDay::Current().currentTurn;
    // A handwritten letter is not posted beforehand; a mail item carrying only its id is made on
    // the day it is due. The break ends the search at the first match, so one step adds at most
    // one letter from this list.
    for (const auto& letter : ManagerUtility::GetManager<LetterManager>()->handwrittenLetters) {
        if (!letter || letter->turnToArrive != today || !letter->arriveInMail) continue;
        auto item = std::make_shared<Types::MailItem>();
        item->handwrittenLetterId = letter->Id();
        AddToRecievedMail(item);
        ++status.arrivingMail;
        break;
    }
    // Read after the removals above, so items delivered in this step no longer count as being in
    // transit.
    status.mailInTransit = !incomingMail.empty();
    return status;
}

// Picks the row of the table by the number of items and the entry by the item's number. With three
// items the row is {3, 4, 5}, the middle line of the grid, so item 1 gets spot 4. Counts outside 1
// to 7 use row 0, the grid without its centre; item 8 of 9 runs past its eight entries and gets
// -1.
std::int32_t MailManager::GetSpotIndex(std::int32_t itemNumber, std::int32_t maxItems) {
    static const std::vector<std::int32_t> patterns[] = {
        {0, 1, 2, 3, 5, 6, 7, 8},  // 0, or 8 and more
        {4},
        {9, 10},
        {3, 4, 5},
        {0, 2, 6, 8},
        {0, 2, 4, 6, 8},
        {0, 1, 2, 6, 7, 8},
        {0, 1, 2, 4, 6, 7, 8},
    };
    const auto& pattern = maxItems >= 1 && maxItems <= 7 ? patterns[maxItems] : patterns[0];
    if (itemNumber < 0 || static_cast<std::size_t>(itemNumber) >= pattern.size()) return -1;
    return pattern[static_cast<std::size_t>(itemNumber)];
}

// Turns the layout's index into a scene object. An index past renderSpots or an unset reference
// throws here, so callers can use the result without a null check; -1 in the message means that
// the overflow spot is the one missing.
engine::GameObject* MailManager::GetSpot(std::int32_t itemNumber, std::int32_t maxItems) const {
    const std::int32_t index = GetSpotIndex(itemNumber, maxItems);
    engine::GameObject* spot = nullptr;
    if (index < 0)
        spot = overflowSpot.Get();
    else if (static_cast<std::size_t>(index) < renderSpots.size())
        spot = renderSpots[static_cast<std::size_t>(index)].Get();
    if (!spot) throw std::logic_error("The mail view has no spot " + std::to_string(index));
    return spot;
}

// Whatever is still on display when the view is cleared or closed is the player's: a card goes
// into the collection and a decoration is claimed, as taking it would have done.
void MailManager::HandOverElementsOnDisplay() {
    auto* inventory = ManagerUtility::FindManager<InventoryManager>();
    auto* decorations = ManagerUtility::FindManager<DecorationManager>();
    for (const auto& spotRef : renderSpots) {
        engine::GameObject* spot = spotRef.Get();
        if (!spot) continue;
        for (const auto& child : spot->children()) {
            if (!child->IsAlive()) continue;
            MailItem* element = child->GetComponent<MailItem>();
            // HandOverIfNotTaken decides whether the element still had something to give; only
            // those for which it returns true are destroyed here, and envelopes, which have no
            // MailItem, stay.
            if (!element || !element->HandOverIfNotTaken(inventory, decorations)) continue;
            engine::Destroy(child.get());
        }
    }
}

// Hands over before destroying, because the second loop removes every child of the spots and a
// card not yet taken would go with its element.
void MailManager::ClearSpots() {
    HandOverElementsOnDisplay();
    for (const auto& spotRef : renderSpots)
        if (engine::GameObject* spot = spotRef.Get())
            for (const auto& child : spot->children()) engine::Destroy(child.get());
}

// Lays the mailbox out afresh, both when the view is shown and when a parcel is finished. With an
// empty mailbox it switches to the room but still carries on, so the spots are cleared and the
// booster counters start from zero either way.
void MailManager::RenderLetterGrid() {
    if (recievedMail.empty()) States().SwitchState(UIStateType::RoomState);

    // One letter at a time: later letters go back into the post for another day.
    bool letterKept = false;
    for (auto it = recievedMail.begin(); it != recievedMail.end();) {
        const auto item = *it;
        if (!item || !IsLetter(*item)) {
            ++it;
            continue;
        }
        if (!letterKept) {
            letterKept = true;
            ++it;
            continue;
        }
        // The extra day undoes the countdown that delivered the letter: one that arrived at 0 goes
        // back at 1, and the next NextTurn brings it in again.
        ++item->turnsToArrive;
        incomingMail.push_back(item);
        it = recievedMail.erase(it);
    }

    ClearSpots();
    // Both counters belong to a single parcel and must be cleared between parcels, since
    // MailItemComplete compares them to decide whether another booster follows.
    nBoostersToOpen = 0;
    nBoostersOpened = 0;

    std::vector<engine::GameObject*> elements;
    const std::size_t n = recievedMail.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& item = recievedMail[i];
        if (!item) continue;
        // The kept letter is drawn only when it is the sole piece of mail. Next to parcels it
        // waits, unseen, until they have been opened and a later layout finds n equal to 1. The
        // index i is the position in recievedMail, which CreateMailItem uses for both the item and
        // the spot.
        if (n == 1 || !IsLetter(*item)) CreateMailItem(elements, static_cast<std::int32_t>(i), item->fromCgi);
    }
    // Runs once all envelopes exist, so each one learns of every other envelope and not just of
    // those made before it.
    for (engine::GameObject* element : elements) {
        std::vector<engine::Ref<engine::GameObject>> others;
        for (engine::GameObject* other : elements)
            if (other != element) others.emplace_back(other);
        if (auto* letter = element->GetComponentInChildren<LetterCollision>(true)) letter->AddOtherMail(others);
    }
    ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound("Whoosh");
}

// Builds one envelope on the spot for position i of the mailbox and adds it to elements. The spot
// depends on the full size of recievedMail, so the list must not change while the grid is being
// laid out.
void MailManager::CreateMailItem(std::vector<engine::GameObject*>& elements, std::int32_t i, bool fromCgi) {
    if (!letterTemplate) throw std::logic_error("The mail view has no letter template");
    const auto n = static_cast<std::int32_t>(recievedMail.size());
    engine::GameObject* spot = GetSpot(i, n);
    engine::GameObject* element = letterTemplate(spot);
    element->transform()->SetLocalPosition(engine::Vector3::zero());
    element->transform()->SetLocalEulerAngles(engine::Vector3::zero());
    elements.push_back(element);

    LetterCollision* letter = element->GetComponentInChildren<LetterCollision>(true);
    if (!letter) throw std::logic_error("The letter template has no LetterCollision");
    letter->SetUpElement(mainManagerGo.Get(), this, recievedMail[static_cast<std::size_t>(i)], letterFocusPoint.Get(),
                         offscreenStartSpot.Get(), fromCgi);

    if (auto* flyIn = element->GetComponentInChildren<BasicTranslation>(true)) {
        flyIn->SetFinalPosition();
        flyIn->StartForwardAnimation(0.0f);
    }
    if (auto* rotation = element->GetComponentInChildren<AmbientRotation>(true)) {
        rotation->SetDefaultRotation();
        rotation->StartForwardRotation();
    }

    std::shared_ptr<engine::Material> look;
    if (fromCgi) {
        look = cgiLetterMaterial;
    } else {
        // Looks are drawn from a working copy of letterMaterials that is refilled only when it is
        // unset or used up. With three materials, three envelopes in a row draw different ones and
        // the fourth starts a new round; the pool carries over between layouts.
        if (!letterMaterialsToChooseFrom || letterMaterialsToChooseFrom->empty())
            letterMaterialsToChooseFrom = letterMaterials;
        if (!letterMaterialsToChooseFrom->empty())
            look = RandomUtility::PopRandomElementFromList(*letterMaterialsToChooseFrom);
    }
    if (engine::GameObject* envelope = letter->letterMesh.Get(); envelope && look)
        if (auto* mesh = envelope->GetComponentInChildren<engine::MeshRenderer>(true))
            mesh->SetMaterial(engine::Material::CopyOf(*look));
}

// A parcel is unpacked inside this view, while a handwritten letter is passed to LetterManager and
// shown in a state of its own. Either way the item leaves the mailbox; a parcel is found by
// pointer, a letter by its id.
void MailManager::OpenLetter(const std::shared_ptr<Types::MailItem>& item) {
    if (!item) return;
    if (!IsLetter(*item)) {
        RenderLetterContents(item->contents);
        if (auto it = std::find(recievedMail.begin(), recievedMail.end(), item); it != recievedMail.end())
            recievedMail.erase(it);
        return;
    }
    // The id is copied out first, so nothing after the erase depends on item.
    const std::int32_t id = item->handwrittenLetterId;
    if (auto it = std::find_if(recievedMail.begin(), recievedMail.end(),
                               [id](const auto& m) { return m && m->handwrittenLetterId == id; });
        it != recievedMail.end())
        recievedMail.erase(it);
    ManagerUtility::GetManager<LetterManager>()->SetLetter(id);
    States().SwitchState(UIStateType::LetterState);
}

// Sorts a parcel's listings into cards, decorations and boosters and shows them. Cards and
// decorations appear together, while boosters come one at a time, so their number is fixed here
// for CloseMailItem and MailItemComplete to count against.
void MailManager::RenderLetterContents(const std::vector<ListingRef>& listings) {
    nElementsClosed = 0;
    lotsOfMoneyLegendaryInLetter = false;
    nBoostersToOpen = static_cast<std::int32_t>(
        std::count_if(listings.begin(), listings.end(), [](const auto& l) { return l && l->IsBoosterAd(); }));

    std::vector<std::shared_ptr<Types::PhysicalCard>> cards;
    std::vector<std::shared_ptr<Types::Decoration>> decorations;
    auto* decorationManager = ManagerUtility::GetManager<DecorationManager>();
    for (const auto& listing : listings) {
        if (!listing) continue;
        if (listing->legendaryCard) lotsOfMoneyLegendaryInLetter = true;
        if (listing->IsCardAd()) cards.push_back(listing->card);
        if (listing->IsDecorationAd())
            if (auto decoration = decorationManager->GetDecorationFromSaved(listing->decoration))
                decorations.push_back(std::move(decoration));
    }

    // With the legendary as the only listing there is nothing to lay out or close. The closed
    // count is set equal to the total and the claim starts at once.
    if (lotsOfMoneyLegendaryInLetter && listings.size() == 1) {
        nElementsClosed = nElementsToRender;
        RecieveLegendary(Types::LegendaryCardUnlock::MakeLotsOfMoney);
        return;
    }
    // Dearest card first: prices 2, 9, 5 become 9, 5, 2. The first card is the one that can be
    // picked up at the start, and cards of equal price keep their order in the parcel.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return CardPriceManager::GetCardPrice(a) > CardPriceManager::GetCardPrice(b);
    });
    RenderItemsToGrid(cards, decorations, false);
    RenderBoostersToGrid(listings);
}

// Starts a new step: the totals and element lists are reset, so Update and CloseMailItem deal only
// with what is laid out now. Cards form one pile on the centre spot, while decorations spread over
// the grid.
void MailManager::RenderItemsToGrid(const std::vector<std::shared_ptr<Types::PhysicalCard>>& cards,
                                    const std::vector<std::shared_ptr<Types::Decoration>>& decorations,
                                    bool fromBooster) {
    openingFromBooster = fromBooster;
    nElementsToRender = static_cast<std::int32_t>(cards.size() + decorations.size());
    nElementsClosed = 0;
    itemsToAnimate = {};
    renderedCards = {};
    renderedDecorations = {};
    const auto nCards = static_cast<std::int32_t>(cards.size());

    for (std::int32_t i = 0; i < nCards; ++i) {
        engine::GameObject* e = RenderMailItem(i, nElementsToRender, mailItemTemplate, true);
        SetRenderedObjectRotation(e);
        MailItem* element = e->GetComponent<MailItem>();
        element->SetUpElement(this, cards[static_cast<std::size_t>(i)], nullptr, cardFlyOffPoint.Get(),
                              mainManagerGo.Get(), cardHoverFocusPosition.Get());
        if (auto* view = e->GetComponentInChildren<WorldCardHandler>(true))
            view->SetCard(cards[static_cast<std::size_t>(i)]);
        // RenderMailItem returns the element switched off; it is turned on only after its card and
        // targets have been set.
        e->SetActive(true);
        if (i == 0) {
            // The delayed focus holds a Ref rather than a raw pointer, so a card destroyed within
            // the 0.1 seconds reads as null, which Focus ignores.
            const engine::Ref<engine::GameObject> first(e);
            TimerUtility::AddTimer(0.1f, [first] { Focus(first.Get()); });
        }
        e->transform()->SetLocalScale(engine::Vector3::one() * 0.1f);
    }
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        // Decorations are numbered after the cards and share their total. Two cards and one
        // decoration make three, so the decoration is item 2 of 3 and lands on spot 5.
        engine::GameObject* e =
            RenderMailItem(nCards + static_cast<std::int32_t>(i), nElementsToRender, mailItemTemplate, false);
        if (auto* view = e->GetComponentInChildren<WorldDecorationHandler>(true))
            view->RenderDecoration(decorations[i]);
        renderedDecorations.emplace_back(e);
        SetRenderedObjectRotation(e);
        e->GetComponent<MailItem>()->SetUpElement(this, nullptr, decorations[i], tagFlyOffPoint.Get(),
                                                  mainManagerGo.Get(), cardHoverFocusPosition.Get());
        e->SetActive(true);
        // This focus is immediate, so when the parcel also holds cards, the first card's timer
        // fires later and takes it over.
        if (i == 0) Focus(e);
        e->transform()->SetLocalScale(engine::Vector3::one() * 0.1f);
    }
}

// Makes an element, still inactive, at the offscreen start and sends it flying to its place. Cards
// all use spot 4, the answer of GetSpot(0, 1); other elements use the spot for i of itemsToRender.
engine::GameObject* MailManager::RenderMailItem(std::int32_t i, std::int32_t itemsToRender,
                                                const ElementTemplate& elementTemplate, bool asCard) {
    if (!elementTemplate) throw std::logic_error("The mail view is missing an element template");
    engine::GameObject* spot = asCard ? GetSpot(0, 1) : GetSpot(i, itemsToRender);
    engine::GameObject* e = elementTemplate(spot);
    e->SetActive(false);
    e->transform()->SetLocalPosition(SeenFrom(*spot, offscreenStartSpot));
    BasicTranslation* flyIn = e->GetComponentInChildren<BasicTranslation>(true);
    if (asCard) {
        const float fi = static_cast<float>(i);
        const float r1 = RandomUtility::Range(-0.01f, 0.01f);
        const float r2 = RandomUtility::Range(-0.01f, 0.01f);
        // Each card is shifted along the pile, with a small random offset so that the pile looks
        // loose: card 2 ends near (0.14, 0.14, -0.28), give or take 0.01 in x and y.
        if (flyIn) flyIn->SetFinalPosition({0.07f * fi + r1, 0.07f * fi + r2, -0.14f * fi});
        // Only the first card of the pile reacts to the pointer at the start; CloseMailItem
        // switches on the colliders of later ones.
        if (auto* box = e->GetComponent<engine::BoxCollider>()) box->SetEnabled(i == 0);
        renderedCards.emplace_back(e);
    } else if (flyIn) {
        flyIn->SetFinalPosition(engine::Vector3::zero());
    }
    // Later elements set off later: element 5 waits between 0.09 and 0.11 seconds. The animation
    // starts at minus that delay and the sound timer uses the same value, which keeps the whoosh
    // in step with the flight.
    const float delay = static_cast<float>(i) * 0.02f * RandomUtility::Range(0.9f, 1.1f);
    if (flyIn) flyIn->StartForwardAnimation(-delay);
    TimerUtility::AddTimer(delay, [] {
        if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("Whoosh", 1.2f);
    });
    return e;
}

// Puts the element in its entry pose, starts its first rotation and queues it for the second.
// Every call restarts the shared timer, so the limit comes from the element laid out last.
void MailManager::SetRenderedObjectRotation(engine::GameObject* e) {
    e->transform()->SetLocalEulerAngles({-23.58f, 153.02f, 53.17f});
    const auto rotations = e->GetComponents<AmbientRotation>();
    if (!rotations.empty()) {
        rotations[0]->SetDefaultRotation();
        rotations[0]->StartForwardRotation();
    }
    itemsToAnimate.emplace_back(e);
    animatingCardTimer = 0.0f;
    animatingCardTimerMax = rotations.empty() ? 0.0f : rotations[0]->GetTimeLeft();
}

// Shows the first booster of the list; the rest wait for MailItemComplete. That method passes
// boostersToOpen itself, in which case the assignment is a self-assignment and leaves the vector
// unchanged.
void MailManager::RenderBoostersToGrid(const std::vector<ListingRef>& listings) {
    boostersToOpen = listings;
    const auto first =
        std::find_if(listings.begin(), listings.end(), [](const auto& l) { return l && l->IsBoosterAd(); });
    if (first == listings.end()) return;
    // The sealed booster counts as one more element. With two loose cards the total becomes 3, so
    // closing both cards does not end the step while the booster is still unopened.
    ++nElementsToRender;
    engine::GameObject* e = RenderMailItem(0, 1, boosterTemplate, false);
    if (auto* view = e->GetComponentInChildren<PhysicalBoosterHandler>(true)) view->SetBooster((*first)->booster);
    if (auto* booster = e->GetComponent<MailBooster>()) {
        engine::GameObject* holder = gameObject()->parent() ? gameObject()->parent() : gameObject();
        booster->SetUpElement((*first)->booster, holder, this, *first, ManagerUtility::FindManager<AudioManager>());
    }
    if (auto* rotation = e->GetComponent<AmbientRotation>()) {
        rotation->SetDefaultRotation();
        rotation->StartForwardRotation();
    }
    e->SetActive(true);
}

// Takes the booster off the waiting list and lays out its cards as a new step. The listing is
// recognised by its first card; if none matches, as for a booster that did not come from the
// parcel, the list stays as it is.
void MailManager::OpenBooster(const ListingRef& listing) {
    if (!listing || !listing->booster) return;
    const auto& opened = listing->booster->cards;
    const auto firstCard = opened.empty() ? nullptr : opened.front();
    if (firstCard) {
        const auto match =
            std::find_if(boostersToOpen.begin(), boostersToOpen.end(), [&firstCard](const ListingRef& l) {
                return l && l->booster && !l->booster->cards.empty() && firstCard->Equals(l->booster->cards.front());
            });
        if (match != boostersToOpen.end()) boostersToOpen.erase(match);
    }
    RenderItemsToGrid(opened, {}, true);
}

void MailManager::CloseMailItem(bool closingCard, bool closingDecoration) {
    ++nElementsClosed;
    // The last element decides what follows, and the order of the cases matters: a devevo booster
    // goes straight back to the room, before any legendary or mailbox step is considered.
    if (nElementsClosed == nElementsToRender) {
        if (openingDevevoBooster) {
            openingDevevoBooster = false;
            States().SwitchState(UIStateType::RoomState);
        } else if (openingFromBooster &&
                   ManagerUtility::GetManager<LegendaryCardManager>()->CanClaimLegendaryFromBooster() &&
                   nBoostersOpened + 1 >= nBoostersToOpen) {
            RecieveLegendary(Types::LegendaryCardUnlock::GenerouslyFillARequest);
        } else if (lotsOfMoneyLegendaryInLetter) {
            RecieveLegendary(Types::LegendaryCardUnlock::MakeLotsOfMoney);
        } else {
            MailItemComplete();
        }
        return;
    }
    if (closingDecoration) {
        for (const auto& d : renderedDecorations)
            if (engine::GameObject* e = d.Get(); e && e->activeInHierarchy()) {
                Focus(e);
                break;
            }
        return;
    }
    if (closingCard && nElementsClosed >= 0 && static_cast<std::size_t>(nElementsClosed) < renderedCards.size()) {
        if (engine::GameObject* next = renderedCards[static_cast<std::size_t>(nElementsClosed)].Get()) {
            if (auto* box = next->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
            Focus(next);
        }
    }
}

// Ends a step of the parcel. With two boosters the first call raises the count to 1 and shows the
// second; the next call reaches 2 and returns to the mailbox. Parcels without boosters go there
// directly.
void MailManager::MailItemComplete() {
    if (nBoostersToOpen > 0) {
        ++nBoostersOpened;
        if (nBoostersOpened < nBoostersToOpen) {
            RenderBoostersToGrid(boostersToOpen);
            return;
        }
    }
    RenderLetterGrid();
}

void MailManager::RecieveLegendary(Types::LegendaryCardUnlock unlock) {
    // The callback may run long after this call, so it holds a Ref and does nothing if the view
    // has been destroyed by then.
    const engine::Ref<MailManager> self(this);
    const bool claimShown = ManagerUtility::GetManager<LegendaryCardManager>()->SetupCardUnlockScreen(unlock, [self] {
        if (MailManager* mail = self.Get()) mail->BackToMailFromLegendary();
    });
    // A legendary already claimed (the money offer of a parcel after its first step, say) is
    // not claimed again: the parcel goes on.
    if (!claimShown) {
        MailItemComplete();
        return;
    }
    returningFromLegendary = true;
    States().SwitchState(UIStateType::ClaimLegendaryState);
}

void MailManager::BackToMailFromLegendary() {
    // The flag is lowered only after the switch, so an OnEnable raised by it still sees the claim
    // in progress and leaves the counters alone for MailItemComplete.
    States().SwitchState(UIStateType::MailState);
    returningFromLegendary = false;
    MailItemComplete();
}
