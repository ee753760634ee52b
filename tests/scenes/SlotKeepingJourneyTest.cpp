// A slot keeps every card it stores through the real shop: when the catalogue cannot be read at
// all, and when it lacks the card of some stored copies. Each case plays through the game loop to
// the night's save and then reads every slot of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "DataFolderCopy.h"
#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneManager.h"
#include "engine/format/NrbfCodec.h"
#include "engine/storage/File.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/SaveUtility.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DoorClockManager.h"
#include "game/shop/CustomerManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/UIStateManager.h"
#include "support/TempFolder.h"

namespace {

using Saved = std::shared_ptr<SaveUtility::SavedPhysicalCard>;
using TS = GameTurnManager::TurnState;

// A stored copy, every field of it.
std::string Describe(const SaveUtility::SavedPhysicalCard& c) {
    std::ostringstream out;
    out << c.serialNumber << " card " << c.cardId << (c.shiny ? " shiny" : "") << (c.mintCondition ? " mint" : "")
        << " paid " << c.purchasedAt << " day " << c.turnPurchased << (c.fromBooster ? " booster" : "") << " stand "
        << c.displayIndex;
    return out.str();
}

// Every copy a slot stores, list by list.
struct SlotCards {
    std::vector<std::string> owned, binder, favourites, stands;
    bool operator==(const SlotCards&) const = default;
    friend void PrintTo(const SlotCards& s, std::ostream* os) {
        *os << s.owned.size() << " owned, " << s.binder.size() << " in the binder, " << s.favourites.size()
            << " favourites, " << s.stands.size() << " on stands";
    }
};

std::vector<std::string> Describe(const std::vector<Saved>& cards) {
    std::vector<std::string> out;
    for (const auto& c : cards) out.push_back(c ? Describe(*c) : "absent");
    return out;
}

std::map<int, SlotCards> CardsInTheFile() {
    std::map<int, SlotCards> out;
    const auto read = SaveUtility::DecodeSaveFile(engine::File::ReadAllBytes(SaveUtility::GetFilePath()));
    EXPECT_EQ(read.state, SaveUtility::FileState::Read) << read.error;
    if (!read.root) return out;
    for (const auto& slot : *read.root->saveSlots) {
        if (!slot) continue;
        SlotCards& cards = out[slot->saveSlotIndex];
        cards.owned = Describe(slot->ownedCards);
        cards.binder = Describe(slot->binderCards);
        cards.favourites = Describe(slot->favouriteCards);
        for (const auto& stand : slot->cardsOnStands)
            if (stand) cards.stands.push_back(std::to_string(stand->standIndex) + ": " + Describe(*stand->card));
    }
    return out;
}

bool Holds(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

struct SlotKeepingFixture : ShopSceneFixture {
    // A new game's first day in the slot, with a card in the binder and a favourite, to its night.
    void FirstNightIn(int slot) {
        LoadShop(slot, false);
        auto* inventory = Get<InventoryManager>();
        const auto owned = inventory->GetPlayerCards();
        ASSERT_GE(owned.size(), 2u);
        inventory->AddCardToBinder(owned[0]);
        Get<OwnedCardsUIManager>()->favouritedCards.push_back(owned[1]);
        ASSERT_TRUE(Get<GameTurnManager>()->StartNewTurn(true));
    }
    void ThreeSlots() {
        for (int slot = 0; slot < SaveUtility::kSlotCount; ++slot) FirstNightIn(slot);
    }

    // The continued day through the loop: into the room, the clock clicked, the shop's day, the
    // door at closing, the evening summary's Next, and the night's save.
    void PlayTheDayAndTheNight() {
        auto* turns = Get<GameTurnManager>();
        const int day = turns->currentTurn;
        ShopPlayer player{game};
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        game.Step(5);
        Get<DoorClockManager>()->ClockSelected();
        // The visitors at the counter, the phone and the bird are seen to as they come, or the day
        // never ends; the mailbox the postman opens is left for later.
        testsupport::StepUntil(game, [&] {
            testsupport::SeeToTalkers();
            if (Get<UIStateManager>()->GetCurrentState() == UIStateManager::UIStateType::MailState)
                Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
            castscene::HearTheBirdIfReady(game);
            return turns->turnState == TS::Evening;
        }, 900.0f);
        ASSERT_EQ(turns->turnState, TS::Evening) << Get<ClockAnimator>()->m_customTime.Hours() << " h, "
                                                  << Get<CustomerManager>()->customersInStore.size() << " in the shop, state "
                                                  << static_cast<int>(Get<UIStateManager>()->GetCurrentState());
        Get<DoorClockManager>()->DoorSelected(UIStateManager::UIStateType::ShopExteriorState);
        auto* summary = Get<TurnSummaryManager>();
        testsupport::StepUntil(game, [&] { return summary->nextButton && summary->nextButton->activeInHierarchy(); }, 30.0f);
        ASSERT_TRUE(summary->nextButton->activeInHierarchy());
        player.TapOnUi(*summary->nextButton);
        testsupport::StepUntil(game, [&] { return turns->turnState == TS::Morning; }, 30.0f);
        ASSERT_EQ(turns->turnState, TS::Morning) << "the night has begun the next day";
        EXPECT_EQ(turns->currentTurn, std::min(day + 1, SaveUtility::kMaxGameTurn - 1));
    }
};

}  // namespace

TEST_F(SlotKeepingFixture, ACatalogueThatCannotBeReadStopsTheShopAndEverySlotKeepsItsCards) {
    ThreeSlots();
    const auto bytes = engine::File::ReadAllBytes(SaveUtility::GetFilePath());
    const auto before = CardsInTheFile();
    ASSERT_EQ(before.size(), 3u);
    ASSERT_FALSE(before.at(0).owned.empty());
    ASSERT_EQ(before.at(0).binder.size(), 1u);

    // One number in the card list out of range, in a fresh process.
    testsupport::TempFolder folder;
    const std::string data = scenetest::DataWith(folder, "cardList.json", "\"power\": 3", "\"power\": 1e20");
    ResetProcessState();
    engine::Assets::SetRoot(data);
    loggedErrors.Allow("cardList.json");
    loggedErrors.Allow("Couldnt find manager");  // what was built before the stop looks for the rest
    LoadShop(0, true);
    EXPECT_NE(engine::SceneManager::GetActiveScene()->buildError().find("cardList.json, row"), std::string::npos)
        << "the shop stops with the reason: " << engine::SceneManager::GetActiveScene()->buildError();

    // Whatever stands of it plays a day and, when it can, its night.
    game.StepSeconds(120.0f);
    if (auto* turns = ManagerUtility::FindManager<GameTurnManager>()) turns->StartNewTurn(true);
    EXPECT_EQ(CardsInTheFile(), before);
    EXPECT_EQ(engine::File::ReadAllBytes(SaveUtility::GetFilePath()), bytes);
}

TEST_F(SlotKeepingFixture, CopiesOfCardsTheCatalogueLacksComeThroughTheNightAsTheyWereStored) {
    ThreeSlots();
    // A catalogue update took card 4000 away: the file still holds copies of it in every list of
    // slot 0, one of them on stand 1.
    auto root = SaveUtility::GetSavedData();
    ASSERT_TRUE(root);
    auto& slot = *(*root->saveSlots)[0];
    const auto unknown = [](const std::string& serial, std::int32_t stand) {
        auto c = std::make_shared<SaveUtility::SavedPhysicalCard>();
        c->cardId = 4000;
        c->serialNumber = serial;
        c->shiny = true;
        c->mintCondition = true;
        c->purchasedAt = 12.35f;
        c->turnPurchased = 1;
        c->displayIndex = stand;
        return c;
    };
    const auto inHand = unknown("gone-in-hand", -1), onStand = unknown("gone-on-stand", 1);
    slot.ownedCards.push_back(inHand);
    slot.ownedCards.push_back(onStand);
    slot.binderCards.push_back(unknown("gone-in-binder", -1));
    slot.favouriteCards.push_back(inHand);
    auto stand = std::make_shared<SaveUtility::SavedCardStand>();
    stand->standIndex = 1;
    stand->card = onStand;
    slot.cardsOnStands.insert(slot.cardsOnStands.begin(), stand);
    engine::File::WriteAllBytes(SaveUtility::GetFilePath(), SaveUtility::Codec().Write(root));
    const auto before = CardsInTheFile();

    LoadShop(0, true);
    for (const auto& copy : Get<InventoryManager>()->GetPlayerCards())
        EXPECT_NE(copy->serialNumber.rfind("gone-", 0), 0u) << "a copy of a card the catalogue lacks is not played with";
    PlayTheDayAndTheNight();

    const auto after = CardsInTheFile();
    EXPECT_EQ(after.at(1), before.at(1));
    EXPECT_EQ(after.at(2), before.at(2));
    // Slot 0 played a day: whatever it held is still there, as it was stored.
    for (const auto& [list, was, is] : {std::tuple{"owned", before.at(0).owned, after.at(0).owned},
                                        std::tuple{"binder", before.at(0).binder, after.at(0).binder},
                                        std::tuple{"favourites", before.at(0).favourites, after.at(0).favourites},
                                        std::tuple{"stands", before.at(0).stands, after.at(0).stands}})
        for (const auto& entry : was) EXPECT_TRUE(Holds(is, entry)) << list << " lost " << entry;
    EXPECT_TRUE(Holds(after.at(0).stands, "1: " + Describe(*onStand)));
}

// A slot whose numbers stand at the edges of what a file may hold restores whole, plays its day
// and night (the sanitizer build checks the arithmetic on the way), and is written back readable:
// on the last day the game plays, the night keeps to that day.
TEST_F(SlotKeepingFixture, ASlotAtTheEdgesOfItsRangesPlaysTheLastDayAndIsReadBack) {
    FirstNightIn(0);
    constexpr std::int32_t days = SaveUtility::kMaxStoredDays;
    const engine::Decimal most(SaveUtility::kMaxMoney);
    auto root = SaveUtility::GetSavedData();
    ASSERT_TRUE(root);
    auto& slot = *(*root->saveSlots)[0];
    slot.gameTurn = SaveUtility::kMaxGameTurn;
    auto parcel = std::make_shared<Types::MailItem>();
    parcel->turnsToArrive = -days + 1;
    parcel->maxTurnsToArrive = days;
    slot.incomingMail.push_back(parcel);
    auto letter = std::make_shared<Types::MailItem>();
    letter->turnsToArrive = days - 1;
    slot.recievedMail.push_back(letter);
    auto request = std::make_shared<Types::AttributeBounty>(7, 3, 3);
    request->timeLimit = days;
    request->reward = most;
    slot.requests.push_back(request);
    auto goal = std::make_shared<SavedRecords::WeeklyGoalDto>();
    goal->type = SavedRecords::GoalType::Balance;
    goal->goalAmount = most;
    goal->goalProgress = -most;
    goal->turnLimit = -days;
    goal->decorationId = -1;
    slot.currentWeeklyGoal = goal;
    slot.vuriVaZuzezEnabled = true;
    slot.currentTaxPeriod = std::make_shared<SavedRecords::TaxPeriod>();
    slot.currentTaxPeriod->amount = most;
    slot.currentTaxPeriod->turnDue = -days;
    slot.cardPrices.begin()->second = most;
    slot.nextDayForRushHour = -days;
    slot.NTipsSeen = SaveUtility::kMaxCount;
    engine::File::WriteAllBytes(SaveUtility::GetFilePath(), SaveUtility::Codec().Write(root));
    ASSERT_EQ(SaveUtility::ReadSaveFile().state, SaveUtility::FileState::Read);

    SceneCommunicatorUtility::vuriVaZuzezEnabled = true;
    LoadShop(0, true);
    ASSERT_EQ(Get<GameTurnManager>()->currentTurn, SaveUtility::kMaxGameTurn - 1);
    PlayTheDayAndTheNight();

    const auto read = SaveUtility::ReadSaveFile();
    ASSERT_EQ(read.state, SaveUtility::FileState::Read) << read.error;
    EXPECT_EQ((*read.root->saveSlots)[0]->gameTurn, SaveUtility::kMaxGameTurn) << "the last day is played again";
}
