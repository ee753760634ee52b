/*
 * Follows legendary cards from the claim screen to their achievements, and checks the wall
 * display, the marketplace offer, the booster condition and the scene data they depend on. The
 * fixture only assembles the scene; each test starts it with Begin, so that the scene data tests
 * can damage the data first. SetupCardUnlockScreen builds a claim card that rises to rest, its
 * select event sends it flying off, and the end event and removal follow. Records, materials, wall
 * frames and unlock values share one index from 0 to 5, and tests move between them by casting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/events/BountyBoard.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/BasicTranslation.h"
#include "game/room/LetterManager.h"
#include "game/room/WorldCardHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/WorldCollider.h"
#include "support/LoggedErrors.h"
#include "support/RecordingAchievements.h"
#include "support/ShopManagerSetup.h"

namespace {

using Unlock = Types::LegendaryCardUnlock;
using Condition = AchievementUtility::AchievementCondition;
using engine::Decimal;


// The indices 0 to 5 are cast to Unlock and also to the achievement condition. Both enums must
// therefore begin with the six legendaries in the same order.
constexpr int kLegendaries = 6;
// The id has to equal the vintage shop's index in the list built in SetUp, where it stands fourth.
constexpr std::int32_t kVintageShop = 3;

// Fills in the shop id alone, which is what decides whether a listing may give way to the
// legendary offer.
std::shared_ptr<Types::MarketplaceListing> Listing(std::int32_t shopId) {
    auto listing = std::make_shared<Types::MarketplaceListing>();
    listing->shopId = shopId;
    return listing;
}

// The legendary cards with their six records, looks and wall frames, the letter and the shop
// their checks read, and a claim card made in front of the stage.
struct LegendaryFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game{0.02f};
    testsupport::RecordingAchievements achievements;
    LegendaryCardManager* legendaries = nullptr;
    engine::GameObject* wall = nullptr;
    engine::GameObject* stage = nullptr;
    engine::GameObject* root = nullptr;

    void SetUp() override {
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        AchievementUtility::SetReporter(&achievements);
        root = &game.Spawn("Managers");
        game.SpawnChild(*root, "Registry").AddComponent<ManagerUtility>();
        root->AddComponent<TimerUtility>();
        root->AddComponent<InputManager>();
        root->AddComponent<CursorManager>();
        root->AddComponent<ControllerManager>();
        // The marketplace test expects this turn as the offer's turnCreated.
        game.SpawnChild(*root, "Turns").AddComponent<GameTurnManager>().currentTurn = 12;
        legendaries = &game.SpawnChild(*root, "Legendaries").AddComponent<LegendaryCardManager>();
        // Exactly one record and one material mapping are made for each unlock value. The check at
        // scene start counts both per value, so a missing or doubled entry is reported.
        for (int i = 0; i < kLegendaries; ++i) {
            auto card = std::make_shared<Types::LegendaryCard>();
            card->name = "Legendary " + std::to_string(i);
            card->unlockCondition = static_cast<Unlock>(i);
            legendaries->legendaryCards.push_back(card);
            legendaries->legendaryCardMaterialMappings.push_back(
                {static_cast<Unlock>(i), engine::Material::Create(), nullptr});
        }
        wall = &game.Spawn("Wall");
        for (int i = 0; i < kLegendaries; ++i) {
            auto& frame = game.SpawnChild(*wall, "Frame");
            auto& view = frame.AddComponent<WorldCardHandler>();
            // The shine starts switched off, so the wall test can tell that showing a frame also
            // turns on its shine.
            view.legendaryShinyLayer = &game.SpawnChild(frame, "Shine");
            view.legendaryShinyLayer->SetActive(false);
            legendaries->roomLegendaries.emplace_back(&view);
        }
        legendaries->roomLegendaryParent = wall;
        stage = &game.Spawn("Stage");
        // The three points are children of the stage, and so is the claim card. Their local
        // positions can therefore be compared directly with the card's.
        const auto point = [&](const char* name, engine::Vector3 at) {
            auto& p = game.SpawnChild(*stage, name);
            p.transform()->SetLocalPosition(at);
            return p.transform();
        };
        legendaries->legendaryCardClaimStartPosition = point("Start", {0, -1, 2});
        legendaries->legendaryCardClaimRestPosition = point("Rest", {0, 0, 2});
        legendaries->legendaryCardClaimFlyOffPosition = point("Off", {1, 1, 2});
        // The template is a function that builds a fresh card under the given parent on each
        // claim. The collider sits on the card itself and the face on a child, and the tests look
        // them up in just those places.
        legendaries->legendaryCardToClaimTemplate = [](engine::GameObject* parent) {
            engine::GameObject* card = engine::GameObject::CreateChild(parent, "ClaimCard");
            card->AddComponent<WorldCollider>().isDirectionalSelectable = true;
            // The two translations are the rise and the flight. The flight takes 0.4 seconds,
            // since the card must be at its end point 0.45 seconds after it is taken, and the 0.7
            // second wait before taking it is longer than either curve.
            for (float length : {0.4f, 0.6f}) {
                auto& move = card->AddComponent<BasicTranslation>();
                move.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, length, 1.0f);
                // Without a random start amount the two lengths hold exactly, which the timed
                // checks below depend on.
                move.randomizeStartAmount = 0.0f;
            }
            engine::GameObject::CreateChild(card, "Face")->AddComponent<WorldCardHandler>();
            return card;
        };
        // The scene start check requires an adoring-fan letter for FillAllDecorationSlots, so
        // leaving it out would make every test here log an error.
        auto letter = std::make_shared<Types::HandwrittenLetter>();
        letter->letterCategory = Types::LetterCategory::DecorationAdoringFan;
        letter->turnToArrive = -1;
        game.SpawnChild(*root, "Letters").AddComponent<LetterManager>().handwrittenLetters = {letter};
        auto vintage = std::make_shared<Types::MarketplaceShop>();
        vintage->SetId(kVintageShop);
        vintage->cardRange = Types::MarketplaceShop::CardRange::Vintage;
        // One day is the shortest delivery time that passes the marketplace's own check at scene
        // start; 0 would be logged as an error.
        vintage->minTimeToDeliver = 1;
        auto latest = std::make_shared<Types::MarketplaceShop>();
        latest->SetId(1);
        latest->cardRange = Types::MarketplaceShop::CardRange::Latest;
        latest->minTimeToDeliver = 1;
        // A shop's id is its place in the list once the scene starts.
        auto other = std::make_shared<Types::MarketplaceShop>(*latest);
        auto another = std::make_shared<Types::MarketplaceShop>(*latest);
        // The vintage shop must stay last: its index 3 then matches kVintageShop, and the case
        // that removes the last shop takes away the vintage one. The copies carry id 1 only until
        // the scene starts.
        game.SpawnChild(*root, "Market").AddComponent<MarketplaceManager>().shops = {other, latest, another, vintage};
        testsupport::AddShopManagers(*root);
    }
    void TearDown() override {
        loggedErrors.Verify();
        // The reporter is a raw pointer to a member of this fixture, so it must be cleared before
        // the fixture is destroyed.
        AchievementUtility::SetReporter(nullptr);
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
    }
    // Kept out of SetUp because the scene data is checked during the start, and some tests have to
    // change that data beforehand.
    void Begin() {
        game.Start();
        game.Step();
    }
    template <class T>
    T* Get() {
        return ManagerUtility::GetManager<T>();
    }
    // Counts reports instead of asking whether one exists, so an achievement reported twice shows
    // up as 2.
    long Count(Condition c) const {
        return std::count(achievements.completed.begin(), achievements.completed.end(), c);
    }
    // The player takes the claim card once it has come to rest.
    void TakeTheClaimCard() {
        game.StepSeconds(0.7f);
        legendaries->instantiatedCard->GetComponent<WorldCollider>()->selectEvent.Invoke();
    }
};

}  // namespace

// Claims the six cards in turn within one scene. The achievement for the whole set must stay at 0
// for indices 0 to 4 and appear with index 5.
TEST_F(LegendaryFixture, EachLegendaryIsClaimedOnceWithItsOwnAchievementAndAllSixWithOneMore) {
    Begin();
    for (int i = 0; i < kLegendaries; ++i) {
        const auto unlock = static_cast<Unlock>(i);
        SCOPED_TRACE(Types::EnumName(unlock));
        // The end event captures this local by reference. That holds because the claim card is
        // finished with before the loop body ends.
        int ended = 0;
        ASSERT_TRUE(legendaries->SetupCardUnlockScreen(unlock, [&ended] { ++ended; }));
        TakeTheClaimCard();
        // The flight is over after 0.4 seconds, so the end event has run, though the card object
        // lingers until 0.9. The second wait below brings the total to 1.2 seconds, so the old
        // card is gone before the next claim.
        game.StepSeconds(0.6f);
        EXPECT_EQ(ended, 1) << "the end event runs once the card has flown off";
        EXPECT_TRUE(legendaries->GetLegendary(unlock)->unlocked);
        EXPECT_EQ(Count(static_cast<Condition>(i)), 1);
        EXPECT_EQ(Count(Condition::AllLegendaries), i == kLegendaries - 1 ? 1 : 0);

        // Claimed already: no claim card, no end event, no achievement again.
        EXPECT_FALSE(legendaries->SetupCardUnlockScreen(unlock, [&ended] { ++ended; }));
        // Unlocking directly goes round the claim screen, so this shows that UnlockCard itself
        // ignores a card that is already unlocked.
        legendaries->UnlockCard(unlock);
        game.StepSeconds(0.6f);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(Count(static_cast<Condition>(i)), 1);
    }
    // Six single achievements and one for the set make 7 reports, which also rules out a report of
    // some other condition.
    EXPECT_EQ(achievements.completed.size(), static_cast<std::size_t>(kLegendaries + 1));
}

TEST_F(LegendaryFixture, TheClaimCardRisesToRestFliesOffWhenTakenAndIsGoneHalfASecondLater) {
    Begin();
    legendaries->SetupCardUnlockScreen(Unlock::TalkToRarire, [] {});
    // This plain pointer is good only while the card exists. After the last wait the test asks
    // instantiatedCard instead, which turns empty once the object is destroyed.
    engine::GameObject* card = legendaries->instantiatedCard.Get();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->parent(), stage);
    EXPECT_EQ(card->GetComponentInChildren<WorldCardHandler>()->legendaryCard, Unlock::TalkToRarire);
    game.StepSeconds(0.7f);
    EXPECT_EQ(card->transform()->localPosition(), engine::Vector3(0, 0, 2));
    card->GetComponent<WorldCollider>()->selectEvent.Invoke();
    card->GetComponent<WorldCollider>()->selectEvent.Invoke();  // a second press while it flies
    // Counted from the press, the flight ends at 0.4 seconds and the removal is due at 0.9. The
    // three waits look at 0.45, 0.75 and 1.05 seconds, so they see the card landed, still present
    // and gone.
    game.StepSeconds(0.45f);
    EXPECT_EQ(card->transform()->localPosition(), engine::Vector3(1, 1, 2));
    game.StepSeconds(0.3f);
    EXPECT_TRUE(legendaries->instantiatedCard) << "still there until half a second after its flight";
    game.StepSeconds(0.3f);
    EXPECT_FALSE(legendaries->instantiatedCard);
    // The select event was invoked twice, yet the achievement is reported a single time.
    EXPECT_EQ(Count(Condition::LegendaryFriendship), 1);
}

TEST_F(LegendaryFixture, TheWallShowsEachUnlockedLegendaryAndHidesNothingItShowed) {
    Begin();
    // With no card unlocked, the parent is hidden as well as each frame.
    legendaries->Initialize();
    EXPECT_FALSE(wall->activeSelf());
    for (const auto& frame : legendaries->roomLegendaries) EXPECT_FALSE(frame->gameObject()->activeSelf());

    legendaries->legendaryCards[1]->unlocked = true;
    legendaries->legendaryCards[4]->unlocked = true;
    // Unlocking indices 1 and 4 leaves locked cards before, between and after them, so a frame
    // paired with the wrong card would show.
    legendaries->UpdateLegendariesInShop();
    EXPECT_TRUE(wall->activeSelf());
    for (int i = 0; i < kLegendaries; ++i) {
        const bool shown = i == 1 || i == 4;
        WorldCardHandler* frame = legendaries->roomLegendaries[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(frame->gameObject()->activeSelf(), shown) << i;
        EXPECT_EQ(frame->legendaryShinyLayer->activeSelf(), shown) << i;
        if (shown) EXPECT_EQ(frame->legendaryCard, static_cast<Unlock>(i));
    }
    legendaries->legendaryCards[1]->unlocked = false;  // never happens in play: a frame once shown stays
    // The update switches frames on but does not switch them off, so frame 1 stays visible
    // although its record is locked again.
    legendaries->UpdateLegendariesInShop();
    EXPECT_TRUE(legendaries->roomLegendaries[1]->gameObject()->activeSelf());
}

TEST_F(LegendaryFixture, TheMoneyLegendaryIsOfferedFromFiveHundredInTheVintageShop) {
    Begin();
    struct Case {
        const char* name;
        const char* balance;
        bool unlocked;
        bool offerAlreadyListed;
        std::vector<std::int32_t> shopsListed;
        bool offered;
        // The offer itself is not in this list. In the first case shops 1, 3, 3 become 1, 3 plus
        // the offer, so one vintage listing gives way; with no vintage listing nothing is removed.
        std::vector<std::int32_t> shopsAfter;  // the shops of the other listings afterwards
    };
    const Case cases[] = {
        {"exactly 500", "500", false, false, {1, kVintageShop, kVintageShop}, true, {1, kVintageShop}},
        {"a little under", "499.95", false, false, {1, kVintageShop}, false, {1, kVintageShop}},
        {"already unlocked", "900", true, false, {kVintageShop}, false, {kVintageShop}},
        {"already on offer", "900", false, true, {kVintageShop}, false, {kVintageShop}},
        {"no vintage listing today", "900", false, false, {1, 1}, true, {1, 1}},
    };
    auto* inventory = Get<InventoryManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is written directly, which sets the exact amount without going through the
        // balance display.
        inventory->balance = Decimal::Parse(c.balance);
        legendaries->GetLegendary(Unlock::MakeLotsOfMoney)->unlocked = c.unlocked;
        std::vector<std::shared_ptr<Types::MarketplaceListing>> ads;
        for (std::int32_t shop : c.shopsListed) ads.push_back(Listing(shop));
        if (c.offerAlreadyListed) ads.front()->legendaryCard = true;
        // A copy of the pointers, so the comparison for a refused offer demands the same listing
        // objects in the same order.
        const auto before = ads;
        legendaries->CheckForLegendaryInMarketplace(ads);
        if (!c.offered) {
            EXPECT_EQ(ads, before);
            continue;
        }
        // The offer is appended at the end, which is why the loop below stops one short of the
        // last element. This assertion also guarantees that the list is not empty when back() is
        // read.
        ASSERT_EQ(ads.size(), c.shopsAfter.size() + 1);
        std::vector<std::int32_t> others;
        for (std::size_t i = 0; i + 1 < ads.size(); ++i) others.push_back(ads[i]->shopId);
        EXPECT_EQ(others, c.shopsAfter);
        const auto& offer = ads.back();
        EXPECT_TRUE(offer->legendaryCard);
        EXPECT_EQ(offer->legendaryCardUnlockCondition, Unlock::MakeLotsOfMoney);
        // The asking price equals the balance from which the offer appears, so a player with
        // exactly 500 can pay it.
        EXPECT_EQ(offer->price, Decimal(500));
        EXPECT_EQ(offer->marketPrice, Decimal(500));
        EXPECT_EQ(offer->shopId, kVintageShop);
        EXPECT_EQ(offer->turnCreated, 12);
        EXPECT_FALSE(offer->IsCardAd() || offer->IsBoosterAd() || offer->IsDecorationAd()) << "none of the other kinds";
    }
}

TEST_F(LegendaryFixture, TheKarmaLegendaryIsDueFromABoosterOnlyAfterAGenerousRequestAndOnlyOnce) {
    Begin();
    auto* board = Get<BountyBoard>();
    struct Case {
        bool generous, unlocked, due;
    };
    // Both flags are set anew for each case, so the order does not matter. The last case repeats
    // the generous request of the first with the card already unlocked, which is enough to refuse
    // it.
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        board->generouslyFilledRequest = c.generous;
        legendaries->GetLegendary(Unlock::GenerouslyFillARequest)->unlocked = c.unlocked;
        EXPECT_EQ(legendaries->CanClaimLegendaryFromBooster(), c.due) << c.generous << c.unlocked;
    }
}

namespace {

// One way of damaging the scene data and the text that must be logged for it. breakIt is a plain
// function pointer, so its lambdas cannot capture and get the fixture as an argument instead.
struct SceneDataCase {
    const char* name;
    void (*breakIt)(LegendaryFixture&);
    const char* message;
};
struct SceneDataFixture : LegendaryFixture, ::testing::WithParamInterface<SceneDataCase> {};

// The affected unlock follows from the index. Removing the last mapping hits index 5,
// GenerouslyFillARequest, and doubling record 2 gives FillAllDecorationSlots a second one. The
// frame case is a plain count, 6 cards against 5 frames.
const SceneDataCase kSceneDataCases[] = {
    {"ALook", [](LegendaryFixture& f) { f.legendaries->legendaryCardMaterialMappings.pop_back(); },
     "0 material mappings for GenerouslyFillARequest"},
    {"ASecondRecord",
     [](LegendaryFixture& f) {
         f.legendaries->legendaryCards.push_back(
             std::make_shared<Types::LegendaryCard>(*f.legendaries->legendaryCards[2]));
     },
     "2 legendary cards for FillAllDecorationSlots"},
    {"TheLetter",
     [](LegendaryFixture& f) { f.root->GetComponentInChildren<LetterManager>()->handwrittenLetters.clear(); },
     "no adoring-fan letter for FillAllDecorationSlots"},
    {"TheShop", [](LegendaryFixture& f) { f.root->GetComponentInChildren<MarketplaceManager>()->shops.pop_back(); },
     "no vintage shop for MakeLotsOfMoney"},
    {"AFrame", [](LegendaryFixture& f) { f.legendaries->roomLegendaries.pop_back(); },
     "6 legendary cards but 5 wall frames"},
};

}  // namespace

// The damage, the allowance and the log capture must all be in place before Begin, because the
// message is written while the scene starts. Without the allowance, the check in TearDown would
// fail on the expected error.
TEST_P(SceneDataFixture, MissingSceneDataForALegendaryIsAnErrorAtSceneStart) {
    GetParam().breakIt(*this);
    loggedErrors.Allow("scene data is incomplete");
    engine::LogCapture log;
    Begin();
    EXPECT_TRUE(log.Contains(GetParam().message)) << "expected: " << GetParam().message;
}

// The case name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(Missing, SceneDataFixture, ::testing::ValuesIn(kSceneDataCases),
                         [](const auto& info) { return std::string(info.param.name); });
