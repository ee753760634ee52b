#include "island/CampfireManager.h"

#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "island/CardGameSounds.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"

namespace CardGameIsland {

void CampfireManager::RestockCampfireOptions() {
    cardToGain = ManagerUtility::GetManager<IslandInventoryManager>()->GetCardForPrize(Types::CardRarity::Uncommon);
    newStock = true;
    choiceMade = false;
}

void CampfireManager::ToggleState(bool on) {
    shown = on;
    navigationButtonsShown = on;
    if (!on) return;
    ToggleButtons(true);
    CardGameSounds::Play("Campfire");
}

void CampfireManager::ToggleButtons(bool on) {
    cardSlotShown = removeSlotShown = coinSlotShown = false;
    const std::uint64_t generation = ++revealGeneration_;
    if (on) {
        const float d = newStock ? 2.0f : 0.2f;
        // A reveal overtaken by a later toggle shows nothing.
        const auto reveal = [this, generation](bool CampfireManager::*slot) {
            return [this, generation, slot] {
                if (generation == revealGeneration_ && !choiceMade) this->*slot = true;
            };
        };
        TimerUtility::AddTimer(d, reveal(&CampfireManager::cardSlotShown));
        TimerUtility::AddTimer(d + 0.4f, reveal(&CampfireManager::removeSlotShown));
        TimerUtility::AddTimer(d + 0.8f, reveal(&CampfireManager::coinSlotShown));
    }
    optionCoversShown = on;
    newStock = false;
}

bool CampfireManager::ButtonSelected(Slot slot) {
    if (choiceMade || !shown) return false;
    choiceMade = true;
    ToggleButtons(false);
    navigationButtonsShown = false;
    cardSlotShown = slot == Slot::Card;
    removeSlotShown = slot == Slot::RemoveCard;
    coinSlotShown = slot == Slot::Coin;
    return true;
}

namespace {
void AfterChoice(std::function<void()> then) {
    TimerUtility::AddTimer(1.5f, [then = std::move(then)] {
        if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->FadeOutGlobalSound("Campfire");
        then();
    });
}
void BackToMap() {
    AfterChoice([] { ManagerUtility::GetManager<IslandMapManager>()->ReturnToMap(); });
}
}  // namespace

bool CampfireManager::SelectCardButton() {
    if (!ButtonSelected(Slot::Card)) return false;
    auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
    for (int i = 0; i < 2; ++i)
        inventory->AddCardToPlayerDeck(CardLibraryManager::GeneratePhysicalCard(
            cardToGain->card, Types::CardCondition::Mint, engine::Decimal(), false, false, 1));
    BackToMap();
    return true;
}

bool CampfireManager::SelectCoinButton() {
    if (!ButtonSelected(Slot::Coin)) return false;
    auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
    inventory->SetPlayerCoins(inventory->PlayerCoins() + 1);
    BackToMap();
    return true;
}

bool CampfireManager::SelectWarlockTokenButton() {
    if (!ButtonSelected(Slot::RemoveCard)) return false;
    auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
    inventory->SetWarlockTokens(inventory->WarlockTokens() + 1);
    BackToMap();
    return true;
}

bool CampfireManager::SelectRemoveCardFromDeckButton() {
    if (!ButtonSelected(Slot::RemoveCard)) return false;
    AfterChoice([] {
        ManagerUtility::GetManager<IslandManager>()->SwitchState(IslandManager::CardGameIslandState::RemoveCardFromDeck,
                                                                 false);
    });
    return true;
}

}  // namespace CardGameIsland
