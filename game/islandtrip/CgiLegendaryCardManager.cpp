/*
 * Fills the selection screen with the legendary cards and carries out the player's choice.
 * SetupCardsForSelection joins three sources: the manager's cards, the wins stored in the current
 * save slot and the list of cards brought along before. SelectLegendaryCardForCgi then records the
 * pick, ends the day and leaves for the island scene.
 */
#include "game/islandtrip/CgiLegendaryCardManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/ShopDay.h"
#include "game/islandtrip/CgiAirlineManager.h"

std::string CgiLegendaryCardManager::Description(Types::LegendaryCardUnlock unlock) {
    using U = Types::LegendaryCardUnlock;
    switch (unlock) {
    case U::GivenByPhantomMask: return "Discards all creatures";
    case U::TalkToRarire: return "Discards all supports";
    case U::FillAllDecorationSlots: return "Swaps player and opponent decks";
    case U::MakeLotsOfMoney: return "Upgrades all creatures and supports";
    case U::MakeLotsOfTradesAndHaveAValuableCard: return "Adds five weak cards to hand";
    case U::GenerouslyFillARequest: return "Reverses the arena power";
    }
    return "";
}

std::string CgiLegendaryCardManager::LocalisedDescription(Types::LegendaryCardUnlock unlock) {
    const std::string english = Description(unlock);
    const std::string localised = LocalisationUtility::GetLocalisedString(english);
    return localised.empty() ? english : localised;
}

void CgiLegendaryCardManager::SetupCardsForSelection() {
    std::vector<Types::LegendaryCardUnlock> won;
    // With no stored slot the list stays empty and no card gets a trophy.
    if (const auto slot = SaveUtility::GetStoredSlot(SceneCommunicatorUtility::currentSaveIndex))
        won = slot->legendariesUsedToCompleteIsland;
    selectors.clear();
    for (const auto& card : ManagerUtility::GetManager<LegendaryCardManager>()->legendaryCards) {
        if (!card) continue;
        Selector s;
        s.card = card;
        s.selectable = card->unlocked;
        s.trophy = std::find(won.begin(), won.end(), card->unlockCondition) != won.end();
        const bool brought = std::find(legendariesBroughtToCgi.begin(), legendariesBroughtToCgi.end(),
                                       card->unlockCondition) != legendariesBroughtToCgi.end();
        s.descriptionText = brought ? LocalisedDescription(card->unlockCondition) : "???";
        selectors.push_back(std::move(s));
    }
}

void CgiLegendaryCardManager::SelectLegendaryCardForCgi(const std::shared_ptr<Types::LegendaryCard>& card) {
    // The null test comes before anything is changed, so a failed pick leaves the ticket, the day
    // and the scene as they were.
    if (!card) {
        lastError = "There is no legendary card to take to the island.";
        engine::Log::Error(lastError);
        return;
    }
    lastError.clear();
    SceneCommunicatorUtility::legendaryCardForCgi = card->unlockCondition;
    // The ticket is used by this trip: the day's saves must not carry it on.
    if (auto* airline = ManagerUtility::FindManager<CgiAirlineManager>()) airline->hasAirlineTicket = false;
    ShopDay& day = ShopDay::Current();
    // The order matters: the turn advances before the save, so the save holds the new day, and
    // both are done before the scene switch leaves the shop.
    day.StartNewTurn(true);
    day.SaveGameState();
    SceneCommunicatorUtility::continueGame = false;
    switchScene(SceneUtility::Scene::CardGameIsland);
}
