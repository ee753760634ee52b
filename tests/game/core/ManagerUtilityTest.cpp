#include <gtest/gtest.h>

#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameTurnManager.h"
#include "support/LoggedErrors.h"

using engine::test::HeadlessGame;

class ProbeBaseManager : public engine::Component {};
class ProbeDerivedManager : public ProbeBaseManager {};
namespace MwButtons {
class ProbeOnlyHandler : public engine::Component {};
}

namespace {
struct Fixture : ::testing::Test {
    void TearDown() override { loggedErrors.Verify(); }
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    HeadlessGame game;
    engine::GameObject* root = nullptr;
    void SetUp() override {
        ManagerUtility::staticManagers.clear();
        root = &game.Spawn("Managers");
    }
    void AddRegistry() { game.SpawnChild(*root, "Registry").AddComponent<ManagerUtility>(); }
};
}  // namespace

TEST_F(Fixture, FindsByExactTypeOnlyAndNamesTheMissingTypeInFull) {
    game.SpawnChild(*root, "Turn").AddComponent<GameTurnManager>();
    game.SpawnChild(*root, "Derived").AddComponent<ProbeDerivedManager>();
    AddRegistry();
    game.Start();
    EXPECT_NE(ManagerUtility::GetManager<GameTurnManager>(), nullptr);
    EXPECT_NE(ManagerUtility::GetManager<ProbeDerivedManager>(), nullptr);
    try {
        ManagerUtility::GetManager<ProbeBaseManager>();
        FAIL() << "a base type of a registered manager must not match";
    } catch (const ManagerUtility::ManagerNotFound& e) {
        EXPECT_STREQ(e.what(), "Couldnt find manager of type ProbeBaseManager");
    }
    try {
        ManagerUtility::GetManager<MwButtons::ProbeOnlyHandler>();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Couldnt find manager of type MwButtons.ProbeOnlyHandler");
    }
}

TEST_F(Fixture, CollectsBeforeOtherFirstPassesAndSkipsInactiveBranches) {
    // Looks itself up in its own first pass: the registry must already have collected.
    class EarlyReader : public engine::Component {
    public:
        void Awake() override { self = ManagerUtility::GetManager<EarlyReader>(); }
        EarlyReader* self = nullptr;
    };
    auto& reader = root->AddComponent<EarlyReader>();
    auto& off = game.SpawnChild(*root, "Off");
    game.SpawnChild(off, "Deep").AddComponent<GameTurnManager>();
    off.SetActive(false);
    AddRegistry();
    game.Start();
    EXPECT_EQ(reader.self, &reader) << "the root's own components are collected, before its children";
    EXPECT_THROW(ManagerUtility::GetManager<GameTurnManager>(), ManagerUtility::ManagerNotFound);
}

TEST_F(Fixture, FirstCollectedOfATypeWins) {
    auto& first = game.SpawnChild(*root, "A").AddComponent<GameTurnManager>();
    game.SpawnChild(*root, "B").AddComponent<GameTurnManager>();
    AddRegistry();
    game.Start();
    EXPECT_EQ(ManagerUtility::GetManager<GameTurnManager>(), &first);
}

TEST_F(Fixture, IntegrityPassRepeatsDirectChildrenOnlyWhenAnEntryIsEmpty) {
    auto& child = game.SpawnChild(*root, "A");
    child.AddComponent<GameTurnManager>();
    game.SpawnChild(child, "Grandchild").AddComponent<ProbeDerivedManager>();
    game.Start();
    std::vector<ManagerUtility::Entry> clean{ManagerUtility::Entry(child.GetComponent<GameTurnManager>())};
    ManagerUtility::CheckIntegrityOfManagers(root->transform(), clean);
    EXPECT_EQ(clean.size(), 1u);
    std::vector<ManagerUtility::Entry> damaged{ManagerUtility::Entry()};
    ManagerUtility::CheckIntegrityOfManagers(root->transform(), damaged);
    ASSERT_EQ(damaged.size(), 2u) << "the child's own behaviour once more, not the grandchild's";
    EXPECT_EQ(damaged[1].Get(), child.GetComponent<GameTurnManager>());
}

TEST_F(Fixture, ManagersOfADestroyedSceneAreNeverHandedOut) {
    auto& turn = game.SpawnChild(*root, "Turn").AddComponent<GameTurnManager>();
    AddRegistry();
    game.Start();
    EXPECT_EQ(ManagerUtility::GetManager<GameTurnManager>(), &turn);
    engine::Destroy(root);
    game.Step();
    EXPECT_THROW(ManagerUtility::GetManager<GameTurnManager>(), ManagerUtility::ManagerNotFound);
}
