/*
 * Keeps the catalogue of room decorations and decides what is owned, what stands in the room and
 * what the player can edit. Set-up is lazy: operations that need the catalogue call
 * EnsureInstantiated before they read it. Ownership and the in-room flag live on the catalogue's
 * own objects, and saves, mail and marketplace offers lead back to them by id. Floor, rug, wall
 * and curtain each have one current piece, while the other categories stand in indexed spots.
 * Enabling the component enters the editing mode and disabling it leaves that mode.
 */
#include "game/room/DecorationManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/MailManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/RandomUtility.h"
#include "game/core/ShopDay.h"
#include "game/events/GoalManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/DecorationSelector.h"
#include "game/room/DecorationSpotCollider.h"
#include "game/room/DecorationSwitchCollider.h"
#include "game/room/PictureFrameHandler.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {
using DecorationRef = DecorationManager::DecorationRef;
using Category = Types::DecorationCategory;

// Accepts a reference that is unset or whose object is gone, so optional scene objects need no
// check at the call.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// These categories can be replaced but not taken away: the selector hides its remove button for
// them and RemoveDecorationFromCurrentSpot ignores them. Rugs are left out, as a room may stand
// without one.
bool RoomWide(Category category) {
    return category == Category::Floor || category == Category::Wall || category == Category::Curtain;
}

// Full price of a marketplace offer; RestockMarketplaceDecorations derives the price of the daily
// deal from it.
const engine::Decimal kOfferPrice(20);
}  // namespace

// ---------------------------------------------------------------------------------------------
// Life of the component

void DecorationManager::Awake() {
    // Set-up has to come first: it assigns the ids and picks the default floor, rug and wall that
    // the steps below compare against.
    Instantiate();
    for (const auto& decoration : AllDecorations()) {
        if (!decoration->defaultForCategory && !decoration->startWithDecoration) continue;
        // Set directly rather than through ClaimDecoration, so the pieces the room starts with do
        // not make the decoration button pop.
        decoration->SetOwned(true);
        decoration->SetInRoom(true);
    }
    // The room starts as its defaults say: their floor and rug stand, every other one is put away.
    for (const auto& decoration : decorations) {
        if (decoration->category == Category::Floor) SwitchRoomObject(decoration, decoration == currentFloor);
        if (decoration->category == Category::FloorCovering) SwitchRoomObject(decoration, decoration == currentRug);
    }
    // Set-up chose the default wall but painted nothing; this call puts its texture and colour on
    // the segments.
    if (currentWall) SetWall(currentWall);
}

void DecorationManager::OnEnable() {
    // A start piece that is already owned passes through ClaimDecoration without effect, so
    // enabling the component again is harmless to it.
    for (const auto& decoration : decorations)
        if (decoration->startWithDecoration) ClaimDecoration(decoration, false);
    ToggleDecorationState(true);
}

void DecorationManager::OnDisable() { ToggleDecorationState(false); }

void DecorationManager::Update() {
    // Zero means that no message is waiting to be hidden. GetNextOwnedTemplateOfType starts the
    // timer, and the frame that takes it to zero or below hides the message once.
    if (noDecorationTimer <= 0.0f) return;
    noDecorationTimer -= engine::Time::deltaTime();
    if (noDecorationTimer <= 0.0f) {
        noDecorationTimer = 0.0f;
        Show(noDecorationMessage, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Set-up

void DecorationManager::Instantiate() {
    // The order of the steps matters. Ids must exist before ClaimDecoration looks the defaults up
    // by id, and the catalogue's missing images are made before the posters, which bring their
    // own, are appended.
    if (instantiated) return;
    // Operations the set-up calls need the catalogue; they must not start the set-up again.
    instantiated = true;
    settingUp = true;
    // A failure resets both flags before the exception goes on, so the next operation starts the
    // set-up again.
    try {
        for (std::size_t i = 0; i < decorations.size(); ++i) {
            if (!decorations[i]) throw std::logic_error("The decoration catalogue has an empty entry at " + std::to_string(i));
            if (decorations[i]->setPoster) continue;  // a poster made before keeps its id
            // The id is the position in the catalogue: the fifth entry gets 4. Saved decorations
            // are found again by this id, so inserting or reordering entries makes existing saves
            // point at different pieces.
            decorations[i]->SetId(static_cast<std::int32_t>(i));
            decorations[i]->SetCurrentSpotIndex(-1);
        }
        for (std::size_t i = 0; i < islandDecorations.size(); ++i) {
            if (!islandDecorations[i]) throw std::logic_error("The island decorations have an empty entry at " + std::to_string(i));
            // Island pieces count from an offset of their own. Their range has to stay clear of
            // the catalogue positions and the poster ids, because FindById returns the first
            // match.
            islandDecorations[i]->SetId(islandDecorationIdOffset + static_cast<std::int32_t>(i));
        }
        // The first default in catalogue order wins. A category without one leaves a null current
        // piece, which the Set methods allow for.
        const auto firstDefault = [&](Category category) -> DecorationRef {
            for (const auto& d : decorations)
                if (d->defaultForCategory && d->category == category) return d;
            return nullptr;
        };
        currentFloor = firstDefault(Category::Floor);
        currentRug = firstDefault(Category::FloorCovering);
        currentWall = firstDefault(Category::Wall);
        for (const auto& d : decorations)
            if (d->defaultForCategory) ClaimDecoration(d, false);
        // Each wall segment gets its own material, so wall changes touch no shared material.
        for (const auto& segment : wallSegments)
            if (engine::GameObject* wall = segment.Get())
                if (auto* renderer = wall->GetComponent<engine::MeshRenderer>()) renderer->material();
        // Inactive spots are collected too. A saved spot index is a position in this list, so
        // saves rely on the order of the spots under their parent.
        decorationSpots.clear();
        if (engine::GameObject* parent = decorationSpotsParent.Get())
            for (DecorationSpotCollider* spot : parent->GetComponentsInChildren<DecorationSpotCollider>(true))
                decorationSpots.emplace_back(spot);
        // Walls need no image of their own: SetImageForDecoration shows their texture or, without
        // one, a shared sprite.
        for (const auto& d : decorations)
            if (d->category != Category::Wall && !d->image) MakeImage(*d);
        if (!setPostersGenerated && CardLibraryManager::libraryLoaded && LocalisationUtility::initialized) GenerateSetPosters();
    } catch (...) {
        instantiated = false;
        settingUp = false;
        throw;
    }
    settingUp = false;
}

// If the card library or the string table was not ready during set-up, each later call looks again
// until the posters can be made. While settingUp is set nothing happens here, which keeps
// ClaimDecoration inside Instantiate from generating them too early.
void DecorationManager::EnsureInstantiated() {
    if (!instantiated) Instantiate();
    // The posters are named in the player's language, so they wait for the string table too.
    if (!settingUp && !setPostersGenerated && CardLibraryManager::libraryLoaded && LocalisationUtility::initialized)
        GenerateSetPosters();
}

// Takes the picture from what the piece looks like in the room: the curtain's fabric texture, or
// the main texture of the room object's mesh renderer. There must be exactly one renderer, since
// with several it would be unclear which one to show; none, several or a missing texture throws.
void DecorationManager::MakeImage(Types::Decoration& decoration) const {
    if (decoration.category == Category::Curtain) {
        const auto texture = decoration.curtainMaterial ? decoration.curtainMaterial->GetTexture(curtainTextureName) : nullptr;
        if (!texture) throw std::logic_error("The curtain '" + decoration.name + "' has no picture to make its image from");
        decoration.image = engine::Sprite::Create(texture);
        return;
    }
    if (!decoration.objectTemplate) throw std::logic_error("The decoration '" + decoration.name + "' has no room object");
    const auto renderers = decoration.objectTemplate->GetComponentsInChildren<engine::MeshRenderer>(true);
    if (renderers.size() != 1)
        throw std::logic_error("Too many or too little mesh renderers from which to create image for " + decoration.name);
    const engine::Material* material = renderers.front()->drawMaterial();
    const auto texture = material ? material->mainTexture() : nullptr;
    if (!texture) throw std::logic_error("The room object of '" + decoration.name + "' has no picture to make its image from");
    decoration.image = engine::Sprite::Create(texture);
}

// Makes a poster for each set, showing the first Rare card in the set's own card order. The
// posters go to the end of the catalogue, so the position-based ids before them stay as they are.
void DecorationManager::GenerateSetPosters() {
    setPostersGenerated = true;
    const std::string poster = LocalisationUtility::GetLocalisation("Poster");
    for (const auto& set : CardLibraryManager::setList) {
        if (!set) continue;
        std::shared_ptr<Types::Card> rare;
        for (const std::int32_t id : set->cards) {
            const auto card = CardLibraryManager::GetCardById(id);
            if (card && card->rarity == Types::CardRarity::Rare) {
                rare = card;
                break;
            }
        }
        // Every set has its poster of a Rare card: a set without one is a fault of the card data.
        if (!rare) throw std::logic_error("The set '" + set->name + "' has no Rare card for its poster");
        auto decoration = std::make_shared<Types::Decoration>();
        // Built from the set's id rather than the list position, so the poster's id does not
        // depend on how long the catalogue is. GetSetPoster searches for the same sum.
        decoration->SetId(setPosterIdOffset + set->id);
        decoration->category = Category::Poster;
        decoration->setPoster = true;
        decoration->name = set->name + " " + poster;
        decoration->description = decoration->name;
        if (const auto art = CardLibraryManager::cardArtSpriteMapping.find(rare->id); art != CardLibraryManager::cardArtSpriteMapping.end())
            decoration->image = art->second;
        if (setPosterTemplate) {
            const auto icon = CardLibraryManager::setIcons.empty() ? nullptr : CardLibraryManager::GetSetIcon(*set);
            // A local copy for the lambda to capture: the lambda lives on inside copyTemplate and
            // so does not reach back into the manager.
            const ObjectTemplate frameTemplate = setPosterTemplate;
            const auto makePoster = [frameTemplate, rare, icon](engine::GameObject* parent) {
                engine::GameObject* object = frameTemplate(parent);
                if (!object) return object;
                if (auto* frame = object->GetComponentInChildren<PictureFrameHandler>(true)) {
                    frame->AddCard(rare);
                    frame->SetSymbol(icon);
                }
                return object;
            };
            // The poster's own object stands put away, as the template its copies are made from.
            engine::GameObject* object = makePoster(gameObject());
            if (object) {
                object->SetName(set->name + " poster");
                object->SetActive(false);
            }
            decoration->objectTemplate = object;
            // Each copy runs through makePoster again to get its card and symbol. It also takes
            // the original's name, because GetDecorationFromTemplate matches room objects by name.
            decoration->copyTemplate = [makePoster, name = object ? object->name() : std::string()](engine::GameObject* parent) {
                engine::GameObject* copy = makePoster(parent);
                if (copy) copy->SetName(name);
                return copy;
            };
        }
        decorations.push_back(std::move(decoration));
    }
}

// ---------------------------------------------------------------------------------------------
// Ownership and giving

std::vector<DecorationRef> DecorationManager::AllDecorations() const {
    // Returns a fresh list, so a caller can keep iterating while a call inside its loop adds
    // posters to the catalogue.
    std::vector<DecorationRef> all;
    for (const auto* list : {&decorations, &islandDecorations})
        for (const auto& d : *list)
            if (d) all.push_back(d);
    return all;
}

// Searches the main catalogue, then the island pieces. Null means that the id is unknown, as with
// a saved piece the game no longer has.
DecorationRef DecorationManager::FindById(std::int32_t id) const {
    for (const auto* list : {&decorations, &islandDecorations})
        for (const auto& d : *list)
            if (d && d->Id() == id) return d;
    return nullptr;
}

UIStateManager* DecorationManager::Ui() {
    if (!uiStateManager) uiStateManager = ManagerUtility::FindManager<UIStateManager>();
    return uiStateManager.Get();
}

// Marks a piece as owned and announces it once: an unknown or already owned piece, or a category
// default, ends without a pop of the button. With forceButtonNow the button pops at once;
// otherwise the pop is handed to the UI as a callback for the room state.
void DecorationManager::ClaimDecoration(const DecorationRef& decoration, bool forceButtonNow) {
    EnsureInstantiated();
    if (!decoration) return;
    // Ownership is written to the catalogue's own object, whichever object with that id the caller
    // holds.
    const DecorationRef found = FindById(decoration->Id());
    if (!found || found->GetOwned()) return;
    found->SetOwned(true);
    if (found->defaultForCategory) return;
    if (forceButtonNow) {
        MakeDecorationButtonPop();
        return;
    }
    if (UIStateManager* ui = Ui()) {
        // The callback may run after this component is gone, so it captures a reference it can
        // test instead of a bare this.
        const engine::Ref<DecorationManager> self(this);
        ui->SetStateChangeCallback({[self] {
                                       if (DecorationManager* manager = self.Get()) manager->MakeDecorationButtonPop();
                                   }},
                                   UIStateManager::UIStateType::RoomState);
    }
}

// Lists what can still be given as a reward or an offer. It starts from the unowned pieces of the
// main catalogue, without start pieces, set posters and the Queen's letter, and then takes out
// what is already promised elsewhere: posted pieces, the weekly goal's reward and the current
// marketplace offers.
std::vector<DecorationRef> DecorationManager::GetDecorationsToUnlock(bool includeDevevoOnlyDecorations) {
    EnsureInstantiated();
    // Decorations on their way by post, or delivered and not yet unpacked, are given already.
    std::vector<std::int32_t> posted;
    if (auto* mail = ManagerUtility::FindManager<MailManager>())
        for (const auto* box : {&mail->incomingMail, &mail->recievedMail})
            for (const auto& item : *box) {
                if (!item) continue;
                for (const auto& listing : item->contents)
                    if (listing && listing->IsDecorationAd())
                        if (const auto d = GetDecorationFromSaved(listing->decoration)) posted.push_back(d->Id());
            }
    std::vector<DecorationRef> candidates;
    for (const auto& d : decorations)
        if (!d->GetOwned() && !d->startWithDecoration && !d->setPoster && !d->queensLetter && !Contains(posted, d->Id()))
            candidates.push_back(d);
    GoalManager* goals = goalManager.Get();
    if (!goals) goals = ManagerUtility::FindManager<GoalManager>();
    if (goals && goals->currentWeeklyGoal && goals->currentWeeklyGoal->decorationReward) {
        // The running goal's reward is held back, otherwise an offer or a random pick could hand
        // it out before the goal does.
        const std::int32_t reward = goals->currentWeeklyGoal->decorationReward->Id();
        std::erase_if(candidates, [reward](const DecorationRef& d) { return d->Id() == reward; });
    }
    std::vector<std::int32_t> offered;
    for (const auto& listing : marketplaceDecorations)
        if (listing && listing->decoration) offered.push_back(listing->decoration->id);
    std::erase_if(candidates, [&](const DecorationRef& d) { return Contains(offered, d->Id()); });
    // The flag governs two kinds of pieces: without it, those marked devevoOnly and those marked
    // islandOnly both drop out.
    if (!includeDevevoOnlyDecorations)
        std::erase_if(candidates, [](const DecorationRef& d) { return d->devevoOnly || d->islandOnly; });
    return candidates;
}

bool DecorationManager::DecorationsLeftToUnlock(bool includeDevevoOnlyDecorations) {
    return GetDecorationsToUnlock(includeDevevoOnlyDecorations).size() > 1;
}

// Picks up to n different pieces and spreads them over the categories. Each round prefers
// candidates of a category not picked yet and falls back to the rest when there are none. With two
// posters, one rug and n = 3, a poster drawn first is followed by the rug and then the other
// poster. Fewer than n come back when the candidates run out.
std::vector<DecorationRef> DecorationManager::RandomlyGetDecorationsToUnlock(std::size_t n, bool includeDevevoOnlyDecorations) {
    std::vector<DecorationRef> candidates = GetDecorationsToUnlock(includeDevevoOnlyDecorations);
    std::vector<DecorationRef> result;
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<DecorationRef> pool = candidates;
        std::erase_if(pool, [&](const DecorationRef& d) {
            return std::any_of(result.begin(), result.end(), [&](const DecorationRef& r) { return r->category == d->category; });
        });
        if (pool.empty()) pool = candidates;
        if (pool.empty()) break;
        const DecorationRef pick = RandomUtility::SelectRandomElementFromList(pool);
        result.push_back(pick);
        std::erase(candidates, pick);
        if (candidates.empty()) break;
    }
    return result;
}

// Moves the decoration offers on by one day: age them, drop the dead ones, refill the gaps. Each
// call takes a turn off each listing, so a second call on the same day would end offers early.
void DecorationManager::RestockMarketplaceDecorations() {
    EnsureInstantiated();
    for (const auto& listing : marketplaceDecorations)
        if (listing) --listing->turnsUntilExpiry;
    std::erase_if(marketplaceDecorations, [&](const ListingRef& listing) {
        if (!listing || listing->turnsUntilExpiry < 1) return true;
        // An offer of a decoration the game no longer has could only take the player's money.
        const DecorationRef d = GetDecorationFromSaved(listing->decoration);
        return !d || d->GetOwned();
    });
    if (!DecorationsLeftToUnlock(false)) return;
    const auto* marketplace = ManagerUtility::FindManager<MarketplaceManager>();
    // The shop's id is its index in the marketplace's list; the first decoration shop found takes
    // the offers.
    std::int32_t shopId = -1;
    if (marketplace)
        for (std::size_t i = 0; i < marketplace->shops.size(); ++i)
            if (marketplace->shops[i] && marketplace->shops[i]->decorationShop) {
                shopId = static_cast<std::int32_t>(i);
                break;
            }
    if (shopId < 0) return;  // a scene without a decoration shop has nowhere to offer them
    // Compared before subtracting because the list's size is unsigned: with a target of four and
    // five offers standing, the difference would wrap round to a huge number.
    const std::size_t missing =
        marketplaceDecorations.size() < decorationShopOffers ? decorationShopOffers - marketplaceDecorations.size() : 0;
    const auto picks = RandomlyGetDecorationsToUnlock(missing, false);
    const std::int32_t today = ShopDay::Current().currentTurn;
    bool first = true;
    for (const auto& pick : picks) {
        auto listing = std::make_shared<Types::MarketplaceListing>();
        // The offer carries a saved record, not the piece itself. GetDecorationFromSaved leads
        // from the record's id back to the catalogue.
        listing->decoration = std::make_shared<SaveUtility::SavedDecoration>(*pick);
        listing->shopId = shopId;
        listing->price = kOfferPrice;
        listing->marketPrice = kOfferPrice;
        listing->seen = false;
        listing->turnCreated = today;
        listing->turnsUntilExpiry = RandomUtility::Range(2, 5);
        if (first) {
            // The deal of the day: a quarter of the price for one day.
            listing->discount = true;
            // 20 times 0.75 is 15, which rounding to five cents leaves alone, so the deal costs 20
            // - 15 = 5 while marketPrice stays at 20.
            listing->price = kOfferPrice - MathUtilities::RoundToFiveCents(kOfferPrice * engine::Decimal::FromFloat(0.75f));
            // The next restock counts this down to 0 and drops the offer, whose place then goes to
            // a fresh pick if one is left.
            listing->turnsUntilExpiry = 1;
            first = false;
        }
        marketplaceDecorations.push_back(std::move(listing));
    }
}

// Pieces that do not stand in the room are saved as well: LoadOwnedDecorations needs the records
// of start pieces the player has put away.
std::vector<std::shared_ptr<SaveUtility::SavedDecoration>> DecorationManager::GetOwnedDecorations() {
    EnsureInstantiated();
    std::vector<std::shared_ptr<SaveUtility::SavedDecoration>> saved;
    for (const auto& d : AllDecorations())
        if (d->GetOwned()) saved.push_back(std::make_shared<SaveUtility::SavedDecoration>(*d));
    return saved;
}

// Applies the saved records to a room that already stands with its defaults. A record marked as in
// the room is set up by the method for its category. One that is not marked matters beyond its
// flags only for start and default pieces, which the scene put up and which may have to come down
// again. Records with an unknown id are skipped.
void DecorationManager::LoadOwnedDecorations(const std::vector<std::shared_ptr<SaveUtility::SavedDecoration>>& saved) {
    EnsureInstantiated();
    for (const auto& record : saved) {
        const DecorationRef d = GetDecorationFromSaved(record);
        if (!d) continue;
        d->SetOwned(true);
        d->SetInRoom(record->inRoom);
        if (record->inRoom) {
            switch (d->category) {
                case Category::FloorCovering: SetRug(d); break;
                case Category::Floor: SetFloor(d); break;
                case Category::Wall: SetWall(d); break;
                case Category::Curtain: SetCurtain(d); break;
                default: {
                    // The index comes from the save and may not fit this room. A negative one
                    // places nothing; one past the end of the list, or whose spot is gone, is
                    // logged and the piece is marked as not in the room.
                    const std::int32_t index = record->decorSpotIndex;
                    if (index < 0) break;
                    if (static_cast<std::size_t>(index) >= decorationSpots.size() || !decorationSpots[static_cast<std::size_t>(index)]) {
                        engine::Log::Warning("The saved spot " + std::to_string(index) + " of '" + d->name + "' is not in the room");
                        d->SetInRoom(false);
                        break;
                    }
                    // As placing it by hand would: it moves there from a spot the scene gave it.
                    DecorationSpotCollider* spot = decorationSpots[static_cast<std::size_t>(index)].Get();
                    EmptySpotsHolding(*d, spot);
                    AddDecorationToSpot(spot, d);
                    break;
                }
            }
            continue;
        }
        if (!d->startWithDecoration && !d->defaultForCategory) continue;
        switch (d->category) {
            // Nothing to take down for these: the record of the floor, wall or curtain that does
            // stand replaces the old one through its Set method.
            case Category::Floor:
            case Category::Wall:
            case Category::Curtain: break;
            case Category::FloorCovering:
                // Only the rug that stands goes: a rug of the player's set before it stays.
                if (currentRug && currentRug->Id() == d->Id()) {
                    currentRug->SetInRoom(false);
                    SwitchRoomObject(currentRug, false);
                }
                break;
            // A start piece the player had put away leaves each spot that holds it; the null means
            // that no spot is spared.
            default: EmptySpotsHolding(*d, nullptr); break;
        }
    }
}

DecorationRef DecorationManager::GetDecorationFromSaved(const std::shared_ptr<SaveUtility::SavedDecoration>& saved) {
    EnsureInstantiated();
    return saved ? FindById(saved->id) : nullptr;
}

// The object's name is the only link back to the catalogue, so room objects need distinct names:
// with two alike, the first in catalogue order is returned. No match throws instead of giving
// null.
DecorationRef DecorationManager::GetDecorationFromTemplate(const engine::GameObject& object) {
    EnsureInstantiated();
    for (const auto& d : AllDecorations())
        if (d->objectTemplate && d->objectTemplate->name() == object.name()) return d;
    throw std::logic_error("No decoration has the room object '" + object.name() + "' as its template");
}

// Gives null for a set without a poster, which includes the time before the posters have been
// generated, so callers have to allow for it.
DecorationRef DecorationManager::GetSetPoster(const Types::Set& set) {
    EnsureInstantiated();
    for (const auto& d : decorations)
        if (d->setPoster && d->Id() == setPosterIdOffset + set.id) return d;
    return nullptr;
}

void DecorationManager::SetDecorationsUnlocked(bool toSet) {
    decorationsUnlocked = toSet;
    ToggleDecorationButton(toSet);
}

// The button shows only when three things agree: the caller's request, the unlock flag and a UI
// state that has room for it. The check for empty states comes before CurrentState, which needs a
// state to return.
void DecorationManager::ToggleDecorationButton(bool toggle) {
    UIStateManager* ui = Ui();
    const bool stateShowsIt = ui && !ui->states.empty() && ui->CurrentState().showDecorationAndMagazineButtons;
    Show(decorationModeButton, toggle && decorationsUnlocked && stateShowsIt);
}

void DecorationManager::MakeDecorationButtonPop() {
    engine::GameObject* button = decorationModeButton.Get();
    if (!button) return;
    button->SetActive(true);
    if (auto* pop = button->GetComponent<UIElementAnimate>()) {
        // Set before StartAnimation, so the button grows from nothing.
        pop->startSize = engine::Vector3::zero();
        pop->StartAnimation();
    }
}

// A wall without a texture is plain colour, so it appears as the shared wall sprite tinted with
// wallColour. With setColour false the image's tint is left alone, which suits the selector's
// tiles, as their alpha is set separately.
void DecorationManager::SetImageForDecoration(const DecorationRef& decoration, engine::Image* image, bool setColour) {
    if (!image || !decoration) return;
    if (decoration->category == Category::Wall && !decoration->wallTexture) {
        image->sprite = wallDecorSprite;
        if (setColour) image->color = decoration->wallColour;
        return;
    }
    image->sprite = decoration->category == Category::Wall ? decoration->wallTexture : decoration->image;
    if (setColour) image->color = engine::Color::white();
}

bool DecorationManager::DecorationHasBeenCustomized(const DecorationRef& decoration) {
    return decoration && !decoration->startWithDecoration && !decoration->defaultForCategory;
}

// True when the player has replaced what the room began with. One missing or empty spot is enough
// for false, because a null piece counts as not customised. The curtain, floor and wall must be
// the player's choice too, while the rug plays no part.
bool DecorationManager::AllSlotsFilled() const {
    for (const auto& spotRef : decorationSpots) {
        const DecorationSpotCollider* spot = spotRef.Get();
        if (!spot || !DecorationHasBeenCustomized(spot->DecorationInSpot())) return false;
    }
    return DecorationHasBeenCustomized(currentCurtain) && DecorationHasBeenCustomized(currentFloor) &&
           DecorationHasBeenCustomized(currentWall);
}

// Delivers the letter as mail: it goes straight into the received box, and then the UI opens the
// mail state. The item is added first so that it is already in the box when the state changes.
void DecorationManager::GoToQueensLetterUnlockScreen() {
    EnsureInstantiated();
    const auto letter = std::find_if(decorations.begin(), decorations.end(), [](const DecorationRef& d) { return d->queensLetter; });
    if (letter == decorations.end()) throw std::logic_error("The decoration catalogue has no decoration for the Queen's letter");
    auto item = std::make_shared<Types::MailItem>();
    item->turnsToArrive = 1;
    item->maxTurnsToArrive = 1;
    auto listing = std::make_shared<Types::MarketplaceListing>();
    listing->decoration = std::make_shared<SaveUtility::SavedDecoration>(**letter);
    item->contents.push_back(std::move(listing));
    ManagerUtility::GetManager<MailManager>()->AddToRecievedMail(item);
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::MailState);
}

void DecorationManager::SeasonGoalCompleted() {
    GoalManager* goals = goalManager.Get();
    if (!goals) goals = ManagerUtility::GetManager<GoalManager>();
    const auto& goal = goals->currentWeeklyGoal;
    if (!goal) return;
    // A goal's decoration takes precedence; the booster is shown only when there is none.
    if (goal->decorationReward)
        goals->SetDecorationUIForCollection(goal->decorationReward);
    else
        goals->SetBoosterUIForCollection(goal->boosterReward);
}

void DecorationManager::UnlockAllDecorations() {
    for (const auto& d : AllDecorations()) ClaimDecoration(d, true);
}

// ---------------------------------------------------------------------------------------------
// Editing

std::int32_t DecorationManager::SpotIndex(const DecorationSpotCollider* spot) const {
    // The result serves as the piece's spot index; -1 means that the spot is not one of the
    // room's.
    for (std::size_t i = 0; i < decorationSpots.size(); ++i)
        if (decorationSpots[i].Get() == spot) return static_cast<std::int32_t>(i);
    return -1;
}

void DecorationManager::ToggleStandColliders(bool on) const {
    if (auto* stands = ManagerUtility::FindManager<CardsForSaleManager>()) stands->ToggleStandColliders(on);
}

// Leaving turns off all the spots, while entering turns on only those for which the player owns
// something to place. The selector closes either way, and the card stands' colliders take the
// opposite state, so they are off while the room is edited.
void DecorationManager::ToggleDecorationState(bool on) {
    EnsureInstantiated();
    selectorOpen = false;
    for (const auto& spotRef : decorationSpots) {
        DecorationSpotCollider* spot = spotRef.Get();
        if (!spot) continue;
        if (!on)
            spot->ToggleDecorationMode(false);
        else if (SpotShouldBeEnabled(spot->category))
            spot->ToggleDecorationMode(true);
    }
    if (on)
        for (const auto& switchRef : decorationSwitches)
            if (MwButtons::DecorationSwitchCollider* s = switchRef.Get()) s->gameObject()->SetActive(SpotShouldBeEnabled(s->category));
    CloseDecorationSelector();
    Show(decorationCrossIcon, on);
    ToggleStandColliders(!on);
}

// Owning only the default does not open a category, as there would be nothing else to choose.
// Posters are the exception: there the default alone is enough.
bool DecorationManager::SpotShouldBeEnabled(Category category) const {
    for (const auto* list : {&decorations, &islandDecorations})
        for (const auto& d : *list)
            if (d && d->GetOwned() && d->category == category && (!d->defaultForCategory || category == Category::Poster)) return true;
    return false;
}

// Refuses while the cursor is over the selector, so a press meant for the panel does not open the
// spot behind it. Otherwise the former spot loses its selection and the panel moves to plus or
// minus selectorOffsetX, depending on the new spot's flag.
bool DecorationManager::TryOpenDecorationSelector(DecorationSpotCollider* spot) {
    if (cursorInDecorationSelector) return false;
    if (DecorationSpotCollider* previous = currentSpotCollider.Get()) previous->SetSelected(false);
    currentSpotCollider = spot;
    if (engine::GameObject* panel = decorationSelectorParent.Get()) {
        engine::Vector3 p = panel->transform()->localPosition();
        p.x = spot && spot->selectorToTheRight ? selectorOffsetX : -selectorOffsetX;
        panel->transform()->SetLocalPosition(p);
    }
    OpenDecorationSelector(spot ? spot->category : Category::SmallDecoration);
    return true;
}

// A switch has no spot. The last spot stays in currentSpotCollider but is no longer selected, and
// RemoveDecorationFromCurrentSpot tests for that, so it cannot empty the spot by mistake.
void DecorationManager::OpenDecorationSelector(MwButtons::DecorationSwitchCollider* decorationSwitch) {
    if (DecorationSpotCollider* previous = currentSpotCollider.Get()) previous->SetSelected(false);
    if (engine::GameObject* panel = decorationSelectorParent.Get()) {
        engine::Vector3 p = panel->transform()->localPosition();
        p.x = -selectorOffsetX;
        panel->transform()->SetLocalPosition(p);
    }
    if (decorationSwitch) OpenDecorationSelector(decorationSwitch->category);
}

void DecorationManager::OpenDecorationSelector(Category category) {
    EnsureInstantiated();
    selectorOpen = true;
    currentlyBrowsingCategory = category;
    engine::GameObject* section = decorationSelectorScrollingSection.Get();
    if (section) {
        // The children are gathered before one is detached, since detaching changes the list being
        // indexed. Detaching ahead of Destroy means that the section holds only the new tiles when
        // the scroll logic works out its grid below.
        std::vector<engine::GameObject*> tiles;
        for (std::size_t i = 0; i < section->transform()->childCount(); ++i)
            tiles.push_back(section->transform()->GetChild(i)->gameObject());
        for (engine::GameObject* tile : tiles) {
            tile->transform()->SetParent(nullptr, true);
            engine::Destroy(tile);
        }
    }
    if (section && decorationSelectorTemplate)
        for (const auto& d : AllDecorations()) {
            if (!d->GetOwned() || d->category != category) continue;
            engine::GameObject* tile = decorationSelectorTemplate(section);
            auto* selector = tile ? tile->GetComponentInChildren<MwButtons::DecorationSelector>(true) : nullptr;
            if (!selector) continue;
            selector->SetDecoration(d);
            SetImageForDecoration(d, selector->highlightImage.Get(), false);
            selector->tooltipText.clear();
            selector->SetImageAlpha(d->GetInRoom() ? 0.6f : 1.0f);
            tile->SetActive(true);
        }
    Show(decorationSelectorParent, true);
    Show(decorationSelectorRemoveButton, !RoomWide(category));
    // The scroll logic may sit on a parent of the section or inside it, so both places are tried.
    // It is set up only now, after the tiles have been added.
    ScrollContainerLogic* scroll = section ? section->GetComponentInParent<ScrollContainerLogic>() : nullptr;
    if (!scroll && section) scroll = section->GetComponentInChildren<ScrollContainerLogic>(true);
    if (scroll) {
        scroll->DetermineGridValues(true);
        scroll->ResetToDefaultValues();
    }
    if (auto* controller = ManagerUtility::FindManager<ControllerManager>())
        controller->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
    if (scroll) {
        scroll->SetupDirectionalControllerSelection(true);
        const engine::GameObject* panel = decorationSelectorParent.Get();
        const float height = ScreenSizeUtility::GetScreenSize().y;
        if (panel && height > 0.0f) {
            // The mask reaches a tenth of the screen height to either side of the panel. At y =
            // 540 on a screen 1080 high, p is 0.5 and the band runs from 0.4 to 0.6. The test
            // above keeps a height of zero out of the division.
            const float p = panel->transform()->position().y / height;
            scroll->minYScreenProportionForMask = p - 0.1f;
            scroll->maxYScreenProportionForMask = p + 0.1f;
        }
    }
}

// Also runs whenever the editing mode is entered or left, so it has to cope with a closed panel,
// no current spot and no controller manager.
void DecorationManager::CloseDecorationSelector() {
    selectorOpen = false;
    Show(decorationSelectorParent, false);
    if (DecorationSpotCollider* spot = currentSpotCollider.Get()) spot->SetSelected(false);
    if (auto* controller = ManagerUtility::FindManager<ControllerManager>())
        controller->SwitchScheme(ControllerManager::ControllerSchemeType::Cursor);
    // A hidden panel may not report the cursor leaving, and a flag left at true would make
    // TryOpenDecorationSelector refuse each spot from then on.
    cursorInDecorationSelector = false;
}

// Matches by id rather than by object. LoadOwnedDecorations passes the target spot as the
// exception, so a piece that already stands there is not taken out first.
void DecorationManager::EmptySpotsHolding(const Types::Decoration& decoration, const DecorationSpotCollider* except) {
    for (const auto& spotRef : decorationSpots) {
        DecorationSpotCollider* spot = spotRef.Get();
        if (!spot || spot == except || !spot->DecorationInSpot() || spot->DecorationInSpot()->Id() != decoration.Id()) continue;
        spot->RemoveDecorationFromSpot();
    }
}

void DecorationManager::AddDecorationToCurrentSpot(const DecorationRef& decoration) {
    DecorationSpotCollider* spot = currentSpotCollider.Get();
    if (!spot || !decoration) return;
    // A decoration moves rather than standing twice.
    EmptySpotsHolding(*decoration, nullptr);
    AddDecorationToSpot(spot, decoration);
}

// A rug has no spot, so its room object is hidden and its flag cleared instead. currentRug still
// points at it afterwards, which gives SwitchRug the place in the list to go on from.
void DecorationManager::RemoveDecorationFromCurrentSpot() {
    if (currentlyBrowsingCategory == Category::FloorCovering) {
        if (currentRug) {
            SwitchRoomObject(currentRug, false);
            RemoveDecorationFromRoom(currentRug);
        }
        return;
    }
    // Only the spot the selector is open for, and only while it is: never a spot left behind.
    DecorationSpotCollider* spot = currentSpotCollider.Get();
    if (RoomWide(currentlyBrowsingCategory) || !spot || !spot->Selected() || spot->category != currentlyBrowsingCategory) return;
    spot->RemoveDecorationFromSpot();
}

void DecorationManager::AddDecorationToSpot(DecorationSpotCollider* spot, const DecorationRef& decoration) {
    if (!spot || !decoration) return;
    spot->AddDecorationToSpot(decoration);
    // Written after the spot has taken the piece, so nothing the spot does while taking it can
    // overwrite the index.
    decoration->SetCurrentSpotIndex(SpotIndex(spot));
}

// Clears only the flag and refreshes the open tiles. The object itself stays visible unless the
// caller hides it, as RemoveDecorationFromCurrentSpot does for the rug.
void DecorationManager::RemoveDecorationFromRoom(const DecorationRef& decoration) {
    if (!decoration) return;
    const std::int32_t id = decoration->Id();
    for (const auto& d : AllDecorations())
        if (d->Id() == id) d->SetInRoom(false);
    RerenderSelector();
}

// For floors and rugs the template is the very object that stands in the room, so its active state
// shows or hides the piece.
void DecorationManager::SwitchRoomObject(const DecorationRef& decoration, bool on) const {
    if (decoration && decoration->objectTemplate) decoration->objectTemplate->SetActive(on);
}

// The old rug goes before the new one comes. If both are the same, it is hidden and then shown
// again and ends up standing; the reverse order would leave it hidden. The new rug also becomes
// owned, which SetFloor, SetWall and SetCurtain leave to their callers.
void DecorationManager::SetRug(const DecorationRef& decoration) {
    if (!decoration) return;
    if (currentRug) {
        currentRug->SetInRoom(false);
        SwitchRoomObject(currentRug, false);
    }
    currentRug = decoration;
    SwitchRoomObject(decoration, true);
    decoration->SetOwned(true);
    decoration->SetInRoom(true);
}

void DecorationManager::SetFloor(const DecorationRef& decoration) {
    if (!decoration) return;
    // Old before new, as in SetRug, so that setting the current floor again leaves it standing.
    if (currentFloor) {
        currentFloor->SetInRoom(false);
        SwitchRoomObject(currentFloor, false);
    }
    currentFloor = decoration;
    SwitchRoomObject(decoration, true);
    decoration->SetInRoom(true);
}

void DecorationManager::SetWall(const DecorationRef& decoration) {
    if (!decoration) return;
    if (currentWall) currentWall->SetInRoom(false);
    currentWall = decoration;
    // A wall without a texture falls back to the default one. If that is missing too, the main
    // texture is cleared and wallColour alone gives the look.
    const auto& texture = decoration->wallTexture ? decoration->wallTexture : defaultWallTexture;
    for (const auto& segment : wallSegments) {
        engine::GameObject* wall = segment.Get();
        auto* renderer = wall ? wall->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer) continue;
        renderer->material()->SetMainTexture(texture ? texture->texture() : nullptr);
        renderer->material()->SetColor(engine::Material::kBaseColor, decoration->wallColour);
    }
    decoration->SetInRoom(true);
}

void DecorationManager::SetCurtain(const DecorationRef& decoration) {
    if (!decoration) return;
    if (currentCurtain) currentCurtain->SetInRoom(false);
    currentCurtain = decoration;
    // May be null: the curtains then keep the fabric they have, and only the shape shown changes.
    const engine::Material* fabric = decoration->curtainMaterial.get();
    const bool isDouble = decoration->curtainCategory == Types::CurtainCategory::Double;
    for (const auto& curtainRef : curtains) {
        engine::GameObject* curtain = curtainRef.Get();
        if (!curtain) continue;
        if (auto* renderer = curtain->GetComponent<engine::MeshRenderer>(); renderer && fabric) {
            engine::Material& m = *renderer->material();
            m.SetTexture(curtainTextureName, fabric->GetTexture(curtainTextureName));
            m.SetFloat(curtainAlphaName, fabric->GetFloat(curtainAlphaName));
            // The fabric keeps its tiling and offset under property names of their own, while the
            // curtain in the room applies them to its texture's slot, so they change names on the
            // way.
            m.SetTextureScale(curtainTextureName, fabric->GetTextureScale(curtainTilingName));
            m.SetTextureOffset(curtainTextureName, fabric->GetTextureOffset(curtainOffsetName));
            engine::Color colour = fabric->GetColor(curtainColourName);
            // The layout draws its alpha through the tint.
            colour.a = fabric->HasProperty(curtainAlphaName) ? fabric->GetFloat(curtainAlphaName) : colour.a;
            m.SetColor(curtainColourName, colour);
        }
        curtain->SetActive(isDouble);
    }
    // The three shapes exclude one another: the double curtains were switched in the loop above,
    // and here each single kind shows only if it matches the new category.
    for (const auto& c : smallSingleCurtains) Show(c, decoration->curtainCategory == Types::CurtainCategory::SmallSingle);
    for (const auto& c : largeSingleCurtains) Show(c, decoration->curtainCategory == Types::CurtainCategory::LargeSingle);
    decoration->SetInRoom(true);
}

// Steps through the owned pieces of a category. Clearing the last piece's flag makes it a
// candidate again and so marks the place to go on from: with A, B and C owned, B leads to C, and
// C, being at the end, leads back to A. A last piece that is the only candidate is returned
// itself.
DecorationRef DecorationManager::GetNextOwnedTemplateOfType(Category category, const DecorationRef& lastDecoration) {
    EnsureInstantiated();
    if (lastDecoration)
        for (const auto& d : decorations)
            if (d->Id() == lastDecoration->Id()) d->SetInRoom(false);
    std::vector<DecorationRef> candidates;
    for (const auto& d : decorations)
        if (d->GetOwned() && d->category == category && !d->GetInRoom()) candidates.push_back(d);
    if (candidates.empty()) {
        // Nothing can be offered, so the message shows until Update has run the timer down, and
        // null tells the caller to leave the room as it is.
        noDecorationTimer = noDecorationTimerMax;
        Show(noDecorationMessage, true);
        return nullptr;
    }
    DecorationRef next = candidates.front();
    if (candidates.size() > 1 && lastDecoration) {
        const auto at = std::find_if(candidates.begin(), candidates.end(),
                                     [&](const DecorationRef& d) { return d->Id() == lastDecoration->Id(); });
        if (at != candidates.end() && at + 1 != candidates.end()) next = *(at + 1);
    }
    next->SetInRoom(true);
    return next;
}

// The chosen rug arrives with its in-room flag already set. SetRug clears the old rug's flag and
// then sets the new one's again, so the result is right even when both are the same.
void DecorationManager::SwitchRug() {
    if (const auto next = GetNextOwnedTemplateOfType(Category::FloorCovering, currentRug)) SetRug(next);
}

void DecorationManager::SwitchFloorTexture() {
    if (const auto next = GetNextOwnedTemplateOfType(Category::Floor, currentFloor)) SetFloor(next);
}

void DecorationManager::SwitchWallColour() {
    if (const auto next = GetNextOwnedTemplateOfType(Category::Wall, currentWall)) SetWall(next);
}

void DecorationManager::RerenderSelector() {
    engine::GameObject* section = decorationSelectorScrollingSection.Get();
    if (!section) return;
    // Adjusts the tiles that exist instead of rebuilding them as OpenDecorationSelector does, so
    // the list itself is not disturbed when a piece leaves the room.
    for (MwButtons::DecorationSelector* tile : section->GetComponentsInChildren<MwButtons::DecorationSelector>(true))
        if (tile->decoration) tile->SetImageAlpha(tile->decoration->GetInRoom() ? 0.4f : 1.0f);
}

void DecorationManager::AltSelectPressed() {
    // The browsed category outlives the panel, so without this check the button could take away
    // the rug after the selector was closed.
    if (selectorOpen) RemoveDecorationFromCurrentSpot();
}

// Goes back one step at a time: the first press closes an open selector and stays in the editing
// mode, and the next one asks the UI for the room state.
void DecorationManager::BackButtonPressed() {
    if (selectorOpen) {
        CloseDecorationSelector();
        return;
    }
    if (UIStateManager* ui = Ui()) ui->SwitchState(UIStateManager::UIStateType::RoomState);
}
