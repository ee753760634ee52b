/*
 * Loads the shop scene, starts a conversation in it and plays the player's input for dialogue
 * tests. OpenShop comes first because it fills the runner, ui, box, emoter and hover pointers;
 * StartTrade and the input helpers rely on them. A test that draws frames calls UseWindow before
 * either. RevealLine, Click, Tap and Press step the game themselves, so a test can check the
 * result as soon as they return. The recording subclasses keep what the game asked of them in
 * lists for the test to compare.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ShopSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/dialogue/YarnUtility.h"
#include "game/shop/CustomerEmoter.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/UIStateManager.h"
#include "game/core/ToTextUtilities.h"
#include "game/market/CardPriceManager.h"

namespace dialoguescene {

// Records emotions in the order triggered, repeats included, and does not call the base class, so
// whatever the base would do on a trigger does not happen.
struct RecordingEmoter : CustomerEmoter {
    std::vector<CustomerEmotionType> emotions;
    void TriggerEmotion(CustomerEmotionType emotion) override { emotions.push_back(emotion); }
};

// Stands in for the hover view of a card: a panel over the room with the card's name and market
// price, and a record of what it was asked to show.
struct PanelHover : CardHoverCloneHandler {
    std::vector<std::shared_ptr<Types::PhysicalCard>> shown;
    int ended = 0;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> label;

    // The unnamed arguments are ignored, so the label shows the price from CardPriceManager
    // whatever the caller passes. The card must not be null once a label is set, because its name
    // is read here.
    void StartFocus(const std::shared_ptr<Types::PhysicalCard>& card, bool, bool, bool, bool, float,
                    const std::optional<engine::Decimal>&) override {
        shown.push_back(card);
        if (label) label->SetText(card->card->LocalisedName() + "\n" + ToTextUtilities::GetMoneyToString(CardPriceManager::GetCardPrice(card)));
        if (panel) panel->SetActive(true);
    }
    // Both ways of ending a view meet in EndFocusRoutine, so one call to either adds exactly one
    // to ended.
    void EndFocus(const std::shared_ptr<Types::PhysicalCard>&) override { EndFocusRoutine(); }
    void EndFocusRoutine() override {
        ++ended;
        if (panel) panel->SetActive(false);
    }
};

// The real shop scene with a conversation of the shipped trade script set up: its card and price
// variables drawn from the shop's catalogue, the screen at the slow text speed.
struct DialogueSceneFixture : ShopSceneFixture {
    std::unique_ptr<engine::SdlWindow> window;
    // Borrowed pointers, null until OpenShop fills them; the fixture never deletes what they point
    // to.
    DialogueRunner* runner = nullptr;
    DialogueUI* ui = nullptr;
    RecordingEmoter* emoter = nullptr;
    PanelHover* hover = nullptr;
    engine::GameObject* box = nullptr;
    // A member and not a local of StartTrade, because the runner is given its address and tests
    // look up the chosen cards and price here afterwards.
    DialogueTextVariables variables;

    // Draws the frames into memory at 1280 x 720 with the TrueType fonts.
    void UseWindow() {
        // The final 0 keeps a video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::SdlWindow::Options options;
        options.offscreen = true;
        window = std::make_unique<engine::SdlWindow>(options);
        game.SetRenderSystem(window.get());
    }
    void TearDown() override {
        // The game holds only a raw pointer to the window, so it has to let go before the window
        // is destroyed.
        game.SetRenderSystem(nullptr);
        window.reset();
        // The language is process-wide: the tests that follow expect the game's default.
        LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
        ShopSceneFixture::TearDown();
    }

    void OpenShop(LocalisationUtility::Language language) {
        LoadShop(0, false);
        ASSERT_EQ(GameStateManager::gameState, GameStateManager::GameState::Gameplay);
        runner = Get<DialogueRunner>();
        ui = runner->GetComponent<DialogueUI>();
        // The box is found through the body text's parent; the name check stops the setup if that
        // parent is some other object.
        box = ui->bodyText->parent();
        ASSERT_EQ(box->name(), "DialogueBox");
        emoter = &engine::GameObject::Create("Emoter")->AddComponent<RecordingEmoter>();
        runner->npcEmoter = emoter;

        // The hover view: a panel in the room's upper right.
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        auto& panelRect = engine::RectTransform::Create(*canvas, "CardHover");
        // Anchors and pivot all sit at the top right corner, so the offset runs from the canvas's
        // corner to the panel's: the panel covers 60 to 480 units in from the right edge and 140
        // to 300 down from the top.
        panelRect.SetAnchors({1, 1}, {1, 1});
        panelRect.SetPivot({1, 1});
        panelRect.SetAnchoredPosition({-60, -140});
        panelRect.SetSizeDelta({420, 160});
        panelRect.gameObject()->AddComponent<engine::Image>().color = engine::Color(0.95f, 0.92f, 0.80f, 1.0f);
        auto& labelRect = engine::RectTransform::Create(*panelRect.gameObject(), "Label");
        labelRect.StretchToParent();
        auto& label = labelRect.gameObject()->AddComponent<engine::Text>();
        label.fontSize = 40;
        label.color = engine::Color(0.15f, 0.1f, 0.05f, 1.0f);
        label.horizontalAlignment = engine::HorizontalAlignment::Center;
        label.verticalAlignment = engine::VerticalAlignment::Middle;
        hover = &panelRect.gameObject()->AddComponent<PanelHover>();
        hover->panel = panelRect.gameObject();
        hover->label = &label;
        ui->hoverClone = hover;
        // Hidden until StartFocus turns it on.
        panelRect.gameObject()->SetActive(false);

        // What the options do for the language and the text speed (0: slow).
        LocalisationUtility::SetLanguage(language);
        // The runner takes the language as a number, apart from LocalisationUtility, so both calls
        // must be given the same one.
        runner->SetLanguage(static_cast<std::int32_t>(language));
        ui->SetTextSpeedRegular(0.025f);
    }

    // The trade conversation's variables: two released cards and a price around the first.
    void StartTrade(const std::string& speaker) {
        CastRecords::DialogueEventTemplate event;
        event.startingNode = "CounterTrade.Start";
        for (const char* name : {"CardOne", "CardTwo"}) {
            auto card = std::make_shared<CastRecords::DialogueVariableTemplates>();
            card->variableName = name;
            card->randomReleasedCard = true;
            event.dialogueVariables.push_back(card);
        }
        auto price = std::make_shared<CastRecords::DialogueVariableTemplates>();
        price->variableType = CastRecords::DialogueVariableType::MoneyRangeOfMarketPrice;
        price->variableName = "Price";
        // Refers to the first card by its variable name, so it must match the name given in the
        // loop above.
        price->relativeVariable = "CardOne";
        price->rangeMin = 1.2f;
        price->rangeMax = 1.4f;
        event.dialogueVariables.push_back(price);
        CastRecords::DialogueEvent run;
        variables = YarnUtility::SolidifyEventVariables(event, run, *Get<InventoryManager>());
        const auto program = YarnProgram::Load("CounterTrade");
        ui->AnalyseNodes(*program);
        runner->Add(program, "CounterTrade.Start", &variables, nullptr);
        // Starts the node by the same name it was added under just before.
        runner->StartDialogue("CounterTrade.Start", nullptr, speaker, UIStateManager::UIStateType::DialogueState, nullptr, nullptr);
    }

    engine::Text& Body() { return *ui->bodyTextUI.Get(); }
    // Turns a world rectangle into a pointer position: x 100, y 40, width 200 and height 60 give
    // (200, 70).
    engine::Vector2 CentreOf(engine::GameObject* object) {
        const engine::Rect r = object->GetComponent<engine::RectTransform>()->worldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Steps until the current line has shown all of itself.
    void RevealLine(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && ui->dialogueRendering; ++i) game.Step();
    }
    // The pointer arrives two frames before the press, and the button stays down for two, so the
    // hover, the press and the release each fall in frames of their own.
    void Click(engine::Vector2 at) {
        game.input().MoveMouseTo(at);
        game.Step(2);
        game.input().SetMouseButton(0, true);
        game.Step(2);
        game.input().SetMouseButton(0, false);
        game.Step(2);
    }
    // A finger also drives the mouse, so the touch and the button go down and up together.
    // mouseFromTouch stays set through the frames after the release, so that the release too
    // counts as the finger's.
    void Tap(engine::Vector2 at) {
        game.input().TouchDown(1, at);
        game.input().MoveMouseTo(at);
        game.input().held().mouseFromTouch = true;
        game.input().SetMouseButton(0, true);
        game.Step(3);
        game.input().TouchUp(1);
        game.input().SetMouseButton(0, false);
        game.Step(2);
        game.input().held().mouseFromTouch = false;
    }
    // Holds the button for three frames and steps two more after letting go, so checks after it
    // see the game five frames on.
    void Press(engine::ActionButton button) {
        game.input().SetButton(button, true);
        game.Step(3);
        game.input().SetButton(button, false);
        game.Step(2);
    }
};

// Creates the directory on first use; one that already exists is no error.
inline std::string OutputPath(const std::string& name) {
    const std::filesystem::path dir(CARDSHOP_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

}  // namespace dialoguescene
