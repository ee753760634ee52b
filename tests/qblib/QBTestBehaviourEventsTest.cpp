#include "qblib/Testing/QBTestBehaviourEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessGame.h"

namespace {
std::chrono::milliseconds Took(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}
}  // namespace

// Only a lower bound is checked: the halter must hold the moment it names up, and a moment it
// does not name must not wait for it (a 400 ms hold would show).
TEST(QBTestBehaviourEventsHalter, HoldsUpTheMomentItNamesAndNoOther) {
    engine::test::HeadlessGame game;
    game.Start();
    auto& object = game.Spawn("Halted");
    object.SetActive(false);
    auto& halter = object.AddComponent<QBTestBehaviourEventsHalter>();
    halter.TimeToHaltMs = 400;
    halter.EventToHalt = QBTestBehaviourEventsHalter::EEventToHalt::Enable;
    EXPECT_GE(Took([&] { object.SetActive(true); }).count(), 400);
    EXPECT_LT(Took([&] { object.SetActive(false); }).count(), 400);
    EXPECT_GE(Took([&] { object.SetActive(true); }).count(), 400);
}
