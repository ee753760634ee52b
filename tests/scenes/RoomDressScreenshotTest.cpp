// The shop room dressed for the weather and a letter handed over, drawn offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/PartedQuadRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "game/room/LetterManager.h"
#include "game/room/WeatherManagers.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/UIStateManager.h"

namespace {

struct RoomDressFixture : DrawnShopScene<ShopSceneFixture> {
    static engine::Color32 Pixel(int x, int yFromTop) {
        return engine::ScreenCapture::CaptureScreenshotAsTexture()->GetPixel32(x, 719 - yFromTop);
    }
};

}  // namespace

TEST_F(RoomDressFixture, ARainyDayWithTheCurtainsClosed) {
    auto* weather = Get<WeatherManagers>();
    ASSERT_EQ(weather->curtainMaterials.size(), 4u);
    weather->SetWeather(WeatherManagers::WeatherType::Rainy);
    weather->ToggleWindowsOpen(false);
    game.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(weather->CurrentCurtainFactor(), WeatherManagers::closedWindowCurtainFactor);
    engine::GameObject* rain = weather->rainParticles.at(0).Get();
    ASSERT_TRUE(rain);
    EXPECT_TRUE(rain->activeInHierarchy());
    Shoot("room_rainy_curtains_closed.png");

    // Opened with the door: the sky shows between the curtains.
    weather->ToggleWindowsOpen(true);
    game.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(weather->CurrentCurtainFactor(), WeatherManagers::openWindowCurtainFactor);
    Shoot("room_rainy_curtains_open.png");
}

TEST_F(RoomDressFixture, AHandwrittenLetterOnThePalacesPaper) {
    auto* letters = Get<LetterManager>();
    ASSERT_FALSE(letters->handwrittenLetters.empty());
    std::int32_t royal = -1;
    for (const auto& letter : letters->handwrittenLetters)
        if (letter->letterCategory == Types::LetterCategory::QueenLetter) royal = letter->Id();
    ASSERT_GE(royal, 0);
    letters->SetLetter(royal);
    Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::LetterState);
    game.StepSeconds(0.5f);
    ASSERT_TRUE(letters->letterBody);
    EXPECT_FALSE(letters->letterBody->text().empty());
    EXPECT_TRUE(letters->gameObject()->activeInHierarchy()) << "the letter state runs the letter screen's manager";
    Shoot("letter_royal.png");

    // The way out: back to the room, the letter screen hidden.
    Get<UIStateManager>()->GoToRoom();
    game.StepSeconds(0.5f);
    EXPECT_FALSE(letters->gameObject()->activeInHierarchy());
    EXPECT_FALSE(letters->letterBody->gameObject()->activeInHierarchy());
}

// The morning letter of the third week: handed over as the day starts, on the plain paper, with
// its lines broken where the text says; the X on the paper goes back to the room.
TEST_F(RoomDressFixture, AMorningLetterIsHandedOverAndClosedWithItsButton) {
    auto* letters = Get<LetterManager>();
    std::shared_ptr<Types::HandwrittenLetter> morning;
    for (const auto& letter : letters->handwrittenLetters)
        if (letter->arriveAtStartOfTurn) morning = letter;
    ASSERT_TRUE(morning);
    letters->CheckForStartOfTurnLetters(morning->turnToArrive);
    game.StepSeconds(0.5f);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), UIStateManager::UIStateType::LetterState);
    ASSERT_TRUE(letters->defaultLetterParent);
    EXPECT_TRUE(letters->defaultLetterParent->activeInHierarchy());
    EXPECT_NE(letters->letterBody->text().find('\n'), std::string::npos);
    EXPECT_EQ(letters->letterBody->text().find("<n>"), std::string::npos);
    Shoot("letter_morning.png");

    engine::GameObject* close = letters->letterBody->transform()->parent()->gameObject()->FindChild("Close");
    ASSERT_TRUE(close);
    auto* button = close->GetComponent<MwButtons::GenericUIButton>();
    ASSERT_TRUE(button);
    button->selectEvent.Invoke();
    game.StepSeconds(0.5f);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), UIStateManager::UIStateType::RoomState);
}
