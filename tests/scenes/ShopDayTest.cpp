#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShopSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/core/ClockAnimator.h"
#include "game/core/DoorClockManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/WorldObjectAnimate.h"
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
