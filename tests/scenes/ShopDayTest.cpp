#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/File.h"
#include "game/cards/InventoryManager.h"
#include "game/core/SaveUtility.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DoorClockManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/RodedoveManager.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"

using TS = GameTurnManager::TurnState;

TEST_F(ShopSceneFixture, TheShopDoorSwingsOpenWithItsShuttersAndShutsForTheNight) {
    LoadShop(0, false);
    auto* door = Get<DoorClockManager>();
    ASSERT_TRUE(door->doorPivot);
    ASSERT_TRUE(door->leftDoorPivot);
    ASSERT_EQ(door->windowRotators.size(), 4u);
    engine::Transform* right = door->doorPivot->transform();
    engine::Transform* left = door->leftDoorPivot->transform();
    const engine::Quaternion shut = right->localRotation();
    std::vector<float> shutterHeights;
    for (const auto& shutter : door->windowRotators) shutterHeights.push_back(shutter->transform()->localPosition().y);

    door->OpenDoor();
    game.StepSeconds(2.0f);
    EXPECT_GT(engine::Quaternion::Angle(shut, right->localRotation()), 45.0f);
    EXPECT_GT(engine::Quaternion::Angle(shut, left->localRotation()), 45.0f);
    for (std::size_t i = 0; i < shutterHeights.size(); ++i)
        EXPECT_GT(door->windowRotators[i]->transform()->localPosition().y, shutterHeights[i] + 0.5f) << "shutter " << i;

    door->CloseDoor();
    game.StepSeconds(2.0f);
    EXPECT_LT(engine::Quaternion::Angle(shut, right->localRotation()), 0.01f);
    for (std::size_t i = 0; i < shutterHeights.size(); ++i)
        EXPECT_NEAR(door->windowRotators[i]->transform()->localPosition().y, shutterHeights[i], 1e-4f) << "shutter " << i;
    auto* focus = Get<RoomFocusManager>();
    auto doorObject = std::find_if(focus->focussableObjects.begin(), focus->focussableObjects.end(),
                              [](const auto& o) { return o.type == RoomFocusManager::FocussableObjectType::Door; });
    ASSERT_NE(doorObject, focus->focussableObjects.end());
    EXPECT_TRUE(doorObject->canBeFocussed);
    EXPECT_EQ(doorObject->tooltipText, "Turn in for the night");
}
namespace {

// What a continued game must get back: money, copies (by serial number and card), day and
// reputation.
struct ShopState {
    std::string balance;
    std::vector<std::string> copies;
    int day = 0;
    int reputation = 0;
    bool operator==(const ShopState&) const = default;
    friend void PrintTo(const ShopState& s, std::ostream* os) {
        *os << "balance " << s.balance << ", " << s.copies.size() << " copies, day " << s.day << ", reputation " << s.reputation;
    }
};

struct DayFixture : ShopSceneFixture {
    ShopState Snapshot() {
        ShopState s;
        auto* inventory = Get<InventoryManager>();
        s.balance = inventory->balance.ToString(2);
        for (const auto& copy : inventory->GetPlayerCards())
            s.copies.push_back(copy->serialNumber + "/" + std::to_string(copy->card->id));
        s.day = Get<GameTurnManager>()->currentTurn;
        s.reputation = Get<ReputationManager>()->reputation;
        return s;
    }
    // Into the room, where the bird's first conversation releases the first day's clock.
    void EnterTheRoom() {
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        auto* bird = Get<RodedoveManager>();
        for (int i = 0; i < 60 && !bird->dialogueReady; ++i) game.Step();
        ASSERT_TRUE(bird->dialogueReady);
        bird->StartNextScriptedDialogue();
        auto* runner = Get<DialogueRunner>();
        castscene::FinishConversation(game, *runner, *runner->GetComponent<DialogueUI>());
        ASSERT_FALSE(Get<GameTurnManager>()->pauseTimeForTutorial);
    }
    // Real seconds stepped until the condition holds.
    template <class F>
    float StepUntil(F done, float limit = 600.0f) {
        float t = 0;
        while (!done() && t < limit) {
            game.Step();
            t += game.frameDelta();
        }
        return t;
    }
};

}  // namespace

TEST_F(DayFixture, ANewGameRunsItsFirstDayStartsTheNextSavesAndComesBackFromTheSave) {
    LoadShop(0, false);
    auto* turns = Get<GameTurnManager>();
    auto* clock = Get<ClockAnimator>();
    auto* door = Get<DoorClockManager>();
    ASSERT_EQ(turns->currentTurn, 1);
    EnterTheRoom();

    // Day 1 runs at speed 1 all day: 2/11 of 90 s to the opening, 9/11 more to the closing.
    const float toOpening = StepUntil([&] { return turns->turnState == TS::OpenShop; });
    EXPECT_NEAR(toOpening, 16.4f, 0.2f);
    EXPECT_TRUE(door->doorOpen);
    EXPECT_GE(clock->m_customTime.Hours(), 9.0f);
    const float toClosing = StepUntil([&] { return turns->turnState == TS::Evening; });
    EXPECT_NEAR(toClosing, 73.6f, 0.2f);
    EXPECT_FALSE(door->doorOpen);
    EXPECT_NEAR(clock->m_customTime.Hours(), 18.0f, 0.02f);
    const float stopped = clock->m_customTime.Hours();
    game.StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(clock->m_customTime.Hours(), stopped) << "the clock stands in the evening";

    // The day's gains, then the night: the next day's resets and the autosave.
    auto* inventory = Get<InventoryManager>();
    inventory->AddBalance(engine::Decimal::FromScaled(1250, 2));
    inventory->AddCardToInventory(CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetReleasedCards().front(),
                                                                            Types::CardCondition::Mint, engine::Decimal(), false,
                                                                            false, 1),
                                  false, true);
    ASSERT_FALSE(std::filesystem::exists(SaveUtility::GetFilePath())) << "a new game writes nothing before its first night";
    turns->StartNewTurn(true);
    EXPECT_EQ(turns->currentTurn, 2);
    EXPECT_FLOAT_EQ(turns->shopTimer, 0.0f);
    EXPECT_FLOAT_EQ(clock->m_customTime.Hours(), 7.0f);
    ASSERT_TRUE(std::filesystem::exists(SaveUtility::GetFilePath()));
    turns->StartTurnInRoom(0.0f);
    EXPECT_EQ(turns->turnState, TS::Morning);
    const ShopState before = Snapshot();
    ASSERT_EQ(before.copies.size(), inventory->GetPlayerCards().size());

    // From day 2 the morning runs at 0.3 until the clock is clicked.
    const float slowTo730 = StepUntil([&] { return clock->m_customTime.Hours() >= 7.5f; });
    EXPECT_NEAR(slowTo730, 54.5f / 4, 0.3f);

    // A continued game in the same slot resumes at the start of the saved day.
    LoadShop(0, true);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Get<GameTurnManager>()->turnState, TS::Morning);
    EXPECT_FLOAT_EQ(Get<ClockAnimator>()->m_customTime.Hours(), 7.0f);

    // Saving the restored game writes the same slot again, byte for byte.
    const auto savedBytes = engine::File::ReadAllBytes(SaveUtility::GetFilePath());
    Get<GameTurnManager>()->SaveGameState();
    EXPECT_EQ(engine::File::ReadAllBytes(SaveUtility::GetFilePath()), savedBytes);
}
