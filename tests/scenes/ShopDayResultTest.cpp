// A headless day played as the benchmark's shopkeeper plays it ends the same way every time for
// the same seed: the money, the visitors and the frames it took. The figures are the day's as it
// plays now; a change that only makes the day faster leaves them as they are.
#include <gtest/gtest.h>

#include "tests/scenes/ShopKeeper.h"
#include "tests/support/TempFolder.h"

namespace {

struct DayResult {
    std::string balance;
    int visitors = 0;
    std::int64_t frames = 0;
    bool ended = false;
    std::string stuck;
};

DayResult PlayOneDay(const std::string& saves) {
    DayResult result;
    auto game = shopbench::OpenShop(saves);
    auto* customers = ManagerUtility::GetManager<CustomerManager>();
    customers->SpawnCustomers(true);
    shopbench::Shopkeeper keeper(*game);
    const std::int64_t first = engine::Time::frameCount();
    result.ended = keeper.PlayToEvening(true);
    result.stuck = keeper.stuck();
    result.frames = engine::Time::frameCount() - first;
    result.visitors = customers->lastCustomerIndexAdded;
    result.balance = ManagerUtility::GetManager<InventoryManager>()->GetBalance().ToString();
    shopbench::CloseShop(game);
    return result;
}

}  // namespace

TEST(ShopDayResult, ADayWithItsArrivalsEndsTheSameForTheSameSeed) {
    testsupport::TempFolder saves;
    const DayResult first = PlayOneDay(saves.path());
    ASSERT_TRUE(first.ended) << first.stuck;
    const DayResult again = PlayOneDay(saves.path());
    ASSERT_TRUE(again.ended) << again.stuck;
    EXPECT_EQ(again.balance, first.balance);
    EXPECT_EQ(again.visitors, first.visitors);
    EXPECT_EQ(again.frames, first.frames);
    // The first day with seed 1234, as it plays now.
    EXPECT_EQ(first.balance, "51.10");
    EXPECT_EQ(first.visitors, 7);
    EXPECT_EQ(first.frames, 5558);
}
