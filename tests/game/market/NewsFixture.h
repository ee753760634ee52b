/*
 * Builds a running card shop without a display for the news and price tests, and returns the
 * process to a known state afterwards. SetUp clears static state, loads the catalogue and
 * translations, creates the managers under one root, loads the news, starts the game and then sets
 * prices. Tests steer it through the manager pointers, SetFloat and the small builders for
 * templates and events. Much of the state is static and shared by the process, so the reset runs
 * both before and after a test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/GlobalEventManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TrendManager.h"
#include "game/core/SceneUtility.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"
#include "support/BalanceEntries.h"
#include "support/ShopManagerSetup.h"
#include "support/LoggedErrors.h"

// The shipped catalogue (sets 0 to 2 released, as a new game releases them), news file and
// translations, with the shop's managers under one registry and the input, cursor, controller and
// UI-state managers the feed's buttons look up. Prices start at the
// rarity base prices (Common 0.50, Uncommon 2.00, Rare 5.00) without history.
struct NewsFixture : ::testing::Test {
    using EventRef = std::shared_ptr<Types::GlobalEvent>;
    using TemplateRef = std::shared_ptr<Types::GlobalEventTemplate>;
    using CardRef = std::shared_ptr<Types::Card>;

    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game{0.01f};
    // These pointers do not own anything: the objects belong to the game above. They are null
    // until SetUp fills them in.
    engine::GameObject* root = nullptr;
    GameTurnManager* turns = nullptr;
    TrendManager* trends = nullptr;
    VuriVaZuzezManager* mode = nullptr;
    ChangeCardPriceManager* news = nullptr;
    NewsManager* feed = nullptr;
    InventoryManager* inventory = nullptr;
    BalanceUtility* balance = nullptr;
    InputManager* input = nullptr;
    ControllerManager* controller = nullptr;
    UIStateManager* ui = nullptr;

    // The process-wide state the news and the shop touch, back to a fresh process.
    static void ResetProcessState() {
        // Drops the registry entries of an earlier test's managers, whose objects went away with
        // that test's game.
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
        BanlistUtility::ResetForTests();
        LocalisationUtility::ResetForTests();
        MwUtilities::EnvironmentUtility::ResetForTests();
        ControlUtility::ResetForTests();
        GameStateManager::ResetForTests();
        SceneUtility::currentScene.reset();
    }

    // The order matters: static state is cleared before anything is loaded, the managers exist
    // before the game starts, and prices are set last.
    void SetUp() override {
        engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
        // A fixed seed makes the random draws repeat from run to run.
        RandomUtility::ResetForTests(true, 4242);
        // Also done here, not just in TearDown, so that a test does not depend on what ran earlier
        // in the same process.
        ResetProcessState();
        // Has to follow the reset above, which would otherwise wipe the state and the scene set
        // here.
        GameStateManager::gameState = GameStateManager::GameState::Gameplay;
        SceneUtility::currentScene = SceneUtility::Scene::ZedoRoda;
        const auto data = TextAccessor::LoadFromData();
        LocalisationUtility::Initialize(data->localisation);
        CardLibraryManager::GenerateLibraryFromFile(*data);
        CardLibraryManager::LockAllSets();
        // Everything was locked just before, so exactly these three sets are released and cards of
        // other sets remain available as unreleased examples.
        for (int set : {0, 1, 2}) CardLibraryManager::ReleaseSet(set);

        root = &game.Spawn("Managers");
        game.SpawnChild(*root, "Registry").AddComponent<ManagerUtility>();
        game.SpawnChild(*root, "Timers").AddComponent<TimerUtility>();
        turns = &game.SpawnChild(*root, "Turns").AddComponent<GameTurnManager>();
        // Day 10 is also the default day for which the event tests make their events.
        turns->currentTurn = 10;
        trends = &game.SpawnChild(*root, "Trends").AddComponent<TrendManager>();
        mode = &game.SpawnChild(*root, "Mode").AddComponent<VuriVaZuzezManager>();
        balance = &game.SpawnChild(*root, "Balance").AddComponent<BalanceUtility>();
        // Filled in before the game starts; SetFloat later edits these same entries.
        balance->cardValues = testsupport::ShopCardValues();
        news = &game.SpawnChild(*root, "PriceEvents").AddComponent<ChangeCardPriceManager>();
        feed = &game.SpawnChild(*root, "News").AddComponent<NewsManager>();
        inventory = &game.SpawnChild(*root, "Inventory").AddComponent<InventoryManager>();
        input = &root->AddComponent<InputManager>();
        root->AddComponent<CursorManager>();
        controller = &root->AddComponent<ControllerManager>();
        ui = &root->AddComponent<UIStateManager>();
        // Registers one record per UI state type. The loop counts from 0 up to and including
        // KoGTooltip, so a type added after that one would get no record here.
        for (int i = 0; i <= static_cast<int>(UIStateManager::UIStateType::KoGTooltip); ++i) {
            UIStateManager::UIState record;
            record.type = static_cast<UIStateManager::UIStateType>(i);
            ui->states.push_back(std::move(record));
        }
        // Called before Start, so managers added by a derived fixture start together with the
        // rest.
        AddManagers();
        testsupport::AddShopManagers(*root);
        news->LoadNewsFromJson(engine::Assets::LoadAsset<engine::TextAsset>("scenes/zedoRoda/news").result->text(), "news");
        game.Start();
        game.Step();
        CardPriceManager::InitializeVariables();
        // Gives starting prices to released cards only; a test that needs a price for an
        // unreleased card has to set it itself.
        for (const auto& card : CardLibraryManager::GetReleasedCards())
            CardPriceManager::SetStartingCardPrice(card->id, false, false);
    }
    // More managers under the root before the scene starts.
    virtual void AddManagers() {}

    void TearDown() override {
        // Checked first, so that the verdict covers what the test logged and not anything the
        // cleanup below might add.
        loggedErrors.Verify();
        RandomUtility::ResetForTests(false, 96826309);
        ResetProcessState();
        engine::Assets::ResetForTests();
    }

    // Changes a balance value; the typed tables are built again, as at scene start.
    void SetFloat(const char* key, float value) {
        // Changes every entry with this name. A key that matches none is ignored without an error,
        // so a misspelt key leaves the old value in force.
        for (auto& entry : balance->cardValues)
            if (entry.name == key) entry.floatValue = value;
        // Editing the entries is not enough, since the values are read from tables built out of
        // them.
        balance->Initialize();
    }

    // Bounds below 1 describe a falling event and bounds above 1 a rising one. How many rarities,
    // colours, abilities, cards or sets to select is left for the test to fill in.
    static TemplateRef Template(Types::GlobalEventCategory category, float low, float high, const char* text = "") {
        auto t = std::make_shared<Types::GlobalEventTemplate>();
        t->category = category;
        t->minPriceChange = low;
        t->maxPriceChange = high;
        t->eventText = text;
        return t;
    }
    // An event that takes effect on the given day, changing each card by its factor.
    static EventRef Event(Types::GlobalEventCategory category, std::int32_t day,
                          const std::vector<std::pair<CardRef, float>>& changes) {
        // Put together by hand without the event generator, so nothing is random and the factors
        // are exactly those given.
        auto e = std::make_shared<Types::GlobalEvent>();
        e->category = category;
        e->turnNumber = day;
        e->historyText = "news";
        for (const auto& [card, amount] : changes) {
            auto c = std::make_shared<Types::EventPriceChange>();
            c->card = card;
            c->amount = amount;
            e->priceChanges.push_back(c);
        }
        return e;
    }
    static CardRef Card(int id) { return CardLibraryManager::GetCardById(id); }
    static engine::Decimal Mint(int id) { return CardPriceManager::GetCardPrice(id, Types::CardCondition::Mint, false); }
    // Returns the first match in catalogue order, or null when no released card has this rarity.
    static CardRef FirstReleased(Types::CardRarity rarity) {
        for (const auto& c : CardLibraryManager::GetReleasedCards())
            if (c->rarity == rarity) return c;
        return nullptr;
    }
    // Returns null once every card has been released, so a test that releases more sets should
    // check the result.
    static CardRef FirstUnreleased() {
        for (const auto& c : CardLibraryManager::GetAllCards())
            if (!CardLibraryManager::CardIsReleased(*c)) return c;
        return nullptr;
    }
};
