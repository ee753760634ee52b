#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/RoomTypes.h"

namespace CardGameIsland {

// The rewards of a won run: up to two island decorations and wildcard shiny cards, the first free
// and each later one for 3 island coins, mailed to the shop when the player leaves the island.
class IslandRewardsManagers : public engine::Component {
public:
    enum class IslandRewardType : std::int32_t { Decoration = 0, WildcardShiny = 1 };

    class IslandReward {
    public:
        IslandRewardType rewardType = IslandRewardType::WildcardShiny;
        std::shared_ptr<Types::Decoration> decoration;
        std::int32_t price = 0;
        bool sold = false;
        // What the wildcard cost when it was bought, kept until its card is chosen.
        std::int32_t paid = 0;
    };

    static constexpr std::int32_t islandDecorationIdOffset = 1000000;
    static constexpr std::int32_t kRewardCount = 3;
    // The price of every unsold reward when 0, 1, 2 or 3 rewards have been bought.
    static inline const std::vector<std::int32_t> rewardPricing = {0, 3, 3, 3};

    std::vector<std::shared_ptr<Types::Decoration>> islandDecorations;
    std::vector<std::shared_ptr<IslandReward>> currentRewards;
    std::vector<std::shared_ptr<Types::Decoration>> decorationsToAddToMail;
    std::vector<std::shared_ptr<Types::PhysicalCard>> cardsToAddToMail;
    std::vector<std::shared_ptr<Types::Set>> releasedSets;
    // The player's binder as the slot keeps it, for the card choice's in-binder marks.
    std::vector<std::shared_ptr<SaveUtility::SavedPhysicalCard>> playerCardsInBinder;
    std::int32_t currentlyViewingSetIndex = -1;
    // The wildcard whose card is being chosen.
    std::shared_ptr<IslandReward> choosingFor;
    bool renderingCardSelection = false;
    bool rewardsShown = false;
    // The victory talk is over and the rewards can be taken: until then the talk covers them.
    bool rewardsOpen = false;
    bool continueButtonShown = false;
    bool transitioningBackToShop = false;
    // Why the last attempt to leave with the rewards failed.
    std::string lastError;
    std::function<void(SceneUtility::Scene)> switchScene = [](SceneUtility::Scene scene) {
        SceneUtility::SwitchScene(scene, true);
    };

    // Numbers the island decorations after the shop's own.
    void Awake() override;
    // On the island: the shop's prices and binder from the slot, and the released sets.
    void Start() override;
    void LoadShopRecordsFromSlot();
    // Whether the player's binder holds a copy of the card (a shiny one, when asked).
    bool BinderHolds(std::int32_t cardId, bool shiny) const;

    void PopulateRewardsForIsland();
    std::vector<std::shared_ptr<Types::Decoration>> GetDecorationsForRewards(std::int32_t count) const;
    std::shared_ptr<Types::Decoration> GetDecorationFromSaved(const SaveUtility::SavedDecoration& saved) const;
    void UpdateRewardPricing();
    // The rewards screen on or off, the beach's waves with it.
    void ToggleRewardsState(bool on);
    void RenderRewardScreen();
    // The victory talk has ended: the rewards are open to the player.
    void ShowRewards();
    // Buys the reward when the coins allow; false when they do not.
    bool SelectReward(const std::shared_ptr<IslandReward>& reward);
    // The cards of the viewed set, as the choice offers them: Mint, shiny, at the market price.
    std::vector<std::shared_ptr<Types::PhysicalCard>> RenderWildcardScreen();
    void ToggleViewedSet(bool previous);
    void SelectCardForReward(const std::shared_ptr<Types::PhysicalCard>& card);
    // The card choice closed without a card: the wildcard is not lost but given back, with its coins.
    void CloseWildcardScreenWithoutPick();
    // Mails the rewards and leaves for the shop, once. Stays when the slot could not be saved.
    void ContinueButtonClicked();
    SaveUtility::SaveResult SaveBoughtContentsToFile();
};

}  // namespace CardGameIsland
