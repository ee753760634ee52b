#pragma once
#include <cstdint>

// The game's achievements as its rules report them. The table of achievements and its report to
// the store's games service belong to the publisher services, which are built on the game: they
// install a `Reporter`, and until one is installed (tests, tools) a report goes nowhere.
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

    class Reporter {
    public:
        virtual ~Reporter() = default;
        virtual void Initialize() = 0;
        virtual void CompleteAchievement(AchievementCondition condition) = 0;
        // Completes the first achievement not achieved yet in this run (debug keys).
        virtual void DebugUnlockNextAchievement() {}
    };

    // Marks the first achievement of that condition as achieved and reports it; it does not check
    // whether it was already achieved.
    static void CompleteAchievement(AchievementCondition condition);
    // The debug keys' two hooks: the next achievement not yet achieved is completed; the
    // store's statistics reset is an empty hook.
    static void DebugUnlockNextAchievement();
    static void ResetUserStats() {}
    // Once per process: translates every achievement's name and description.
    static void Initialize();

    // The reporter outlives every scene (a process-wide object); nullptr removes it.
    static void SetReporter(Reporter* reporter);
    static Reporter* GetReporter();
};
