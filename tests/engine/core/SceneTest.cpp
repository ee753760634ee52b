#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::SceneManager;
using engine::test::HeadlessGame;
using testsupport::Journal;
using testsupport::Recorder;

namespace {
struct SceneFixture : ::testing::Test {
    Journal j;
    std::unique_ptr<HeadlessGame> game;
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        SceneManager::RegisterScene("first", [this](engine::Scene&) {
            GameObject::Create("Root1")->AddComponent<Recorder>(j, "first").recordFrames = false;
        });
        SceneManager::RegisterScene("second", [this](engine::Scene&) {
            auto* root = GameObject::Create("Root2");
            root->AddComponent<Recorder>(j, "second").recordFrames = false;
            GameObject::CreateChild(root, "Child")->AddComponent<Recorder>(j, "child").recordFrames = false;
        });
        game->Start();
    }
    void TearDown() override {
        game.reset();
        SceneManager::ClearRegistry();
    }
};
}  // namespace

TEST_F(SceneFixture, LoadBuildsAwakensThenStartsOnTheNextFrame) {
    SceneManager::LoadScene("second");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "second");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"second.Awake", "second.OnEnable", "child.Awake", "child.OnEnable"}));
    game->Step();
    EXPECT_EQ(j.lines.back(), "child.Start");
}

TEST_F(SceneFixture, HeldLoadKeepsTheOldSceneUntilActivated) {
    SceneManager::LoadScene("first");
    game->Step();
    j.Clear();
    auto op = SceneManager::LoadSceneAsync("second", engine::LoadSceneMode::Single, false);
    EXPECT_FALSE(op->isDone());
    game->Step(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "first");
    EXPECT_TRUE(j.lines.empty());
    auto activation = op->ActivateAsync();
    EXPECT_FALSE(activation->isDone());
    game->Step();
    EXPECT_TRUE(activation->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "second");
    EXPECT_EQ(j.lines.front(), "first.OnDisable");
    EXPECT_EQ(j.lines[1], "first.OnDestroy");
    EXPECT_EQ(SceneManager::GetLoadedScenes().size(), 1u);
}

TEST_F(SceneFixture, UnknownKeyFailsWithADescription) {
    auto op = SceneManager::LoadSceneAsync("nowhere", engine::LoadSceneMode::Single, true);
    game->Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());
    EXPECT_NE(op->description().find("nowhere"), std::string::npos);
}

TEST_F(SceneFixture, ObjectsKeptAcrossLoadsSurvive) {
    SceneManager::LoadScene("first");
    auto* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>(j, "keeper").recordFrames = false;
    GameObject::DontDestroyOnLoad(keeper);
    engine::Ref<GameObject> ref(keeper);
    SceneManager::LoadScene("second");
    game->Step();
    EXPECT_TRUE(ref);
    EXPECT_EQ(keeper->scene(), SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 3u);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "keeper.OnDestroy"), 0);
}

TEST_F(SceneFixture, LoadAskedDuringAFrameStepHappensAtTheNextFrameStart) {
    class Loader : public engine::Component {
    public:
        void Update() override {
            if (!asked) SceneManager::LoadScene("first");
            asked = true;
        }
        bool asked = false;
    };
    GameObject::Create("L")->AddComponent<Loader>();
    game->Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
    game->Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "first");
}

TEST_F(SceneFixture, UnloadingItsOwnSceneFromAStepWaitsForTheFrameToEnd) {
    class SelfUnloader : public engine::Component {
    public:
        void Update() override {
            SceneManager::UnloadScene(gameObject()->scene());
            stillHere = IsAlive();
        }
        bool stillHere = false;
    };
    SceneManager::LoadScene("first");
    auto* scene = SceneManager::GetActiveScene();
    auto& u = GameObject::Create("U", scene)->AddComponent<SelfUnloader>();
    engine::Ref<SelfUnloader> ref(&u);
    game->Step();
    EXPECT_TRUE(u.stillHere);
    game->Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(SceneManager::GetLoadedScenes().empty());
}

TEST_F(SceneFixture, ABuilderThatStopsLeavesItsReasonOnTheScene) {
    SceneManager::RegisterScene("broken", [](engine::Scene&) {
        GameObject::Create("Built");
        throw std::runtime_error("week.json: unexpected end of input");
    });
    engine::LogCapture log;
    SceneManager::LoadScene("broken");
    engine::Scene* scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene->name(), "broken");
    EXPECT_EQ(scene->buildError(), "week.json: unexpected end of input");
    EXPECT_EQ(scene->rootCount(), 1u) << "what was built before the failure stays";
    EXPECT_TRUE(log.Contains("Building scene 'broken' failed"));
    SceneManager::LoadScene("first");
    EXPECT_TRUE(SceneManager::GetActiveScene()->buildError().empty());
}
