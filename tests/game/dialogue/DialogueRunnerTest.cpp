/*
 * Drives DialogueRunner through whole conversations against a recording view and checks the lines,
 * options, commands, titles and emotions that come out. The view stores each line's completion
 * callback instead of calling it, so a test moves the dialogue on by hand with Next and choose.
 * Other tests cover the replacement of placeholders by card links, the choice of string table by
 * language and the sharing of loaded program files. Much of the state involved is static, so the
 * fixture sets it up anew before each of its tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogueTestPrograms.h"
#include "engine/assets/Assets.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUIBehaviour.h"
#include "game/dialogue/EventVariableMapping.h"
#include "game/dialogue/InMemoryVariableStorage.h"
#include "game/dialogue/NodeVisitedTracker.h"
#include "game/shop/CustomerEmoter.h"
#include "support/LoggedErrors.h"

using engine::dialogue::Instruction;
using Op = Instruction::OpCode;
using Emotion = CustomerEmoter::CustomerEmotionType;

namespace {

// The dialogue box as the runner sees it: it records what it is given and holds each line until
// the test lets it go.
struct RecordingView : DialogueUIBehaviour {
    std::vector<std::string> lines;  // "id: text"
    std::vector<std::vector<std::string>> optionSets;
    std::vector<std::string> commands;
    std::function<void()> finishLine;
    std::function<void(int)> choose;
    int completions = 0;

    bool SetCustomerDialogue(CustomerDialogue*) override { return true; }
    bool SetRodedoveManager(RodedoveManager*) override { return true; }
    // A line without an entry in the table is recorded with its id as its text. Returning Pause
    // makes the runner wait for the stored callback, so the conversation stands still until Next
    // calls it.
    ExecutionChoice RunLine(const Dialogue::Line& line, const Strings& strings, std::function<void()> onLineComplete,
                            const Mappings&) override {
        const auto it = strings.find(line.id);
        lines.push_back(line.id + ": " + (it == strings.end() ? line.id : it->second));
        finishLine = std::move(onLineComplete);
        return ExecutionChoice::Pause;
    }
    // Here at() throws for an option without a text, so a gap in the table stops the test instead
    // of being recorded as if it were a text.
    void RunOptions(const Dialogue::OptionSet& set, const Strings& strings, std::function<void(int)> onSelected) override {
        std::vector<std::string> texts;
        for (const auto& option : set.options) texts.push_back(strings.at(option.lineId));
        optionSets.push_back(texts);
        choose = std::move(onSelected);
    }
    void ToggleSecondaryEventButtons(bool) override {}
    void SetSecondaryEventButtonTexts(const std::string&, const std::string&, bool) override {}
    void SetSecondaryEventButtonCallbacks(std::function<void()>, std::function<void()>) override {}
    // Continue tells the runner not to wait, so the completion callback can be ignored and the
    // line after a command arrives without help from the test.
    ExecutionChoice RunCommand(const Dialogue::Command& command, std::function<void()>) override {
        commands.push_back(command.text);
        return ExecutionChoice::Continue;
    }
    void DialogueComplete() override { ++completions; }
    // Lets the line on screen go.
    void Next() {
        // The callback is taken out before it is called because finishing a line can run the next
        // one inside the same call, and RunLine then stores a new finishLine. Clearing the member
        // afterwards would throw that new callback away. It also makes a second Next without a new
        // line fail the assertion.
        auto finish = std::exchange(finishLine, nullptr);
        ASSERT_TRUE(finish) << "no line is waiting";
        finish();
    }
};

struct RecordingEmoter : CustomerEmoter {
    std::vector<Emotion> emotions;
    void TriggerEmotion(Emotion emotion) override { emotions.push_back(emotion); }
};

// A runner with its storage, the "visited" tracker, a recording view and emoter, in a scene that
// switches no UI state when a conversation ends.
struct RunnerFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game{1.0f / 60.0f};
    DialogueRunner* runner = nullptr;
    RecordingView* view = nullptr;
    RecordingEmoter* emoter = nullptr;
    engine::Text* title = nullptr;

    void SetUp() override {
        SceneUtility::currentScene = SceneUtility::Scene::Cutscene;
        ManagerUtility::staticManagers.clear();
        LocalisationUtility::ResetForTests();
        DialogueRunner::currentVariableMapping.clear();
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        auto& object = game.SpawnChild(root, "Dialogue");
        runner = &object.AddComponent<DialogueRunner>();
        view = &object.AddComponent<RecordingView>();
        runner->dialogueUI = view;
        runner->variableStorage = &object.AddComponent<InMemoryVariableStorage>();
        auto& tracker = object.AddComponent<NodeVisitedTracker>();
        tracker.dialogueRunner = runner;
        // This event is how the tracker hears that a node has ended, and visited() in a script
        // depends on it. The tracker can be captured by reference because it sits on the same
        // object as the runner.
        runner->onNodeComplete.AddListener([&tracker](const std::string& node) { tracker.NodeComplete(node); });
        emoter = &game.Spawn("Emoter").AddComponent<RecordingEmoter>();
        runner->npcEmoter = emoter;
        auto& titleObject = game.Spawn("Title");
        title = &titleObject.AddComponent<engine::Text>();
        runner->dialogueTitleText = &titleObject;
        game.Start();
        game.Step();
    }
    void TearDown() override {
        loggedErrors.Verify();
        SceneUtility::currentScene.reset();
        ManagerUtility::staticManagers.clear();
        LocalisationUtility::ResetForTests();
    }
    // AddScript has to come first, since StartDialogue finds the node among what is loaded. The
    // starting speaker is Vel in each run, which the title checks rely on.
    void Run(const std::shared_ptr<YarnProgram>& program, const std::string& node, const DialogueTextVariables* variables = nullptr) {
        runner->AddScript(program, node, variables);
        runner->StartDialogue(node, "Vel", UIStateManager::UIStateType::RoomState);
    }
    std::string LastLine() const { return view->lines.empty() ? "" : view->lines.back(); }
};

// A program with "wait" commands the script compiler would refuse: none, two or a word.
std::shared_ptr<YarnProgram> WaitProgram() {
    engine::dialogue::Node node;
    node.name = "W";
    engine::dialogue::StringTable table;
    // Each command stands between two of the five lines, so line n + 1 can appear only once
    // command n has been passed. The last line has no command after it and leads straight to Stop.
    const char* commands[] = {"wait 1.5", "wait", "wait 1 2", "wait soon"};
    for (int i = 0; i < 5; ++i) {
        const std::string id = "W-W-" + std::to_string(i + 1);
        node.instructions.emplace_back(Op::RunLine, std::vector<Instruction::Operand>{id});
        table.Add(id, "line " + std::to_string(i + 1));
        if (i < 4) node.instructions.emplace_back(Op::RunCommand, std::vector<Instruction::Operand>{std::string(commands[i])});
    }
    node.instructions.emplace_back(Op::Stop, std::vector<Instruction::Operand>{});
    engine::dialogue::Program program("W");
    program.AddNode(node);
    return dialoguetest::Asset(program, table);
}

TEST_F(RunnerFixture, WaitHoldsForItsSecondsAndAnyOtherFormGoesOnAtOnceExactlyOnce) {
    Run(WaitProgram(), "W");
    ASSERT_EQ(LastLine(), "W-W-1: line 1");
    view->Next();
    // After 1.4 s the wait is still 0.1 s short. The next 0.15 s brings the total to 1.55 s, just
    // past the 1.5 s asked for, so the second line must be there.
    game.StepSeconds(1.4f);
    EXPECT_EQ(view->lines.size(), 1u) << "\"wait 1.5\" still holds";
    game.StepSeconds(0.15f);
    EXPECT_EQ(LastLine(), "W-W-2: line 2");
    for (int line = 3; line <= 5; ++line) {
        view->Next();
        // The wait completes inside its own handler: the dialogue goes one step, to the next line,
        // and holds there.
        EXPECT_EQ(view->lines.size(), static_cast<std::size_t>(line));
        EXPECT_EQ(LastLine(), "W-W-" + std::to_string(line) + ": line " + std::to_string(line));
        // A completion delivered a second time, some frames late, would push the dialogue past the
        // line being held. Three idle frames give it the chance to show up.
        game.Step(3);
        EXPECT_EQ(view->lines.size(), static_cast<std::size_t>(line)) << "and no further";
    }
    // Finishing the fifth line reaches Stop, which ends the conversation and must report it to the
    // view exactly once.
    view->Next();
    EXPECT_FALSE(runner->isDialogueRunning());
    EXPECT_EQ(view->completions, 1);
}

TEST_F(RunnerFixture, EmotionsFireOnTheFirstLineOfANodeAndANameTagSpeaksInsteadOfTheStarter) {
    LocalisationUtility::Initialize("Key;English(Corrected);French;Spanish;Russian;Chinese;Japanese\nVel;Vel;Vel;Vel;Вел;韦尔;ヴェル\n");
    // The two nodes lead to each other, so the test can go round them as often as it likes. E.A
    // has two lines and the emotion as its only tag; E.B has one line, and its name tag stands
    // before its emotion tag.
    const auto program = dialoguetest::Compiled("@node E.A\n@tags emotion=happy\nOne.\nTwo.\n> On -> E.B\n@end\n"
                                                "@node E.B\n@tags name=Rizir emotion=surprise\nThree.\n> Back -> E.A\n@end\n",
                                                "E.dlg");
    Run(program, "E.A");
    EXPECT_EQ(title->text(), "Vel");
    EXPECT_EQ(emoter->emotions, std::vector<Emotion>{Emotion::Happy});
    view->Next();
    EXPECT_EQ(emoter->emotions, std::vector<Emotion>{Emotion::Happy}) << "not again on the node's next line";
    view->Next();
    view->choose(0);
    EXPECT_EQ(title->text(), "Rizir") << "the node's speaker";
    EXPECT_EQ(emoter->emotions, std::vector<Emotion>{Emotion::Happy})
        << "an emotion tag after another tag of its node is read once the line was already examined";
    // One Next goes from "Three." to the options, and choice 0 returns to E.A. Its first line
    // fires Happy again, because the repeat is held back only while the lines belong to the same
    // node.
    view->Next();
    view->choose(0);
    EXPECT_EQ(title->text(), "Vel") << "the starting speaker is back";
    EXPECT_EQ(emoter->emotions, (std::vector<Emotion>{Emotion::Happy, Emotion::Happy})) << "a line of another node came between";

    // The title is checked only after a full round: "Two.", the options, "Three.", the options,
    // and E.A again. There the starting speaker is put back and looked up in the new language.
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::Japanese);
    view->Next();
    view->Next();
    view->choose(0);
    view->Next();
    view->choose(0);
    EXPECT_EQ(title->text(), "ヴェル");
}

TEST_F(RunnerFixture, CommandHandlersTakeTheirWordsAndOtherCommandsGoToTheScreen) {
    // The uneven spaces are deliberate: the command is split at runs of spaces and its first word
    // picks the handler, so the handler receives "zoom" and "in" without empty words. shake has no
    // handler and goes to the view with its text whole.
    const auto program = dialoguetest::Compiled("@node C.A\n<<camera  zoom   in>>\n<<shake 2>>\nDone.\n@end\n", "C.dlg");
    std::vector<std::vector<std::string>> calls;
    runner->AddCommandHandler("camera", DialogueRunner::CommandHandler([&](const std::vector<std::string>& p) { calls.push_back(p); }));
    // A second handler under a taken name must neither replace the first nor run beside it. Its
    // body fails the test if it is ever called.
    runner->AddCommandHandler("camera", DialogueRunner::CommandHandler([&](const std::vector<std::string>&) { FAIL(); }));
    Run(program, "C.A");
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"zoom", "in"}}));
    EXPECT_EQ(view->commands, std::vector<std::string>{"shake 2"});
    EXPECT_EQ(LastLine(), "C-C.A-1: Done.");
    runner->RemoveCommandHandler("camera");
    EXPECT_EQ(runner->commandHandlers.count("camera"), 0u);
}

TEST_F(RunnerFixture, ClearIsRefusedMidConversationAndVisitedOutlivesIt) {
    // Line ids are numbered in the order of the source and not in the order shown, so "Again." is
    // 1 and "First." is 2. The id alone therefore tells which branch ran.
    const auto program = dialoguetest::Compiled(
        "@node V.A\n@if visited(\"V.A\")\n  Again.\n@else\n  First.\n@endif\n@end\n", "V.dlg");
    Run(program, "V.A");
    EXPECT_EQ(LastLine(), "V-V.A-2: First.");
    try {
        // The refusal has to come before anything is unloaded, or the running conversation would
        // lose its node. The NodeExists check below proves that order.
        runner->Clear();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "You cannot clear the dialogue system while a dialogue is running.");
    }
    EXPECT_TRUE(runner->NodeExists("V.A")) << "nothing was unloaded";
    // "First." is the last line the node shows, so letting it go ends the conversation, marks the
    // node as visited and makes Clear allowed.
    view->Next();
    runner->Clear();
    EXPECT_FALSE(runner->NodeExists("V.A"));
    EXPECT_TRUE(runner->strings.empty());
    Run(program, "V.A");
    EXPECT_EQ(LastLine(), "V-V.A-1: Again.") << "the scene remembers the node across the clear";
}

// Builds the variables that a conversation puts into its text. The order of the calls matters,
// because a variable's position becomes part of its card's link name.
struct CardVariables {
    DialogueTextVariables variables;
    std::shared_ptr<Types::PhysicalCard> Add(const std::string& name, const std::string& text, bool torn = false) {
        auto variable = std::make_shared<CastRecords::DialogueVariable>();
        variable->variableName = name;
        variable->variableText = text;
        variable->tornCardName = torn;
        variable->card = std::make_shared<Types::PhysicalCard>();
        variable->card->serialNumber = name;
        variables.Add(name, variable);
        return variable->card;
    }
    // A money variable has no card and so gets no link, but it still takes up a position among the
    // variables.
    void AddMoney(const std::string& name, const std::string& text) {
        auto variable = std::make_shared<CastRecords::DialogueVariable>();
        variable->variableName = name;
        variable->type = CastRecords::DialogueVariableType::MoneyFixed;
        variable->variableText = text;
        variables.Add(name, variable);
    }
};

TEST(TextVariables, CardsBecomeLinksNamedByTheirPlaceAmongTheVariables) {
    LocalisationUtility::ResetForTests();
    LocalisationUtility::Initialize("Key;English(Corrected);French;Spanish;Russian;Chinese;Japanese\nCard;Card;Carte;Carta;Карта;卡牌;カード\n");
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::French);
    DialogueRunner::currentVariableMapping.clear();
    CardVariables v;
    // The positions are 0 for CardOne, 1 for Price and 2 for CardTwo. The second card's link is
    // therefore "Moss Golem2", although its mapping is at index 1 of a list that holds cards only.
    // A torn card shows the translated word for a card, "Carte" in French, instead of its name.
    v.Add("CardOne", "Ember Fox");
    v.AddMoney("Price", "@4.50");
    v.Add("CardTwo", "Moss Golem", true);
    const std::string text =
        DialogueRunner::HandleTextVariables(v.variables, "*CardOne* for *Price*, or *CardTwo*? *Missing* stays.", "L-1");
    EXPECT_EQ(text,
              "<u><b><link=\"Ember Fox0\">Ember Fox</link></b></u> for @4.50, or <u><b><link=\"Moss Golem2\">Carte</link></b></u>? "
              "*Missing* stays.");
    ASSERT_EQ(DialogueRunner::currentVariableMapping.size(), 2u);
    EXPECT_EQ(DialogueRunner::currentVariableMapping[1]->linkName, "Moss Golem2") << "the torn card's link keeps its name";
    EXPECT_TRUE(DialogueRunner::currentVariableMapping[1]->nameTear);
    // Mappings are added to the list and not replaced, so two cards over two lines make four
    // entries. This holds even for a line that mentions neither card.
    DialogueRunner::HandleTextVariables(v.variables, "No placeholders.", "L-2");
    EXPECT_EQ(DialogueRunner::currentVariableMapping.size(), 4u) << "every line gets every card's link";
    LocalisationUtility::ResetForTests();
}

TEST(TextVariables, ACardNameWithQuotesOrMarkupStaysOneLinkShowingTheNameAsWritten) {
    DialogueRunner::currentVariableMapping.clear();
    CardVariables v;
    // Each part of this name could break the link if it were inserted raw: the quotes would end
    // the link's attribute early, and the tags would be read as markup. The <i> in the line itself
    // must still work as markup, which is why StripTags leaves a plain "ok".
    const std::string name = "Sly \"Seven\" <b>Fox</link> 100%";
    v.Add("CardOne", name);
    const std::string text = DialogueRunner::HandleTextVariables(v.variables, "Look: *CardOne*! <i>ok</i>", "L-1");
    const auto parsed = engine::RichText::Parse(text, engine::Color::white(), 20.0f);
    ASSERT_EQ(parsed.links.size(), 1u);
    EXPECT_EQ(parsed.links[0].text, name);
    EXPECT_EQ(engine::RichText::StripTags(text), "Look: " + name + "! ok");
    EXPECT_EQ(parsed.links[0].id, DialogueRunner::currentVariableMapping[0]->LinkId()) << "the screen finds the card behind it";
}

TEST_F(RunnerFixture, TheSameStartNodeAgainShowsTheNewVariablesAndAProgramLoadsOnceWhateverItsStartNode) {
    const auto program = dialoguetest::Compiled("@node T.A\nI want *CardOne*.\n@end\n@node T.B\nOther start.\n@end\n", "T.dlg");
    CardVariables first, second;
    first.Add("CardOne", "Ember Fox");
    second.Add("CardOne", "Moss Golem");
    Run(program, "T.A", &first.variables);
    EXPECT_NE(LastLine().find(">Ember Fox<"), std::string::npos);
    view->Next();
    Run(program, "T.A", &second.variables);
    EXPECT_NE(LastLine().find(">Moss Golem<"), std::string::npos) << "the second conversation shows its own card";
    // The second run passed new variables for a start node that was already loaded. The text was
    // built again with the new card, yet the node is listed once, so refreshing the variables does
    // not load the program a second time.
    EXPECT_EQ(runner->loadedStartNodes, std::vector<std::string>{"T.A"});
    view->Next();
    Run(program, "T.B");
    EXPECT_EQ(LastLine(), "T-T.B-1: Other start.") << "the loaded program serves a second start node";
}

TEST_F(RunnerFixture, TheLanguageChoosesTheTableAndEmptyTranslationsShowTheBaseText) {
    auto program = dialoguetest::Compiled("@node L.A\nHello.\nBye.\n@end\n", "L.dlg");
    // The two translations are incomplete in different ways: the Japanese table has no rows at
    // all, while the French one has a row whose text is empty. Both must fall back to the base
    // text, line by line.
    program->localizations.emplace_back("ja-JP", dialoguetest::Text("L", ""));
    program->localizations.emplace_back("fr-FR", dialoguetest::Text("L", "id,text\nL-L.A-1,Bonjour.\nL-L.A-2,\n"));
    struct Case {
        std::int32_t language;
        std::vector<std::string> shown;
    };
    // The base language comes last on purpose. The same strings are filled in each round, so
    // "Hello." must overwrite the "Bonjour." left by the round before.
    for (const Case& c : {Case{5, {"Hello.", "Bye."}}, Case{1, {"Bonjour.", "Bye."}}, Case{0, {"Hello.", "Bye."}}}) {
        runner->SetLanguage(c.language);
        EXPECT_EQ(runner->textLanguage, DialogueRunner::LanguageTag(c.language));
        runner->AddStringTable(*program, nullptr);
        EXPECT_EQ(runner->strings.at("L-L.A-1"), c.shown[0]) << c.language;
        EXPECT_EQ(runner->strings.at("L-L.A-2"), c.shown[1]) << c.language;
    }
    // The loop ended with language 0, whose tag is en-AU. The value 9 must leave that tag as it
    // is.
    runner->SetLanguage(9);
    EXPECT_EQ(runner->textLanguage, "en-AU") << "a value outside the languages changes nothing";
}

TEST_F(RunnerFixture, ATableIsReadOnceForEachLanguageAndAgainWhenItsTextsAreReplaced) {
    auto program = dialoguetest::Compiled("@node M.A\nHello.\nBye.\n@end\n", "M.dlg");
    program->localizations.emplace_back("fr-FR", dialoguetest::Text("M", "id,text\nM-M.A-1,Bonjour.\n"));
    // The tables are compared as pointers, so equality means the very same parsed table was handed
    // out and not merely an equal one.
    const auto french = program->StringTableIn("fr-FR");
    EXPECT_EQ(program->StringTableIn("fr-FR"), french) << "read once";
    EXPECT_EQ(*french->Find("M-M.A-1"), "Bonjour.");
    EXPECT_EQ(*program->StringTableIn("es-ES")->Find("M-M.A-1"), "Hello.") << "no Spanish: the base table";

    // Replacing the text of a table that has already been read must make the next lookup parse it
    // again, or the old "Bonjour." would still be shown.
    program->localizations.front().text = dialoguetest::Text("M", "id,text\nM-M.A-1,Salut.\n");
    runner->SetLanguage(1);
    runner->AddStringTable(*program, nullptr);
    EXPECT_EQ(runner->strings.at("M-M.A-1"), "Salut.");
    // The French table has no row for the second line, so its text comes from the base table. That
    // makes it the line that shows whether the new base text was picked up: "Later." instead of
    // "Bye."
    program->baseLocalisationStringTable = dialoguetest::Text("M", "id,text\nM-M.A-1,Hi.\nM-M.A-2,Later.\n");
    runner->AddStringTable(*program, nullptr);
    EXPECT_EQ(runner->strings.at("M-M.A-2"), "Later.") << "the new base table under the translation";
}

TEST(ShippedProgram, IsReadOnceAndHandedOutAfreshEachTime) {
    // The asset root is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const std::string root = engine::Assets::Root();
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    // Another test may have loaded the same program already. Forgetting it makes the first Load
    // below start from the file.
    YarnProgram::ForgetLoaded();
    const auto first = YarnProgram::Load("CounterTalk");
    const auto second = YarnProgram::Load("CounterTalk");
    // The two loads are separate objects that share their heavy parts by pointer. The list of
    // localizations belongs to each object, which is why clearing one further down leaves a later
    // load full.
    ASSERT_NE(first, second);
    EXPECT_EQ(first->compiledProgram, second->compiledProgram);
    EXPECT_EQ(first->baseLocalisationStringTable, second->baseLocalisationStringTable) << "the file read once";
    ASSERT_FALSE(first->localizations.empty());
    EXPECT_EQ(first->StringTableIn("fr-FR"), second->StringTableIn("fr-FR")) << "a table read for one serves both";
    first->localizations.clear();
    EXPECT_FALSE(YarnProgram::Load("CounterTalk")->localizations.empty()) << "a change to one is its own";
    // A name that steps up to a parent folder throws instead of returning a program.
    EXPECT_THROW(YarnProgram::Load("../CounterTalk"), std::runtime_error);
    engine::Assets::SetRoot(root);
}

}  // namespace
