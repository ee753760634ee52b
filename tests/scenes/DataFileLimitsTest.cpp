// The shop's data files keep every number to what its field and the game can take: one out of
// range stops the shop's build with the file and the field named, instead of a wrapped number,
// a count that never ends or a message that names no file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFolderCopy.h"
#include "ShopSceneFixture.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/WeekManager.h"
#include "scenes/ZedoRodaScene.h"

TEST_F(ShopSceneFixture, ANumberOutOfItsRangeInADataFileStopsTheShopWithTheFileAndTheFieldNamed) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* reason;
    } const cases[] = {
        {"scenes/zedoRoda/marketplaceShops.json", "\"minTimeToDeliver\": 1", "\"minTimeToDeliver\": 1e20",
         "marketplaceShops.json, row 0, field minTimeToDeliver"},
        // A day's offers are drawn one by one: a hundred million of them is a shop that never opens.
        {"scenes/zedoRoda/marketplaceShops.json", "\"maxAds\": 4", "\"maxAds\": 1e8",
         "marketplaceShops.json, row 0, field maxAds: 100000000 is not from 2 to 50"},
        {"scenes/zedoRoda/news.json", "\"nColoursToSelect\": 1", "\"nColoursToSelect\": 1e20",
         "scenes/zedoRoda/news, template 0, field nColoursToSelect"},
        {"scenes/zedoRoda/tags.json", "\"numberOfCopiesInPack\": 5", "\"numberOfCopiesInPack\": 1e20",
         "tags.json, row 0, field numberOfCopiesInPack"},
        {"scenes/zedoRoda/tags.json", "\"reputationAmount\": 1", "\"reputationAmount\": 3000000000",
         "tags.json, row 0, field reputationAmount"},
        {"scenes/zedoRoda/shopFloor.json", "\"bonusCustomers\": 0", "\"bonusCustomers\": 1000000000",
         "shopFloor.json, reputation bracket"},
        {"scenes/zedoRoda/week.json", "\"days\": [", "\"days\": [], \"unused\": [",
         "scenes/zedoRoda/week.json: the week has no days"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        // The stop is logged, and what was built before it looks for what was not.
        engine::LogCapture log;
        testsupport::TempFolder folder;
        const std::string data = scenetest::DataWith(folder, c.file, c.from, c.to);
        ResetProcessState();
        engine::Assets::SetRoot(data);
        LoadShop(0, false);
        const std::string error = engine::SceneManager::GetActiveScene()->buildError();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A week file without its days says which file it is, whatever it lacks besides.
TEST_F(ShopSceneFixture, AWeekFileWithoutDaysNamesItself) {
    auto& week = game.Spawn("Week").AddComponent<WeekManager>();
    try {
        ZedoRodaScene::LoadWeek(week, R"({"days": []})", "scenes/zedoRoda/week.json");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "scenes/zedoRoda/week.json: the week has no days");
    }
    EXPECT_THROW(ZedoRodaScene::LoadWeek(week, R"({"months": []})", "scenes/zedoRoda/week.json"), std::exception);
    try {
        ZedoRodaScene::LoadWeek(week, R"({"months": [{"longName": "Hay"}]})", "scenes/zedoRoda/week.json");
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/zedoRoda/week.json: "), std::string::npos) << e.what();
    }
}
