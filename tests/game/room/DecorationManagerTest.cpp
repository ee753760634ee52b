// The decoration catalogue: set-up, ownership and claiming, what may still be given, the
// decoration shop's restock, and the save and load of the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DecorationFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/events/GoalManager.h"

namespace decorationtest {
namespace {

struct Decorations : DecorationFixture {};

TEST_F(Decorations, SetUpNumbersTheCatalogueOwnsItsDefaultsAndGivesEachSetItsOwnPoster) {
    OpenRoom();
    ASSERT_EQ(decorations->decorations.size(), std::size_t{kCatalogueSize + 1});  // one set, one poster
    for (int i = 0; i < kCatalogueSize; ++i) EXPECT_EQ(At(i)->Id(), i);
    EXPECT_EQ(Trophy()->Id(), DecorationManager::islandDecorationIdOffset);
    // The defaults and the starting cactus are owned and stand in the room; nothing else does.
    for (int i = 0; i < kCatalogueSize; ++i) {
        const bool starts = i == kOak || i == kWelcomeMat || i == kPlaster || i == kCactus;
        EXPECT_EQ(At(i)->GetOwned(), starts) << At(i)->name;
        EXPECT_EQ(At(i)->GetInRoom(), starts) << At(i)->name;
    }
    EXPECT_EQ(decorations->currentFloor, At(kOak));
    EXPECT_EQ(decorations->currentRug, At(kWelcomeMat));
    EXPECT_EQ(decorations->currentWall, At(kPlaster));
    EXPECT_EQ(decorations->currentCurtain, nullptr);
    // The scene's cactus is its spot's decoration; the fern's image comes from its template.
    EXPECT_EQ(spots[0]->DecorationInSpot(), At(kCactus));
    ASSERT_TRUE(At(kFern)->image);
    EXPECT_EQ(At(kFern)->image->texture(), At(kFern)->objectTemplate->GetComponent<engine::MeshRenderer>()->drawMaterial()->mainTexture());
    // The set's poster: of its Rare card, named after the set.
    const auto poster = decorations->decorations.back();
    EXPECT_TRUE(poster->setPoster);
    EXPECT_EQ(poster->Id(), DecorationManager::setPosterIdOffset + 0);
    EXPECT_EQ(poster->category, Category::Poster);
    EXPECT_EQ(poster->name, "*Dawn Poster");
    EXPECT_EQ(decorations->GetSetPoster(*CardLibraryManager::setList.at(0)), poster);
    // The walls took the default wall's look on materials of their own.
    for (auto* wall : walls) {
        auto* renderer = wall->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(renderer->material()->color(), At(kPlaster)->wallColour);
        EXPECT_EQ(renderer->material()->mainTexture(), plainWallTexture->texture());
    }
}

TEST_F(Decorations, ASetPosterIsFoundForItsOwnSetEvenWhenAnotherSetsNameContainsItsName) {
    // Two sets, the first named with the second's name inside it.
    CardLibraryManager::ResetForTests();
    TextAccessor data;
    data.abilities = R"({"Items":[{"id":0,"name":"Swift"}]})";
    data.cardList = R"({"Items":[{"id":0,"name":"A"},{"id":1,"name":"B","rarity":2},{"id":2,"name":"C"},{"id":3,"name":"D","rarity":2}]})";
    data.setList = R"({"Items":[{"id":0,"name":"*Dawnfall","cards":[0,1]},{"id":1,"name":"*Dawn","cards":[2,3]}]})";
    data.setDesciption = R"({"Items":[]})";
    CardLibraryManager::GenerateLibraryFromFile(data);
    OpenRoom();
    const auto& sets = CardLibraryManager::setList;
    const auto first = decorations->GetSetPoster(*sets.at(0));
    const auto second = decorations->GetSetPoster(*sets.at(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "*Dawnfall Poster");
    EXPECT_EQ(second->name, "*Dawn Poster");
    EXPECT_EQ(second->Id(), DecorationManager::setPosterIdOffset + 1);
}

// Scene and card data the room cannot stand on stop the scene start with the fault named.
struct DataFault {
    std::string what;
    std::function<void(DecorationFixture&)> spoil;  // before the shop is built
    std::function<void(DecorationFixture&)> spoilRoom;  // once the room is, before it starts
    std::string message;
};

struct DecorationDataFaults : DecorationFixture, ::testing::WithParamInterface<DataFault> {};

TEST_P(DecorationDataFaults, AreNamedAtSceneStart) {
    const DataFault& c = GetParam();
    if (c.spoil) c.spoil(*this);
    loggedErrors.Allow(c.message);
    engine::LogCapture log;
    OpenRoom([this, &c] {
        if (c.spoilRoom) c.spoilRoom(*this);
    });
    // The first need of the catalogue after the card library is there (the slot's load at
    // scene start) makes the posters.
    try {
        decorations->GetOwnedDecorations();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    EXPECT_TRUE(log.Contains(c.message)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Room, DecorationDataFaults,
    ::testing::Values(
        DataFault{"a set without a Rare card",
                  [](DecorationFixture&) {
                      CardLibraryManager::ResetForTests();
                      TextAccessor data;
                      data.abilities = R"({"Items":[{"id":0,"name":"Swift"}]})";
                      data.cardList = R"({"Items":[{"id":0,"name":"A"},{"id":1,"name":"B","rarity":1}]})";
                      data.setList = R"({"Items":[{"id":0,"name":"*Plain","cards":[0,1]}]})";
                      data.setDesciption = R"({"Items":[]})";
                      CardLibraryManager::GenerateLibraryFromFile(data);
                  },
                  nullptr, "The set '*Plain' has no Rare card for its poster"},
        DataFault{"a spot placed with an object no template names", nullptr,
                  [](DecorationFixture& f) { engine::GameObject::CreateChild(f.spots[1]->decorParent.Get(), "Mystery Vase"); },
                  "No decoration has the room object 'Mystery Vase' as its template"},
        DataFault{"a decoration without a room object or image", nullptr,
                  [](DecorationFixture& f) { f.Add("Ghost", Category::SmallDecoration, engine::Color::white(), false); },
                  "The decoration 'Ghost' has no room object"},
        DataFault{"a template with two meshes and no image", nullptr,
                  [](DecorationFixture& f) {
                      auto d = f.AddSpotDecoration("Twin Lamp", Category::SmallDecoration, engine::Color::white(), false);
                      f.game.SpawnChild(*d->objectTemplate, "Second").AddComponent<engine::MeshRenderer>();
                  },
                  "Too many or too little mesh renderers from which to create image for Twin Lamp"}),
    [](const ::testing::TestParamInfo<DataFault>& info) {
        std::string name;
        for (char ch : info.param.what)
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST_F(Decorations, WhatMayStillBeGivenLeavesOutWhatIsOwnedPostedOfferedOrPromised) {
    OpenRoom();
    // Not owned, not starting, no poster, not the Queen's, and neither the visitor's nor the island's.
    EXPECT_EQ(Names(decorations->GetDecorationsToUnlock(false)),
              (std::vector<std::string>{"Marble Tiles", "Round Rug", "Mint Stripes", "Velvet Drapes", "Lace Panel", "Lava Lamp",
                                        "Fern", "Mountain Print"}));
    EXPECT_EQ(Names(decorations->GetDecorationsToUnlock(true)).size(), 10u);  // with the easel and the chime
    decorations->ClaimDecoration(At(kMarble), false);
    Parcel(kRoundRug, false);      // on its way
    Parcel(kStripes, true);        // in the mailbox, not unpacked
    Offer(kVelvet, 3);             // in the shop
    auto goal = std::make_shared<GoalManager::WeeklyGoal>();
    goal->decorationReward = At(kLace);
    goals->currentWeeklyGoal = goal;  // promised as this week's reward
    EXPECT_EQ(Names(decorations->GetDecorationsToUnlock(false)), (std::vector<std::string>{"Lava Lamp", "Fern", "Mountain Print"}));
    EXPECT_TRUE(decorations->DecorationsLeftToUnlock(false));
    // One left counts as none: no restock, no decoration goal.
    decorations->ClaimDecoration(At(kLavaLamp), false);
    decorations->ClaimDecoration(At(kFern), false);
    ASSERT_EQ(decorations->GetDecorationsToUnlock(false).size(), 1u);
    EXPECT_FALSE(decorations->DecorationsLeftToUnlock(false));
    const auto velvetOffer = decorations->marketplaceDecorations.front();
    decorations->RestockMarketplaceDecorations();
    EXPECT_EQ(decorations->marketplaceDecorations, (std::vector<std::shared_ptr<Types::MarketplaceListing>>{velvetOffer}));
    EXPECT_EQ(velvetOffer->turnsUntilExpiry, 2);
}

TEST_F(Decorations, RandomPicksTakeOneOfEachCategoryBeforeRepeatingOne) {
    OpenRoom([this] {
        // Leave small, small, big and poster to give (the visitor's easel included).
        for (int i : {kMarble, kRoundRug, kStripes, kVelvet, kLace, kShellChime}) At(i)->SetOwned(true);
    });
    for (int seed = 1; seed <= 20; ++seed) {
        RandomUtility::ResetForTests(true, seed);
        const auto picks = decorations->RandomlyGetDecorationsToUnlock(3, true);
        ASSERT_EQ(picks.size(), 3u);
        std::set<Category> kinds;
        for (const auto& p : picks) kinds.insert(p->category);
        EXPECT_EQ(kinds.size(), 3u) << "seed " << seed;
        // Asked for more than there are: all four, none twice.
        const auto all = decorations->RandomlyGetDecorationsToUnlock(9, true);
        EXPECT_EQ(std::set<DecorationRef>(all.begin(), all.end()).size(), 4u);
    }
}

TEST_F(Decorations, TheShopRestocksToSixOffersWithADealOfTheDayThatLastsOneDay) {
    OpenRoom();
    decorations->RestockMarketplaceDecorations();
    auto& offers = decorations->marketplaceDecorations;
    ASSERT_EQ(offers.size(), 6u);
    const auto deal = offers.front();
    EXPECT_TRUE(deal->discount);
    EXPECT_EQ(deal->price, Price("5"));
    EXPECT_EQ(deal->marketPrice, Price("20"));
    EXPECT_EQ(deal->turnsUntilExpiry, 1);
    std::set<int> ids;
    for (const auto& o : offers) {
        EXPECT_EQ(o->shopId, kDecorationShop);
        EXPECT_TRUE(o->IsDecorationAd());
        EXPECT_EQ(o->turnCreated, turns->currentTurn);
        ids.insert(o->decoration->id);
        if (o == deal) continue;
        EXPECT_FALSE(o->discount);
        EXPECT_EQ(o->price, Price("20"));
        EXPECT_GE(o->turnsUntilExpiry, 2);
        EXPECT_LE(o->turnsUntilExpiry, 4);
    }
    EXPECT_EQ(ids.size(), 6u);
    // The next day: the deal is gone, a bought (owned) offer too, and the shop is filled again
    // with a new deal.
    decorations->ClaimDecoration(decorations->GetDecorationFromSaved(offers[1]->decoration), false);
    const auto bought = offers[1];
    decorations->RestockMarketplaceDecorations();
    EXPECT_EQ(std::count(offers.begin(), offers.end(), deal), 0);
    EXPECT_EQ(std::count(offers.begin(), offers.end(), bought), 0);
    EXPECT_EQ(offers.size(), 6u);
    EXPECT_EQ(std::count_if(offers.begin(), offers.end(), [](const auto& o) { return o->discount; }), 1);
    // A full shop with nothing expiring takes nothing new and has no new deal.
    for (const auto& o : offers) {
        o->turnsUntilExpiry = 5;
        o->discount = false;
    }
    const auto before = offers;
    decorations->RestockMarketplaceDecorations();
    EXPECT_EQ(offers, before);
    EXPECT_EQ(std::count_if(offers.begin(), offers.end(), [](const auto& o) { return o->discount; }), 0);
}

TEST_F(Decorations, ClaimingPopsTheButtonAtTheNextReturnToTheRoomOrAtOnceWhenForced) {
    OpenRoom();
    ui->GetUIStateObjectFromState(UIStateManager::UIStateType::RoomState).showDecorationAndMagazineButtons = true;
    decorations->decorationsUnlocked = true;
    ui->SwitchState(UIStateManager::UIStateType::MailState);
    decorations->ClaimDecoration(At(kLavaLamp), false);
    EXPECT_TRUE(At(kLavaLamp)->GetOwned());
    EXPECT_FALSE(modeButton->activeSelf());
    ui->SwitchState(UIStateManager::UIStateType::RoomState);
    EXPECT_TRUE(modeButton->activeSelf());
    // Claiming it again changes nothing: no second pop waits for the room.
    ui->SwitchState(UIStateManager::UIStateType::MailState);
    decorations->ClaimDecoration(At(kLavaLamp), false);
    EXPECT_TRUE(ui->stateChangeCallbacks[UIStateManager::UIStateType::RoomState].empty());
    modeButton->SetActive(false);
    // Forced, it pops at once; a default decoration never pops it; an unknown one is not owned.
    decorations->ClaimDecoration(Trophy(), true);
    EXPECT_TRUE(Trophy()->GetOwned());
    EXPECT_TRUE(modeButton->activeSelf());
    auto stranger = std::make_shared<Types::Decoration>();
    stranger->SetId(777);
    decorations->ClaimDecoration(stranger, true);
    EXPECT_FALSE(stranger->GetOwned());
}

TEST_F(Decorations, TheButtonShowsOnlyWhenAskedUnlockedAndAllowedByTheScreen) {
    OpenRoom();
    ui->GetUIStateObjectFromState(UIStateManager::UIStateType::RoomState).showDecorationAndMagazineButtons = true;
    ui->SwitchState(UIStateManager::UIStateType::RoomState);
    struct Row {
        bool unlocked, asked, screenAllows, shown;
    };
    for (const Row& r : {Row{true, true, true, true}, Row{false, true, true, false}, Row{true, false, true, false},
                         Row{true, true, false, false}}) {
        ui->SwitchState(r.screenAllows ? UIStateManager::UIStateType::RoomState : UIStateManager::UIStateType::LaptopState);
        decorations->decorationsUnlocked = r.unlocked;
        decorations->ToggleDecorationButton(r.asked);
        EXPECT_EQ(modeButton->activeSelf(), r.shown) << r.unlocked << r.asked << r.screenAllows;
    }
    decorations->SetDecorationsUnlocked(false);
    ui->SwitchState(UIStateManager::UIStateType::RoomState);
    EXPECT_FALSE(modeButton->activeSelf());
    decorations->SetDecorationsUnlocked(true);
    EXPECT_TRUE(modeButton->activeSelf());
}

TEST_F(Decorations, PicturesFollowTheDecorationsKind) {
    OpenRoom();
    engine::GameObject& o = game.Spawn("Picture");
    auto& image = o.AddComponent<engine::Image>();
    const engine::Color tint(0.2f, 0.4f, 0.6f, 0.5f);
    struct Row {
        int decoration;
        bool setColour;
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color colour;
    };
    const std::vector<Row> rows = {
        {kLavaLamp, true, At(kLavaLamp)->image, engine::Color::white()},
        {kLavaLamp, false, At(kLavaLamp)->image, tint},
        {kStripes, true, At(kStripes)->wallTexture, engine::Color::white()},  // a textured wall: its texture
        {kPlaster, true, wallSwatch, At(kPlaster)->wallColour},               // a plain wall: the swatch, tinted
        {kPlaster, false, wallSwatch, tint},
    };
    for (const Row& r : rows) {
        image.color = tint;
        decorations->SetImageForDecoration(At(r.decoration), &image, r.setColour);
        EXPECT_EQ(image.sprite, r.sprite) << At(r.decoration)->name << " " << r.setColour;
        EXPECT_EQ(image.color, r.colour) << At(r.decoration)->name << " " << r.setColour;
    }
}

TEST_F(Decorations, TheQueensLetterDecorationArrivesInTheMailbox) {
    OpenRoom();
    decorations->GoToQueensLetterUnlockScreen();
    ASSERT_EQ(mail->recievedMail.size(), 1u);
    const auto& item = mail->recievedMail.front();
    EXPECT_EQ(item->turnsToArrive, 1);
    ASSERT_EQ(item->contents.size(), 1u);
    EXPECT_EQ(decorations->GetDecorationFromSaved(item->contents.front()->decoration), At(kRoyal));
    EXPECT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::MailState);
}

TEST_F(Decorations, AllSlotsAreFilledOnlyWithThePlayersOwnChoicesEverywhere) {
    OpenRoom();
    decorations->UnlockAllDecorations();
    EXPECT_FALSE(decorations->AllSlotsFilled());
    decorations->SetCurtain(At(kVelvet));
    decorations->SetFloor(At(kMarble));
    decorations->SetWall(At(kStripes));
    decorations->AddDecorationToSpot(spots[1], At(kLavaLamp));
    decorations->AddDecorationToSpot(spots[2], At(kFern));
    decorations->AddDecorationToSpot(spots[3], At(kMountain));
    EXPECT_FALSE(decorations->AllSlotsFilled());  // the starting cactus still stands in spot 0
    decorations->AddDecorationToSpot(spots[0], At(kEasel));
    EXPECT_TRUE(decorations->AllSlotsFilled());
    decorations->SetWall(At(kPlaster));
    EXPECT_FALSE(decorations->AllSlotsFilled());
}

}  // namespace
}  // namespace decorationtest
