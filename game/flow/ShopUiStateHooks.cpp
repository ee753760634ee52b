/*
 * Answers a UI state machine's questions about the shop and carries out its requests by forwarding
 * each to the manager concerned. It holds no state: managers are looked up anew on each call, so
 * an answer reflects the moment it is asked. Where a lookup is lenient, a missing manager turns a
 * request into nothing and an unlock question into "no".
 */
#include "game/flow/ShopUiStateHooks.h"

#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/ManagerUtility.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/GoalManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/NewsManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RoomStateManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/RushHourManager.h"
#include "game/shop/TagManager.h"

// The managers a shop may lack while it is being set up (a screen under test, say) are looked up
// leniently; the others are part of every shop and missing one is the scene's error.

bool ShopUiStateHooks::SideMenusBlocked() const {
    // The checks stop at the first that holds. A running draft or set release therefore answers
    // before CardsForSaleManager, which has to exist, is looked up at all.
    if (const auto* draft = ManagerUtility::FindManager<BoosterDraftManager>(); draft && draft->boosterDraftOccurring)
        return true;
    if (const auto* releases = ManagerUtility::FindManager<SetReleaseManagers>(); releases && releases->setReleaseOcurring)
        return true;
    return ManagerUtility::GetManager<CardsForSaleManager>()->controllerFocussingStands;
}

void ShopUiStateHooks::StartTagOpenCooldown() {
    if (TagManager* tags = ManagerUtility::FindManager<TagManager>()) tags->StartOpenCooldownTimer();
}

void ShopUiStateHooks::ToggleRushHourEffectsForState(bool toggle) {
    ManagerUtility::GetManager<RushHourManager>()->ToggleRushHourEffectsForState(toggle);
}

void ShopUiStateHooks::ToggleRadioDip(bool toggle) {
    if (RadioMusicManager* radio = ManagerUtility::FindManager<RadioMusicManager>()) radio->ToggleRadioDip(toggle);
}

void ShopUiStateHooks::TogglePhoneSound(bool toggle) {
    if (BountyBoard* board = ManagerUtility::FindManager<BountyBoard>()) board->TogglePhoneSound(toggle);
}

// Both managers have to exist, even though their screens may be closed at the time.
void ShopUiStateHooks::ToggleDecorationAndMagazineButtons(bool toggle) {
    ManagerUtility::GetManager<DecorationManager>()->ToggleDecorationButton(toggle);
    ManagerUtility::GetManager<MagazineManager>()->ToggleMagazineButton(toggle);
}

bool ShopUiStateHooks::RoomOrdinary() const {
    return ManagerUtility::GetManager<RoomStateManager>()->currentRoomState == RoomStateManager::RoomState::Default;
}

// Without a TagManager the tags count as locked, so a caller need not check for one first.
bool ShopUiStateHooks::TagsUnlocked() const {
    const TagManager* tags = ManagerUtility::FindManager<TagManager>();
    return tags && tags->tagsUnlocked;
}

bool ShopUiStateHooks::CollectionUnlocked() const {
    return ManagerUtility::GetManager<OwnedCardsUIManager>()->collectionUnlocked;
}

void ShopUiStateHooks::CloseOwnedCards() {
    // The evening's own call in TurnSummaryManager::OnEnable differs in the second and fifth
    // flags, which are true there.
    ManagerUtility::GetManager<OwnedCardsUIManager>()->ToggleOwnedCards(false, false, false, true, false, false);
}

bool ShopUiStateHooks::RequestsUnlocked() const {
    const BountyBoard* board = ManagerUtility::FindManager<BountyBoard>();
    return board && board->requestsUnlocked;
}

void ShopUiStateHooks::CloseAcceptedBounties() {
    // Here too the evening's call differs, passing true as the second flag.
    ManagerUtility::GetManager<AcceptedBountiesUiManager>()->ToggleBounties(false, false, true);
}

void ShopUiStateHooks::ToggleTwitterButton(bool toggle) { ManagerUtility::GetManager<NewsManager>()->ToggleTwitterButton(toggle); }

void ShopUiStateHooks::CloseTwitter() { ManagerUtility::GetManager<NewsManager>()->CloseTwitter(false, true); }

void ShopUiStateHooks::ToggleWeeklyGoalUi(bool toggle) {
    ManagerUtility::GetManager<GoalManager>()->ToggleWeeklyGoalUi(toggle);
}
