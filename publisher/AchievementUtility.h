#pragma once
#include <cstdint>

// The game's achievements; the table and its report to the store's games service are built with
// the publisher services.
class AchievementUtility {
public:
    enum class AchievementCondition : std::int32_t {
        LegendaryKnowledge = 0,
        LegendaryFriendship,
        LegendaryVanity,
        LegendaryHunger,
        LegendaryFairness,
        LegendaryKarma,
        ReadNewsEvents,
        BinderShinies,
        FailState,
        CardsInInventory,
        SellCardsInClearance,
        NewDoor,
        BigProfits,
        MaxReputation,
        SecretPlaylist,
        AllLegendaries,
        RankStreak,
        CgiVictory,
        CgiVictoryAllLegendaries,
    };
    static void CompleteAchievement(AchievementCondition condition);
    // Once per process: translates every achievement's name and description.
    static void Initialize();
};
