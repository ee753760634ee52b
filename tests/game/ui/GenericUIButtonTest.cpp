#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FillHoldIndicator.h"
#include "game/ui/GenericUIButton.h"

using MwButtons::GenericUIButton;

namespace {

class CountingButton : public GenericUIButton {
public:
    int selections = 0, altSelections = 0, focusStarts = 0, focusEnds = 0;
    void HandleSelection() override { ++selections; }
    void HandleAltSelection() override { ++altSelections; }
    void HandleFocusStart() override { ++focusStarts; }
    void HandleFocusEnd() override { ++focusEnds; }
};

// Notes the order of its scene-start and enable hooks, and whether the managers were looked up
// by the first enable.
class OrderedButton : public GenericUIButton {
public:
    std::vector<std::string> steps;
    bool managersAtFirstEnable = false;
    void HandleAwake() override { steps.push_back("awake"); }
    void HandleEnable() override {
        if (steps.size() == 1)
            managersAtFirstEnable = inputManager && cursorManager && controllerManager && audioManager;
        steps.push_back("enable");
    }
};

// A tile that takes its own parts at scene start in place of the base's set-up.
class TileReplacingSceneStart : public GenericUIButton {
public:
    bool ownStep = false;
    void Awake() override { ownStep = true; }
};

struct ButtonFixture : UiSceneFixture {
    CountingButton* button = nullptr;
    void SpawnButton() {
        button = &game.Spawn("Button").AddComponent<CountingButton>();
        button->canBeSelected = true;
    }
};

}  // namespace

TEST_F(ButtonFixture, HoldToConfirmStartsAtFocusSelectsOnceAndFillsItsIndicator) {
    SpawnButton();
    auto& indicatorObject = game.Spawn("Fill");
    auto& fill = indicatorObject.AddComponent<engine::Image>();
    auto& indicator = indicatorObject.AddComponent<FillHoldIndicator>();
    indicator.image = &fill;
    button->holdToConfirmSelection = true;
    button->holdIndicators.emplace_back(&indicator);
    Begin();

    game.input().SetMouseButton(0, true);
    game.Step(30);  // held before the button has focus
    button->FocusSelf();
    EXPECT_EQ(button->holdToSelectTimer, 0.0f);
    game.Step();
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.05f) << "2 % of the hold shows as 5 %";
    game.Step(39);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.8f);
    game.Step(8);
    EXPECT_EQ(fill.fillAmount, 1.0f) << "96 % shows full";
    EXPECT_EQ(button->selections, 0);
    game.Step(4);
    EXPECT_EQ(button->selections, 1) << "selected in the first frame past 0.5 s";
    game.Step(100);
    EXPECT_EQ(button->selections, 1) << "one uninterrupted hold selects once";
    EXPECT_EQ(button->altSelections, 0);

    game.input().SetMouseButton(0, false);
    game.Step(3);
    EXPECT_EQ(button->holdToSelectTimer, 0.0f);
    EXPECT_EQ(fill.fillAmount, 0.0f);
    game.input().SetMouseButton(0, true);
    game.Step(60);
    EXPECT_EQ(button->selections, 2) << "a new hold selects again";
}

TEST_F(ButtonFixture, OnlyLaterEnablesUnfocus) {
    SpawnButton();
    Begin();
    EXPECT_EQ(button->focusEnds, 0) << "the first enable does not unfocus";
    button->FocusSelf();
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->focussed);
    EXPECT_EQ(button->focusEnds, 1);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->focusEnds, 2);
}

TEST_F(ButtonFixture, ShortcutsConsumeTheirPressInListOrder) {
    SpawnButton();
    int first = 0, second = 0, alt = 0;
    button->focussedInputEvents.resize(3);
    button->focussedInputEvents[0].inputType = GenericUIButton::InputType::DpadLeft;
    button->focussedInputEvents[0].inputEvent.AddListener([&] { ++first; });
    button->focussedInputEvents[1].inputType = GenericUIButton::InputType::DpadLeft;
    button->focussedInputEvents[1].inputEvent.AddListener([&] { ++second; });
    button->focussedInputEvents[2].inputType = GenericUIButton::InputType::LeftFaceButton;
    button->focussedInputEvents[2].inputEvent.AddListener([&] { ++alt; });
    Begin();
    button->FocusSelf();

    game.input().SetKey(engine::KeyCode::LeftArrow, true);
    game.input().SetMouseButton(1, true);
    game.Step();
    game.input().SetKey(engine::KeyCode::LeftArrow, false);
    game.input().SetMouseButton(1, false);
    game.Step(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the first entry consumed the press";
    EXPECT_EQ(alt, 1);
    EXPECT_EQ(button->altSelections, 0) << "the shortcut took the alt-select press";

    button->focussedInputEvents[0].inputType = static_cast<GenericUIButton::InputType>(7);
    EXPECT_THROW(
        {
            try {
                button->Update();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "InputEvent not handled: 7");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(ButtonFixture, AButtonThatCannotBeSelectedStillFocusesAndRunsShortcuts) {
    SpawnButton();
    button->canBeSelected = false;
    button->holdToConfirmSelection = true;
    int shortcut = 0;
    button->focussedInputEvents.resize(1);
    button->focussedInputEvents[0].inputType = GenericUIButton::InputType::TopFaceButton;
    button->focussedInputEvents[0].inputEvent.AddListener([&] { ++shortcut; });
    Begin();
    button->FocusSelf();
    EXPECT_TRUE(button->focussed);

    game.input().SetKey(engine::KeyCode::Y, true);
    game.input().SetMouseButton(0, true);
    game.Step();
    game.input().SetKey(engine::KeyCode::Y, false);
    game.Step(80);
    game.input().SetMouseButton(0, false);
    game.Step(3);
    EXPECT_EQ(shortcut, 1);
    EXPECT_EQ(button->selections, 0);
    EXPECT_EQ(button->holdToSelectTimer, 0.0f) << "no hold runs";
    button->Select();
    EXPECT_EQ(button->selections, 0);
}

TEST_F(ButtonFixture, DoubleSelectionSeesTheRawReleaseAndTheLatch) {
    struct Case {
        bool allowDouble;
        int heldFrames;
        int selections;
    };
    const Case cases[] = {{true, 5, 2}, {true, 55, 1}, {false, 5, 1}, {false, 55, 0}};
    SpawnButton();
    Begin();
    for (const auto& c : cases) {
        button->allowForDoubleSelection = c.allowDouble;
        button->selections = 0;
        button->FocusSelf();
        Click(c.heldFrames);
        game.Step(10);
        EXPECT_EQ(button->selections, c.selections) << c.allowDouble << " " << c.heldFrames;
    }
}

TEST_F(ButtonFixture, PausingDropsFocusAndLeavesThePressUnread) {
    SpawnButton();
    Begin();
    button->FocusSelf();
    game.input().SetMouseButton(0, true);
    game.Step();
    game.input().SetMouseButton(0, false);
    game.Step();
    GameStateManager::gameState = GameStateManager::GameState::Paused;
    game.Step();
    EXPECT_FALSE(button->focussed);
    EXPECT_EQ(button->selections, 0);
    EXPECT_TRUE(input->IsSelecting()) << "the press is still latched for another reader";

    button->FocusSelf();
    EXPECT_FALSE(button->focussed) << "no focus while paused";
    button->canBeFocussedOnPause = true;
    button->FocusSelf();
    EXPECT_TRUE(button->focussed);
}

TEST_F(ButtonFixture, TheIslandAndCutsceneScenesUseTheirOwnPauseFlags) {
    struct Case {
        SceneUtility::Scene scene;
        bool gamePaused;
        bool scenePaused;
        bool focusses;
    };
    const Case cases[] = {
        {SceneUtility::Scene::CardGameIsland, true, false, true},
        {SceneUtility::Scene::CardGameIsland, false, true, false},
        {SceneUtility::Scene::Cutscene, true, false, true},
        {SceneUtility::Scene::Cutscene, false, true, false},
        {SceneUtility::Scene::MainMenu, true, false, false},
    };
    SpawnButton();
    Begin();
    for (const auto& c : cases) {
        SceneUtility::currentScene = c.scene;
        GameStateManager::gameState =
            c.gamePaused ? GameStateManager::GameState::Paused : GameStateManager::GameState::Gameplay;
        island->paused = cutscene->paused = c.scenePaused;
        button->UnfocusSelf();
        button->FocusSelf();
        EXPECT_EQ(button->focussed, c.focusses) << static_cast<int>(c.scene) << c.gamePaused << c.scenePaused;
    }
}

TEST_F(ButtonFixture, FocusLookIsTakenAtSetUpAndRestoredOnUnfocus) {
    SpawnButton();
    auto& image = button->gameObject()->AddComponent<engine::Image>();
    image.color = engine::Color(0.5f, 0.25f, 1.0f, 0.5f);
    button->recolourOnFocus = true;
    button->rescaleOnFocus = 1.5f;
    button->resizeOnFocus = 0.005f;  // below the threshold: no resize
    button->tooltipText = "Sells cards";
    Begin();
    button->FocusSelf();
    EXPECT_FLOAT_EQ(image.color.r, 0.6f);
    EXPECT_FLOAT_EQ(image.color.b, 1.2f);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.5f);
    EXPECT_TRUE(button->focussedThisFrame);
    game.Step();
    EXPECT_FALSE(button->focussedThisFrame) << "the tooltip is written late in the frame";
    button->UnfocusSelf();
    EXPECT_FLOAT_EQ(image.color.r, 0.5f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(button->HasTooltip());
}

TEST_F(ButtonFixture, SetUpSuppliesATriggerThatGrowsWhileATouchScreenIsUsed) {
    SpawnButton();
    button->MobileColliderSizeOffset = {20.0f, 10.0f};
    auto& phoneOnly = game.Spawn("PhoneOnly").AddComponent<MwButtons::GenericUIButton>();
    phoneOnly.mobileOnly = true;
    Begin();
    ASSERT_TRUE(button->collider);
    EXPECT_TRUE(button->collider->isTrigger);
    EXPECT_EQ(button->rb->bodyType, engine::RigidbodyType2D::Kinematic);
    const engine::Vector2 before = button->collider->size;
    game.StepSeconds(0.08f);
    EXPECT_EQ(button->collider->size, before) << "a mouse points precisely";
    EXPECT_FALSE(phoneOnly.gameObject()->activeSelf());

    game.input().TouchDown(1, {900, 900});
    game.Step(2);
    EXPECT_EQ(button->collider->size.x, before.x + 20.0f);
    EXPECT_EQ(button->collider->size.y, before.y + 10.0f);
    EXPECT_TRUE(phoneOnly.gameObject()->activeSelf());
    game.input().TouchUp(1);
    game.input().MoveMouseTo({850, 900});
    game.Step(2);
    EXPECT_EQ(button->collider->size, before) << "back to the mouse";
    EXPECT_FALSE(phoneOnly.gameObject()->activeSelf());
}

TEST_F(ButtonFixture, TheTriggerItMakesCoversTheRectangleWhereverThePivotLies) {
    auto& parent = game.Spawn("Screen");
    auto& rect = engine::RectTransform::Create(parent, "Corner");
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({1.0f, 0.0f});  // a button laid out from its bottom right corner
    rect.SetSizeDelta({100, 40});
    rect.SetAnchoredPosition({500, 200});
    auto& corner = rect.gameObject()->AddComponent<CountingButton>();
    Begin();
    const engine::Rect shown = rect.worldRect();
    const engine::Rect hit = corner.collider->bounds();
    EXPECT_FLOAT_EQ(hit.xMin(), shown.xMin());
    EXPECT_FLOAT_EQ(hit.xMax(), shown.xMax());
    EXPECT_FLOAT_EQ(hit.yMin(), shown.yMin());
    EXPECT_FLOAT_EQ(hit.yMax(), shown.yMax());
}

TEST_F(ButtonFixture, SetUpAndTheAwakeHookRunAtSceneStartBeforeTheFirstEnable) {
    auto& ordered = game.Spawn("Ordered").AddComponent<OrderedButton>();
    auto& tile = game.Spawn("Tile").AddComponent<TileReplacingSceneStart>();
    game.Start();
    EXPECT_EQ(ordered.steps, (std::vector<std::string>{"awake", "enable"}));
    EXPECT_TRUE(ordered.initialized);
    EXPECT_TRUE(ordered.managersAtFirstEnable) << "the first enable sees the scene's managers";
    ASSERT_TRUE(ordered.collider);

    EXPECT_TRUE(tile.ownStep);
    EXPECT_FALSE(tile.initialized) << "a replaced scene-start step leaves the set-up for later";
    tile.FocusSelf();
    EXPECT_TRUE(tile.initialized) << "set up at the first focus";
    EXPECT_TRUE(tile.cursorManager);
}
