/*
 * Takes legendary cards from being earned to hanging on the shop wall. SetupCardUnlockScreen
 * brings in a claim card, selecting it calls UnlockCard, and that marks the record, reports the
 * achievement and refreshes the wall frames through UpdateLegendariesInShop. The unlocked flag of
 * each record is the shared state tested before a legendary is offered again. Two checks prepare
 * the way for particular legendaries: one schedules a letter, the other puts an offer among the
 * marketplace ads. Start checks the scene data first, so that gaps surface before the rest is
 * used.
 */
#include "game/cards/LegendaryCardManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/cards/InventoryManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/events/BountyBoard.h"
#include "game/core/ShopDay.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/BasicTranslation.h"
#include "game/room/BeachSceneManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/LetterManager.h"
#include "game/room/WorldCardHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/WorldCollider.h"

namespace {

using Unlock = Types::LegendaryCardUnlock;
using Shop = Types::MarketplaceShop;

// Returns the first shop of the vintage range, or null when the marketplace or such a shop is
// absent; the callers decide whether that is an error.
std::shared_ptr<Shop> VintageShop() {
    const auto* market = ManagerUtility::FindManager<MarketplaceManager>();
    if (!market) return nullptr;
    for (const auto& shop : market->shops)
        if (shop && shop->cardRange == Shop::CardRange::Vintage) return shop;
    return nullptr;
}

std::shared_ptr<Types::HandwrittenLetter> AdoringFanLetter() {
    const auto* letters = ManagerUtility::FindManager<LetterManager>();
    if (!letters) return nullptr;
    for (const auto& letter : letters->handwrittenLetters)
        if (letter && letter->letterCategory == Types::LetterCategory::DecorationAdoringFan) return letter;
    return nullptr;
}

}  // namespace

void LegendaryCardManager::Start() {
    controllerManager = ManagerUtility::FindManager<ControllerManager>();
    CheckSceneData();
}

// Every legendary present needs its look and its frame on the wall, and the two that the day's
// checks unlock need the letter and the shop they use; a gap is reported before the first day
// rather than in the middle of one.
void LegendaryCardManager::CheckSceneData() const {
    std::string problems;
    // Problems are gathered into one text, parted by semicolons, so a single exception names all
    // the gaps found.
    const auto problem = [&problems](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
    for (const auto& legendary : legendaryCards) {
        if (!legendary) {
            problem("an absent legendary card record");
            continue;
        }
        const Unlock unlock = legendary->unlockCondition;
        const std::string name = Types::EnumName(unlock);
        const auto records = std::count_if(legendaryCards.begin(), legendaryCards.end(),
                                           [unlock](const auto& l) { return l && l->unlockCondition == unlock; });
        if (records > 1 && legendary != GetLegendary(unlock)) continue;  // reported once, at the first
        if (records > 1) problem(std::to_string(records) + " legendary cards for " + name);
        const auto mappings = std::count_if(legendaryCardMaterialMappings.begin(), legendaryCardMaterialMappings.end(),
                                            [unlock](const auto& m) { return m.legendaryCardUnlock == unlock; });
        if (mappings != 1) problem(std::to_string(mappings) + " material mappings for " + name);
        if (unlock == Unlock::FillAllDecorationSlots && !AdoringFanLetter())
            problem("no adoring-fan letter for " + name);
        if (unlock == Unlock::MakeLotsOfMoney && !VintageShop()) problem("no vintage shop for " + name);
    }
    // Initialize pairs frames with records by index, so there may be more frames than records but
    // not fewer.
    if (roomLegendaries.size() < legendaryCards.size())
        problem(std::to_string(legendaryCards.size()) + " legendary cards but " +
                std::to_string(roomLegendaries.size()) + " wall frames");
    if (!problems.empty()) throw std::runtime_error("The legendary cards' scene data is incomplete: " + problems);
}

std::shared_ptr<Types::LegendaryCard> LegendaryCardManager::GetLegendary(Unlock unlockCondition) const {
    for (const auto& legendary : legendaryCards)
        if (legendary && legendary->unlockCondition == unlockCondition) return legendary;
    return nullptr;
}

const LegendaryCardManager::LegendaryCardMaterialMapping* LegendaryCardManager::MaterialMappingFor(
    Unlock unlockCondition) const {
    // The returned pointer leads into the vector and holds only while
    // legendaryCardMaterialMappings is not changed.
    for (const auto& mapping : legendaryCardMaterialMappings)
        if (mapping.legendaryCardUnlock == unlockCondition) return &mapping;
    return nullptr;
}

WorldCollider* LegendaryCardManager::ClaimCollider() const {
    engine::GameObject* card = instantiatedCard.Get();
    return card ? card->GetComponent<WorldCollider>() : nullptr;
}

void LegendaryCardManager::Update() {
    ControllerManager* controller = controllerManager.Get();
    if (!controller || !controller->controllerActive) return;
    // Repeated each frame while the claim card can be focussed; UnlockCard ends this with
    // SetCanBeFocussed(false).
    if (WorldCollider* collider = ClaimCollider(); collider && collider->CanBeFocussed())
        controller->SetFocusForDirectionalEvents(collider);
}

// Returns false, without keeping or calling endEvent, if the legendary is already unlocked.
// Otherwise endEvent waits until the claimed card has flown off. A missing record, template or
// position throws before any state is changed.
bool LegendaryCardManager::SetupCardUnlockScreen(Unlock unlockCondition, std::function<void()> endEvent) {
    const auto legendary = GetLegendary(unlockCondition);
    if (!legendary) throw std::logic_error("No legendary card for " + Types::EnumName(unlockCondition));
    if (legendary->unlocked) return false;
    if (!legendaryCardToClaimTemplate) throw std::logic_error("LegendaryCardManager has no claim card template");
    engine::Transform* start = legendaryCardClaimStartPosition.Get();
    engine::Transform* rest = legendaryCardClaimRestPosition.Get();
    if (!start || !rest) throw std::logic_error("LegendaryCardManager needs its claim start and rest positions");

    afterCardRecieval = std::move(endEvent);
    engine::GameObject* parent = start->parent() ? start->parent()->gameObject() : nullptr;
    engine::GameObject* card = legendaryCardToClaimTemplate(parent);
    instantiatedCard = card;
    if (auto* view = card->GetComponentInChildren<WorldCardHandler>(true)) {
        view->SetLegendaryCard(unlockCondition);
        view->EnableLegendaryParticles();
    }
    // Local positions are used throughout, so the rest and fly-off points have to share the start
    // point's parent for the card to land on them.
    card->transform()->SetLocalPosition(start->localPosition());
    if (WorldCollider* collider = card->GetComponent<WorldCollider>()) {
        collider->selectEvent.RemoveAllListeners();
        // The listener keeps a Ref and asks it again on selection instead of holding a bare this
        // pointer.
        const engine::Ref<LegendaryCardManager> self(this);
        collider->selectEvent.AddListener([self, unlockCondition] {
            if (LegendaryCardManager* manager = self.Get()) manager->UnlockCard(unlockCondition);
        });
    }
    const auto moves = card->GetComponents<BasicTranslation>();
    if (moves.size() < 2) throw std::logic_error("The claim card needs its two translations");
    // The order of the two translations on the template matters: the second brings the card in,
    // the first carries it off in UnlockCard.
    moves[1]->SetFinalPosition(rest->localPosition());
    moves[1]->StartForwardAnimation(0.0f);
    return true;
}

// Works without a claim card too: the flight is skipped, and with it the end event, but the record
// is unlocked all the same.
void LegendaryCardManager::UnlockCard(Unlock unlockCondition) {
    engine::GameObject* card = instantiatedCard.Get();
    if (card) {
        // Taken once: the card no longer answers while it flies off.
        if (WorldCollider* collider = card->GetComponent<WorldCollider>()) {
            collider->selectEvent.RemoveAllListeners();
            collider->EndFocus();
            collider->SetCanBeFocussed(false);
        }
        const auto moves = card->GetComponents<BasicTranslation>();
        if (moves.size() >= 2) {
            // Both translations move the same card, so the incoming one has to stop before the
            // other starts.
            moves[1]->StopAnimation();
            BasicTranslation* flyOff = moves[0];
            if (engine::Transform* off = legendaryCardClaimFlyOffPosition.Get())
                flyOff->SetFinalPosition(off->localPosition());
            flyOff->onTranslationFinished.RemoveAllListeners();
            // The callback is copied, so a later SetupCardUnlockScreen that replaces
            // afterCardRecieval does not change what this card calls.
            flyOff->onTranslationFinished.AddListener([event = afterCardRecieval] {
                if (event) event();
            });
            flyOff->StartForwardAnimation(0.0f);
            const engine::Ref<engine::GameObject> doomed(card);
            // The card is destroyed half a second after the flight is due to end, which leaves
            // room for the end event: a flight of 1 second gives 1.5.
            TimerUtility::AddTimer(flyOff->Duration() + 0.5f, [doomed] {
                if (engine::GameObject* object = doomed.Get()) engine::Destroy(object);
            });
        }
    }

    const auto legendary = GetLegendary(unlockCondition);
    if (!legendary) throw std::logic_error("No legendary card for " + Types::EnumName(unlockCondition));
    // Read before the flag is set; afterwards a first unlock could not be told from a repeat.
    const bool newlyUnlocked = !legendary->unlocked;
    legendary->unlocked = true;
    // A legendary already unlocked counts for nothing a second time.
    if (newlyUnlocked) {
        if (unlockCondition != Unlock::GivenByPhantomMask)
            ManagerUtility::GetManager<BeachSceneManager>()->GainedLegendary();
        // The cast relies on both enums giving an unlock and its achievement the same number, so a
        // change to one has to be matched in the other.
        AchievementUtility::CompleteAchievement(static_cast<AchievementUtility::AchievementCondition>(unlockCondition));
        if (std::all_of(legendaryCards.begin(), legendaryCards.end(), [](const auto& l) { return l && l->unlocked; }))
            AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::AllLegendaries);
    }
    UpdateLegendariesInShop();
}

// Shows frames but does not hide them. Hiding is left to Initialize, which has to run first
// because it would undo what is shown here.
void LegendaryCardManager::UpdateLegendariesInShop() {
    if (!initialized) Initialize();
    for (const auto& [legendary, frameRef] : legendaryRoomMapping) {
        if (!legendary || !legendary->unlocked) continue;
        WorldCardHandler* frame = frameRef.Get();
        if (!frame) continue;
        frame->SetLegendaryCard(legendary->unlockCondition);
        if (engine::GameObject* shine = frame->legendaryShinyLayer.Get()) shine->SetActive(true);
        frame->gameObject()->SetActive(true);
        if (engine::GameObject* wall = roomLegendaryParent.Get()) wall->SetActive(true);
    }
}

void LegendaryCardManager::Initialize() {
    initialized = true;
    legendaryRoomMapping.clear();
    // Record i gets frame i. A record without a frame is paired with an empty Ref, which
    // UpdateLegendariesInShop skips.
    for (std::size_t i = 0; i < legendaryCards.size(); ++i) {
        const auto& legendary = legendaryCards[i];
        if (legendary) legendary->Localise();
        const engine::Ref<WorldCardHandler> frame =
            i < roomLegendaries.size() ? roomLegendaries[i] : engine::Ref<WorldCardHandler>();
        legendaryRoomMapping.emplace_back(legendary, frame);
        if (WorldCardHandler* f = frame.Get()) f->gameObject()->SetActive(false);
    }
    if (engine::GameObject* wall = roomLegendaryParent.Get()) wall->SetActive(false);
}

void LegendaryCardManager::CheckForNewlyUnlockedLegendaries() {
    if (!initialized) Initialize();
    for (const auto& legendary : legendaryCards) {
        if (!legendary || legendary->unlocked || legendary->unlockCondition != Unlock::FillAllDecorationSlots) continue;
        if (!ManagerUtility::GetManager<DecorationManager>()->AllSlotsFilled()) continue;
        const auto letter = AdoringFanLetter();
        if (!letter) throw std::logic_error("No adoring-fan letter for the decoration legendary");
        // A negative turn means the letter is not yet scheduled. Slots found filled on turn 12 set
        // the arrival to 13, and later checks leave that alone instead of pushing it back each
        // time.
        if (letter->turnToArrive < 0)
            letter->turnToArrive = ShopDay::Current().currentTurn + 1;
    }
}

void LegendaryCardManager::CheckForLegendaryInMarketplace(
    std::vector<std::shared_ptr<Types::MarketplaceListing>>& adsToRelease) {
    const auto* inventory = ManagerUtility::GetManager<InventoryManager>();
    // A balance equal to the threshold qualifies. The threshold is also the price of the offer, so
    // the player can just pay it at this point.
    if (inventory->GetBalance() < engine::Decimal(lotsOfMoneyThreshold)) return;
    const auto moneyLegendary = GetLegendary(Unlock::MakeLotsOfMoney);
    if (moneyLegendary && moneyLegendary->unlocked) return;
    if (std::any_of(adsToRelease.begin(), adsToRelease.end(), [](const auto& ad) { return ad && ad->legendaryCard; }))
        return;
    const auto shop = VintageShop();
    if (!shop) throw std::logic_error("No vintage shop for the money legendary's offer");
    // The offer takes the place of the first ad from the same shop, if there is one.
    const auto sameShop = std::find_if(adsToRelease.begin(), adsToRelease.end(),
                                       [&shop](const auto& ad) { return ad && ad->shopId == shop->GetId(); });
    if (sameShop != adsToRelease.end()) adsToRelease.erase(sameShop);
    // No card, no booster and the record's empty decoration slot: the offer is none of the
    // other three kinds of listing.
    auto offer = std::make_shared<Types::MarketplaceListing>();
    offer->legendaryCard = true;
    offer->legendaryCardUnlockCondition = Unlock::MakeLotsOfMoney;
    offer->price = engine::Decimal(lotsOfMoneyThreshold);
    offer->marketPrice = engine::Decimal(lotsOfMoneyThreshold);
    offer->discount = false;
    offer->seen = false;
    offer->shopId = shop->GetId();
    offer->turnCreated = ShopDay::Current().currentTurn;
    adsToRelease.push_back(offer);
}

bool LegendaryCardManager::CanClaimLegendaryFromBooster() const {
    const auto legendary = GetLegendary(Unlock::GenerouslyFillARequest);
    // The unlocked test comes before the bounty board is asked, so a legendary already claimed
    // gives false whatever the board says.
    return legendary && !legendary->unlocked && ManagerUtility::GetManager<BountyBoard>()->generouslyFilledRequest;
}
