// The shop room dressed for the weather and a letter handed over, drawn offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DrawnShopScene.h"
#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/PartedQuadRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "game/room/LetterManager.h"
#include "game/room/RadioMusicManager.h"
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

// The radio on the counter and the drapes by the windows answer the pointer through the real
// loop: a click tunes to the next station after the tuning noise, a drag pulls the drapes wider.
TEST_F(RoomDressFixture, AClickOnTheRadioTunesAndADragPullsTheDrapes) {
    ShopPlayer player{game};
    auto* radio = Get<RadioMusicManager>();
    ASSERT_TRUE(radio->musicStarted);
    ASSERT_TRUE(radio->radioTuningSource && radio->radioTuningSource->clip) << "the tuning noise is the scene's";
    game.StepSeconds(1.2f);
    const int before = radio->currentStationIndex;
    engine::GameObject* knob = engine::GameObject::Find("RadioCollider");
    ASSERT_TRUE(knob);
    player.Tap(player.ScreenOf(*knob));
    EXPECT_EQ(radio->currentStationIndex, (before + 1) % 3);
    EXPECT_GT(radio->radioTuningSource->volume, 0.0f) << "tuning";
    game.StepSeconds(1.1f);
    EXPECT_EQ(radio->radioTuningSource->volume, 0.0f);
    EXPECT_GT(radio->stations.at(static_cast<std::size_t>(radio->currentStationIndex)).source->volume, 0.0f);

    engine::GameObject* drapeLeft = engine::GameObject::Find("DrapeLeft");
    engine::GameObject* drapeRight = engine::GameObject::Find("DrapeRight");
    ASSERT_TRUE(drapeLeft && drapeRight);
    const float width = drapeLeft->transform()->localScale().x;
    engine::GameObject* cloth = drapeRight->FindChild("Cloth");
    ASSERT_TRUE(cloth);
    player.Drag(player.ScreenOf(*cloth), {-3.0f, 0.0f}, 40);  // the right drape pulled in towards the window
    EXPECT_GT(drapeLeft->transform()->localScale().x, width);
    EXPECT_EQ(drapeRight->transform()->localScale().x, drapeLeft->transform()->localScale().x) << "both drapes move together";
}
