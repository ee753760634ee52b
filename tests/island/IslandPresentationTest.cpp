// The island's music and drone, its map tips and its conversations: the map tutorial chain of the
// first visit, the victory talk and what follows each conversation.
#include <set>

#include "IslandCardGameFixture.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TextAccessor.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUIBehaviour.h"
#include "game/dialogue/InMemoryVariableStorage.h"
#include "game/dialogue/NodeVisitedTracker.h"
#include "game/dialogue/YarnProgram.h"
#include "island/CampfireManager.h"
#include "island/CgiTipsManager.h"
#include "island/DroneManager.h"
#include "island/IslandDialogueManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandMusicManager.h"
#include "island/IslandRewardsManagers.h"
#include "island/IslandVendingMachineManager.h"

namespace islandtest {
namespace {

using CardGameIsland::CgiTipsManager;
using CardGameIsland::DroneManager;
using CardGameIsland::IslandDialogueManager;
using CardGameIsland::IslandMapManager;
using CardGameIsland::IslandRewardsManagers;
using CardGameIsland::IslandMusicManager;
using CardGameIsland::IslandNodeCollider;
using engine::Vector3;
using NodeType = IslandNodeCollider::IslandNodeType;
using State = IslandManager::CardGameIslandState;

// A scene of its own for each test, with the registry and the timers.
struct PresentationTest : IslandFixture {
    // Owns the scene. The raw pointers to objects and components in this fixture and the ones
    // derived from it point into it, so they are good until TearDown resets it.
    std::unique_ptr<engine::test::HeadlessGame> game;
    engine::GameObject* root = nullptr;

    // The base class clears the process-wide state before the new scene exists. The scene is not
    // started here: each test adds its own components first and then calls game->Start(), so their
    // start code finds the fields already filled in.
    void SetUp() override {
        IslandFixture::SetUp();
        game = std::make_unique<engine::test::HeadlessGame>();
        root = &game->Spawn("Island");
        root->AddComponent<ManagerUtility>();
        root->AddComponent<TimerUtility>();
    }
    // The scene goes first, while the engine and manager state it was built on is still in place.
    // The base class then checks the logged errors, so an error logged during the scene's
    // destruction counts as well.
    void TearDown() override {
        game.reset();
        IslandFixture::TearDown();
    }
};

// ---- Music ----

struct MusicTest : PresentationTest {
    IslandMusicManager* music = nullptr;
    engine::AudioSource* source = nullptr;

    // Three tracks of the given length on a source at volume 0.6.
    void Build(float trackSeconds = 30.0f) {
        auto& object = game->SpawnChild(*root, "Music");
        source = &object.AddComponent<engine::AudioSource>();
        // With playOnAwake off, a playing source in these tests shows that the manager started it.
        source->playOnAwake = false;
        source->volume = 0.6f;
        music = &object.AddComponent<IslandMusicManager>();
        music->sourceToUse = source;
        // The clip length is given in samples at 48000 per second on one channel: 0.5 seconds
        // makes 24000 samples, the default 30 seconds 1440000.
        for (const char* name : {"A", "B", "C"})
            music->musicTracks.push_back(engine::AudioClip::Create(name, static_cast<int>(trackSeconds * 48000), 1, 48000));
    }
};

TEST_F(MusicTest, EveryTrackPlaysOnceBeforeAnyRepeatsAndAnEndedTrackIsFollowed) {
    SeedIslandRandom(3);
    Build();
    game->Start();
    // Start and one step bring the first song. It is drawn from tracksToUse, which then holds the
    // two tracks still to come in this round.
    game->Step();
    // The first song starts with the scene; two more make a whole round.
    std::set<std::string> round = {source->clip->name()};
    EXPECT_TRUE(source->isPlaying());
    music->PlayNextSong();
    round.insert(source->clip->name());
    music->PlayNextSong();
    round.insert(source->clip->name());
    // Three names went into a set, so a repeated track would leave it with fewer than three
    // entries.
    EXPECT_EQ(round, (std::set<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(music->tracksToUse.empty());
    music->PlayNextSong();  // a new round
    // The empty list was filled with all three tracks again and one was taken for playing, which
    // leaves two.
    EXPECT_EQ(music->tracksToUse.size(), 2u);
}

// Uses a half-second clip to show that the end of a track is noticed by a periodic check and not
// in the frame it happens. The check has not come by 0.9 seconds of stepping and has come by 1.2.
TEST_F(MusicTest, ATrackThatEndedIsFollowedAtTheNextCheck) {
    SeedIslandRandom(3);
    Build(0.5f);
    game->Start();
    game->Step();
    const auto first = source->clip;
    game->StepSeconds(0.9f);
    EXPECT_FALSE(source->isPlaying());  // ended, not yet checked
    EXPECT_EQ(source->clip, first);
    game->StepSeconds(0.3f);
    // Two unplayed tracks are left in the round, so the follower is bound to differ from the first
    // whatever the seed draws.
    EXPECT_NE(source->clip, first);
    EXPECT_TRUE(source->isPlaying());
}

// Every screen change mutes the music; the vending machine and a battle bring it back, and a battle
// starts a new track at once (also on the way back from the rules book).
TEST_F(MusicTest, TheIslandsScreensMuteAndUnmuteItAndABattleStartsANewTrack) {
    SeedIslandRandom(3);
    Build();
    root->AddComponent<IslandManager>();
    game->Start();
    game->Step();
    auto* island = ManagerUtility::GetManager<IslandManager>();
    // The manager took its default from the volume Build gave the source. This is the level that
    // unmuting returns to, so it has to be read before a screen change sets the source to 0.
    EXPECT_FLOAT_EQ(music->defaultVolume, 0.6f);

    struct Case {
        State state;
        float volume;
        bool newTrack;
    };
    // The rows run in order on one island, each starting from the state the row before left.
    // Battle therefore appears twice, once after the vending machine and once after the rules, and
    // both times a new track is due.
    const Case cases[] = {{State::Campfire, 0.0f, false},   {State::VendingMachine, 0.6f, false},
                          {State::Battle, 0.6f, true},      {State::ViewRules, 0.0f, false},
                          {State::Battle, 0.6f, true},      {State::RewardsScreen, 0.0f, false}};
    for (const auto& c : cases) {
        // A new track shows as a change in the number of unplayed tracks. With three tracks each
        // draw changes it: 2 to 1, 1 to 0, or 0 to 2 when a new round begins. In this table the
        // two battles take it from 2 to 1 and from 1 to 0.
        const auto before = music->tracksToUse.size();
        island->SwitchState(c.state, true);
        EXPECT_FLOAT_EQ(source->volume, c.volume) << static_cast<int>(c.state);
        EXPECT_EQ(music->tracksToUse.size() != before, c.newTrack) << static_cast<int>(c.state);
        EXPECT_TRUE(source->isPlaying()) << "the music plays on while muted";
    }
}

// ---- Drone ----

struct DroneTest : PresentationTest {
    DroneManager* drone = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* projection = nullptr;
    engine::AudioSource* engineSource = nullptr;

    // Makes a target pose in world space, with the heading as the angle about the y axis in
    // degrees. The point hangs under the root and not under the drone, so moving the drone does
    // not carry its target along.
    engine::Transform* Waypoint(Vector3 at, float heading) {
        auto& point = game->SpawnChild(*root, "Waypoint");
        point.transform()->SetPosition(at);
        point.transform()->SetEulerAngles({0, heading, 0});
        return point.transform();
    }
    // Wires a drone with two routines and starts the scene. FlyAway is a single flight of 5 units
    // along z from the body's place. SlimePlayer goes 3 units along x at the same height and then
    // 4 units straight up, so the height tells which leg is being flown.
    void Build() {
        auto& object = game->SpawnChild(*root, "Drone");
        drone = &object.AddComponent<DroneManager>();
        body = &game->SpawnChild(object, "Body");
        // This pose, at (1, 2, 3) with heading 10, has to be set before the scene starts: it is
        // the one ResetDronePosition is later expected to restore.
        body->transform()->SetLocalPosition({1, 2, 3});
        body->transform()->SetLocalEulerAngles({0, 10, 0});
        projection = &game->SpawnChild(object, "Projection");
        projection->SetActive(false);
        engineSource = &game->SpawnChild(object, "Engine").AddComponent<engine::AudioSource>();
        drone->toMove = body;
        drone->droneProjection = projection;
        drone->droneEngineAudioSource = engineSource;
        drone->velocity = 5.0f;
        drone->rotationSpeed = 6.0f;
        drone->mappings.push_back({DroneManager::DroneRoutine::FlyAway, {Waypoint({1, 2, 8}, 90)}});
        drone->mappings.push_back(
            {DroneManager::DroneRoutine::SlimePlayer, {Waypoint({4, 2, 3}, 45), Waypoint({4, 6, 3}, 180)}});
        game->Start();
        game->Step();
    }
    // Headings are compared through DeltaAngle, which takes the short way round the circle, so
    // 359.95 and 0 count as close.
    float Heading() const { return body->transform()->eulerAngles().y; }
};

TEST_F(DroneTest, ARoutineFliesToEachWaypointInTurnThenFacesItsHeading) {
    Build();
    drone->StartDroneRoutine(DroneManager::DroneRoutine::SlimePlayer);
    bool sawFirst = false;
    // The frame limit turns a routine that never finishes into a failed check below instead of an
    // endless loop.
    for (int frame = 0; frame < 600 && drone->inRoutine; ++frame) {
        game->Step();
        // Never past a waypoint: the first is reached and faced before the drone climbs.
        if (drone->routineStepIndex == 0) EXPECT_LE(body->transform()->position().y, 2.0f + 1e-4f);
        // Looks at the first frame in which the step index is 1. The body must still be at the
        // first waypoint with heading 45 then, which shows that the index moves on after both the
        // flight and the turn are done, not after the flight alone.
        if (drone->routineStepIndex == 1 && !sawFirst) {
            sawFirst = true;
            EXPECT_NEAR(Vector3::Distance(body->transform()->position(), {4, 2, 3}), 0.0f, 0.05f);
            EXPECT_NEAR(engine::Mathf::DeltaAngle(Heading(), 45), 0.0f, 0.1f);
        }
    }
    // Without this check the test could pass with the first waypoint's checks never having run.
    EXPECT_TRUE(sawFirst);
    EXPECT_FALSE(drone->inRoutine);
    EXPECT_NEAR(Vector3::Distance(body->transform()->position(), {4, 6, 3}), 0.0f, 0.05f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Heading(), 180), 0.0f, 0.1f);
}

TEST_F(DroneTest, ARoutineStartedAgainBeginsAtItsFirstStepAndAResetRestoresTheStartingPose) {
    Build();
    drone->StartDroneRoutine(DroneManager::DroneRoutine::SlimePlayer);
    game->StepSeconds(1.0f);
    // The second routine has to interrupt the first one for the test to mean anything, so the
    // drone must still be under way after one second.
    ASSERT_TRUE(drone->inRoutine);
    drone->StartDroneRoutine(DroneManager::DroneRoutine::FlyAway);
    // The new routine replaces the running one and does not queue behind it. The body flies on
    // from wherever it was interrupted, so the check below uses the waypoint's place and not a
    // distance travelled.
    EXPECT_EQ(drone->routineStepIndex, 0);
    EXPECT_EQ(drone->currentMapping->routine, DroneManager::DroneRoutine::FlyAway);
    game->StepSeconds(3.0f);
    EXPECT_FALSE(drone->inRoutine);  // one step: over once there and turned
    EXPECT_NEAR(Vector3::Distance(body->transform()->position(), {1, 2, 8}), 0.0f, 0.05f);

    drone->ResetDronePosition();
    // The starting pose is kept relative to the parent, hence the local position and local angles
    // here, while the waypoints are reached in world space.
    EXPECT_EQ(body->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(body->transform()->localEulerAngles().y, 10.0f, 1e-3f);
    // A routine with no waypoints mapped leaves the drone where it is.
    drone->StartDroneRoutine(DroneManager::DroneRoutine::ProjectOpponentSupports);
    EXPECT_FALSE(drone->inRoutine);
}

TEST_F(DroneTest, TheProjectionFlashesForAFifthOfASecondAndTheEngineIsHeardNearby) {
    Build();
    drone->FlashProjection(1.1f);
    EXPECT_TRUE(projection->activeSelf());
    // A quarter of a second is just past the fifth of a second the flash lasts, and the scene must
    // be stepped for the projection to go off again.
    game->StepSeconds(0.25f);
    EXPECT_FALSE(projection->activeSelf());

    // Toggling the sound off stops the engine but leaves the source set up for hearing by
    // distance, from 3 to 12 units.
    drone->ToggleDroneEngineSfx(false);
    EXPECT_FLOAT_EQ(engineSource->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(engineSource->minDistance, 3.0f);
    EXPECT_FLOAT_EQ(engineSource->maxDistance, 12.0f);
    EXPECT_FALSE(engineSource->isPlaying());
}

// ---- Map tips ----

TEST_F(PresentationTest, EachMapNodeShowsItsTipAndANodeOffTheListShowsNone) {
    // The shipped table: every tip has its line, and French shows the French one.
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    // The data root has to be set before this, because LoadFromData reads the localisation table
    // from there.
    LocalisationUtility::Initialize(TextAccessor::LoadFromData()->localisation);
    auto& tips = root->AddComponent<CgiTipsManager>();
    auto& map = root->AddComponent<IslandMapManager>();
    auto& parent = game->SpawnChild(*root, "Tip");
    auto& text = game->SpawnChild(parent, "Text").AddComponent<engine::Text>();
    tips.tipParent = &parent;
    tips.nodeTextUi = &text;
    // The test owns the nodes, and the two managers are handed plain pointers. Of the 14 nodes,
    // the first 13 go on the tip list; node 13 is kept off it for the case without a tip.
    std::vector<std::unique_ptr<IslandNodeCollider>> nodes;
    for (int i = 0; i < 14; ++i) nodes.push_back(std::make_unique<IslandNodeCollider>());
    for (int i = 0; i < 13; ++i) tips.nodes.push_back(nodes[static_cast<std::size_t>(i)].get());
    game->Start();
    game->Step();
    ASSERT_EQ(tips.localisedTips.size(), 11u);

    // Pairs of node index and expected tip index. There are 13 listed nodes but 11 tips, so the
    // last two start over: 11 % 11 gives tip 0 and 12 % 11 gives tip 1.
    const std::pair<int, int> shown[] = {{0, 0}, {3, 3}, {10, 10}, {11, 0}, {12, 1}};
    for (const auto& [node, tip] : shown) {
        map.currentNode = nodes[static_cast<std::size_t>(node)].get();
        tips.SetTipToDisplay();
        EXPECT_TRUE(parent.activeSelf());
        EXPECT_EQ(text.text(), CgiTipsManager::kTips[static_cast<std::size_t>(tip)]) << node;
    }
    // For a node off the list the text is emptied, so the previous node's tip does not linger.
    // Hiding the panel itself is left to DisableTip.
    map.currentNode = nodes[13].get();
    tips.SetTipToDisplay();
    EXPECT_EQ(text.text(), "");
    tips.DisableTip();
    EXPECT_FALSE(parent.activeSelf());

    LocalisationUtility::SetLanguage(LocalisationUtility::Language::French);
    // A second manager, outside the scene and never started by the test, is asked after the
    // language has changed. TipFor must find the French line with nothing but its node list filled
    // in.
    CgiTipsManager french;
    french.nodes = {nodes[0].get()};
    EXPECT_EQ(french.TipFor(nodes[0].get()),
              "Pendant ta Phase de fin, tu pioches 1 Carte, plus 1 Carte de plus pour chaque couleur de Créature sur "
              "ton terrain");
    // The language is process-wide and this fixture's TearDown does not touch it, so it is put
    // back here for the tests that follow.
    LocalisationUtility::ResetForTests();
}

// ---- Conversations ----

// The dialogue box as the runner sees it: it holds each line until the test lets it go.
struct HeldLinesView : DialogueUIBehaviour {
    // The text of the lines shown so far, in order and across conversations; it is not cleared
    // between talks.
    std::vector<std::string> lines;
    // Completes the line on screen when called. It is empty while no line is being held.
    std::function<void()> finishLine;
    bool SetCustomerDialogue(CustomerDialogue*) override { return true; }
    bool SetRodedoveManager(RodedoveManager*) override { return true; }
    ExecutionChoice RunLine(const Dialogue::Line& line, const Strings& strings, std::function<void()> onLineComplete,
                            const Mappings&) override {
        const auto it = strings.find(line.id);
        // A line without an entry in the string table is recorded under its id, so it still shows
        // up in the list.
        lines.push_back(it == strings.end() ? line.id : it->second);
        finishLine = std::move(onLineComplete);
        // Pause makes the runner wait for the callback kept above. Commands return Continue
        // instead and do not hold the conversation up.
        return ExecutionChoice::Pause;
    }
    // No option is ever chosen here, so a conversation used with this view must have no choices in
    // it.
    void RunOptions(const Dialogue::OptionSet&, const Strings&, std::function<void(int)>) override {}
    void ToggleSecondaryEventButtons(bool) override {}
    void SetSecondaryEventButtonTexts(const std::string&, const std::string&, bool) override {}
    void SetSecondaryEventButtonCallbacks(std::function<void()>, std::function<void()>) override {}
    ExecutionChoice RunCommand(const Dialogue::Command&, std::function<void()>) override {
        return ExecutionChoice::Continue;
    }
    void DialogueComplete() override {}
    bool Next() {
        // The callback is taken out before it is called, because finishing a line can bring the
        // next one at once, and RunLine then stores a new callback. Clearing the member after the
        // call would wipe that one and end the conversation early.
        auto finish = std::exchange(finishLine, nullptr);
        if (!finish) return false;
        finish();
        return true;
    }
};

// Builds a conversation that starts at the given node of a program. An empty program name gives a
// template with no script at all, for the test of the start-up check.
std::shared_ptr<CastRecords::DialogueEventTemplate> Talk(const std::string& program, const std::string& node) {
    auto talk = std::make_shared<CastRecords::DialogueEventTemplate>();
    talk->startingNode = node;
    if (!program.empty()) talk->potentialYarnScripts.push_back(YarnProgram::Load(program));
    return talk;
}

struct ConversationTest : PresentationTest {
    DialogueRunner* runner = nullptr;
    HeldLinesView* view = nullptr;
    engine::Text* title = nullptr;
    IslandDialogueManager* dialogue = nullptr;
    IslandMapManager* map = nullptr;
    engine::GameObject* dialogueUi = nullptr;
    engine::GameObject* tableUi = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        SceneUtility::currentScene = SceneUtility::Scene::CardGameIsland;
        LocalisationUtility::ResetForTests();
        // This mapping is static and would otherwise carry variables from one test into the next.
        DialogueRunner::currentVariableMapping.clear();
        auto& object = game->SpawnChild(*root, "Dialogue");
        runner = &object.AddComponent<DialogueRunner>();
        view = &object.AddComponent<HeldLinesView>();
        runner->dialogueUI = view;
        runner->variableStorage = &object.AddComponent<InMemoryVariableStorage>();
        auto& tracker = object.AddComponent<NodeVisitedTracker>();
        tracker.dialogueRunner = runner;
        auto& titleObject = game->SpawnChild(*root, "Title");
        title = &titleObject.AddComponent<engine::Text>();
        runner->dialogueTitleText = &titleObject;
        dialogueUi = &game->SpawnChild(*root, "DialogueUi");
        tableUi = &game->SpawnChild(*root, "TableUi");
        // Hidden at first, so that a test finding it active knows a conversation opened it.
        dialogueUi->SetActive(false);
        dialogue = &root->AddComponent<IslandDialogueManager>();
        dialogue->skipDialogues = false;
        dialogue->dialogueUiParent = dialogueUi;
        dialogue->cardGameUiParent = tableUi;
        // A map of two nodes, for the map state the tutorial hands over to.
        map = &root->AddComponent<IslandMapManager>();
        // The map owns the nodes. The links between them are plain pointers, which stay good
        // because the vector moves the owning pointers and not the nodes.
        for (const auto type : {NodeType::StartingNode, NodeType::Battle}) {
            auto node = std::make_unique<IslandNodeCollider>();
            node->nodeType = type;
            map->nodesParent.push_back(std::move(node));
        }
        map->nodesParent[0]->startingNode = true;
        map->nodesParent[0]->nextNodes = {map->nodesParent[1].get()};
        // Every node type gets an icon, so whichever type the map settles on has one to show.
        for (const auto t : EnumHelper::GetListOfEnumValues<NodeType>()) map->iconMapping.push_back({t, "icon"});
        map->battleNodeTypes = {NodeType::BattleBrain};
        map->mysteryNodeTypes = {NodeType::FreeCard};
    }
    void TearDown() override {
        SceneUtility::currentScene.reset();
        LocalisationUtility::ResetForTests();
        PresentationTest::TearDown();
    }
    // Lets every line of the conversation on screen go; the number of lines shown.
    int ReadToTheEnd() {
        // Finishing a line brings the next one at once, so the loop runs until no callback is
        // held. A follow-up talk started by a timer is not included, since no time passes here.
        int n = 0;
        while (view->Next()) ++n;
        return n;
    }
};

TEST_F(ConversationTest, TheMapTutorialPlaysItsTalksInOrderThenTheMapWaitsForAChoice) {
    dialogue->mapTutorialTemplates = {Talk("IslandMapTutorial", "MapWelcome"), Talk("IslandMapTutorial", "MapRoutes"),
                                      Talk("IslandMapTutorial", "MapMaster")};
    game->Start();
    game->Step();
    // The state is set by hand to the one the map is in during its talks, so that the change at
    // the end can be seen.
    map->currentState = IslandMapManager::MapState::MapDialogue;

    ASSERT_TRUE(dialogue->StartMapTutorial());
    EXPECT_TRUE(dialogueUi->activeSelf());
    EXPECT_FALSE(tableUi->activeSelf());
    const std::vector<std::string> speakers = {"Holodrone1", "R2Deez Nuts", "R2Deez Nuts"};
    for (std::size_t talk = 0; talk < speakers.size(); ++talk) {
        EXPECT_EQ(title->text(), speakers[talk]) << talk;
        // The index already names the next talk while the current one is on screen: 1 during the
        // first talk and 3 during the last.
        EXPECT_EQ(dialogue->lastMapTutorialIndex, static_cast<int>(talk) + 1);
        EXPECT_EQ(ReadToTheEnd(), 2) << talk;
        EXPECT_FALSE(dialogueUi->activeSelf());
        // Reading to the end does not release the map by itself, not even after the last talk. The
        // change comes with the step below, once the delay has passed.
        EXPECT_EQ(map->currentState, IslandMapManager::MapState::MapDialogue);
        game->StepSeconds(0.15f);  // the next talk a tenth of a second later
    }
    EXPECT_EQ(view->lines.front(), "Welcome to the island, traveller. I am the guide drone of this island.");
    EXPECT_EQ(map->currentState, IslandMapManager::MapState::WaitingForNodeSelection);
    // The index has reached the end of the three templates, so there is nothing left to play and
    // the call reports that.
    EXPECT_FALSE(dialogue->StartMapTutorial());
}

TEST_F(ConversationTest, TheVictoryTalkWaitsFourSecondsAndIsTheBirdsToSay) {
    dialogue->victoryDialogueTemplate = Talk("IslandVictory", "IslandVictory");
    game->Start();
    game->Step();
    dialogue->StartVictoryDialogue();
    game->StepSeconds(3.9f);
    EXPECT_TRUE(view->lines.empty());
    game->StepSeconds(0.2f);
    // The view holds the first line, so exactly one is there at 4.1 seconds. ReadToTheEnd below
    // counts that line too, which makes two for the whole talk.
    ASSERT_EQ(view->lines.size(), 1u);
    EXPECT_EQ(title->text(), "Zeridoda");
    EXPECT_EQ(dialogue->currentDialogueType, IslandDialogueManager::IslandDialogueType::Victory);
    EXPECT_EQ(ReadToTheEnd(), 2);
    EXPECT_FALSE(dialogueUi->activeSelf());
}

TEST_F(ConversationTest, TheRewardsOpenWhenTheVictoryTalkEnds) {
    dialogue->victoryDialogueTemplate = Talk("IslandVictory", "IslandVictory");
    auto& rewards = root->AddComponent<IslandRewardsManagers>();
    game->Start();
    game->Step();
    rewards.PopulateRewardsForIsland();
    // The rewards are already filled in but not yet open. Without this check the refusal below
    // could come from an empty list.
    ASSERT_FALSE(rewards.currentRewards.empty());
    EXPECT_FALSE(rewards.rewardsOpen);
    EXPECT_FALSE(rewards.SelectReward(rewards.currentRewards.back())) << "the talk covers the rewards";
    dialogue->StartVictoryDialogue();
    game->StepSeconds(4.1f);
    // The talk has begun by now, but its first line is still held, so the rewards must stay closed
    // until ReadToTheEnd lets it finish.
    EXPECT_FALSE(rewards.rewardsOpen);
    ReadToTheEnd();
    EXPECT_TRUE(rewards.rewardsOpen);
}

TEST_F(ConversationTest, SkippedDialoguesEndAtOnceAndPlayNoMapTutorial) {
    // SetUp turned skipping off; this turns it back on before the scene starts. The template is
    // there, so the refusal below comes from the flag and not from an empty tutorial.
    dialogue->skipDialogues = true;
    dialogue->mapTutorialTemplates = {Talk("IslandMapTutorial", "MapWelcome")};
    game->Start();
    game->Step();
    EXPECT_FALSE(dialogue->StartMapTutorial());
    EXPECT_TRUE(view->lines.empty());
}

TEST_F(PresentationTest, ConversationsWithoutARunnerAreNamedWhenTheSceneStarts) {
    auto& dialogue = root->AddComponent<IslandDialogueManager>();
    dialogue.skipDialogues = false;
    dialogue.victoryDialogueTemplate = Talk("IslandVictory", "IslandVictory");
    // The error has to be allowed before the scene starts, or the check in TearDown would fail the
    // test. The scene logs what the component's Start throws and carries on.
    loggedErrors.Allow("no dialogue runner to play them");
    game->Start();
    game->Step();
    // Called directly, Start lets the exception through to the test, which shows the kind of error
    // behind the logged line.
    EXPECT_THROW(dialogue.Start(), std::runtime_error);
    dialogue.skipDialogues = true;  // a debug build plays none
    EXPECT_NO_THROW(dialogue.Start());
}

TEST_F(ConversationTest, ATemplateWithoutAProgramIsNamedWhenTheSceneStarts) {
    dialogue->mapTutorialTemplates = {Talk("IslandMapTutorial", "MapWelcome"), Talk("", "MapRoutes")};
    try {
        // The scene is not started first, so the exception arrives here with its message. The
        // templates are counted from one in it: the faulty one has index 1 and is named as 2,
        // together with its starting node.
        dialogue->Start();
        FAIL() << "a template without a program was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("map tutorial 2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("MapRoutes"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace islandtest
