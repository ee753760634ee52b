#include "publisher/AchievementTable.h"

#include "game/core/LocalisationUtility.h"
#include "publisher/GooglePlayManager.h"

namespace {
using C = AchievementUtility::AchievementCondition;

std::vector<AchievementTable::Achievement> Rows() {
    // The store ids are this build's registration: 18 characters of Base64 text, one per row.
    const auto row = [](const char* api, int n, const char* name, const char* description, C condition) {
        AchievementTable::Achievement a;
        a.apiName = api;
        a.googlePlayId = std::string("CgkIcardShopAch") + (n < 10 ? "00" : "0") + std::to_string(n);
        a.name = name;
        a.description = description;
        a.condition = condition;
        return a;
    };
    return {
        row("TheBigBooks", 1, "The Big Books", "Collect the Legendary Card 'Knowledge'", C::LegendaryKnowledge),
        row("TheBigGallahs", 2, "The Big Gallahs", "Collect the Legendary Card 'Friendship'", C::LegendaryFriendship),
        row("TheBigSapphireRing", 3, "The Big Sapphire Ring", "Collect the Legendary Card 'Vanity'", C::LegendaryVanity),
        row("TheBigBanana", 4, "The Big Banana", "Collect the Legendary Card 'Hunger'", C::LegendaryHunger),
        row("TheBigThumbsUp", 5, "The Big Thumbs Up", "Collect the Legendary Card 'Fairness'", C::LegendaryFairness),
        row("TheBigDice", 6, "The Big Dice", "Collect the Legendary Card 'Karma'", C::LegendaryKarma),
        row("TheBigDeckChair", 7, "The Big Deck Chair", "Read 100 news events", C::ReadNewsEvents),
        row("TheBigGoldNugget", 8, "The Big Gold Nugget", "Fill your binder with shiny cards", C::BinderShinies),
        row("TheBigBogan", 9, "The Big Bogan", "Run your store into the ground", C::FailState),
        row("TheBigHand", 10, "The Big Hand", "Have 50 cards in inventory", C::CardsInInventory),
        row("TheBigSanta", 11, "The Big Santa", "Sell 30 cards in a clearance sale", C::SellCardsInClearance),
        row("TheBigBeerCan", 12, "The Big Beer Can", "Get a new door", C::NewDoor),
        row("TheBigBull", 13, "The Big Bull", "Make a 300% profit on a card", C::BigProfits),
        row("TheBigTeddyBear", 14, "The Big Teddy Bear", "Max your store's reputation", C::MaxReputation),
        row("TheBigHeadphones", 15, "The Big Headphones", "Turn the music off and listen for the shop's secret soundtrack",
            C::SecretPlaylist),
        row("TheBigPowerfulOwl", 16, "The Big Powerful Owl", "Collect all 6 Legendary Cards", C::AllLegendaries),
        row("TheBigBananas", 17, "The Big Bananas", "Reach the end of Card Game Island", C::CgiVictory),
        row("TheBigKnight", 18, "The Big Knight", "Reach the end of Card Game Island using all Legendaries",
            C::CgiVictoryAllLegendaries),
        row("TheBigCheese", 19, "The Big Cheese", "Reach a Vuri va Zuzez Rank Streak of 7 or more", C::RankStreak),
    };
}
}  // namespace

void AchievementTable::Achievement::Localise() {
    localisedName = LocalisationUtility::GetLocalisation(name);
    localisedDescription = LocalisationUtility::GetLocalisation(description);
}

AchievementTable::AchievementTable() : achievements_(Rows()) {}

AchievementTable& AchievementTable::Instance() {
    static AchievementTable table;
    return table;
}

void AchievementTable::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    for (auto& a : achievements_) a.Localise();
}

void AchievementTable::CompleteAchievement(AchievementUtility::AchievementCondition condition) {
    for (auto& a : achievements_) {
        if (a.condition != condition) continue;
        if (a.achieved) return;
        a.achieved = true;
        GooglePlayManager::UnlockAchievement(a);
        return;
    }
}

void AchievementTable::DebugUnlockNextAchievement() {
    for (auto& a : achievements_)
        if (!a.achieved) {
            CompleteAchievement(a.condition);
            return;
        }
}

void AchievementTable::ResetForTests() {
    achievements_ = Rows();
    initialized_ = false;
}
