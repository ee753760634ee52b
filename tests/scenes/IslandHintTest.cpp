// The card table's one-line hint through a real first battle: the first turn walks the player
// through a creature, a support and the battle phase, and the battle phase asks to end it once
// every creature has attacked.
#include "CardTableFixture.h"

#include "engine/assets/Assets.h"
#include "engine/math/Vector4.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/EnumHelper.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/islandtrip/CgiLegendaryCardManager.h"
#include "game/dialogue/DialogueUI.h"
#include "game/ui/CursorManager.h"
#include "island/IslandManager.h"
#include "island/CardGameTutorialManager.h"
#include "island/CgiTipsManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandDialogueManager.h"
#include "scenes/IslandNarration.h"

namespace cardtable {
namespace {

using CardGameIsland::CardGameTutorialManager;
using Condition = CardGameTutorialManager::UniqueTutorialCondition;

struct IslandHintTest : CardTableFixture {
    CardGameTutorialManager* tutorial = nullptr;
    engine::Text* hint = nullptr;

    void OpenFirstBattle() {
        CardGameIslandScene::TableMatch match;
        match.firstBattle = true;
        Open(match);
        tutorial = ManagerUtility::GetManager<CardGameTutorialManager>();
        IslandNarration::Fill(IslandNarration::ReadNarration(), *tutorial,
                              *ManagerUtility::GetManager<CardGameIsland::IslandDialogueManager>());
        hint = &tutorial->gameObject()->AddComponent<engine::Text>();
        tutorial->mainTutorialText = hint;
    }
    std::optional<Condition> HintCondition() const {
        if (!tutorial->currentMessage) return std::nullopt;
        return tutorial->currentMessage->uniqueCondition;
    }
    std::string Hint() const { return hint->text(); }

    // The island's narration built into the open table, as the island scene builds it; the
    // registry is told of the new managers as the scene's start would have collected them.
    CardGameIsland::IslandDialogueManager* BuildNarration() {
        tutorial = ManagerUtility::GetManager<CardGameTutorialManager>();
        auto* dialogue = ManagerUtility::GetManager<CardGameIsland::IslandDialogueManager>();
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        engine::GameObject* root = engine::GameObject::Find("Managers");
        EXPECT_TRUE(canvas && root);
        IslandNarration::Build(*root, *canvas, ManagerUtility::GetManager<CursorManager>()->cursorObject.Get(), *tutorial,
                               *dialogue);
        ManagerUtility::staticManagers.emplace_back(root->GetComponentInChildren<CardGameIsland::CgiTipsManager>(true));
        ManagerUtility::staticManagers.emplace_back(root->GetComponentInChildren<DialogueRunner>(true));
        hint = tutorial->mainTutorialText.Get();
        return dialogue;
    }
};

TEST_F(IslandHintTest, TheFirstTurnWalksThroughACreatureASupportAndTheBattlePhase) {
    OpenFirstBattle();
    ASSERT_TRUE(PlayersMain());
    ASSERT_EQ(Game().CurrentTurn(), 1);
    tutorial->CheckForMessageUpdate();
    EXPECT_EQ(HintCondition(), Condition::PlayFirstCreature);
    EXPECT_EQ(Hint(), "Drag a Card from your hand onto your Creature area to play it as a Creature");

    PlayFromHand(0, true);
    ASSERT_TRUE(StepUntil([&] { return Side(true).creatures.size() == 1; }, 5.0f));
    tutorial->CheckForMessageUpdate();
    EXPECT_EQ(HintCondition(), Condition::PlayFirstSupports);

    PlayFromHand(0, false);
    ASSERT_TRUE(StepUntil([&] { return Side(true).supports.size() == 1; }, 5.0f));
    tutorial->CheckForMessageUpdate();
    EXPECT_EQ(HintCondition(), Condition::GoToBattlePhase);
    EXPECT_EQ(Hint(), "Your field is ready: press the Battle button to start the Battle Phase");
}

TEST_F(IslandHintTest, TheHintFollowsTheOpponentsTurnAndTheBattleStagesAndEmptiesWithoutAMatch) {
    OpenFirstBattle();
    ASSERT_TRUE(PlayersMain());
    PlayFromHand(0, true);
    ASSERT_TRUE(StepUntil([&] { return Side(true).creatures.size() == 1; }, 5.0f));
    PlayFromHand(0, false);
    ASSERT_TRUE(StepUntil([&] { return Side(true).supports.size() == 1; }, 5.0f));
    ASSERT_TRUE(StepUntil([&] { return CardTableFixture::Shown(Table().nextPhaseButton); }, 5.0f));
    PressScreenButton(*Table().nextPhaseButton.Get());
    ASSERT_TRUE(StepUntil([&] { return Game().CurrentGameState() == Phase::Battle && Table().PlayerCanInteract(); }, 10.0f));
    tutorial->CheckForMessageUpdate();
    ASSERT_TRUE(tutorial->currentMessage);
    EXPECT_EQ(HintCondition(), Condition::None);
    EXPECT_EQ(Hint(), "Choose one of your Creatures to attack with");

    // With its one creature exhausted, the battle phase asks to be ended.
    for (auto& slot : Table().playerUiElements.creatureCards) slot.Get()->exhausted = true;
    tutorial->CheckForMessageUpdate();
    EXPECT_EQ(HintCondition(), Condition::EndBattlePhase);
    EXPECT_EQ(Hint(), "All your Creatures have attacked: end the Battle Phase");

    // The turn passes: the opponent's turn has its own line.
    PressScreenButton(*Table().nextPhaseButton.Get());
    ASSERT_TRUE(StepUntil([&] { return !Game().PlayersTurn() && !Table().PlayerCanInteract(); }, 20.0f));
    tutorial->CheckForMessageUpdate();
    EXPECT_EQ(HintCondition(), Condition::OpponentsTurn);
    EXPECT_EQ(Hint(), "Your opponent is playing their turn...");

    // A hint list with nothing for the moment empties the line.
    tutorial->tutorialMessages.clear();
    tutorial->CheckForMessageUpdate();
    EXPECT_FALSE(tutorial->currentMessage);
    EXPECT_EQ(Hint(), "");
}

// The island's plates and its dialogue box as the scene builds them, over a first battle drawn
// into memory: the hint, the map tip in its place and a map tutorial line.
TEST_F(IslandHintTest, TheHintTheTipAndTheDialogueBoxAreDrawnClearOfTheTable) {
    CardGameIslandScene::TableMatch match;
    match.firstBattle = true;
    Open(match, true);
    auto* dialogue = BuildNarration();
    ASSERT_TRUE(PlayersMain());
    tutorial->CheckForMessageUpdate();
    engine::GameObject* hintPlate = tutorial->tutorialObjects.front().Get();
    EXPECT_TRUE(hintPlate->activeInHierarchy());
    EXPECT_EQ(Hint(), "Drag a Card from your hand onto your Creature area to play it as a Creature");
    // Clear of every hand card: the screen boxes do not meet.
    const auto box = [](const engine::GameObject& element) {
        engine::Vector3 corners[4];
        element.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        engine::Vector4 b(corners[0].x, corners[0].y, corners[0].x, corners[0].y);  // min x, min y, max x, max y
        for (const auto& c : corners) b = {std::min(b.x, c.x), std::min(b.y, c.y), std::max(b.z, c.x), std::max(b.w, c.y)};
        return b;
    };
    const auto plate = box(*hintPlate);
    ASSERT_FALSE(Table().HandCards().empty());
    for (auto* card : Table().HandCards()) {
        const auto r = box(*card->gameObject());
        const bool meet = plate.x < r.z && r.x < plate.z && plate.y < r.w && r.y < plate.w;
        EXPECT_FALSE(meet) << card->gameObject()->name();
    }
    EXPECT_TRUE(tutorial->creatureArrowIndicator->activeInHierarchy());
    EXPECT_FALSE(tutorial->supportArrowIndicator->activeInHierarchy());
    Seconds(0.5f);
    Shoot("island-card-table-hint.png");
    PlayFromHand(0, true);
    ASSERT_TRUE(StepUntil([&] { return Side(true).creatures.size() == 1; }, 5.0f));
    tutorial->CheckForMessageUpdate();
    EXPECT_FALSE(tutorial->creatureArrowIndicator->activeInHierarchy());
    EXPECT_TRUE(tutorial->supportArrowIndicator->activeInHierarchy());
    Seconds(0.5f);
    Shoot("island-card-table-support-hint.png");

    tutorial->tutorialMessages.clear();
    tutorial->CheckForMessageUpdate();
    EXPECT_FALSE(hintPlate->activeInHierarchy());
    auto* tips = ManagerUtility::GetManager<CardGameIsland::CgiTipsManager>();
    tips->nodes = {ManagerUtility::GetManager<CardGameIsland::IslandMapManager>()->CurrentNode()};
    tips->SetTipToDisplay();
    Shoot("island-map-tip.png");
    tips->DisableTip();

    dialogue->skipDialogues = false;
    dialogue->mapTutorialTemplates = {dialogue->mapTutorialTemplates.front()};
    ASSERT_TRUE(dialogue->StartMapTutorial());
    Seconds(3.0f);
    Shoot("island-map-tutorial-dialogue.png");
}

TEST_F(IslandHintTest, TheHintIsPutAwayWhenTheMatchEnds) {
    CardGameIslandScene::TableMatch match;
    match.playerDeck = WeakDeck();
    match.scoreToWin = 6;
    match.firstBattle = true;
    Open(match, true);
    BuildNarration();
    ASSERT_TRUE(PlayersMain());
    engine::GameObject* hintPlate = tutorial->tutorialObjects.front().Get();
    ASSERT_TRUE(StepUntil([&] { return hintPlate->activeInHierarchy(); }, 2.0f)) << "a hint shows during the match";
    ASSERT_TRUE(PlayTheMatch()) << Moves();
    ASSERT_LT(Side(true).trophies, Side(false).trophies) << Moves();
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().gameResultsParent); }, 20.0f));
    EXPECT_EQ(Table().battleResultTitle.Get()->text(), "You Lost");
    EXPECT_FALSE(hintPlate->activeInHierarchy()) << "still showing: " << Hint();
    EXPECT_EQ(tutorial->currentMessage, nullptr);
    // A late update from the table (a card put away, a stage change) brings back no hint.
    tutorial->CheckForMessageUpdate();
    EXPECT_FALSE(hintPlate->activeInHierarchy());
    Seconds(0.5f);
    Shoot("island-card-table-lost.png");
}

// An opponent not met yet introduces itself through the dialogue box, clicked through with the
// mouse; the match is dealt when the talk ends, and the opponent counts as met.
TEST_F(IslandHintTest, AnUnmetOpponentsIntroductionIsClickedThroughAndThenTheMatchIsDealt) {
    Open(CardGameIslandScene::TableMatch{});
    auto* dialogue = BuildNarration();
    // The table opened its match at once; it starts again, with the opponent a stranger.
    TimerUtility::ClearTimers();
    auto* island = ManagerUtility::GetManager<IslandManager>();
    island->charactersEncountered.clear();
    dialogue->skipDialogues = false;
    Game().StartNewCardGame();
    game->Step(2);
    auto* runner = ManagerUtility::GetManager<DialogueRunner>();
    ASSERT_TRUE(runner->isDialogueRunning());
    EXPECT_EQ(runner->dialogueTitleText.Get()->GetComponentInChildren<engine::Text>(true)->text(), "Rizir");
    EXPECT_EQ(island->CharactersEncountered(), std::vector<std::string>{"Rizir"});
    EXPECT_TRUE(Side(true).hand.empty()) << "nothing is dealt while the opponent talks";

    auto* ui = dynamic_cast<DialogueUI*>(runner->dialogueUI.Get());
    ASSERT_TRUE(ui);
    for (int line = 0; line < 5 && runner->isDialogueRunning(); ++line) {
        ASSERT_TRUE(StepUntil([&] { return !ui->dialogueRendering && ui->continueButton->activeInHierarchy(); }, 10.0f));
        Seconds(0.3f);
        Tap(ScreenOfUi(*ui->continueButton.Get()));
        Seconds(0.3f);
    }
    EXPECT_FALSE(runner->isDialogueRunning());
    ASSERT_TRUE(PlayersMain()) << "the match is dealt and played after the talk";
    EXPECT_EQ(Side(true).hand.size(), Table().HandCards().size());
}

}  // namespace
}  // namespace cardtable

namespace cardtable {
namespace {

// The narration file's faults are named with the entry they are in.
TEST(IslandNarrationData, ABadEntryIsNamedWithItsPlace) {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    CardGameTutorialManager tutorial;
    CardGameIsland::IslandDialogueManager dialogue;
    const auto shipped = IslandNarration::ReadNarration();
    IslandNarration::Fill(shipped, tutorial, dialogue);
    EXPECT_EQ(dialogue.mapTutorialTemplates.size(), 3u);
    ASSERT_TRUE(dialogue.victoryDialogueTemplate);
    // Every hint has its line in the localisation table.
    LocalisationUtility::Initialize(TextAccessor::LoadFromData()->localisation);
    for (const auto& message : tutorial.tutorialMessages)
        EXPECT_FALSE(LocalisationUtility::GetLocalisedString(message.message).empty()) << message.message;
    // So has every legendary card's description on the trip's choice, and the failed island save.
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::Japanese);
    for (const auto unlock : EnumHelper::GetListOfEnumValues<Types::LegendaryCardUnlock>()) {
        const std::string english = CgiLegendaryCardManager::Description(unlock);
        const std::string shown = LocalisationUtility::GetLocalisedString(english);
        EXPECT_FALSE(shown.empty() || shown == english) << english;
    }
    EXPECT_EQ(LocalisationUtility::GetLocalisedString("Game not saved:"), "セーブできませんでした：");
    LocalisationUtility::ResetForTests();

    const std::pair<const char*, const char*> faults[] = {
        {R"({"tutorialMessages":[{"message":"x"},{"condition":"Sometimes","message":"y"}],"mapTutorial":[],"victory":{}})",
         "tutorial message 2: unknown value \"Sometimes\""},
        {R"({"tutorialMessages":[{"message":""}],"mapTutorial":[],"victory":{}})", "tutorial message 1: the message is empty"},
    };
    for (const auto& [text, expected] : faults) {
        try {
            IslandNarration::Fill(engine::Json::Parse(text), tutorial, dialogue);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(IslandNarration::Fill(engine::Json::Parse(
                                           R"({"tutorialMessages":[],"mapTutorial":[{"program":"NoSuchTalk","node":"A"}],"victory":{}})"),
                                       tutorial, dialogue),
                 std::exception);
    loggedErrors.Verify();
}

}  // namespace
}  // namespace cardtable
