/*
 * Saves and loads a whole shop through GameTurnManager and checks what the slot keeps, drops,
 * rebuilds or refuses to overwrite. ShopScene builds the managers; the SlotSave fixture owns the
 * current scene, a temporary data folder and a small catalogue. A typical test fills one scene,
 * calls SaveGameState(), opens another with NewScene() and calls LoadGame(), so the file is the
 * link between them. Other tests edit the stored slot directly to stand for older, damaged or
 * island-written files. Many registries are static and are reset around each scene and test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/format/NrbfCodec.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/BalanceUtility.h"
#include "game/events/CalendarManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/flow/GameTipsManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/shop/RushHourManager.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/GoalManager.h"
#include "game/events/TournamentManager.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/GameTurnManager.h"
#include "support/ShopManagerSetup.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/core/WeekManager.h"
#include "game/islandtrip/CgiLegendaryCardManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TrendManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BeachSceneManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TagManager.h"
#include "game/shop/TaxManager.h"
#include "game/shop/TrashManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "support/BalanceEntries.h"
#include "support/PictureFolder.h"
#include "support/ShopFloorSetup.h"
#include "support/TempFolder.h"
#include "support/LoggedErrors.h"

using engine::Decimal;
using Slot = std::shared_ptr<SaveUtility::SaveData>;

namespace {

// Valid stand indices are 0 to 4; a saved index of -1 means the copy is on no stand.
constexpr int kStands = 5;

// One shop scene with every manager the slot touches, over a two-set catalogue whose first set is
// out (ids 0-5 in set 0, 6-11 in set 1).
struct ShopScene {
    engine::test::HeadlessGame game{0.01f};
    GameTurnManager* turns = nullptr;
    InventoryManager* inventory = nullptr;
    CardsForSaleManager* stands = nullptr;

    explicit ShopScene(const std::string& dataPath) {
        engine::Application::SetPersistentDataPath(dataPath);
        // These registries are static and outlive a scene, so they are emptied before the new
        // managers are added. Otherwise a lookup could find a manager of the scene before.
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        // Only the first set is out afterwards, whatever the last scene released, so a second
        // released set after a load must come from the slot.
        CardLibraryManager::LockAllSets();
        CardLibraryManager::ReleaseSet(0);
        BanlistUtility::banlist.clear();

        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        auto& day = game.SpawnChild(root, "Day");
        turns = &day.AddComponent<GameTurnManager>();
        auto& week = day.AddComponent<WeekManager>();
        // With Monday first and startingDay 0, day 1 is weekday 1 and day 7 ends the first week.
        // The tax dates expected further down rest on this.
        for (const char* name : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
            week.days.push_back({name, name, WeekManager::DayTraffic::Low, false, false});
        week.startingDay = 0;
        auto& balance = game.SpawnChild(root, "Balance").AddComponent<BalanceUtility>();
        balance.cardValues = testsupport::ShopCardValues();
        // The reputation a new game starts with; tests use 20 to recognise that a new game was
        // begun.
        balance.cardValues.push_back(testsupport::IntEntry("startingReputation", 20));
        auto& reputation = Add<ReputationManager>(root);
        // A reputation of 57 falls into the second bracket, which is the name the saved slot is
        // expected to carry.
        reputation.reputationBrackets = {{0, 50, "Unknown shop"}, {50, 100, "Local favourite"}};
        Add<TimerUtility>(root);
        stands = &Add<CardsForSaleManager>(root);
        testsupport::AddCardStands(*stands, game.Spawn("Room"), kStands);
        Add<CursorManager>(root);
        Add<InputManager>(root);  // the stands are room objects
        Add<ControllerManager>(root);
        testsupport::AddShopManagers(root);
        inventory = root.GetComponentInChildren<InventoryManager>();
        game.Start();
        game.Step();
        CardPriceManager::InitializeVariables();
        // Every card of the catalogue gets a starting price, so the library has to be generated
        // before a scene is built.
        for (const auto& card : CardLibraryManager::GetAllCards()) CardPriceManager::SetStartingCardPrice(card->id, false, false);
    }

    template <class T>
    T& Add(engine::GameObject& root) {
        return game.SpawnChild(root, "Manager").AddComponent<T>();
    }
    template <class T>
    T* Get() {
        return ManagerUtility::GetManager<T>();
    }
    std::shared_ptr<Types::PhysicalCard> Copy(int id) {
        return CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(id), Types::CardCondition::Mint,
                                                        Decimal::Parse("1.50"), false, false, 2);
    }
    // Returns null for an empty stand. The index is not checked, so it must lie between 0 and
    // kStands - 1.
    std::shared_ptr<Types::PhysicalCard> OnStand(int stand) const {
        const auto& listing = stands->listings[static_cast<std::size_t>(stand)].second;
        return listing ? listing->card : nullptr;
    }
};

// Copies are compared by serial number because a load makes new objects, whose pointers differ
// from those that were saved. The order of the list is kept and so is compared too.
std::vector<std::string> Serials(const std::vector<std::shared_ptr<Types::PhysicalCard>>& copies) {
    std::vector<std::string> out;
    for (const auto& c : copies) out.push_back(c->serialNumber);
    return out;
}

struct SlotSave : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    testsupport::TempFolder tmp;
    testsupport::PictureFolder pictures{{"Swift"}, {"art_0"}};
    // Held by pointer so that a test can destroy the shop and open another over the same data
    // folder.
    std::unique_ptr<ShopScene> scene;

    void SetUp() override {
        RandomUtility::ResetForTests(true, 5);
        SceneCommunicatorUtility::ResetForTests();
        LocalisationUtility::ResetForTests();
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
        TextAccessor data;
        data.abilities = R"({"Items":[{"id":0,"name":"Swift"}]})";
        std::string cards = R"({"Items":[)";
        for (int i = 0; i < 12; ++i) {
            // Each set of six gets four cards of rarity 0, then one of 1 and one of 2. For
            // example, card 10 has 10 % 6 = 4 and so rarity 1.
            const int rarity = i % 6 == 4 ? 1 : i % 6 == 5 ? 2 : 0;
            cards += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"name":"C)" + std::to_string(i) +
                     R"(","rarity":)" + std::to_string(rarity) + "}";
        }
        data.cardList = cards + "]}";
        data.setList = R"({"Items":[{"id":0,"name":"*Dawn","cards":[0,1,2,3,4,5]},)"
                       R"({"id":1,"name":"#Dusk","cards":[6,7,8,9,10,11]}]})";
        data.setDesciption = R"({"Items":[]})";
        // The library must exist before NewScene(), whose constructor releases a set and prices
        // every card.
        CardLibraryManager::GenerateLibraryFromFile(data);
        NewScene();
    }
    void TearDown() override {
        // The fault hook goes first, so that nothing below still meets a simulated file error,
        // even when a test stopped before removing it.
        engine::File::SetFaultHookForTests(nullptr);
        loggedErrors.Verify();
        // The scene is destroyed before the static registries are reset, so its objects do not
        // outlive the state they were built on.
        scene.reset();
        MwUtilities::EnvironmentUtility::environment = MwUtilities::EnvironmentUtility::Environment::Release;
        RandomUtility::ResetForTests(false, 96826309);
        TimerUtility::ResetForTests();
        SceneCommunicatorUtility::ResetForTests();
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
        BanlistUtility::banlist.clear();
        ManagerUtility::staticManagers.clear();
    }
    // The shop scene opened afresh, as after a scene switch.
    ShopScene& NewScene() {
        // Destroying the old scene first matters: assigning straight away would build the new one
        // while the old still lived, and the old one would then be torn down after the new one had
        // filled the static registries.
        scene.reset();
        scene = std::make_unique<ShopScene>(tmp / "data");
        return *scene;
    }
    // The raw bytes allow checks that a file is unchanged as a whole, including parts no test
    // names.
    std::vector<std::uint8_t> FileBytes() const { return engine::File::ReadAllBytes(SaveUtility::GetFilePath()); }
    // Index 0 is the slot that the log messages call slot 1. A readable file with that many slots
    // is required, as neither pointer nor index is checked.
    static Slot StoredSlot(int index = 0) { return (*SaveUtility::GetSavedData()->saveSlots)[static_cast<std::size_t>(index)]; }
    // A slot written as it stands, as the island or the slot screen would write it.
    static void Store(const Slot& slot) { ASSERT_TRUE(SaveUtility::SaveGame(slot)); }
    // The order decides whether the slot counts as one at all, so this is the least a loadable
    // slot needs. A stored gameTurn of 4 loads as day 3.
    static Slot SlotWithOrder(std::vector<std::int32_t> order) {
        auto s = std::make_shared<SaveUtility::SaveData>();
        s->gameTurn = 4;
        s->setOrder = std::move(order);
        return s;
    }
    // Makes a copy as the file holds it, without asking the catalogue, so ids the library does not
    // know can be stored as well.
    static std::shared_ptr<SaveUtility::SavedPhysicalCard> SavedCopy(int cardId, const std::string& serial, int stand) {
        auto s = std::make_shared<SaveUtility::SavedPhysicalCard>();
        s->cardId = cardId;
        s->serialNumber = serial;
        s->mintCondition = true;
        s->purchasedAt = 1.5f;
        s->displayIndex = stand;
        return s;
    }
};

}  // namespace

TEST_F(SlotSave, ASavedDayComesBackWholeAndSavesToTheSameBytes) {
    auto& a = *scene;
    a.turns->StartNewGame();
    // The slot stores the next day: 6 is written as 7 and becomes 6 again on loading.
    a.turns->currentTurn = 6;
    a.inventory->SetBalance(Decimal::Parse("87.45"));
    a.Get<ReputationManager>()->SetReputation(57);
    const auto onStand = a.Copy(4);
    // The copy joins the inventory before it goes on display: a displayed copy is still an owned
    // one, listed in both places.
    a.inventory->AddCardToInventory(onStand, false, true);
    a.stands->AddCardToDisplay(onStand, 3);
    const auto toBinder = a.Copy(2);
    a.inventory->AddCardToBinder(toBinder);
    a.Get<OwnedCardsUIManager>()->favouritedCards.push_back(a.inventory->GetPlayerCards().front());
    auto parcel = std::make_shared<Types::MailItem>();
    parcel->turnsToArrive = 2;
    a.Get<MailManager>()->AddMail(parcel);
    a.Get<BountyBoard>()->AddBounty(std::make_shared<Types::AttributeBounty>(1, 3, 3));
    a.Get<TrendManager>()->currentTrends.push_back({5, 9});
    a.Get<TrendManager>()->trendingUnlocked = true;
    a.Get<CalendarManager>()->SetCalendarUnlocked(true);
    // The list is static and is emptied by the next scene's constructor, so finding it again
    // proves that it was loaded.
    BanlistUtility::banlist = {1, 3};
    CardLibraryManager::ReleaseSet(1);
    // Taken now because the scene they come from is gone once the next one opens.
    const auto owned = Serials(a.inventory->GetPlayerCards());
    const auto binder = Serials(a.inventory->GetBinderCards());

    a.turns->SaveGameState();
    const auto written = FileBytes();
    const Slot stored = StoredSlot();
    EXPECT_EQ(stored->gameTurn, 7) << "the day on which play continues";
    EXPECT_EQ(stored->reputationBracket, "Local favourite");

    // The first scene is destroyed here, so its reference must not be used below. The onStand
    // pointer stays valid because it shares ownership of the copy.
    auto& b = NewScene();  // a new scene starts with only the first set out
    b.turns->LoadGame();
    EXPECT_EQ(b.turns->currentTurn, 6);
    EXPECT_EQ(b.inventory->GetBalance(), Decimal::Parse("87.45"));
    EXPECT_EQ(b.Get<ReputationManager>()->reputation, 57);
    EXPECT_EQ(Serials(b.inventory->GetPlayerCards()), owned);
    EXPECT_EQ(Serials(b.inventory->GetBinderCards()), binder);
    ASSERT_NE(b.OnStand(3), nullptr);
    EXPECT_EQ(b.OnStand(3)->serialNumber, onStand->serialNumber);
    const auto favourite = b.Get<OwnedCardsUIManager>()->favouritedCards;
    ASSERT_EQ(favourite.size(), 1u);
    EXPECT_EQ(favourite[0]->serialNumber, owned.front());
    EXPECT_NE(favourite[0], b.inventory->GetPlayerCards().front()) << "a favourite is its own copy, equal by serial";
    EXPECT_EQ(CardLibraryManager::GetReleasedSets().size(), 2u);
    EXPECT_EQ(b.Get<MailManager>()->incomingMail.size(), 1u);
    EXPECT_EQ(b.Get<BountyBoard>()->acceptedAttributeBounties.size(), 1u);
    EXPECT_TRUE(b.Get<CalendarManager>()->calendarUnlocked);
    EXPECT_EQ(BanlistUtility::banlist, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(b.Get<SetReleaseManagers>()->setOrder, (std::vector<std::int32_t>{0, 1}));

    // Saving the untouched loaded shop and comparing all bytes also catches a field that none of
    // the checks above names.
    b.turns->SaveGameState();
    EXPECT_EQ(FileBytes(), written) << "nothing is lost or changed on the way through the scene";
}

// A card owned once keeps its binder pocket discovered through a reload, even when no copy of it
// is left; a file from before the flags were kept loads as it did, knowing only the copies in it.
TEST_F(SlotSave, CardsOwnedBeforeTheSaveStayDiscovered) {
    // Reads through the scene member on each call, so after NewScene() it asks the new shop's
    // inventory.
    const auto known = [&](int id) { return scene->inventory->CheckIfPreviouslyOwnedCard(*CardLibraryManager::GetCardById(id)); };
    const auto sold = scene->Copy(3), kept = scene->Copy(1);
    scene->inventory->AddCardToInventory(sold, false, true);
    scene->inventory->AddCardToInventory(kept, false, true);
    // No copy of card 3 is left when the game is saved, so after the load only the stored flags
    // can tell that it was owned.
    scene->inventory->RemoveCardFromInventory(sold, true);
    scene->turns->SaveGameState();

    NewScene().turns->LoadGame();
    EXPECT_TRUE(known(3)) << "sold before the save";
    EXPECT_TRUE(known(1));
    EXPECT_FALSE(known(5)) << "never owned";

    // The same slot as a file written before the flags were kept: the slot class ends one member early.
    engine::NrbfCodec older(SaveUtility::kLibraryName);
    // A codec of its own, so shortening its layout leaves the one the game uses as it is.
    SaveUtility::RegisterRecords(older);
    auto& members = const_cast<engine::NrbfRecordLayout&>(older.LayoutOf(typeid(SaveUtility::SaveData))).members;
    // The flags must be the last member, since pop_back() removes whatever stands at the end. A
    // member added after them stops the test here instead of dropping the wrong one.
    ASSERT_EQ(members.back().name, "previouslyOwnedCards");
    members.pop_back();
    const auto root = SaveUtility::GetSavedData();
    ASSERT_TRUE(root);
    // The slot is read with the current layout and written back with the shorter one, so the two
    // files differ only in the member left out.
    engine::File::WriteAllBytes(SaveUtility::GetFilePath(), older.Write(root));
    ASSERT_TRUE(SaveUtility::SaveExists()) << "the older file is read";
    EXPECT_TRUE(StoredSlot()->previouslyOwnedCards.empty());
    NewScene().turns->LoadGame();
    EXPECT_EQ(Serials(scene->inventory->GetPlayerCards()), std::vector<std::string>{kept->serialNumber});
    // Without flags, card 1 is known from the copy still owned, while card 3 has left nothing to
    // be known by.
    EXPECT_TRUE(known(1));
    EXPECT_FALSE(known(3)) << "an older file knows only the copies it holds";
}

TEST_F(SlotSave, TheBalanceIsSavedAsAFloatAndComesBackToFiveCents) {
    scene->inventory->SetBalance(Decimal::Parse("12.37"));
    scene->turns->SaveGameState();
    // The stored float still has the cents as given; the step to five cents happens on loading,
    // where 12.37, between 12.35 and 12.40, becomes 12.35.
    EXPECT_EQ(StoredSlot()->balance, 12.37f);
    NewScene().turns->LoadGame();
    EXPECT_EQ(scene->inventory->GetBalance(), Decimal::Parse("12.35"));
}

TEST_F(SlotSave, AFailedWriteIsLogged) {
    // A data folder below a plain file cannot be made, even by root.
    std::filesystem::create_directories(engine::Application::persistentDataPath());
    const std::string blocker = engine::Application::persistentDataPath() + "/not-a-folder";
    std::ofstream(blocker) << "x";
    // Makes sure the obstacle is a plain file, so a failed save below has the intended cause.
    ASSERT_TRUE(std::filesystem::is_regular_file(blocker));
    engine::Application::SetPersistentDataPath(blocker + "/saves");
    engine::LogCapture log;
    scene->turns->SaveGameState();
    EXPECT_TRUE(log.Contains("Save slot 1 was not saved")) << "the night's save reports its failure";
    EXPECT_FALSE(std::filesystem::exists(SaveUtility::GetFilePath()));
}

TEST_F(SlotSave, CardsGoBackToTheirOwnStands) {
    auto& a = *scene;
    const auto standing = a.Copy(1), kept = a.Copy(2);
    // This copy is added first, so it comes first in the saved list with -1, and the displayed one
    // follows with 3.
    a.inventory->AddCardToInventory(kept, false, true);
    a.inventory->AddCardToInventory(standing, false, true);
    a.stands->AddCardToDisplay(standing, 3);
    a.turns->SaveGameState();
    const auto saved = StoredSlot()->ownedCards;
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]->displayIndex, -1);
    EXPECT_EQ(saved[1]->displayIndex, 3);

    // A stand the shop does not have leaves that copy in the collection, off the stands.
    auto slot = StoredSlot();
    // Index 9 lies past the last stand, 4. The load must keep the copy and go on with the others.
    slot->ownedCards.push_back(SavedCopy(3, "far-away", kStands + 4));
    Store(slot);
    auto& b = NewScene();
    engine::LogCapture log;
    b.turns->LoadGame();
    for (int i = 0; i < kStands; ++i) {
        if (i == 3) continue;
        EXPECT_EQ(b.OnStand(i), nullptr) << i;
    }
    ASSERT_NE(b.OnStand(3), nullptr);
    EXPECT_EQ(b.OnStand(3)->serialNumber, standing->serialNumber);
    // All three copies are owned in their saved order, whether or not they stand anywhere.
    EXPECT_EQ(Serials(b.inventory->GetPlayerCards()),
              (std::vector<std::string>{kept->serialNumber, standing->serialNumber, "far-away"}));
    EXPECT_TRUE(log.Contains("far-away")) << "the copy that cannot stand is named in the log";
}

// A copy of a card the catalogue no longer has stays out of play and is saved back as stored; its
// stand, once another card has taken it, is that card's, and the kept copy is saved off the stands.
TEST_F(SlotSave, CopiesOfCardsTheCatalogueLacksAreSavedBackAsStoredAndGiveUpATakenStand) {
    auto& a = *scene;
    const auto mine = a.Copy(1);
    a.inventory->AddCardToInventory(mine, false, true);
    a.turns->SaveGameState();
    auto slot = StoredSlot();
    // The catalogue ends at id 11, so neither copy can be brought into play. Stand 2 will be taken
    // by another card and stand 4 stays free, which gives the two outcomes.
    const auto gone = SavedCopy(40, "gone", 2), goneAtRest = SavedCopy(41, "gone-at-rest", 4);
    slot->ownedCards.push_back(gone);
    slot->ownedCards.push_back(goneAtRest);
    // A slot notes a displayed copy twice, by its own displayIndex and by an entry in
    // cardsOnStands, so both are filled in and agree.
    for (const auto& copy : {gone, goneAtRest}) {
        auto stand = std::make_shared<SaveUtility::SavedCardStand>();
        stand->standIndex = copy->displayIndex;
        stand->card = copy;
        slot->cardsOnStands.push_back(stand);
    }
    // The flags are indexed by card id, so the list has to be longer than 41 before those two can
    // be set.
    slot->previouslyOwnedCards.resize(50);
    slot->previouslyOwnedCards[40] = slot->previouslyOwnedCards[41] = true;
    Store(slot);

    auto& b = NewScene();
    b.turns->LoadGame();
    EXPECT_EQ(Serials(b.inventory->GetPlayerCards()), std::vector<std::string>{mine->serialNumber});
    // In play the stand looks empty, because the kept copy has no card object; this is why a shop
    // card can be put there.
    EXPECT_EQ(b.OnStand(2), nullptr);
    b.stands->AddCardToDisplay(b.inventory->GetPlayerCards().front(), 2);
    b.turns->SaveGameState();

    const auto saved = StoredSlot();
    std::vector<std::string> owned, onStands;
    // Serial and stand are joined into one string, such as "gone@-1", so a single comparison
    // covers who is saved, where, and in which order.
    for (const auto& c : saved->ownedCards) owned.push_back(c->serialNumber + "@" + std::to_string(c->displayIndex));
    // Entries may be null and are skipped before their card is read.
    for (const auto& stand : saved->cardsOnStands)
        if (stand) onStands.push_back(stand->card->serialNumber + "@" + std::to_string(stand->standIndex));
    // The copy from the taken stand changes from 2 to -1 and has no stand entry any more; the
    // other keeps its stand 4 in both lists.
    EXPECT_EQ(owned, (std::vector<std::string>{mine->serialNumber + "@2", "gone@-1", "gone-at-rest@4"}));
    EXPECT_EQ(onStands, (std::vector<std::string>{mine->serialNumber + "@2", "gone-at-rest@4"}));
    EXPECT_EQ(saved->ownedCards[2]->cardId, 41);
    EXPECT_EQ(saved->ownedCards[2]->purchasedAt, 1.5f);
    // Stops the test before the two flags are read if the list is too short to hold index 41.
    ASSERT_GE(saved->previouslyOwnedCards.size(), 42u);
    EXPECT_TRUE(saved->previouslyOwnedCards[40] && saved->previouslyOwnedCards[41]) << "their binder pockets stay discovered";
}

// The market's card and booster offers and the decoration offers survive a reload; the cart, a
// legendary offer and the island ticket do not (the day's events make them again).
TEST_F(SlotSave, TheMarketsOffersAreKeptButNotTheCartTheTicketOrTheLegendaryOffer) {
    auto cardAd = std::make_shared<Types::MarketplaceListing>();
    cardAd->card = scene->Copy(0);
    cardAd->price = Decimal::Parse("2.35");
    auto boosterAd = std::make_shared<Types::MarketplaceListing>();
    boosterAd->booster = std::make_shared<Types::Booster>();
    auto legendary = std::make_shared<Types::MarketplaceListing>();
    legendary->legendaryCard = true;
    auto decorationAd = std::make_shared<Types::MarketplaceListing>();
    // A new listing already has a decoration object, unlike the card and booster, which are
    // assigned above.
    decorationAd->decoration->id = 4;
    auto ticket = std::make_shared<Types::MarketplaceListing>();
    ticket->airlineTicket = true;
    const auto ids = [](const std::vector<std::shared_ptr<Types::MarketplaceListing>>& listings) {
        std::vector<std::string> out;
        for (const auto& l : listings) out.push_back(l->id);
        return out;
    };

    auto* market = scene->Get<MarketplaceManager>();
    market->listedAds = {cardAd, boosterAd, legendary};
    // The cart holds an offer that is also listed, so a cart that came back would show up after
    // the load.
    market->cart = {cardAd};
    scene->Get<DecorationManager>()->marketplaceDecorations = {decorationAd};
    scene->turns->SaveGameState();
    // The legendary offer is written to the file as well; it is dropped when loading, not when
    // saving.
    EXPECT_EQ(ids(StoredSlot()->marketplaceListings),
              (std::vector<std::string>{cardAd->id, boosterAd->id, legendary->id, decorationAd->id}))
        << "the market's offers, then the decoration offers";

    auto& b = NewScene();
    // A different offer is put in first, so the load has to replace the list and cannot merely add
    // to it.
    b.Get<MarketplaceManager>()->listedAds = {decorationAd};  // whatever the scene held before
    b.turns->LoadGame();
    const auto* restored = b.Get<MarketplaceManager>();
    EXPECT_EQ(ids(restored->listedAds), (std::vector<std::string>{cardAd->id, boosterAd->id}));
    EXPECT_EQ(restored->listedAds[0]->price, Decimal::Parse("2.35"));
    EXPECT_EQ(restored->listedAds[0]->card->serialNumber, cardAd->card->serialNumber);
    EXPECT_TRUE(restored->cart.empty());
    // Both kinds share one list in the file, and the load sorts the decoration offer back to its
    // own manager.
    EXPECT_EQ(ids(b.Get<DecorationManager>()->marketplaceDecorations), (std::vector<std::string>{decorationAd->id}));

    // A stored ticket is dropped like the legendary offer.
    auto slot = StoredSlot();
    // The ticket is put into the slot directly and comes first, so dropping it must not cost the
    // card offer behind it.
    slot->marketplaceListings = {ticket, cardAd};
    Store(slot);
    auto& c = NewScene();
    c.turns->LoadGame();
    EXPECT_EQ(ids(c.Get<MarketplaceManager>()->listedAds), (std::vector<std::string>{cardAd->id}));
}

TEST_F(SlotSave, TheSetOrderAndTheIslandFieldsFollowTheStoredSlot) {
    // A set the catalogue gained after the save joins the end of the order.
    Store(SlotWithOrder({1}));
    scene->turns->LoadGame();
    // The stored order comes first and the set it lacks, 0, is added behind it, giving 1 then 0
    // rather than the catalogue's order.
    EXPECT_EQ(scene->Get<SetReleaseManagers>()->setOrder, (std::vector<std::int32_t>{1, 0}));

    // The shop keeps what the island wrote, but every shop save leaves the island.
    auto slot = SlotWithOrder({1, 0});
    slot->charactersEncounteredOnIsland = {"Mango"};
    slot->legendariesBroughtToIsland = {Types::LegendaryCardUnlock::TalkToRarire};
    slot->cgiTutorialSeen = true;
    slot->cardGameIslandSavedState->onCardGameIsland = true;
    slot->cardGameIslandSavedState->coins = 9;
    // Written after the scene loaded its game, so the scene itself has not read these fields. The
    // save that follows can only keep them by taking them from the file.
    Store(slot);
    scene->turns->SaveGameState();
    auto kept = StoredSlot();
    EXPECT_EQ(kept->setOrder, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(kept->charactersEncounteredOnIsland, (std::vector<std::string>{"Mango"}));
    EXPECT_TRUE(kept->cgiTutorialSeen);
    // The saved island visit is replaced by an empty one: the flag goes off and the 9 coins return
    // to 0.
    EXPECT_FALSE(kept->cardGameIslandSavedState->onCardGameIsland);
    EXPECT_EQ(kept->cardGameIslandSavedState->coins, 0);

    // A slot without a set order counts as no slot: the save starts a fresh record.
    kept->setOrder.reset();
    Store(kept);
    scene->turns->SaveGameState();
    auto fresh = StoredSlot();
    EXPECT_EQ(fresh->setOrder, (std::vector<std::int32_t>{0, 1})) << "the catalogue's order";
    EXPECT_TRUE(fresh->charactersEncounteredOnIsland.empty());
    EXPECT_TRUE(fresh->legendariesBroughtToIsland.empty());
    EXPECT_FALSE(fresh->cgiTutorialSeen);
}

TEST_F(SlotSave, TheHarderModeKeepsItsTaxOnlyWhenTheSlotWasSavedWithIt) {
    struct Case {
        bool savedWithMode;
        bool switchedOnAtLoad;
        int turnDue;   // of the tax period after the load; 0: none
        int streak;    // current passing-rank streak after the load
    } const cases[] = {
        {false, true, 7, 0},    // starts now on day 3 (weekday 3): due on day 7; the saved period and streaks are ignored
        {true, true, 30, 3},    // the slot's own period and streaks
        {false, false, 0, 0},   // no mode at all
    };
    for (const auto& c : cases) {
        // The slot takes its mode from this static flag when it is stored, so the flag is set
        // before Store() and changed only afterwards.
        SceneCommunicatorUtility::vuriVaZuzezEnabled = c.savedWithMode;
        // The stored day is 4, so the game continues on day 3, and a period opened then ends with
        // the week on day 7.
        auto slot = SlotWithOrder({0, 1});
        slot->currentTaxPeriod = std::make_shared<TaxManager::TaxPeriod>();
        slot->currentTaxPeriod->amount = Decimal::Parse("4.25");
        slot->currentTaxPeriod->turnDue = 30;
        slot->currentPassingRankStreak = 3;
        slot->longestPassingRankStreak = 5;
        Store(slot);
        // What the player chose for this load, which may differ from what the slot was saved with.
        SceneCommunicatorUtility::vuriVaZuzezEnabled = c.switchedOnAtLoad;
        auto& s = NewScene();
        s.turns->LoadGame();
        const auto& period = s.Get<TaxManager>()->currentTaxPeriod;
        if (c.turnDue == 0) {
            EXPECT_EQ(period, nullptr);
        } else {
            ASSERT_NE(period, nullptr) << c.savedWithMode;
            EXPECT_EQ(period->turnDue, c.turnDue) << c.savedWithMode;
            // The saved amount of 4.25 returns only with the slot's own period; a newly opened one
            // starts at zero.
            EXPECT_EQ(period->amount, c.savedWithMode ? Decimal::Parse("4.25") : Decimal(0));
        }
        EXPECT_EQ(s.Get<RankingManager>()->currentPassingRankStreak, c.streak) << c.savedWithMode;
        // The longest streak follows the current one: 5 if the streaks were restored, 0 if they
        // were ignored.
        EXPECT_EQ(s.Get<RankingManager>()->longestPassingRankStreak, c.streak ? 5 : 0) << c.savedWithMode;
    }
}

TEST_F(SlotSave, ASlotThatCannotBeReadStartsANewGameInstead) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below can capture nothing and get the path as
        // an argument.
        void (*prepare)(const std::string& path);
    } const cases[] = {
        {"no file", [](const std::string&) {}},
        {"damaged file",
         [](const std::string& path) {
             // The folder may not exist yet, as no save has been made in this case.
             engine::Directory::CreateDirectory(engine::Application::persistentDataPath());
             engine::File::WriteAllBytes(path, std::vector<std::uint8_t>{1, 2, 3, 4});
         }},
        {"another slot only",
         [](const std::string&) {
             auto other = SlotWithOrder({0, 1});
             // Index 2 is a different slot from the one loaded, index 0. The file itself is
             // readable here and only the wanted slot is absent.
             other->saveSlotIndex = 2;
             ASSERT_TRUE(SaveUtility::SaveGame(other));
         }},
    };
    for (const auto& c : cases) {
        auto& s = NewScene();
        // Removes what the case before left behind, so each one starts without a save file.
        if (engine::File::Exists(SaveUtility::GetFilePath())) engine::File::Delete(SaveUtility::GetFilePath());
        c.prepare(SaveUtility::GetFilePath());
        s.turns->currentTurn = 1;
        // A new capture for every case, so a message from an earlier one cannot satisfy the check.
        engine::LogCapture log;
        s.turns->LoadGame();
        EXPECT_TRUE(log.Contains("Save slot 1 could not be read")) << c.what;
        EXPECT_EQ(s.turns->currentTurn, 1) << c.what;
        // The starting cards, together with the balance and reputation below, show that a new game
        // was really set up and the shop was not just left as it was.
        EXPECT_EQ(s.inventory->GetPlayerCards().size(), 5u) << c.what << ": two Commons, an Uncommon, a Rare, a twin";
        EXPECT_EQ(s.inventory->GetBalance(), Decimal(50)) << c.what;
        EXPECT_EQ(s.Get<ReputationManager>()->reputation, 20) << c.what;
        EXPECT_EQ(s.Get<SetReleaseManagers>()->setOrder, (std::vector<std::int32_t>{0, 1})) << c.what;
    }
}

TEST_F(SlotSave, ANewGameInTheHarderModeOpensItsFirstTaxPeriod) {
    // Set before the game starts, because the first tax period is opened while starting.
    SceneCommunicatorUtility::vuriVaZuzezEnabled = true;
    scene->turns->StartNewGame();
    ASSERT_NE(scene->Get<TaxManager>()->currentTaxPeriod, nullptr);
    EXPECT_EQ(scene->Get<TaxManager>()->currentTaxPeriod->turnDue, 7) << "day 1 is weekday 1: due on day 7";
    EXPECT_FALSE(engine::File::Exists(SaveUtility::GetFilePath())) << "a new game writes nothing";
}

TEST_F(SlotSave, LockMechanicsLocksTheFourteenFeaturesInRelease) {
    auto& s = *scene;
    // Reads the current values on each call, so the same list serves before and after a change. It
    // has 14 entries; a feature added to it needs the two counts below changed as well.
    const auto flags = [&s] {
        return std::vector<bool>{s.Get<TagManager>()->tagsUnlocked,
                                 s.Get<DecorationManager>()->decorationsUnlocked,
                                 s.Get<NewsManager>()->twitterUnlocked,
                                 s.Get<NewsManager>()->twitterTournamentEventsUnlocked,
                                 s.Get<MagazineManager>()->magazineUnlocked,
                                 s.Get<CardBinderManager>()->binderUnlocked,
                                 s.Get<BountyBoard>()->requestsUnlocked,
                                 s.Get<SetReleaseManagers>()->setReleasesUnlocked,
                                 s.Get<BoosterDraftManager>()->boosterDraftUnlocked,
                                 s.Get<ClearanceSaleManager>()->clearanceSaleUnlocked,
                                 s.Get<TournamentManager>()->tournamentsUnlocked,
                                 s.Get<OwnedCardsUIManager>()->collectionUnlocked,
                                 s.Get<CalendarManager>()->calendarUnlocked,
                                 s.Get<TrendManager>()->trendingUnlocked};
    };
    using Env = MwUtilities::EnvironmentUtility;
    // Unlocked first, so that the locking in Release is seen to turn every flag from true to
    // false. TearDown puts the environment back.
    Env::environment = Env::Environment::Debug;
    s.turns->LockMechanics();
    EXPECT_EQ(flags(), std::vector<bool>(14, true)) << "the Debug flavour unlocks everything";
    Env::environment = Env::Environment::Release;
    s.turns->LockMechanics();
    EXPECT_EQ(flags(), std::vector<bool>(14, false));
    EXPECT_EQ(s.Get<BargainBinManager>()->bargainBinUnlocked, engine::kDevelopmentBuild)
        << "the bargain bin is not among them: it stays as the scene start left it";
}

namespace {

// Slot 1 of the file with the given cards, slot 3 beside it.
void StoreTwoSlots(const std::vector<std::shared_ptr<SaveUtility::SavedPhysicalCard>>& cards,
                   void (*spoil)(SaveUtility::SaveData&) = nullptr) {
    // A second slot in the same file, so that a save which wrongly replaced the file would lose
    // this one too and change the bytes.
    auto other = std::make_shared<SaveUtility::SaveData>();
    other->saveSlotIndex = 2;
    other->gameTurn = 9;
    other->setOrder = std::vector<std::int32_t>{0, 1};
    ASSERT_TRUE(SaveUtility::SaveGame(other));
    auto slot = std::make_shared<SaveUtility::SaveData>();
    slot->gameTurn = 12;
    slot->balance = 40.0f;
    slot->setOrder = std::vector<std::int32_t>{0, 1};
    // The list is copied but the cards are shared with the caller, as the elements are shared
    // pointers.
    slot->ownedCards = cards;
    if (!spoil) {
        ASSERT_TRUE(SaveUtility::SaveGame(slot));
        return;
    }
    // Written as it stands, past the save's own checks: how a damaged file looks.
    spoil(*slot);
    // Needs the file that saving the other slot has just made. The spoiled slot is put into the
    // root as it is and the whole root is written, so SaveGame() has no chance to refuse it.
    auto root = SaveUtility::GetSavedData();
    ASSERT_TRUE(root);
    (*root->saveSlots)[0] = slot;
    engine::File::WriteAllBytes(SaveUtility::GetFilePath(), SaveUtility::Codec().Write(root));
}

}  // namespace

TEST_F(SlotSave, ASlotTheLoaderCannotTakeIsKeptAndNeverSavedOver) {
    struct Case {
        const char* what;
        // Changes the slot just before it is written; each case picks a value that the file can
        // hold but the loader has to turn down.
        void (*spoil)(SaveUtility::SaveData&);
    } const cases[] = {
        {"a balance past five-cent rounding", [](SaveUtility::SaveData& s) { s.balance = 7e28f; }},
        {"a price paid past five-cent rounding", [](SaveUtility::SaveData& s) { s.ownedCards[7]->purchasedAt = 7e28f; }},
        {"the largest day", [](SaveUtility::SaveData& s) { s.gameTurn = INT32_MAX; }},
        {"the smallest day", [](SaveUtility::SaveData& s) { s.gameTurn = INT32_MIN; }},
        {"a negative day", [](SaveUtility::SaveData& s) { s.gameTurn = -3; }},
    };
    std::vector<std::shared_ptr<SaveUtility::SavedPhysicalCard>> thirteen;
    // Thirteen copies over twelve cards: the last has 12 % 12 = 0 and so is a second copy of card
    // 0. The second case above needs index 7 to exist.
    for (int i = 0; i < 13; ++i) thirteen.push_back(SavedCopy(i % 12, "kept-" + std::to_string(i), -1));
    for (const auto& c : cases) {
        // Clears the whole folder, so a ".damaged" file from the case before cannot pass for this
        // one's.
        std::filesystem::remove_all(engine::Application::persistentDataPath());
        StoreTwoSlots(thirteen, c.spoil);
        const auto stored = FileBytes();

        auto& s = NewScene();
        engine::LogCapture log;
        s.turns->currentTurn = 1;
        s.turns->LoadGame();
        EXPECT_TRUE(log.Contains("Save slot 1 could not be read")) << c.what;
        EXPECT_EQ(s.turns->currentTurn, 1) << c.what << ": a new game, not a half-loaded one";
        // Saving the new game is the moment the old cards could be lost; by then the unreadable
        // file has to be set aside under its other name.
        s.turns->SaveGameState();
        const std::string kept = SaveUtility::GetFilePath() + ".damaged";
        ASSERT_TRUE(engine::File::Exists(kept)) << c.what;
        // Compared byte for byte, so the other slot of the file is covered as well as the cards.
        EXPECT_EQ(engine::File::ReadAllBytes(kept), stored) << c.what << ": the slot's 13 cards are all still there";
    }
}

TEST_F(SlotSave, ASaveThatCannotBeReadIsNeverReplacedByTheNewGame) {
    StoreTwoSlots({SavedCopy(1, "kept-a", -1), SavedCopy(2, "kept-b", -1)});
    const auto stored = FileBytes();
    const std::string path = SaveUtility::GetFilePath();
    // The hook returns an error number to make a step fail and 0 to let it pass. Only opening this
    // file for reading fails; writing would still work, so it is the refusal to save that protects
    // the file.
    engine::File::SetFaultHookForTests([path](engine::File::Step step, const std::string& at) {
        return step == engine::File::Step::OpenForReading && at == path ? EACCES : 0;
    });

    auto& s = NewScene();
    engine::LogCapture log;
    s.turns->LoadGame();
    EXPECT_TRUE(log.Contains("Save slot 1 could not be read"));
    EXPECT_TRUE(log.Contains("Permission denied")) << "the player is told why";
    EXPECT_EQ(s.turns->currentTurn, 1);
    // The new game is under way on day 1, and saving it would replace a file whose contents the
    // game has not seen.
    s.turns->SaveGameState();
    EXPECT_TRUE(log.Contains("Save slot 1 was not saved"));
    // The hook must be gone before FileBytes(), which opens the same path for reading.
    engine::File::SetFaultHookForTests(nullptr);
    EXPECT_EQ(FileBytes(), stored);
    EXPECT_FALSE(engine::File::Exists(path + ".damaged")) << "an unreadable file is not damaged";

    // It reads again, but this game started without it: the new game still does not replace it.
    log.Clear();
    // The log was emptied, so the message has to come from this save. The refusal lasts as long as
    // this game does, even though the cause is gone.
    s.turns->SaveGameState();
    EXPECT_TRUE(log.Contains("Save slot 1 was not saved"));
    EXPECT_EQ(FileBytes(), stored);
    // A fresh scene loads the file normally and finds both cards, so the refusal belongs to the
    // earlier game and not to the file.
    NewScene().turns->LoadGame();
    EXPECT_EQ(Serials(scene->inventory->GetPlayerCards()), (std::vector<std::string>{"kept-a", "kept-b"}));
}

TEST_F(SlotSave, ALoadThatStopsPartWayNeverSavesOverTheSlot) {
    // Switched on before the slot is stored, so that it is saved in this mode and the load has a
    // tax period to deal with.
    SceneCommunicatorUtility::vuriVaZuzezEnabled = true;  // the restore reaches the tax manager
    StoreTwoSlots({SavedCopy(1, "kept-a", -1), SavedCopy(2, "kept-b", -1)});
    const auto stored = FileBytes();

    auto& s = NewScene();
    auto& managers = ManagerUtility::staticManagers;
    // The entries hold managers of different types, so the right one is found by a cast that gives
    // null for all others.
    const auto tax = std::find_if(managers.begin(), managers.end(),
                                  [](const ManagerUtility::Entry& e) { return dynamic_cast<TaxManager*>(e.Get()); });
    ASSERT_NE(tax, managers.end());
    // Copied before the erase, which makes the iterator unusable; the copy is needed to put the
    // manager back.
    const ManagerUtility::Entry taxManager = *tax;
    managers.erase(tax);
    engine::LogCapture log;
    // The failed lookup must end the load inside LoadGame() and be logged, not reach the caller.
    EXPECT_NO_THROW(s.turns->LoadGame());
    EXPECT_TRUE(log.Contains("Save slot 1 could not be loaded whole"));
    EXPECT_EQ(s.inventory->GetPlayerCards().size(), 2u) << "the cards came back before the stop";

    // With the manager back, the save would have all it needs, so its refusal below is due to the
    // incomplete load alone.
    managers.push_back(taxManager);
    s.turns->SaveGameState();
    EXPECT_TRUE(log.Contains("Save slot 1 was not saved"));
    // Saving now would have written a half-restored shop over the slot, so the file must still be
    // as it was before the load.
    EXPECT_EQ(FileBytes(), stored);
}
