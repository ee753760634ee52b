/*
 * Drives the card editor as its buttons and sliders would, inside a headless game, and checks the
 * card it holds, the card list it writes and the library read back from that list. The fixture
 * builds a two-card catalogue in memory and sends saves to a temporary folder. The last test is
 * separate and times the notification text.
 */
#include "devtools/CardCreationManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/storage/File.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/TextAccessor.h"
#include "game/ui/SliderHandler.h"
#include "support/PictureFolder.h"
#include "support/TempFolder.h"

namespace {

// The library is static and outlives a test, so it is reset before and after each one. Card 0
// leaves most fields out, while card 1 sets all those a load has to bring into the editor.
struct CardEditor : ::testing::Test {
    // Declared ahead of the game, so the pictures are there before it is built and are removed
    // after it is destroyed.
    testsupport::PictureFolder pictures{{"Swift", "Stone"}, {"art_0", "art_1"}};
    testsupport::TempFolder dataFolder;
    engine::test::HeadlessGame game{0.25f};
    CardCreationManager* editor = nullptr;

    void SetUp() override {
        CardLibraryManager::ResetForTests();
        TextAccessor data;
        data.abilities = R"({"Items":[{"id":0,"name":"Swift"},{"id":1,"name":"Stone"}]})";
        data.cardList = R"({"Items":[{"id":0,"name":"A","image":"art_0"},{"id":1,"name":"B","power":5,"rarity":1,)"
                        R"("colour":3,"ability":1,"image":"art_1","artSize":1.5,"artXPosition":-0.5,"artYPosition":0.25}]})";
        data.setList = R"({"Items":[]})";
        data.setDesciption = R"({"Items":[]})";
        CardLibraryManager::GenerateLibraryFromFile(data);
        auto& holder = game.Spawn("Editor");
        editor = &holder.AddComponent<CardCreationManager>();
        // The folder and the three sliders are assigned before Start, so they are in place when
        // the editor's first frame runs.
        editor->dataFolder = dataFolder.path();
        for (auto* slider : {&editor->sizeFactorSlider, &editor->artXPositionSlider, &editor->artYPositionSlider})
            *slider = &game.SpawnChild(holder, "Slider").AddComponent<MwButtons::SliderHandler>();
        game.Start();
        game.Step();
    }
    void TearDown() override { CardLibraryManager::ResetForTests(); }
};

}  // namespace

// The cases walk the edges of the 0 to 10 range and of the rarity bands: 10 up gives 0, 0 down
// gives 10, 3 is still Common, 4 and 7 are Uncommon, 8 is Rare.
TEST_F(CardEditor, PowerWrapsInsideItsRangeAndSetsTheRarity) {
    const struct {
        int from;
        bool up;
        int power;
        Types::CardRarity rarity;
    } cases[] = {
        {10, true, 0, Types::CardRarity::Common},  {0, false, 10, Types::CardRarity::Rare},
        {3, true, 4, Types::CardRarity::Uncommon}, {8, false, 7, Types::CardRarity::Uncommon},
        {7, true, 8, Types::CardRarity::Rare},     {4, false, 3, Types::CardRarity::Common},
    };
    for (const auto& c : cases) {
        // The starting power is set directly, so no case depends on the one before.
        editor->currentPower = c.from;
        c.up ? editor->IncreasePower() : editor->DecreasePower();
        EXPECT_EQ(editor->GetCurrentCard()->power, c.power) << c.from;
        EXPECT_EQ(editor->GetCurrentCard()->rarity, c.rarity) << c.from;
    }
}

TEST_F(CardEditor, ABlankCardCyclesColoursAndAbilitiesAndTheSlidersFrameItsArt) {
    // The slider checks at the end read through this reference, so they look at the card object
    // the editor held at the start.
    const auto& card = *editor->GetCurrentCard();
    EXPECT_EQ(card.name, "Enter card name here");
    EXPECT_EQ(card.description, "Enter flavour text here");
    EXPECT_EQ(card.colour, Types::CardColour::Black);
    for (auto colour : {Types::CardColour::Blue, Types::CardColour::Green, Types::CardColour::Purple,
                        Types::CardColour::Yellow, Types::CardColour::Black}) {
        editor->IterateColour();
        EXPECT_EQ(editor->GetCurrentCard()->colour, colour);
    }
    // The catalogue has two abilities, so two steps from the first come back to it.
    editor->IterateAbility();
    editor->IterateAbility();
    EXPECT_EQ(editor->GetCurrentCard()->ability->name, "Swift");  // wrapped
    // Sliders at 0.5 give the art its own size and no offset.
    game.Step();
    EXPECT_FLOAT_EQ(card.artSize, 1.0f);
    EXPECT_FLOAT_EQ(card.artXPosition, 0.0f);
    EXPECT_FLOAT_EQ(card.artYPosition, 0.0f);
}

TEST_F(CardEditor, ALoadedCardSavedAsNewIsAppendedWithTheNextIdAndWrittenToTheCardList) {
    editor->LoadCard(*CardLibraryManager::GetCardById(1));
    // The sliders run from 0 to 1. Size is twice the value, so 1.5 sits at 0.75. An offset runs
    // from -1 to 1, so the value is (offset + 1) / 2: -0.5 gives 0.25 and 0.25 gives 0.625.
    EXPECT_FLOAT_EQ(editor->sizeFactorSlider->value, 0.75f);
    EXPECT_FLOAT_EQ(editor->artXPositionSlider->value, 0.25f);
    EXPECT_FLOAT_EQ(editor->artYPositionSlider->value, 0.625f);
    EXPECT_EQ(editor->currentPower, 5);
    EXPECT_EQ(editor->currentColour, 3);  // Purple in the editor's cycle
    game.Step();                          // the sliders frame the art as loaded
    editor->UpdateName("B Prime");
    editor->SaveAsNewCard();
    // The catalogue holds ids 0 and 1, so the new card takes 2.
    EXPECT_EQ(editor->GetCurrentCard()->id, 2);
    const auto saved = engine::File::ReadAllText((std::filesystem::path(dataFolder.path()) / "cardList.json").string());
    EXPECT_NE(saved.find("\"name\": \"B Prime\""), std::string::npos);
    ASSERT_EQ(CardLibraryManager::GetAllCards().size(), 3u);  // read back from the file
    const auto& back = *CardLibraryManager::GetCardById(2);
    EXPECT_EQ(back.power, 5);
    EXPECT_FLOAT_EQ(back.artSize, 1.5f);
    EXPECT_FLOAT_EQ(back.artXPosition, -0.5f);
    // The new card keeps the picture of the card it was loaded from.
    EXPECT_EQ(CardLibraryManager::GetCardArtSprite(back)->name, "art_1");
    EXPECT_EQ(CardLibraryManager::GetCardById(1)->name, "B");  // the loaded card stays
}

// Each step is 0.25 s. At the first check 3.25 s have passed since "one" but 1.75 s since "two",
// so the notice is still up only if the second message restarted the count. Two more steps make
// 2.25 s and it must be gone.
TEST(DevToolsNotificationTiming, ASecondMessageRestartsTheTwoSeconds) {
    engine::test::HeadlessGame game{0.25f};
    auto& holder = game.Spawn("Notice");
    auto& notice = holder.AddComponent<DevToolsNotification>();
    game.Start();
    notice.SetNotificationText("one");
    game.Step(6);  // 1.5 s
    notice.SetNotificationText("two");
    game.Step(7);  // 1.75 s after the second
    EXPECT_TRUE(holder.activeSelf());
    game.Step(2);
    EXPECT_FALSE(holder.activeSelf());
}
