/*
 * Builds a complete small shop in memory and puts the game's static state in order around each
 * test. SetUp resets that state and loads the card catalogue, but it does not build the scene: a
 * test or a derived fixture calls Open for that, after setting beforeStart if it needs its own
 * objects in place. Open creates the managers, fills the pointers below, starts the game and then
 * sets the turn and the prices. TearDown checks the logged errors and clears the static state
 * again, so that one test cannot affect the next. The remaining methods are short steps for tests
 * to use once the shop is open.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"
#include "engine/render/Camera.h"
#include "engine/storage/File.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/core/WeekManager.h"
#include "game/market/CardPriceManager.h"
#include "game/room/NPCUtility.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CreateCardForSale.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"
#include "support/LoggedErrors.h"
#include "support/PictureFolder.h"
#include "support/ShopFloorSetup.h"
#include "support/ShopManagerSetup.h"
#include "support/StepUntil.h"
#include "game/core/TextAccessor.h"

// Counts the achievements the game reports.
struct RecordingAchievements : AchievementUtility::Reporter {
    // In the order of reporting, with repeats kept, so tests can check both which achievements
    // came and how often.
    std::vector<AchievementUtility::AchievementCondition> completed;
    void Initialize() override {}
    void CompleteAchievement(AchievementUtility::AchievementCondition c) override { completed.push_back(c); }
};

// A small shop with the shop floor's managers: three stands, the test walking graph (see
// testsupport::AddShopFloorData), the test roster and brackets, a six-card catalogue (as the small
// test catalogue, with art) at set prices (Commons 0 to 3 at 1.00, 2.00, 3.00 and 4.00, the Uncommon at 6.00, the Rare at 10.00), a
// room camera and every UI state. Stepped at 100 frames a second in Gameplay, in the shop scene.
struct ShopFloorFixture : ::testing::Test {
    static constexpr int kStands = 3;
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game{0.01f};
    // These names have to match the ability name and the image names in the card data that SetUp
    // loads.
    testsupport::PictureFolder pictures{{"Swift"}, {"art_0", "art_1", "art_2", "art_3", "art_4", "art_5"}};
    RecordingAchievements achievements;
    // This pointer and those to the managers below are null until Open has run.
    engine::GameObject* root = nullptr;
    // Indexed by stand number, the same number that List takes.
    std::vector<CreateCardForSale*> standComponents;
    CustomerManager* customers = nullptr;
    CardsForSaleManager* stands = nullptr;
    ReputationManager* reputation = nullptr;
    InventoryManager* inventory = nullptr;
    GameTurnManager* turns = nullptr;
    UIStateManager* ui = nullptr;
    NPCUtility* cast = nullptr;
    TagManager* tags = nullptr;

    // Before Start: the test may change the scene data.
    std::function<void()> beforeStart;

    void SetUp() override {
        // Random draws start from the same state in each test, so a test that depends on them
        // repeats exactly.
        RandomUtility::ResetForTests(true, 1234);
        // Static state outlives a test within one process. These resets come before the loading
        // below, which fills the same classes again.
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        ControlUtility::ResetForTests();
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        LocalisationUtility::Initialize(engine::File::ReadAllText(std::string(CARDSHOP_DATA_DIR) + "/localisation.csv"));
        AchievementUtility::SetReporter(&achievements);
        GameStateManager::gameState = GameStateManager::GameState::Gameplay;
        SceneUtility::currentScene = SceneUtility::Scene::ZedoRoda;
        // The small catalogue's six cards, each with its art (the figures show the cards they carry).
        TextAccessor data;
        // The catalogue is given as text in memory, so changes to the game's own card files do not
        // reach these tests.
        data.abilities = R"({"Items":[{"id":0,"name":"Swift"}]})";
        // The first four cards name no rarity and are Commons; E and F carry 1 and 2 and are the
        // Uncommon and the Rare.
        data.cardList = R"({"Items":[{"id":0,"name":"A","image":"art_0"},{"id":1,"name":"B","image":"art_1"},)"
                        R"({"id":2,"name":"C","image":"art_2"},{"id":3,"name":"D","image":"art_3"},)"
                        R"({"id":4,"name":"E","rarity":1,"image":"art_4"},{"id":5,"name":"F","rarity":2,"image":"art_5"}]})";
        data.setList = R"({"Items":[{"id":0,"name":"*Dawn","cards":[0,1,2,3,4,5]}]})";
        data.setDesciption = R"({"Items":[]})";
        CardLibraryManager::GenerateLibraryFromFile(data);
        // Locking comes first: done after the release, it would lock the one set again.
        CardLibraryManager::LockAllSets();
        CardLibraryManager::ReleaseSet(0);
    }
    void TearDown() override {
        // Checked while the game still stands, before the static state is taken down.
        loggedErrors.Verify();
        // The reporter is a member of this fixture, so the static pointer to it must be gone
        // before the fixture is destroyed.
        AchievementUtility::SetReporter(nullptr);
        TimerUtility::ResetForTests();
        ControlUtility::ResetForTests();
        GameStateManager::ResetForTests();
        SceneUtility::currentScene.reset();
        ManagerUtility::staticManagers.clear();
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
        RandomUtility::ResetForTests(false, 96826309);
    }

    // Builds the shop, runs the scene start and sets the catalogue's prices.
    void Open() {
        root = &game.Spawn("Managers");
        game.SpawnChild(*root, "Registry").AddComponent<ManagerUtility>();
        root->AddComponent<TimerUtility>();
        root->AddComponent<InputManager>();
        root->AddComponent<CursorManager>();
        root->AddComponent<ControllerManager>();
        ui = &root->AddComponent<UIStateManager>();
        // One record per state, counted from 0 up to the bound named here. A state added to the
        // enum after that one gets a record only if the bound moves with it.
        for (int i = 0; i <= static_cast<int>(UIStateManager::UIStateType::KoGTooltip); ++i) {
            UIStateManager::UIState record;
            record.type = static_cast<UIStateManager::UIStateType>(i);
            record.cameraPosition = &game.Spawn("Camera " + UIStateManager::StateName(record.type));
            // Only RoomState lets time run; a test that needs the clock has to switch to it after
            // Open.
            record.pauseTime = record.type != UIStateManager::UIStateType::RoomState;
            ui->states.push_back(std::move(record));
        }
        auto& day = game.SpawnChild(*root, "Day");
        day.AddComponent<ClockAnimator>();
        turns = &day.AddComponent<GameTurnManager>();
        auto& week = day.AddComponent<WeekManager>();
        // The list starts on Tuesday and ends on Monday. All days have the same low traffic, so
        // the weekday makes no difference to it.
        for (const char* name : {"Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Monday"})
            week.days.push_back({name, name, WeekManager::DayTraffic::Low, false, false});
        week.months.push_back({"Month", "", 0.0f});
        stands = &game.SpawnChild(*root, "Stands").AddComponent<CardsForSaleManager>();
        // Returns the stands in the order of their numbers, which is what lets tests index them
        // directly.
        standComponents = testsupport::AddCardStands(*stands, game.Spawn("Room"), kStands);
        // Adds the managers that the lookups below and the beforeStart hooks search for, so it has
        // to come before both.
        testsupport::AddShopManagers(*root);
        auto& camera = game.Spawn("RoomCamera");
        camera.SetTag("MainCamera");
        camera.transform()->SetPosition({0, 2, 0});
        camera.AddComponent<engine::Camera>();
        customers = root->GetComponentInChildren<CustomerManager>(true);
        reputation = root->GetComponentInChildren<ReputationManager>(true);
        inventory = root->GetComponentInChildren<InventoryManager>(true);
        cast = root->GetComponentInChildren<NPCUtility>(true);
        tags = root->GetComponentInChildren<TagManager>(true);
        // The managers exist and the pointers are filled, but nothing has started: a hook can find
        // a manager and wire objects to it.
        if (beforeStart) beforeStart();
        game.Start();
        game.Step();
        // Set after the start and the first frame, so these values stand whatever those two steps
        // left there.
        turns->currentTurn = 1;
        turns->turnState = GameTurnManager::TurnState::OpenShop;
        reputation->Initialize();
        CardPriceManager::InitializeVariables();
        // The prices come last so that the tests know them exactly. Of the two middle ones, 3.00
        // and 4.00, the median used by the rank tests is the upper, 4.00; adding or changing a
        // price here can shift their scores.
        CardPriceManager::LoadCardPrices({{"0", Price("1.00")}, {"1", Price("2.00")}, {"2", Price("3.00")},
                                          {"3", Price("4.00")}, {"4", Price("6.00")}, {"5", Price("10.00")}});
    }

    // Parsed from text, so an amount such as 0.10 is exact and can be compared for equality.
    static engine::Decimal Price(const char* text) { return engine::Decimal::Parse(text); }
    // Makes a new copy with each call. It belongs to nobody until a test adds it to the inventory.
    static std::shared_ptr<Types::PhysicalCard> Copy(int id, Types::CardCondition condition = Types::CardCondition::Mint) {
        return CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(id), condition, Price("0.50"), false,
                                                        false, 1);
    }
    // An owned copy put on the stand.
    std::shared_ptr<Types::PhysicalCard> List(int stand, int cardId) {
        // The inventory and the stand receive the same object, so a test can follow the card by
        // comparing pointers.
        auto copy = Copy(cardId);
        inventory->AddCardToInventory(copy, false, true);
        stands->AddCardToDisplay(copy, stand);
        return copy;
    }
    std::shared_ptr<Types::Waypoint> Spot(const std::string& name) const {
        // Waypoints are matched by the name of their game object. A misspelt name marks the test
        // as failed and gives null instead of stopping it.
        for (const auto& w : customers->storeWaypoints)
            if (w->transform->gameObject()->name() == name) return w;
        ADD_FAILURE() << "no waypoint " << name;
        return nullptr;
    }
    // A generated customer walks in with the behaviour.
    CustomerManager::CustomerRef Enter(Types::CustomerBehaviour behaviour = Types::CustomerBehaviour::BuyCard,
                                       bool bonus = false) {
        // By default the customer wants to buy a card; the walk begins at the waypoint named
        // "Entrance".
        return customers->SetUpNpcInStore(cast->GetGeneratedNpc(), behaviour, Spot("Entrance"), nullptr, nullptr, bonus);
    }
    // Seconds stepped until the condition holds (at most the limit).
    template <class F>
    float StepUntil(F done, float limit = 60.0f) {
        return testsupport::StepUntil(game, done, limit);
    }
    bool At(const CustomerManager::CustomerRef& c, const std::string& spot) const {
        // A customer without a current waypoint is nowhere, which counts as false.
        return c->currentWaypoint && c->currentWaypoint->Equals(*Spot(spot));
    }
    static std::string GoalName(const CustomerManager::CustomerRef& c) {
        // Without a goal the name is empty, so a comparison with a waypoint's name simply fails.
        return c->GetGoal() ? c->GetGoal()->GoalPosition()->transform->gameObject()->name() : std::string();
    }
};
