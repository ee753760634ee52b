#include "game/core/SaveUtility.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/format/NrbfCodec.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "game/core/MathUtilities.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/Types.h"
#include "support/SaveSlotSamples.h"
#include "support/TempFolder.h"

using engine::File;
using Slot = std::shared_ptr<SaveUtility::SaveData>;

namespace {

class SaveUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Application::SetPersistentDataPath(tmp / "data");
        SceneCommunicatorUtility::ResetForTests();
    }
    void TearDown() override {
        File::SetWriteProgressHookForTests(nullptr);
        File::SetFaultHookForTests(nullptr);
        SceneCommunicatorUtility::ResetForTests();
        CardLibraryManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        engine::Application::Reset();
    }

    static Slot EmptySlot(int index) {
        auto s = std::make_shared<SaveUtility::SaveData>();
        s->saveSlotIndex = index;
        s->gameTurn = 1;
        s->setOrder = std::vector<std::int32_t>{0};
        return s;
    }
    static std::vector<uint8_t> FileBytes() { return File::ReadAllBytes(SaveUtility::GetFilePath()); }
    // A root written as it stands, bypassing SaveGame: how a damaged or foreign file looks.
    static void WriteRoot(const std::shared_ptr<SaveUtility::AllSaves>& root) {
        engine::Directory::CreateDirectory(tmp_path());
        File::WriteAllBytes(SaveUtility::GetFilePath(), SaveUtility::Codec().Write(root));
    }
    static std::string tmp_path() { return engine::Application::persistentDataPath(); }

    testsupport::TempFolder tmp;
};

}  // namespace

TEST_F(SaveUtilityTest, TheSlotRecordHasItsSeventyTwoFieldsInFileOrder) {
    const std::vector<std::string> expected = {
        "saveSlotIndex", "tagsUnlocked", "binderUnlocked", "twitterUnlocked", "twitterTournamentEventsUnlocked",
        "setReleasesUnlocked", "boosterDraftUnlocked", "clearanceSaleUnlocked", "calendarUnlocked",
        "tournamentsUnlocked", "trendingUnlocked", "collectionUnlocked", "decorationsUnlocked", "requestsUnlocked",
        "magazineUnlocked", "allCardsCollected", "bargainBinUnlocked", "showMagazineStack", "boosterDraftOccurred",
        "trendingEventOccurred", "gameTurn", "balance", "reputation", "reputationBracket", "ownedCards", "binderCards",
        "favouriteCards", "marketplaceListings", "requests", "incomingMail", "recievedMail", "cardPrices",
        "releasedSetIds", "upcomingTournament", "upcomingBoosterDraftTurn", "upcomingBoosterDraftSet",
        "lastBoosterDraftSetId", "upcomingClearanceSaleTurn", "upcomingClearanceSaleNCards", "nextSetReleaseIndex",
        "currentWeeklyGoal", "cardPriceChanges", "cardPriceEvents", "ownedDecorations", "ownedTags", "cardsOnStands",
        "birdInStore", "zeridodaServingOnWeekends", "savedNpcs", "legendaryCards", "devevoDayIndex", "NTipsSeen",
        "nNewsEventsSeen", "nTradesCompleted", "currentTrends", "currentBanlist", "nextDayForRushHour",
        "generouslyFilledRequest", "setOrder", "beachSceneCount", "daysSinceBeachScene", "turnRanks",
        "cardGameIslandSavedState", "vuriVaZuzezEnabled", "currentTaxPeriod", "legendariesUsedToCompleteIsland",
        "legendariesBroughtToIsland", "charactersEncounteredOnIsland", "cgiTutorialSeen", "cgiFailureSeen",
        "currentPassingRankStreak", "longestPassingRankStreak",
        // Kept since: optional, so that files written before it still read.
        "previouslyOwnedCards"};
    const auto& layout = SaveUtility::Codec().LayoutOf(typeid(SaveUtility::SaveData));
    std::vector<std::string> names;
    std::size_t required = 0;
    for (const auto& m : layout.members) {
        names.push_back(m.name);
        required += !m.optional;
    }
    EXPECT_EQ(layout.name, "SaveUtility+SaveData");
    EXPECT_EQ(names, expected);
    ASSERT_EQ(names.size(), 73u);
    EXPECT_EQ(required, 72u) << "the first seventy-two, which every file holds";

    const auto fresh = SaveUtility::SaveData();
    EXPECT_EQ(fresh.reputationBracket, "old save issue");
    ASSERT_TRUE(fresh.cardGameIslandSavedState);
    EXPECT_FALSE(fresh.cardGameIslandSavedState->onCardGameIsland);
    EXPECT_FALSE(fresh.setOrder);
    EXPECT_EQ(SaveUtility::AllSaves().saveSlots->size(), 3u);
}

TEST_F(SaveUtilityTest, RecordsTravelUnderTheirQualifiedNames) {
    const std::vector<std::pair<std::type_index, std::string>> names = {
        {typeid(SaveUtility::AllSaves), "SaveUtility+AllSaves"},
        {typeid(SaveUtility::SavedPhysicalCard), "SaveUtility+SavedPhysicalCard"},
        {typeid(SaveUtility::SavedCardGameIslandNode), "SaveUtility+SavedCardGameIslandNode"},
        {typeid(SavedRecords::WeeklyGoalDto), "GoalManager+WeeklyGoalDto"},
        {typeid(SavedRecords::TurnRank), "RankingManager+TurnRank"},
        {typeid(SavedRecords::TaxPeriod), "TaxManager+TaxPeriod"},
        {typeid(Types::MarketplaceListing), "Types+MarketplaceListing"},
    };
    for (const auto& [type, name] : names) EXPECT_EQ(SaveUtility::Codec().LayoutOf(type).name, name);
    // Private fields travel with their records.
    const auto& tag = SaveUtility::Codec().LayoutOf(typeid(Types::Tag));
    EXPECT_EQ(tag.members.back().name, "id");
    const auto& legendary = SaveUtility::Codec().LayoutOf(typeid(Types::LegendaryCard));
    EXPECT_EQ(legendary.members.back().name, "localisedName");

    // On the wire: the root class, and the slots as a generic list of the slot class.
    ASSERT_TRUE(SaveUtility::SaveGame(EmptySlot(0)));
    const auto bytes = FileBytes();
    const auto doc = engine::NrbfDocument::Parse(bytes, [](const engine::NrbfDocument::ClassMeta&) { return true; });
    const auto& root = doc.Get(doc.rootId());
    ASSERT_EQ(root.kind, engine::NrbfDocument::Object::Kind::Class);
    EXPECT_EQ(root.meta->name, "SaveUtility+AllSaves");
    EXPECT_EQ(root.meta->memberNames, (std::vector<std::string>{"saveSlots", "vuriVaZuzezUnlocked"}));
    const auto& slots = doc.Get(*root.values[0].Ref());
    EXPECT_EQ(slots.meta->name, std::string("System.Collections.Generic.List`1[[SaveUtility+SaveData, ") +
                                    SaveUtility::kLibraryName + "]]");
}

TEST_F(SaveUtilityTest, SaveLoadSaveOfFullSlotsIsByteIdentical) {
    // The legendary card's cached translation is a private field stored with it.
    LocalisationUtility::localisations[{LocalisationUtility::Language::English, "Phantom Mask"}] = "Masque";
    SceneCommunicatorUtility::vuriVaZuzezUnlocked = true;
    SceneCommunicatorUtility::vuriVaZuzezEnabled = true;
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(0)));
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(2, 7)));
    const auto first = FileBytes();

    const auto root = SaveUtility::GetSavedData();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->vuriVaZuzezUnlocked);
    const auto& slots = *root->saveSlots;
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_TRUE(slots[0] && slots[2]);
    EXPECT_FALSE(slots[1]);
    ASSERT_TRUE(SaveUtility::SaveGame(slots[2]));
    EXPECT_EQ(FileBytes(), first);

    // Values and sharing come back as written.
    const auto& s = *slots[0];
    EXPECT_TRUE(s.vuriVaZuzezEnabled);
    EXPECT_EQ(s.gameTurn, 42);
    EXPECT_FLOAT_EQ(s.balance, 1234.55f);
    EXPECT_EQ(s.cardPrices.at("3").ToString(), "1.08");
    ASSERT_EQ(s.marketplaceListings.size(), 4u);
    EXPECT_EQ(s.marketplaceListings[0]->card->card, s.marketplaceListings[1]->card->card);
    EXPECT_EQ(s.marketplaceListings[0]->card->card->ability->name, "Reflect");
    EXPECT_EQ(s.upcomingTournament->legalSets[0], s.upcomingBoosterDraftSet);
    EXPECT_EQ(s.cardsOnStands[0]->card, s.ownedCards[0]);
    EXPECT_EQ(s.cardsOnStands[0]->tag, s.ownedTags[0]);
    EXPECT_EQ(s.ownedTags[0]->Id(), 7);
    EXPECT_FALSE(s.cardsOnStands[1]);
    EXPECT_EQ(s.legendaryCards[0]->CachedLocalisedName(), "Masque");
    EXPECT_EQ(s.currentWeeklyGoal->boosterReward, s.marketplaceListings.back()->booster);
    EXPECT_EQ(s.cardPriceChanges->ongoingEvents[0], s.cardPriceChanges->pastEvents[0]);
    EXPECT_EQ(s.cardGameIslandSavedState->islandNodes[0]->nodeType,
              SavedRecords::IslandNodeType::Campfire);
    EXPECT_EQ(*s.setOrder, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(s.currentTaxPeriod->amount.ToString(), "18.35");
}

TEST_F(SaveUtilityTest, NoFileMeansNoSaveAndTheFirstSaveCreatesTheOtherSlotsEmpty) {
    EXPECT_EQ(SaveUtility::ReadSaveFile().state, SaveUtility::FileState::Missing);
    EXPECT_FALSE(SaveUtility::GetSavedData());
    EXPECT_FALSE(SaveUtility::SaveExists());

    const auto result = SaveUtility::SaveGame(EmptySlot(2));
    EXPECT_TRUE(result.saved);
    EXPECT_TRUE(result.error.empty());
    EXPECT_TRUE(result.damagedFileKeptAs.empty());
    EXPECT_EQ(SaveUtility::GetFilePath(), tmp / "data/save.game");
    const auto root = SaveUtility::GetSavedData();
    ASSERT_TRUE(root);
    EXPECT_FALSE((*root->saveSlots)[0]);
    EXPECT_FALSE((*root->saveSlots)[1]);
    EXPECT_EQ((*root->saveSlots)[2]->saveSlotIndex, 2);
    EXPECT_TRUE(SaveUtility::SaveExists());
}

TEST_F(SaveUtilityTest, SavingASlotAgainReplacesItInItsPlace) {
    ASSERT_TRUE(SaveUtility::SaveGame(EmptySlot(0)));
    auto first = EmptySlot(1);
    first->gameTurn = 3;
    ASSERT_TRUE(SaveUtility::SaveGame(first));
    auto second = EmptySlot(1);
    second->gameTurn = 4;
    ASSERT_TRUE(SaveUtility::SaveGame(second));

    const auto root = SaveUtility::GetSavedData();
    ASSERT_EQ(root->saveSlots->size(), 3u);
    EXPECT_EQ((*root->saveSlots)[0]->gameTurn, 1);
    EXPECT_EQ((*root->saveSlots)[1]->gameTurn, 4);
    EXPECT_FALSE((*root->saveSlots)[2]);
}

// A save keeps the root it wrote rather than decode the file again: the other slots must still be
// those the file holds, whatever changed since in the records handed out or on disk.
TEST_F(SaveUtilityTest, ASaveWritesTheOtherSlotsAsTheFileHoldsThem) {
    using Change = std::function<void(const Slot& savedFirst)>;
    struct Case {
        const char* what;
        Change change;
        std::int32_t slot0Turn;  // what the file must hold for slot 0 after slot 1 is saved
    } const cases[] = {
        {"the saved record changed after its save", [](const Slot& first) { first->gameTurn = 99; }, 5},
        {"a stored record handed out and changed",
         [](const Slot&) {
             const auto stored = SaveUtility::GetStoredSlot(0);
             ASSERT_TRUE(stored);
             EXPECT_EQ(stored->gameTurn, 5);
             stored->gameTurn = 98;
         },
         5},
        {"the file replaced by another writer",
         [](const Slot&) {
             auto root = std::make_shared<SaveUtility::AllSaves>();
             auto other = EmptySlot(0);
             other->gameTurn = 7;
             (*root->saveSlots)[0] = other;
             WriteRoot(root);
         },
         7},
        {"a save whose write failed",
         [](const Slot&) {
             File::SetWriteProgressHookForTests([](std::size_t) { throw std::runtime_error("disk full"); });
             auto failed = EmptySlot(0);
             failed->gameTurn = 97;
             EXPECT_FALSE(SaveUtility::SaveGame(failed));
             File::SetWriteProgressHookForTests(nullptr);
         },
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(tmp_path());
        auto first = EmptySlot(0);
        first->gameTurn = 5;
        ASSERT_TRUE(SaveUtility::SaveGame(first));
        ASSERT_TRUE(SaveUtility::SaveGame(EmptySlot(2)));  // slot 0 now decoded from the file, then kept
        c.change(first);
        ASSERT_TRUE(SaveUtility::SaveGame(EmptySlot(1)));
        const auto root = SaveUtility::GetSavedData();
        ASSERT_TRUE(root && (*root->saveSlots)[0] && (*root->saveSlots)[1]);
        EXPECT_EQ((*root->saveSlots)[0]->gameTurn, c.slot0Turn);
    }
    // The record handed out is the one its slot's next save writes.
    const auto stored = SaveUtility::GetStoredSlot(1);
    ASSERT_TRUE(stored);
    stored->gameTurn = 12;
    ASSERT_TRUE(SaveUtility::SaveGame(stored));
    EXPECT_EQ((*SaveUtility::GetSavedData()->saveSlots)[1]->gameTurn, 12);
    EXPECT_FALSE(SaveUtility::GetStoredSlot(-1));
    EXPECT_FALSE(SaveUtility::GetStoredSlot(3));
}

TEST_F(SaveUtilityTest, ThreeEmptySlotsOrNoSlotListAreNoSave) {
    WriteRoot(std::make_shared<SaveUtility::AllSaves>());
    EXPECT_TRUE(SaveUtility::GetSavedData());
    EXPECT_FALSE(SaveUtility::SaveExists());

    auto noList = std::make_shared<SaveUtility::AllSaves>();
    noList->saveSlots.reset();
    WriteRoot(noList);
    const auto root = SaveUtility::GetSavedData();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->saveSlots->size(), 3u);  // readers always find three places
    EXPECT_FALSE(SaveUtility::SaveExists());
    ASSERT_TRUE(SaveUtility::SaveGame(EmptySlot(1)));
    EXPECT_TRUE(SaveUtility::SaveExists());
}

TEST_F(SaveUtilityTest, HandOverFlagsAreTakenAtEverySave) {
    SceneCommunicatorUtility::vuriVaZuzezUnlocked = true;
    SceneCommunicatorUtility::vuriVaZuzezEnabled = true;
    SceneCommunicatorUtility::triggerIslandLossCutscene = true;
    ASSERT_TRUE(SaveUtility::SaveGame(EmptySlot(0)));
    EXPECT_FALSE(SceneCommunicatorUtility::triggerIslandLossCutscene);
    auto root = SaveUtility::GetSavedData();
    EXPECT_TRUE(root->vuriVaZuzezUnlocked);
    EXPECT_TRUE((*root->saveSlots)[0]->vuriVaZuzezEnabled);
    EXPECT_TRUE((*root->saveSlots)[0]->cgiFailureSeen);

    // The loss flag was used up: a second save does not set it by itself.
    SceneCommunicatorUtility::vuriVaZuzezUnlocked = false;
    SceneCommunicatorUtility::vuriVaZuzezEnabled = false;
    ASSERT_TRUE(SaveUtility::SaveGame(EmptySlot(1)));
    root = SaveUtility::GetSavedData();
    EXPECT_FALSE(root->vuriVaZuzezUnlocked);
    EXPECT_FALSE((*root->saveSlots)[1]->vuriVaZuzezEnabled);
    EXPECT_FALSE((*root->saveSlots)[1]->cgiFailureSeen);
    EXPECT_TRUE((*root->saveSlots)[0]->vuriVaZuzezEnabled);  // other slots keep theirs
}

TEST_F(SaveUtilityTest, SavedCopyComesBackWithItsSerialAndAPriceToFiveCents) {
    auto card = std::make_shared<Types::Card>();
    card->id = 17;
    CardLibraryManager::cardList = {card};

    Types::PhysicalCard copy;
    copy.card = card;
    copy.serialNumber = "kept-serial";
    copy.condition = Types::CardCondition::Mint;
    copy.purchasedAt = engine::Decimal::Parse("1.23");
    copy.turnPurchased = 9;
    copy.fromBooster = true;
    copy.shiny = true;
    const SaveUtility::SavedPhysicalCard saved(copy);
    EXPECT_EQ(saved.cardId, 17);
    EXPECT_TRUE(saved.mintCondition);
    EXPECT_EQ(saved.displayIndex, -1);
    EXPECT_FLOAT_EQ(saved.purchasedAt, 1.23f);

    const auto loaded = SaveUtility::LoadCard(saved);
    EXPECT_EQ(loaded->card, card);  // the catalogue's own card
    EXPECT_EQ(loaded->serialNumber, "kept-serial");
    EXPECT_EQ(loaded->condition, Types::CardCondition::Mint);
    EXPECT_EQ(loaded->purchasedAt.ToString(), "1.25");
    EXPECT_EQ(loaded->turnPurchased, 9);
    EXPECT_TRUE(loaded->fromBooster);
    EXPECT_TRUE(loaded->shiny);

    SaveUtility::SavedPhysicalCard unknown = saved;
    unknown.cardId = 99;
    EXPECT_THROW(SaveUtility::LoadCard(unknown), std::runtime_error);
    EXPECT_THROW(SaveUtility::SavedPhysicalCard{Types::PhysicalCard{}}, std::invalid_argument);
}

TEST_F(SaveUtilityTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(0)));
    auto bytes = FileBytes();
    bytes.resize(bytes.size() / 2);  // a file cut short
    File::WriteAllBytes(SaveUtility::GetFilePath(), bytes);
    EXPECT_EQ(SaveUtility::ReadSaveFile().state, SaveUtility::FileState::Damaged);
    EXPECT_FALSE(SaveUtility::ReadSaveFile().error.empty());
    EXPECT_FALSE(SaveUtility::GetSavedData());

    const auto result = SaveUtility::SaveGame(EmptySlot(1));
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.damagedFileKeptAs, SaveUtility::GetFilePath() + ".damaged");
    EXPECT_EQ(File::ReadAllBytes(result.damagedFileKeptAs), bytes);
    const auto root = SaveUtility::GetSavedData();
    ASSERT_TRUE(root);
    EXPECT_TRUE((*root->saveSlots)[1]);

    // A second damaged file does not replace the first one kept.
    File::WriteAllText(SaveUtility::GetFilePath(), "not a save");
    const auto again = SaveUtility::SaveGame(EmptySlot(1));
    ASSERT_TRUE(again.saved);
    EXPECT_EQ(again.damagedFileKeptAs, SaveUtility::GetFilePath() + ".damaged-2");
    EXPECT_EQ(File::ReadAllBytes(result.damagedFileKeptAs), bytes);
    EXPECT_EQ(File::ReadAllText(again.damagedFileKeptAs), "not a save");
}

TEST_F(SaveUtilityTest, AFailedWriteIsReportedAndLeavesThePreviousFile) {
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(0)));
    const auto before = FileBytes();
    File::SetWriteProgressHookForTests([](std::size_t) { throw std::runtime_error("No space left on device"); });
    const auto result = SaveUtility::SaveGame(testsupport::FullSaveSlot(1));
    File::SetWriteProgressHookForTests(nullptr);

    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("No space left on device"), std::string::npos);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(engine::Directory::GetFiles(tmp / "data").size(), 1u);  // no temporary left behind

    // Refused before the file is touched.
    for (int index : {-1, 3}) {
        const auto refused = SaveUtility::SaveGame(EmptySlot(index));
        EXPECT_FALSE(refused.saved) << index;
        EXPECT_FALSE(refused.error.empty()) << index;
    }
    EXPECT_FALSE(SaveUtility::SaveGame(nullptr));
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(SaveUtilityTest, UntrustworthyValuesMakeTheFileDamaged) {
    using Edit = std::function<void(SaveUtility::AllSaves&, SaveUtility::SaveData&)>;
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"two slots", [](auto& root, auto&) { root.saveSlots->pop_back(); }},
        {"slot index not its position", [](auto&, auto& s) { s.saveSlotIndex = 2; }},
        {"display index below -1", [](auto&, auto& s) { s.ownedCards[1]->displayIndex = -2; }},
        {"absent owned card", [](auto&, auto& s) { s.ownedCards.push_back(nullptr); }},
        {"negative stand index", [](auto&, auto& s) { s.cardsOnStands[0]->standIndex = -1; }},
        {"stand without card", [](auto&, auto& s) { s.cardsOnStands[0]->card = nullptr; }},
        {"negative tag id", [](auto&, auto& s) { s.ownedTags[0]->SetId(-4); }},
        {"unknown tag effect", [](auto&, auto& s) { s.ownedTags[0]->effect = static_cast<Types::TagEffect>(9); }},
        {"balance not a number", [](auto&, auto& s) { s.balance = std::nanf(""); }},
        {"infinite price paid", [](auto&, auto& s) { s.binderCards[0]->purchasedAt = INFINITY; }},
        {"unknown decoration category",
         [](auto&, auto& s) { s.ownedDecorations[0]->decorationCategory = static_cast<Types::DecorationCategory>(7); }},
        {"unknown customer type",
         [](auto&, auto& s) { s.savedNpcs[0]->customerType = static_cast<CastRecords::CustomerType>(-1); }},
        {"negative hearts", [](auto&, auto& s) { s.savedNpcs[0]->nHearts = -1; }},
        {"negative flavour count", [](auto&, auto& s) { s.savedNpcs[0]->lastFlavourTextIndex = -1; }},
        {"unknown island node type",
         [](auto&, auto& s) {
             s.cardGameIslandSavedState->islandNodes[0]->nodeType =
                 static_cast<SavedRecords::IslandNodeType>(11);
         }},
        {"unknown legendary",
         [](auto&, auto& s) { s.legendariesBroughtToIsland.push_back(static_cast<Types::LegendaryCardUnlock>(6)); }},
        {"unknown goal type",
         [](auto&, auto& s) { s.currentWeeklyGoal->type = static_cast<SavedRecords::GoalType>(6); }},
        // Values the slot restore cannot take: days whose arithmetic overflows, money past what
        // five-cent rounding can hold.
        {"largest day", [](auto&, auto& s) { s.gameTurn = INT32_MAX; }},
        {"smallest day", [](auto&, auto& s) { s.gameTurn = INT32_MIN; }},
        {"negative day", [](auto&, auto& s) { s.gameTurn = -1; }},
        {"day past the game's range", [](auto&, auto& s) { s.gameTurn = SaveUtility::kMaxGameTurn + 1; }},
        {"day 0, played as day -1", [](auto&, auto& s) { s.gameTurn = 0; }},
        // Numbers the morning's arithmetic would overflow on.
        {"parcel days at the int limit", [](auto&, auto& s) { s.incomingMail[0]->turnsToArrive = INT32_MIN; }},
        {"mailbox days at the int limit", [](auto&, auto& s) { s.recievedMail[0]->turnsToArrive = INT32_MAX; }},
        {"request time limit at the int limit", [](auto&, auto& s) { s.requests[0]->timeLimit = INT32_MIN; }},
        {"weekly goal limit at the int limit", [](auto&, auto& s) { s.currentWeeklyGoal->turnLimit = INT32_MIN; }},
        {"tax due day at the int limit", [](auto&, auto& s) { s.currentTaxPeriod->turnDue = INT32_MAX; }},
        {"offer expiry at the int limit", [](auto&, auto& s) { s.marketplaceListings[0]->turnsUntilExpiry = INT32_MIN; }},
        {"trend end at the int limit", [](auto&, auto& s) { s.currentTrends[0]->FinalTurnForTrend = INT32_MIN; }},
        {"rush hour at the int limit", [](auto&, auto& s) { s.nextDayForRushHour = INT32_MAX; }},
        {"booster draft at the int limit", [](auto&, auto& s) { s.upcomingBoosterDraftTurn = INT32_MAX; }},
        {"price event order at the int limit", [](auto&, auto& s) { s.cardPriceEvents[0]->changeEventOrder = INT32_MAX; }},
        {"negative streak", [](auto&, auto& s) { s.longestPassingRankStreak = -1; }},
        {"negative clearance count", [](auto&, auto& s) { s.upcomingClearanceSaleNCards = -3; }},
        {"rank score not a number", [](auto&, auto& s) { s.turnRanks[0]->score = std::nanf(""); }},
        {"offer card of an unknown rarity",
         [](auto&, auto& s) { s.marketplaceListings[0]->card->card->rarity = static_cast<Types::CardRarity>(5); }},
        {"request for an unknown colour",
         [](auto&, auto& s) { s.requests[0]->colours.push_back(static_cast<Types::CardColour>(9)); }},
        // Decimals the restore or a day's prices cannot take.
        {"card price at the decimal maximum",
         [](auto&, auto& s) { s.cardPrices["3"] = engine::Decimal::Parse("79228162514264337593543950335"); }},
        {"card price at the decimal minimum",
         [](auto&, auto& s) { s.cardPrices["3"] = engine::Decimal::Parse("-79228162514264337593543950335"); }},
        {"offer price at the decimal maximum",
         [](auto&, auto& s) { s.marketplaceListings[0]->price = engine::Decimal::Parse("79228162514264337593543950335"); }},
        {"tax owed past the money range",
         [](auto&, auto& s) { s.currentTaxPeriod->amount = engine::Decimal::Parse("1000000000000000.05"); }},
        {"reward past the money range", [](auto&, auto& s) { s.requests[0]->reward = engine::Decimal::Parse("-10000000000000000"); }},
        {"goal past the money range",
         [](auto&, auto& s) { s.currentWeeklyGoal->goalProgress = engine::Decimal::Parse("2000000000000000"); }},
        {"price history past the money range",
         [](auto&, auto& s) { s.cardPriceEvents[1]->priceAfterEvent = engine::Decimal::Parse("500000000000000000000"); }},
        {"balance past five-cent rounding", [](auto&, auto& s) { s.balance = 7e28f; }},
        {"negative balance past five-cent rounding", [](auto&, auto& s) { s.balance = -7e28f; }},
        {"price paid past five-cent rounding", [](auto&, auto& s) { s.ownedCards[0]->purchasedAt = 7e28f; }},
    };
    for (const auto& [name, edit] : cases) {
        auto root = std::make_shared<SaveUtility::AllSaves>();
        auto slot = testsupport::FullSaveSlot(1);
        (*root->saveSlots)[1] = slot;
        edit(*root, *slot);
        WriteRoot(root);
        const auto read = SaveUtility::ReadSaveFile();
        EXPECT_EQ(read.state, SaveUtility::FileState::Damaged) << name;
        EXPECT_FALSE(read.root) << name;
        EXPECT_FALSE(SaveUtility::SaveExists()) << name;
    }

    // The untouched fixture reads fine, and a root of another kind is no save.
    auto root = std::make_shared<SaveUtility::AllSaves>();
    (*root->saveSlots)[1] = testsupport::FullSaveSlot(1);
    WriteRoot(root);
    EXPECT_EQ(SaveUtility::ReadSaveFile().state, SaveUtility::FileState::Read);
    File::WriteAllBytes(SaveUtility::GetFilePath(), SaveUtility::Codec().Write(testsupport::FullSaveSlot(0)));
    EXPECT_EQ(SaveUtility::ReadSaveFile().state, SaveUtility::FileState::Damaged);
    EXPECT_FALSE(SaveUtility::GetSavedData());
}

// Each range holds exactly: its last value reads, one past it makes the file damaged.
TEST_F(SaveUtilityTest, StoredNumbersReadUpToTheEdgeOfTheirRangeAndNoFurther) {
    using Set = std::function<void(SaveUtility::SaveData&, std::int64_t)>;
    const auto i32 = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    constexpr std::int64_t days = SaveUtility::kMaxStoredDays, count = SaveUtility::kMaxCount;
    struct Case {
        const char* name;
        Set set;
        std::int64_t edge, past;
    };
    const std::vector<Case> cases = {
        {"last day", [&](auto& s, auto v) { s.gameTurn = i32(v); }, SaveUtility::kMaxGameTurn, SaveUtility::kMaxGameTurn + 1},
        {"first day", [&](auto& s, auto v) { s.gameTurn = i32(v); }, 1, 0},
        // One up from the mailbox's lowest: the night delivers it one lower.
        {"parcel days", [&](auto& s, auto v) { s.incomingMail[0]->turnsToArrive = i32(v); }, -days + 1, -days},
        {"mailbox days", [&](auto& s, auto v) { s.recievedMail[0]->turnsToArrive = i32(v); }, -days, -days - 1},
        {"mailbox's highest days", [&](auto& s, auto v) { s.recievedMail[0]->turnsToArrive = i32(v); }, days - 1, days},
        {"parcel's first days", [&](auto& s, auto v) { s.incomingMail[0]->maxTurnsToArrive = i32(v); }, days, days + 1},
        {"request time limit", [&](auto& s, auto v) { s.requests[0]->timeLimit = i32(v); }, 1, 0},
        {"request's longest time limit", [&](auto& s, auto v) { s.requests[0]->timeLimit = i32(v); }, days, days + 1},
        {"weekly goal limit", [&](auto& s, auto v) { s.currentWeeklyGoal->turnLimit = i32(v); }, days, days + 1},
        {"tax due day", [&](auto& s, auto v) { s.currentTaxPeriod->turnDue = i32(v); }, -days, -days - 1},
        {"card bought on", [&](auto& s, auto v) { s.ownedCards[0]->turnPurchased = i32(v); }, -days, -days - 1},
        {"tips seen", [&](auto& s, auto v) { s.NTipsSeen = i32(v); }, count, count + 1},
        {"hearts", [&](auto& s, auto v) { s.savedNpcs[0]->nHearts = i32(v); }, count, count + 1},
        {"reputation", [&](auto& s, auto v) { s.reputation = i32(v); }, -count, -count - 1},
        {"decoration reward", [&](auto& s, auto v) { s.currentWeeklyGoal->decorationId = i32(v); }, -1, -2},
        {"card price (cents)", [&](auto& s, auto v) { s.cardPrices["3"] = engine::Decimal::FromScaled(v, 2); },
         SaveUtility::kMaxMoney * 100, SaveUtility::kMaxMoney * 100 + 1},
        {"tax owed (cents)", [&](auto& s, auto v) { s.currentTaxPeriod->amount = engine::Decimal::FromScaled(v, 2); },
         -SaveUtility::kMaxMoney * 100, -SaveUtility::kMaxMoney * 100 - 1},
    };
    for (const auto& c : cases) {
        for (const bool past : {false, true}) {
            auto root = std::make_shared<SaveUtility::AllSaves>();
            auto slot = testsupport::FullSaveSlot(0);
            c.set(*slot, past ? c.past : c.edge);
            (*root->saveSlots)[0] = slot;
            WriteRoot(root);
            EXPECT_EQ(SaveUtility::ReadSaveFile().state, past ? SaveUtility::FileState::Damaged : SaveUtility::FileState::Read)
                << c.name << (past ? " one past its range" : " at the edge of its range");
        }
    }
    // The bookings' own mark for none is the lowest int.
    auto root = std::make_shared<SaveUtility::AllSaves>();
    auto slot = testsupport::FullSaveSlot(0);
    slot->upcomingBoosterDraftTurn = slot->upcomingClearanceSaleTurn = INT32_MIN;
    (*root->saveSlots)[0] = slot;
    WriteRoot(root);
    EXPECT_EQ(SaveUtility::ReadSaveFile().state, SaveUtility::FileState::Read);
}

// A slot no reader would take is not written: the file would read as damaged, and with it the
// other slots.
TEST_F(SaveUtilityTest, ASlotAReaderWouldRefuseIsNeverWritten) {
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(0)));
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(2)));
    const auto before = FileBytes();
    const std::vector<std::function<void(SaveUtility::SaveData&)>> edits = {
        [](auto& s) { s.gameTurn = SaveUtility::kMaxGameTurn + 1; },
        [](auto& s) { s.incomingMail[0]->turnsToArrive = INT32_MIN; },
        [](auto& s) { s.cardPrices["1"] = engine::Decimal::Parse("79228162514264337593543950335"); },
    };
    for (const auto& edit : edits) {
        auto slot = testsupport::FullSaveSlot(1);
        edit(*slot);
        const auto result = SaveUtility::SaveGame(slot);
        EXPECT_FALSE(result.saved);
        EXPECT_NE(result.error.find("would not read back"), std::string::npos) << result.error;
        EXPECT_EQ(FileBytes(), before);
    }
    EXPECT_EQ(engine::Directory::GetFiles(tmp / "data").size(), 1u) << "nothing set aside";
}

// However often the file is found damaged, the game goes on saving and the copies kept aside stay
// few: a further one takes the place of the oldest.
TEST_F(SaveUtilityTest, DamagedCopiesKeptAsideAreBoundedAndTheOldestMakesWay) {
    engine::Directory::CreateDirectory(tmp_path());
    const std::string path = SaveUtility::GetFilePath();
    const auto now = std::filesystem::file_time_type::clock::now();
    std::vector<std::string> names;
    for (int n = 1; n <= SaveUtility::kMaxDamagedCopies; ++n) {
        names.push_back(path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n)));
        File::WriteAllText(names.back(), "copy " + std::to_string(n));
        // The fourth is the oldest.
        std::filesystem::last_write_time(names.back(), now - std::chrono::hours(n == 4 ? 100 : n));
    }
    File::WriteAllText(path, "not a save");
    const auto result = SaveUtility::SaveGame(EmptySlot(0));
    ASSERT_TRUE(result.saved) << result.error;
    EXPECT_EQ(result.damagedFileKeptAs, names[3]);
    EXPECT_EQ(File::ReadAllText(names[3]), "not a save");
    EXPECT_EQ(File::ReadAllText(names[4]), "copy 5");
    EXPECT_EQ(engine::Directory::GetFiles(tmp / "data").size(), static_cast<std::size_t>(SaveUtility::kMaxDamagedCopies) + 1);
    EXPECT_EQ(SaveUtility::ReadSaveFile().state, SaveUtility::FileState::Read);
}

// While a shop runs, its tag kinds are the ids a saved tag may have; one past them, in the hand
// or on a stand, makes the file damaged instead of an index past the kinds' pictures.
TEST_F(SaveUtilityTest, ATagOfNoKindTheShopDefinesMakesTheFileDamaged) {
    const auto readWithKinds = [](std::optional<std::int32_t> kinds, std::int32_t ownedId, std::int32_t standId) {
        auto slot = testsupport::FullSaveSlot(1);
        slot->cardsOnStands[0]->tag = std::make_shared<Types::Tag>(*slot->ownedTags[0]);
        slot->ownedTags[0]->SetId(ownedId);
        slot->cardsOnStands[0]->tag->SetId(standId);
        auto root = std::make_shared<SaveUtility::AllSaves>();
        (*root->saveSlots)[1] = slot;
        WriteRoot(root);
        SaveUtility::definedTagKinds = kinds;
        const auto state = SaveUtility::ReadSaveFile().state;
        SaveUtility::definedTagKinds.reset();
        return state;
    };
    using State = SaveUtility::FileState;
    EXPECT_EQ(readWithKinds(std::nullopt, 40, 40), State::Read) << "outside a shop only negative ids are refused";
    EXPECT_EQ(readWithKinds(8, 7, 0), State::Read);
    EXPECT_EQ(readWithKinds(7, 7, 0), State::Damaged) << "an owned tag";
    EXPECT_EQ(readWithKinds(7, 0, 7), State::Damaged) << "a tag on a stand";
}

// The kept root passed the checks of its time: once the shop's tag kinds make its file damaged, a
// save finds it so, as a read would, and keeps it aside.
TEST_F(SaveUtilityTest, ASaveAfterTheTagKindsChangedChecksTheFileAgain) {
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(0)));  // its tag has id 7
    ASSERT_TRUE(SaveUtility::SaveGame(EmptySlot(1)));                  // the root kept from here
    SaveUtility::definedTagKinds = 7;
    const auto result = SaveUtility::SaveGame(EmptySlot(1));
    SaveUtility::definedTagKinds.reset();
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.damagedFileKeptAs, SaveUtility::GetFilePath() + ".damaged");
    EXPECT_FALSE((*SaveUtility::GetSavedData()->saveSlots)[0]);
}

TEST_F(SaveUtilityTest, CutOrCorruptedFilesReadAsDamagedNeverCrash) {
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(0)));
    const auto good = FileBytes();
    auto readOf = [](const std::vector<uint8_t>& bytes) {
        // A plain write: the atomic one syncs to disk each time, which adds up over many cases.
        std::ofstream(SaveUtility::GetFilePath(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return SaveUtility::ReadSaveFile();
    };
    for (std::size_t n = 0; n < good.size(); n += 29) {
        const auto read = readOf(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_EQ(read.state, SaveUtility::FileState::Damaged) << n;
    }
    std::mt19937 random(9);
    for (int i = 0; i < 300; ++i) {
        auto bytes = good;
        bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        const auto read = readOf(bytes);
        // A flip inside a value may still be a valid file; what it must never do is crash or
        // give a root that fails its own checks.
        if (read.state == SaveUtility::FileState::Read) {
            EXPECT_EQ(read.root->saveSlots->size(), 3u);
        } else {
            EXPECT_EQ(read.state, SaveUtility::FileState::Damaged);
        }
    }
}

TEST_F(SaveUtilityTest, AFileThatCannotBeReadIsLeftAsItIsAndNothingIsSaved) {
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(0)));
    ASSERT_TRUE(SaveUtility::SaveGame(testsupport::FullSaveSlot(2)));
    const auto before = FileBytes();

    // Root reads through any permission, so the player's failures come from the storage layer.
    for (const auto& [step, error] : {std::pair{File::Step::OpenForReading, EACCES}, std::pair{File::Step::Read, EIO}}) {
        SCOPED_TRACE(error);
        File::SetFaultHookForTests([s = step, e = error](File::Step at, const std::string&) { return at == s ? e : 0; });
        const auto read = SaveUtility::ReadSaveFile();
        EXPECT_EQ(read.state, SaveUtility::FileState::Unreadable);
        EXPECT_NE(read.error.find(std::strerror(error)), std::string::npos) << read.error;
        EXPECT_FALSE(SaveUtility::GetSavedData());
        EXPECT_FALSE(SaveUtility::SaveExists());

        const auto result = SaveUtility::SaveGame(EmptySlot(1));
        EXPECT_FALSE(result.saved);
        EXPECT_NE(result.error.find("cannot be read"), std::string::npos) << result.error;
        EXPECT_TRUE(result.damagedFileKeptAs.empty());
        File::SetFaultHookForTests(nullptr);
        EXPECT_EQ(FileBytes(), before);
        EXPECT_EQ(engine::Directory::GetFiles(tmp / "data").size(), 1u) << "nothing set aside";
    }
    const auto root = SaveUtility::GetSavedData();
    ASSERT_TRUE(root);
    EXPECT_TRUE((*root->saveSlots)[0] && (*root->saveSlots)[2]);
}

TEST_F(SaveUtilityTest, AFileFarTooLargeIsDamagedAndKeptAsideUnread) {
    engine::Directory::CreateDirectory(tmp_path());
    {
        std::ofstream file(SaveUtility::GetFilePath(), std::ios::binary);
        file.seekp(static_cast<std::streamoff>(SaveUtility::kMaxFileBytes));
        file.put('x');  // one byte past the limit, the rest a hole
    }
    const auto read = SaveUtility::ReadSaveFile();
    EXPECT_EQ(read.state, SaveUtility::FileState::Damaged);
    EXPECT_NE(read.error.find("more than the"), std::string::npos) << read.error;
    const auto result = SaveUtility::SaveGame(EmptySlot(0));
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(std::filesystem::file_size(result.damagedFileKeptAs), SaveUtility::kMaxFileBytes + 1);
}

// The check on stored money is the loader's own conversion: what passes, loads.
TEST_F(SaveUtilityTest, StoredMoneyPassesExactlyWhenTheLoaderCanTakeIt) {
    const auto loads = [](float v) {
        try {
            (void)MathUtilities::RoundToFiveCents(engine::Decimal::FromFloat(v));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    // The largest float that loads: positive floats order as their bit patterns, so halve the
    // gap between the bits of one that loads and one that does not.
    std::uint32_t low = std::bit_cast<std::uint32_t>(1e27f), high = std::bit_cast<std::uint32_t>(7e28f);
    ASSERT_TRUE(loads(std::bit_cast<float>(low)));
    ASSERT_FALSE(loads(std::bit_cast<float>(high)));
    while (high - low > 1) {
        const std::uint32_t mid = low + (high - low) / 2;
        (loads(std::bit_cast<float>(mid)) ? low : high) = mid;
    }
    const float largest = std::bit_cast<float>(low);
    const std::vector<float> amounts = {0.0f, -12.5f, 1.23f, 3.9e27f, largest, std::nextafter(largest, INFINITY),
                                        -largest, -std::nextafter(largest, INFINITY), 7e28f, -7e28f, 7.8e28f,
                                        INFINITY, std::nanf("")};
    for (const float v : amounts) {
        for (const bool asPricePaid : {false, true}) {
            auto root = std::make_shared<SaveUtility::AllSaves>();
            auto slot = testsupport::FullSaveSlot(0);
            (asPricePaid ? slot->favouriteCards[0]->purchasedAt : slot->balance) = v;
            (*root->saveSlots)[0] = slot;
            WriteRoot(root);
            EXPECT_EQ(SaveUtility::ReadSaveFile().state == SaveUtility::FileState::Read, loads(v))
                << v << (asPricePaid ? " paid" : " balance");
        }
    }
}
