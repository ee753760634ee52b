/*
 * Runs the reward stage after a won island run, from drawing the offers to mailing the purchases.
 * PopulateRewardsForIsland fills currentRewards; SelectReward takes the coins and either queues a
 * decoration or opens the card choice, which ends in SelectCardForReward or
 * CloseWildcardScreenWithoutPick. Purchases wait in decorationsToAddToMail and cardsToAddToMail
 * until ContinueButtonClicked has SaveBoughtContentsToFile turn them into parcels in the save
 * slot. Each purchase, pick or refund ends in RenderRewardScreen, which derives the prices and the
 * continue button from the sold flags.
 */
#include "island/IslandRewardsManagers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/BalanceUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/types/MarketTypes.h"
#include "game/market/CardPriceManager.h"
#include "island/CardGameSounds.h"
#include "island/IslandDialogueManager.h"
#include "island/IslandInventoryManager.h"

namespace CardGameIsland {

using Decor = std::shared_ptr<Types::Decoration>;

// Ids follow the position in the list: the entry at index 2 gets 1000002. A null entry still uses
// up its number, so the ones after it keep theirs. Reordering the list changes the ids that
// GetDecorationFromSaved compares with saved ones.
void IslandRewardsManagers::Awake() {
    for (std::size_t n = 0; n < islandDecorations.size(); ++n)
        if (islandDecorations[n]) islandDecorations[n]->SetId(islandDecorationIdOffset + static_cast<std::int32_t>(n));
}

void IslandRewardsManagers::Start() {
    if (SceneUtility::currentScene == SceneUtility::Scene::CardGameIsland) LoadShopRecordsFromSlot();
}

void IslandRewardsManagers::LoadShopRecordsFromSlot() {
    // A run resumed in a new game process has not met the shop, whose start sets the price model
    // up: it is set up here (from the shop's balance values, which the island's scene reads) so
    // that the wildcards are not priced at nothing.
    if (CardPriceManager::GetShinyPriceModifier() == engine::Decimal() && BalanceUtility::floatEntries.count("shinyPriceModifier"))
        CardPriceManager::InitializeVariables();
    // Prices and binder are taken over together or not at all: a slot in which either list is
    // empty leaves both as they were.
    if (const auto slot = SaveUtility::GetStoredSlot(SceneCommunicatorUtility::currentSaveIndex);
        slot && !slot->binderCards.empty() && !slot->cardPrices.empty()) {
        CardPriceManager::GetCardPrices() = slot->cardPrices;
        playerCardsInBinder = slot->binderCards;
    }
    releasedSets = CardLibraryManager::GetReleasedSets();
}

// With shiny false any copy counts, shiny or not; with shiny true a plain copy is passed over.
// Null entries are skipped.
bool IslandRewardsManagers::BinderHolds(std::int32_t cardId, bool shiny) const {
    return std::any_of(playerCardsInBinder.begin(), playerCardsInBinder.end(), [&](const auto& saved) {
        return saved && saved->cardId == cardId && (!shiny || saved->shiny);
    });
}

// The whole list is searched by id before names are tried, so an entry that only shares the name
// cannot win over a later one with the right id. Null when neither matches.
Decor IslandRewardsManagers::GetDecorationFromSaved(const SaveUtility::SavedDecoration& saved) const {
    for (const auto& d : islandDecorations)
        if (d && d->Id() == saved.id) return d;
    for (const auto& d : islandDecorations)
        if (d && d->name == saved.name) return d;
    return nullptr;
}

// Draws from the decorations not yet owned. Trophies stay out because SaveBoughtContentsToFile
// awards them. Each draw leaves the pool, so nothing is offered twice, and the result is shorter
// than count when the pool runs dry.
std::vector<Decor> IslandRewardsManagers::GetDecorationsForRewards(std::int32_t count) const {
    std::vector<Decor> pool;
    for (const auto& d : islandDecorations)
        if (d && !d->islandTrophy && !d->islandFinalTrophy && !d->GetOwned()) pool.push_back(d);
    ListUtility::Shuffle(pool);
    std::vector<Decor> taken;
    while (static_cast<std::int32_t>(taken.size()) < count && !pool.empty())
        taken.push_back(RandomUtility::PopRandomElementFromList(pool));
    return taken;
}

// The owned flags must be set from the slot before the draw, since GetDecorationsForRewards
// filters on them. The mail lists are emptied too, so purchases queued earlier do not carry over.
void IslandRewardsManagers::PopulateRewardsForIsland() {
    if (const auto slot = SaveUtility::GetStoredSlot(SceneCommunicatorUtility::currentSaveIndex))
        for (const auto& saved : slot->ownedDecorations)
            if (saved)
                if (auto d = GetDecorationFromSaved(*saved)) d->SetOwned(true);
    decorationsToAddToMail.clear();
    cardsToAddToMail.clear();
    currentRewards.clear();
    for (const auto& d : GetDecorationsForRewards(2)) {
        auto reward = std::make_shared<IslandReward>();
        reward->rewardType = IslandRewardType::Decoration;
        reward->decoration = d;
        currentRewards.push_back(reward);
    }
    // The body runs before the test, so at least one wildcard is offered. Two decorations leave
    // room for one wildcard; with none left to draw, all three rewards are wildcards.
    do {
        currentRewards.push_back(std::make_shared<IslandReward>());
    } while (static_cast<std::int32_t>(currentRewards.size()) < kRewardCount);
    releasedSets = CardLibraryManager::GetReleasedSets();
    // The victory talk opens them when it ends; a scene without the island's talk opens them now.
    rewardsOpen = ManagerUtility::FindManager<IslandDialogueManager>() == nullptr;
    RenderRewardScreen();
}

void IslandRewardsManagers::ShowRewards() { rewardsOpen = true; }

// Gives every reward the same price, taken from the number sold: 0 while none is sold, 3 after the
// first. Sold rewards are repriced as well, so price does not tell what a bought one cost; paid
// does.
void IslandRewardsManagers::UpdateRewardPricing() {
    const auto sold = std::count_if(currentRewards.begin(), currentRewards.end(), [](const auto& r) { return r->sold; });
    // Capping at 3 keeps the index inside the four entries of rewardPricing.
    const std::int32_t price = rewardPricing.at(static_cast<std::size_t>(std::min<std::ptrdiff_t>(sold, 3)));
    for (auto& r : currentRewards) r->price = price;
}

void IslandRewardsManagers::ToggleRewardsState(bool on) {
    // A repeated call with the same state must not start the waves a second time.
    if (on == rewardsShown) return;
    rewardsShown = on;
    if (on) {
        RenderRewardScreen();
        CardGameSounds::Play("Waves");
    } else if (auto* audio = ManagerUtility::FindManager<AudioManager>()) {
        audio->StopGlobalSound("Waves");
    }
}

void IslandRewardsManagers::RenderRewardScreen() {
    UpdateRewardPricing();
    // The player can leave only after taking a reward; as the first costs nothing, an empty purse
    // does not block this.
    continueButtonShown = std::any_of(currentRewards.begin(), currentRewards.end(), [](const auto& r) { return r->sold; });
}

// Refuses a reward that is null, sold or not open yet, and any purchase while a card choice is
// pending, so choosingFor has one wildcard to track at a time.
bool IslandRewardsManagers::SelectReward(const std::shared_ptr<IslandReward>& reward) {
    if (!reward || reward->sold || renderingCardSelection || !rewardsOpen) return false;
    auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
    if (inventory->PlayerCoins() < reward->price) {
        CardGameSounds::Play("WindowClick");
        inventory->NotifyNotEnoughCoins();
        return false;
    }
    reward->sold = true;
    // Recorded before RenderRewardScreen reprices everything: a free first wildcard has paid 0
    // while its price becomes 3, and a refund must return 0.
    reward->paid = reward->price;
    inventory->SetPlayerCoins(inventory->PlayerCoins() - reward->price);
    if (reward->rewardType == IslandRewardType::WildcardShiny) {
        choosingFor = reward;
        currentlyViewingSetIndex = 0;
        renderingCardSelection = true;
    } else {
        decorationsToAddToMail.push_back(reward->decoration);
    }
    RenderRewardScreen();
    return true;
}

// Gives an empty list when no set is released or the index is still -1, its value before the first
// wildcard is bought.
std::vector<std::shared_ptr<Types::PhysicalCard>> IslandRewardsManagers::RenderWildcardScreen() {
    std::vector<std::shared_ptr<Types::PhysicalCard>> shown;
    if (releasedSets.empty() || currentlyViewingSetIndex < 0) return shown;
    const auto& set = releasedSets.at(static_cast<std::size_t>(currentlyViewingSetIndex));
    for (const auto& card : CardLibraryManager::GetCardsFromSet(set->id)) {
        const auto price = CardPriceManager::GetCardPrice(card->id, Types::CardCondition::Mint, true);
        shown.push_back(CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, price, false, true, 1));
    }
    return shown;
}

void IslandRewardsManagers::ToggleViewedSet(bool previous) {
    if (releasedSets.empty()) return;
    const std::int32_t last = static_cast<std::int32_t>(releasedSets.size()) - 1;
    // Stops at both ends instead of wrapping: with three sets, next at index 2 stays at 2.
    currentlyViewingSetIndex = std::clamp(currentlyViewingSetIndex + (previous ? -1 : 1), 0, last);
}

// Choosing a card makes the purchase final: the reward stays sold, and dropping choosingFor ends
// the chance of a refund.
void IslandRewardsManagers::SelectCardForReward(const std::shared_ptr<Types::PhysicalCard>& card) {
    if (!renderingCardSelection || !card) return;
    cardsToAddToMail.push_back(card);
    choosingFor.reset();
    renderingCardSelection = false;
    RenderRewardScreen();
}

void IslandRewardsManagers::CloseWildcardScreenWithoutPick() {
    if (!renderingCardSelection) return;
    renderingCardSelection = false;
    if (choosingFor) {
        // Unsold again before the final render, so the prices count it as available. If it was the
        // only purchase, the price falls from 3 back to 0 and the continue button disappears.
        choosingFor->sold = false;
        auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
        inventory->SetPlayerCoins(inventory->PlayerCoins() + choosingFor->paid);
        choosingFor->paid = 0;
        choosingFor.reset();
    }
    RenderRewardScreen();
}

namespace {
std::shared_ptr<Types::MailItem> Parcel() {
    auto parcel = std::make_shared<Types::MailItem>();
    parcel->turnsToArrive = 1;
    parcel->fromCgi = true;
    return parcel;
}
}  // namespace

// Works on local copies of the mail, the decorations and the used legendaries, so that a retry
// after a failed save does not add the trophies or parcels twice.
SaveUtility::SaveResult IslandRewardsManagers::SaveBoughtContentsToFile() {
    const std::int32_t index = SceneCommunicatorUtility::currentSaveIndex;
    auto slot = SaveUtility::GetStoredSlot(index);
    if (!slot) {
        slot = std::make_shared<SaveUtility::SaveData>();
        slot->saveSlotIndex = index;
    }
    auto mail = slot->incomingMail;
    auto decorations = decorationsToAddToMail;
    auto used = slot->legendariesUsedToCompleteIsland;
    constexpr std::size_t kLegendaries = 6;
    const bool allUsedBefore = used.size() >= kLegendaries;
    std::vector<AchievementUtility::AchievementCondition> achieved;
    // An empty list of used legendaries marks the first win, which adds the first island trophy
    // found to the bought decorations.
    if (used.empty()) {
        for (const auto& d : islandDecorations)
            if (d && d->islandTrophy) {
                decorations.push_back(d);
                break;
            }
        achieved.push_back(AchievementUtility::AchievementCondition::CgiVictory);
    }
    const auto legendary = SceneCommunicatorUtility::legendaryCardForCgi;
    // A legendary is recorded once, so winning again with the same one does not bring the final
    // trophy closer.
    if (std::find(used.begin(), used.end(), legendary) == used.end()) used.push_back(legendary);
    // True only on the win that brings the list to six: going from 5 to 6 awards the final trophy,
    // while a list that already held 6 does not award it again.
    if (!allUsedBefore && used.size() >= kLegendaries) {
        for (const auto& d : islandDecorations)
            if (d && d->islandFinalTrophy) {
                decorations.push_back(d);
                break;
            }
        achieved.push_back(AchievementUtility::AchievementCondition::CgiVictoryAllLegendaries);
    }
    // Decorations and cards travel in separate parcels, and an empty group sends none.
    if (!decorations.empty()) {
        auto parcel = Parcel();
        for (const auto& d : decorations) {
            auto listing = std::make_shared<Types::MarketplaceListing>();
            listing->decoration = std::make_shared<SaveUtility::SavedDecoration>(*d);
            parcel->contents.push_back(listing);
        }
        mail.push_back(parcel);
    }
    if (!cardsToAddToMail.empty()) {
        auto parcel = Parcel();
        for (const auto& card : cardsToAddToMail) {
            auto listing = std::make_shared<Types::MarketplaceListing>();
            listing->card = card;
            parcel->contents.push_back(listing);
        }
        mail.push_back(parcel);
    }
    // Written into the slot only for the save: a save that fails leaves the slot as it was, so a
    // second try mails and counts the same.
    auto oldMail = std::move(slot->incomingMail);
    auto oldUsed = std::move(slot->legendariesUsedToCompleteIsland);
    auto oldRecord = slot->cardGameIslandSavedState;
    slot->incomingMail = mail;
    slot->legendariesUsedToCompleteIsland = used;
    // The run's state is replaced by a copy rather than edited, because oldRecord shares the
    // original object: clearing the flag in place would also change what the rollback restores.
    slot->cardGameIslandSavedState = oldRecord ? std::make_shared<SaveUtility::CardGameIslandSavedState>(*oldRecord)
                                               : std::make_shared<SaveUtility::CardGameIslandSavedState>();
    slot->cardGameIslandSavedState->onCardGameIsland = false;
    const auto result = SaveUtility::SaveGame(slot);
    if (!result) {
        slot->incomingMail = std::move(oldMail);
        slot->legendariesUsedToCompleteIsland = std::move(oldUsed);
        slot->cardGameIslandSavedState = oldRecord;
    }
    // The achievements count only once the win is kept.
    if (result)
        for (const auto a : achieved) AchievementUtility::CompleteAchievement(a);
    return result;
}

void IslandRewardsManagers::ContinueButtonClicked() {
    if (transitioningBackToShop || !continueButtonShown) return;
    const auto result = SaveBoughtContentsToFile();
    if (!result) {
        // The rewards are not in the slot: the player stays to try again rather than lose them.
        lastError = result.error;
        engine::Log::Error("The island's rewards were not saved: " + result.error);
        return;
    }
    // Set only after a successful save, so a failed attempt can be repeated while a second click
    // after success cannot mail the parcels again.
    transitioningBackToShop = true;
    continueButtonShown = false;
    SceneCommunicatorUtility::continueGame = true;
    switchScene(SceneUtility::Scene::ZedoRoda);
}

}  // namespace CardGameIsland
