// The shop's developer keys through the real input: each group of keys on the shop scene, the
// modifiers' groups, the once-per-run set release, and the switch that keeps them dormant.
#include <initializer_list>

#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "devtools/DebugTextManager.h"
#include "devtools/DebugManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/WeatherManagers.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/UIStateManager.h"
#include "support/RecordingAchievements.h"

namespace {

using engine::KeyCode;

struct DebugKeysTest : ShopSceneFixture {
    DebugManager* keys = nullptr;

    void SetUp() override {
        ShopSceneFixture::SetUp();
        DebugManager::keysEnabled = true;
        DebugManager::allSetsReleased = false;
        LoadShop(0, false);
        keys = engine::GameObject::FindObjectsOfType<DebugManager>(true).front();
    }
    void TearDown() override {
        DebugManager::keysEnabled = false;
        DebugManager::allSetsReleased = false;
        engine::Time::SetTimeScale(1.0f);
        ShopSceneFixture::TearDown();
    }
    // Holds the keys down for a frame, then lets them go for a frame.
    void Press(std::initializer_list<KeyCode> held) {
        for (KeyCode k : held) game.input().SetKey(k, true);
        game.Step(1);
        for (KeyCode k : held) game.input().SetKey(k, false);
        game.Step(1);
    }
};

}  // namespace

TEST_F(DebugKeysTest, PlainDigitsJumpMoneyTimeAndTheDayMenu) {
    auto* inventory = Get<InventoryManager>();
    const engine::Decimal before = inventory->balance;
    Press({KeyCode::Alpha5});
    EXPECT_EQ(inventory->balance, before + engine::Decimal::Parse("8.70"));

    // 0 shows the day menu while it is held; 2 speeds time while it is held.
    game.input().SetKey(KeyCode::Alpha0, true);
    game.input().SetKey(KeyCode::Alpha2, true);
    game.Step(1);
    ASSERT_TRUE(keys->debugMenu->activeSelf());
    EXPECT_EQ(keys->turnNumber->text(), "Day 1");
    EXPECT_EQ(engine::Time::timeScale(), 75.0f);
    game.input().SetKey(KeyCode::Alpha0, false);
    game.input().SetKey(KeyCode::Alpha2, false);
    game.Step(1);
    EXPECT_FALSE(keys->debugMenu->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DebugKeysTest, TheDebugMailTakesTheMarketsCardOffersIntoTheMailboxAndOpensIt) {
    auto* market = Get<MarketplaceManager>();
    auto* mail = Get<MailManager>();
    for (int day = 0; day < 3 && market->listedAds.size() < 6; ++day) {
        market->GenerateNewListings();
        market->ReleaseListingsForDay();
    }
    ASSERT_GE(market->listedAds.size(), 6u);
    int cardOffers = 0;
    for (std::size_t i = 0; i < 6; ++i) cardOffers += market->listedAds[i]->card != nullptr;
    const std::size_t listed = market->listedAds.size();
    const std::size_t received = mail->recievedMail.size();
    Press({KeyCode::Alpha3});
    EXPECT_EQ(market->listedAds.size(), listed - static_cast<std::size_t>(cardOffers));
    ASSERT_EQ(mail->recievedMail.size(), received + 1);
    EXPECT_EQ(mail->recievedMail.back()->contents.size(), static_cast<std::size_t>(cardOffers));
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), UIStateManager::UIStateType::MailState);
}

TEST_F(DebugKeysTest, ShiftAndAltGroupsActAndHeldTogetherBothRun) {
    auto* reputation = Get<ReputationManager>();
    const std::int32_t start = reputation->GetReputation();
    Press({KeyCode::LeftShift, KeyCode::Alpha5});
    EXPECT_EQ(reputation->GetReputation(), start + 3);
    Press({KeyCode::LeftAlt, KeyCode::Alpha3});
    EXPECT_EQ(reputation->GetReputation(), start);
    // A plain digit does nothing while a modifier is held: 5 adds no money under Shift.
    const engine::Decimal balance = Get<InventoryManager>()->balance;
    Press({KeyCode::LeftShift, KeyCode::Alpha5});
    EXPECT_EQ(Get<InventoryManager>()->balance, balance);

    // Alt + 4 hides the HUD and shows it again; with Shift also held the weather changes too.
    ASSERT_FALSE(keys->uiObjectsToToggle.empty());
    auto* weather = Get<WeatherManagers>();
    const auto weatherBefore = weather->currentWeather;
    Press({KeyCode::LeftShift, KeyCode::LeftAlt, KeyCode::Alpha4});
    for (const auto& part : keys->uiObjectsToToggle) EXPECT_FALSE(part->activeSelf()) << part->name();
    EXPECT_NE(weather->currentWeather, weatherBefore);
    Press({KeyCode::LeftAlt, KeyCode::Alpha4});
    for (const auto& part : keys->uiObjectsToToggle) EXPECT_TRUE(part->activeSelf()) << part->name();

    // Alt + 5 completes the next achievement through the installed reporter; Alt + 6 empties the
    // preferences store.
    struct CountingReporter : testsupport::RecordingAchievements {
        int debugUnlocks = 0;
        void DebugUnlockNextAchievement() override { ++debugUnlocks; }
    } reporter;
    AchievementUtility::Reporter* installed = AchievementUtility::GetReporter();
    AchievementUtility::SetReporter(&reporter);
    Press({KeyCode::LeftAlt, KeyCode::Alpha5});
    AchievementUtility::SetReporter(installed);
    EXPECT_EQ(reporter.debugUnlocks, 1);
    engine::PlayerPrefs::SetInt("debug-keys-probe", 1);
    Press({KeyCode::LeftAlt, KeyCode::Alpha6});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("debug-keys-probe"));
}

TEST_F(DebugKeysTest, AltTwoReleasesEverySetOnceButMailsThreeBoostersEachTime) {
    auto* mail = Get<MailManager>();
    const std::size_t received = mail->recievedMail.size();
    Press({KeyCode::LeftAlt, KeyCode::Alpha2});
    for (const auto& set : CardLibraryManager::GlobalSetList()) EXPECT_TRUE(set->released) << set->name;
    EXPECT_TRUE(DebugManager::allSetsReleased);
    ASSERT_EQ(mail->recievedMail.size(), received + 3);
    for (std::size_t i = received; i < mail->recievedMail.size(); ++i)
        EXPECT_TRUE(mail->recievedMail[i]->contents.front()->booster);

    // A set withdrawn since is not released again by the second press; the boosters still come.
    CardLibraryManager::GlobalSetList().back()->released = false;
    Get<UIStateManager>()->GoToRoom();
    game.Step(30);
    Press({KeyCode::LeftAlt, KeyCode::Alpha2});
    EXPECT_FALSE(CardLibraryManager::GlobalSetList().back()->released);
    EXPECT_EQ(mail->recievedMail.size(), received + 6);
}

TEST_F(DebugKeysTest, TheKeysAreDormantUnlessSwitchedOn) {
    DebugManager::keysEnabled = false;
    auto* inventory = Get<InventoryManager>();
    const engine::Decimal before = inventory->balance;
    Press({KeyCode::Alpha5});
    Press({KeyCode::LeftAlt, KeyCode::Alpha4});
    EXPECT_EQ(inventory->balance, before);
    for (const auto& part : keys->uiObjectsToToggle) EXPECT_TRUE(part->activeSelf());
}

// The scene data's switch keeps customers from spawning, in the Debug environment only.
TEST_F(DebugKeysTest, PreventingSpawnsActsOnlyInTheDebugEnvironment) {
    keys->preventCustomersFromSpawning = true;
    keys->Start();
    EXPECT_TRUE(Get<CustomerManager>()->canSpawnCustomers) << "outside Debug the switch is left alone";
    MwUtilities::EnvironmentUtility::environment = MwUtilities::EnvironmentUtility::Environment::Debug;
    keys->Start();
    EXPECT_FALSE(Get<CustomerManager>()->canSpawnCustomers);
}

namespace {

// The shop drawn in the Debug environment with the keys switched on.
struct DrawnDebugKeys : DrawnShopScene<ShopSceneFixture> {
    void BeforeLoad() override {
        MwUtilities::EnvironmentUtility::environment = MwUtilities::EnvironmentUtility::Environment::Debug;
        DebugManager::keysEnabled = true;
    }
    void TearDown() override {
        DebugManager::keysEnabled = false;
        DrawnShopScene<ShopSceneFixture>::TearDown();
    }
};

}  // namespace

// The day menu while 0 is held and two debug lines, one of them from Left Shift + 7's portrait.
TEST_F(DrawnDebugKeys, TheDayMenuAndTheDebugLinesAreDrawnOverTheShop) {
    auto* text = engine::GameObject::FindObjectsOfType<DebugTextManager>().front();
    text->SetText("Customers held back");
    game.input().SetKey(KeyCode::LeftShift, true);
    game.input().SetKey(KeyCode::Alpha7, true);
    game.Step(1);
    game.input().SetKey(KeyCode::LeftShift, false);
    game.input().SetKey(KeyCode::Alpha7, false);
    game.input().SetKey(KeyCode::Alpha0, true);
    game.Step(1);
    auto* keys = engine::GameObject::FindObjectsOfType<DebugManager>().front();
    ASSERT_TRUE(keys->debugMenu->activeSelf());
    int shown = 0;
    for (const auto& line : text->debugTextGO->parent()->children()) shown += line->activeSelf();
    EXPECT_EQ(shown, 2);
    Shoot("debug_keys_day_menu.png");
    game.input().SetKey(KeyCode::Alpha0, false);
    game.Step(1);
}
