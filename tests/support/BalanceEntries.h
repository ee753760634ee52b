#pragma once
#include <vector>

#include "game/core/BalanceUtility.h"

namespace testsupport {

// One authored balance value of each numeric kind, for test scenes.
inline BalanceUtility::GameBalanceEntry FloatEntry(const char* name, float v) {
    BalanceUtility::GameBalanceEntry e;
    e.name = name;
    e.type = BalanceUtility::GameBalanceValueType::Float;
    e.floatValue = v;
    return e;
}
inline BalanceUtility::GameBalanceEntry IntEntry(const char* name, int v) {
    BalanceUtility::GameBalanceEntry e;
    e.name = name;
    e.integerValue = v;
    return e;
}

// The price model's, the inventory's, the trends', the customers', the news's and the
// marketplace's balance values of a small test shop.
inline std::vector<BalanceUtility::GameBalanceEntry> ShopCardValues() {
    return {FloatEntry("baseCommonPrice", 0.5f),  FloatEntry("baseUncommonPrice", 2.0f),
            FloatEntry("baseRarePrice", 5.0f),    FloatEntry("randomPriceModifier", 0.5f),
            FloatEntry("poorConditionPriceModifier", 0.5f), FloatEntry("shinyPriceModifier", 2.0f),
            FloatEntry("startingBalance", 50.0f), IntEntry("nStartingCommons", 2),
            IntEntry("nStartingUncommons", 1),   IntEntry("nStartingRares", 1),
            IntEntry("chanceOfDamaged", -1),     IntEntry("chanceOfShiny", 5),
            IntEntry("nTrendingCardsFromGlobalEvent", 1), IntEntry("trendingDuration", 2),
            FloatEntry("trendingPriceChangeFactor", 2.0f), FloatEntry("customerWaitAtTableTime", 20.0f),
            IntEntry("LostRepFromUnservedCustomer", 2), IntEntry("baseBuyingCustomersQuiet", 2),
            IntEntry("baseBuyingCustomersMedium", 3), IntEntry("baseBuyingCustomersBusy", 4),
            IntEntry("baseTalkingCustomersQuiet", 1), IntEntry("baseTalkingCustomersMedium", 1),
            IntEntry("baseTalkingCustomersBusy", 2), FloatEntry("listingPriceProportion", 1.1f),
            FloatEntry("shippingPerStore", 2.5f), FloatEntry("processingFee", 0.5f),
            FloatEntry("chanceOfRareInStore", 0.1f), FloatEntry("chanceOfUncommonInStore", 0.3f),
            FloatEntry("minAdsToRemoveProportion", 0.2f), FloatEntry("maxAdsToRemoveProportion", 0.5f),
            FloatEntry("minAmbientCardPriceFluctuation", 0.0f), FloatEntry("maxAmbientCardPriceFluctuation", 0.1f),
            FloatEntry("DominoEventFlowOnChance", 0.35f), IntEntry("rushHourTime", 15),
            IntEntry("nRushHourCustomers", 3), IntEntry("nSetsForTournament", 2), FloatEntry("tournamentFee", 10.0f),
            IntEntry("tourneyRepPick", 3), FloatEntry("tempPriceIncreaseForTournament", 1.2f),
            FloatEntry("PriceBoostForWinningDeck", 1.3f), FloatEntry("requestRewardLowerBound", 1.1f),
            FloatEntry("requestRewardUpperBound", 1.5f), FloatEntry("MaxRequestPriceProportion", 3.0f),
            FloatEntry("requestPunishmentValueProportion", 0.5f), IntEntry("requestPunishmentRepAmount", 3),
            FloatEntry("requestRewardRepPerDollar", 0.5f)};
}

}  // namespace testsupport
