/*
 * Makes the visitor's goal offers, fills the offer screen and hands the picked one to GoalManager.
 * CreateSeasonGoals draws a kind, a reward, a streak and an amount for each offer, writes them
 * into the screen slot of the same index and keeps the goals in potentialSeasonGoals. SelectGoal
 * looks its index up in that list, so it needs offers made beforehand. SetCustomer names the
 * visitor whose conversation SelectGoal continues. Screen parts that are not set are skipped,
 * while a missing released set or a wrong index throws.
 */
#include "game/events/WeeklyGoalCreator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/EnumHelper.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/RandomUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/core/ShopDay.h"
#include "game/core/WeekManager.h"
#include "game/market/CardPriceManager.h"
#include "game/room/BoosterUIElementHandler.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/DecorationManager.h"

namespace {
using engine::Decimal;
using GoalType = GoalManager::GoalType;

// The screen lists are filled separately and may be shorter than offerCount; an index past the end
// gives null, just as an unset entry does.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}
void Show(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
// Money from a float product, on whole 5 cents.
Decimal Cents5(float value) { return MathUtilities::RoundToFiveCents(Decimal::FromFloat(value)); }
std::string WholeNumber(const Decimal& amount) { return std::to_string(Decimal::Truncate(amount).ToInt32()); }
}  // namespace

// The week's own length replaces the default of 7 when a WeekManager exists. A decorationManager
// that is already set is kept.
void WeeklyGoalCreator::Start() {
    if (const WeekManager* week = ManagerUtility::FindManager<WeekManager>()) seasonLength = week->GetWeekLength();
    if (!decorationManager) decorationManager = ManagerUtility::FindManager<DecorationManager>();
}

void WeeklyGoalCreator::SetCustomer(CustomerDialogue* customer) { customerToReturnTo = customer; }

// Each kind draws from its own range, scaled by a; the two card-money kinds scale with m as well.
// With a = 1.5, a reputation draw of 9.5 gives 14.25, cut to 14. With m = 2 too, a balance draw of
// 15 gives 45.
Decimal WeeklyGoalCreator::DrawGoalAmount(GoalType type, float a, float m) {
    switch (type) {
        case GoalType::Reputation: return Decimal(static_cast<std::int32_t>(a * RandomUtility::Range(7.0f, 15.0f)));
        case GoalType::Balance: return Cents5(a * m * RandomUtility::Range(12.0f, 18.0f));
        case GoalType::CollectCards:
            // The bounds are cut to whole numbers before the draw: a = 1.5 gives 22.5 and 37.5, so
            // 22 and 37 are passed.
            return Decimal(RandomUtility::Range(static_cast<std::int32_t>(a * 15.0f), static_cast<std::int32_t>(a * 25.0f)));
        case GoalType::SellCardForX: return Cents5(a * m * RandomUtility::Range(4.0f, 6.0f));
        case GoalType::SpendMoneyOnDecorations: return Cents5(a * RandomUtility::Range(9.0f, 20.0f));
        case GoalType::BuyBoosters:
            return Decimal(RandomUtility::Range(static_cast<std::int32_t>(2.0f * a), static_cast<std::int32_t>(4.0f * a) + 1));
    }
    // Reached only by a value outside the listed kinds, since every case returns.
    throw std::invalid_argument("Unknown weekly goal kind " + std::to_string(static_cast<int>(type)));
}

std::string WeeklyGoalCreator::GetGoalDescription(GoalType type, const Decimal& amount) {
    // The English sentence with its placeholder still inside is the look-up key, so the value may
    // only be put in after translation. Changing a sentence here changes its key.
    const auto filled = [](const std::string& english, const std::string& placeholder, const std::string& value) {
        return ToTextUtilities::ReplaceAll(LocalisationUtility::GetLocalisation(english), placeholder, value);
    };
    switch (type) {
        case GoalType::Reputation: return filled("Gain {reputationAmount} Reputation", "{reputationAmount}", WholeNumber(amount));
        case GoalType::Balance: return filled("Make {moneyAmount}", "{moneyAmount}", ToTextUtilities::GetMoneyToString(amount));
        case GoalType::CollectCards: return filled("Gain {n} cards", "{n}", WholeNumber(amount));
        case GoalType::SellCardForX:
            return filled("Sell a card for at least {moneyAmount}", "{moneyAmount}", ToTextUtilities::GetMoneyToString(amount));
        case GoalType::SpendMoneyOnDecorations:
            return filled("Spend at least {moneyAmount} on decorations", "{moneyAmount}",
                          ToTextUtilities::GetMoneyToString(amount));
        case GoalType::BuyBoosters: return filled("Buy {n} boosters", "{n}", amount.ToString());
    }
    // An unknown kind gives an empty text here, whereas DrawGoalAmount throws for it.
    return {};
}

std::vector<std::shared_ptr<WeeklyGoalCreator::WeeklyGoal>> WeeklyGoalCreator::CreateSeasonGoals() {
    DecorationManager* decorations = decorationManager.Get();
    if (!decorations) decorations = ManagerUtility::GetManager<DecorationManager>();

    // 1. Two kinds: decorations only while more than one is left to give, boosters never.
    auto kinds = EnumHelper::GetListOfEnumValues<GoalType>();
    if (!decorations->DecorationsLeftToUnlock(false)) std::erase(kinds, GoalType::SpendMoneyOnDecorations);
    std::erase(kinds, GoalType::BuyBoosters);
    ListUtility::Shuffle(kinds);

    // 2-3.
    potentialSeasonGoals.clear();
    const std::int32_t t = ShopDay::Current().currentTurn;
    // Null and island-only rewards are taken out after the draw, so fewer than offerCount may
    // remain. If one of two goes, the other moves to index 0 and the second offer falls back to a
    // booster.
    auto rewards = decorations->RandomlyGetDecorationsToUnlock(offerCount, true);
    std::erase_if(rewards, [](const auto& d) { return !d || d->islandOnly; });
    // Each booster reward comes from a set of its own; once every released set has given one,
    // the sets are drawn from again, so a shop with a single released set offers it twice.
    std::vector<std::shared_ptr<Types::Set>> sets;
    GoalManager* goals = ManagerUtility::GetManager<GoalManager>();
    const auto& current = goals->currentWeeklyGoal;

    // 4.
    for (std::size_t i = 0; i < offerCount; ++i) {
        auto goal = std::make_shared<WeeklyGoal>();
        goal->turnLimit = t + seasonLength;
        // Taking different positions of the shuffled list keeps the offers from sharing a kind;
        // at() throws if too few kinds are left.
        goal->type = kinds.at(i);
        if (i < rewards.size()) {
            goal->decorationReward = rewards[i];
            ShowDecorationReward(i, *rewards[i]);
        } else {
            if (sets.empty()) sets = CardLibraryManager::GetReleasedSets();
            if (sets.empty()) throw std::logic_error("A weekly goal's booster reward needs a released set");
            goal->boosterReward = BoosterUtility::CreateBooster(RandomUtility::PopRandomElementFromList(sets));
            ShowBoosterReward(i, goal->boosterReward);
        }
        // Only a completed current goal carries the streak on: complete at 3 gives 4, while an
        // unfinished goal or none gives 1. All offers of one call get the same streak.
        goal->currentStreak = current && current->complete ? current->currentStreak + 1 : 1;
        const float a = weeklyGoalStreakModifierCurve.Evaluate(static_cast<float>(goal->currentStreak));
        // The amounts follow the market through the current mint price of the median card.
        const float m = CardPriceManager::GetCardPrice(CardLibraryManager::GetMedianCardByPrice()->id,
                                                       Types::CardCondition::Mint, false)
                            .ToFloat();
        goal->goalAmount = DrawGoalAmount(goal->type, a, m);
        goal->description = GetGoalDescription(goal->type, goal->goalAmount);
        if (engine::Text* text = At(goalDescriptions, i)) {
            // The time limit is added to the screen text only; goal->description stays without it.
            // The unit is asked for in the plural unless seasonLength is exactly 1.
            const std::string within = ToTextUtilities::ReplaceAll(
                ToTextUtilities::ReplaceAll(LocalisationUtility::GetLocalisation("within {n} {dayUnit}", true), "{n}",
                                            std::to_string(seasonLength)),
                "{dayUnit}", ToTextUtilities::GetTurnUnit(seasonLength != 1));
            text->SetText(goal->description + within);
        }
        potentialSeasonGoals.push_back(goal);
    }
    return potentialSeasonGoals;
}

// A slot's widgets serve both reward types, so the booster display must be hidden here in case the
// last offer in this slot used it. Walls show their wall texture, other categories their image.
void WeeklyGoalCreator::ShowDecorationReward(std::size_t i, const Types::Decoration& decoration) {
    if (engine::Image* image = At(seasonRewardImages, i)) {
        image->gameObject()->SetActive(true);
        image->sprite = decoration.category == Types::DecorationCategory::Wall ? decoration.wallTexture : decoration.image;
    }
    if (BoosterUIElementHandler* booster = At(seasonBoosterRewards, i)) booster->gameObject()->SetActive(false);
    Show(At(devevoIcons, i), decoration.devevoOnly);
    if (engine::Text* title = At(seasonRewardTitles, i)) title->SetText(LocalisationUtility::GetLocalisation(decoration.name));
}

// The counterpart of ShowDecorationReward: it hides the image and the icon that a decoration may
// have left on. The display is activated before it receives the booster.
void WeeklyGoalCreator::ShowBoosterReward(std::size_t i, const std::shared_ptr<Types::Booster>& booster) {
    if (engine::Image* image = At(seasonRewardImages, i)) image->gameObject()->SetActive(false);
    Show(At(devevoIcons, i), false);
    if (BoosterUIElementHandler* display = At(seasonBoosterRewards, i)) {
        display->gameObject()->SetActive(true);
        display->SetBooster(booster);
    }
    if (engine::Text* title = At(seasonRewardTitles, i)) title->SetText(booster->GetLocalisedName());
}

// The index refers to the offers of the latest CreateSeasonGoals call; before the first call the
// list is empty and any index throws.
void WeeklyGoalCreator::SelectGoal(std::size_t index) {
    if (index >= potentialSeasonGoals.size())
        throw std::out_of_range("No weekly goal offer " + std::to_string(index) + " to pick");
    ManagerUtility::GetManager<GoalManager>()->SetWeeklyGoal(potentialSeasonGoals[index]);
    // The goal is already set when the conversation goes on, so the event can rely on it. Without
    // a customer the choice still counts.
    if (CustomerDialogue* customer = customerToReturnTo.Get()) customer->StartSpecificEvent(goalChosenEvent);
}
