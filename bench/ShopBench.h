#pragma once
// The shop scene for a benchmark: a new game loaded headless into the first slot, with the first
// day's tutorial hold released and the player in the room.
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/UIStateManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/ShopProcessState.h"

namespace shopbench {

inline std::unique_ptr<engine::test::HeadlessGame> OpenShop(const std::string& saveFolder) {
    testsupport::ResetShopProcessState(saveFolder);
    auto game = std::make_unique<engine::test::HeadlessGame>(1.0f / 60.0f);
    SceneCommunicatorUtility::currentSaveIndex = 0;
    SceneCommunicatorUtility::continueGame = false;
    GameScenes::RegisterAll();
    game->Start();  // the empty starting scene ends its build before the shop replaces it
    engine::SceneManager::LoadScene("zedoRoda");
    game->Step(2);
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
    ManagerUtility::GetManager<GameTurnManager>()->TogglePauseTimeForTutorial(false);
    return game;
}

// The collection's cards not yet out, on the empty stands.
inline void FillStands() {
    auto* stands = ManagerUtility::GetManager<CardsForSaleManager>();
    const auto cards = ManagerUtility::GetManager<InventoryManager>()->GetPlayerCardsInCollectionTab();
    const auto listings = stands->GetListingDictionary();
    std::size_t next = 0;
    for (std::size_t i = 0; i < listings.size() && next < cards.size(); ++i)
        if (!listings[i].second) stands->AddCardToDisplay(cards[next++], static_cast<std::int32_t>(i));
}

inline void CloseShop(std::unique_ptr<engine::test::HeadlessGame>& game) {
    engine::SceneManager::Reset();
    game.reset();
}

}  // namespace shopbench
