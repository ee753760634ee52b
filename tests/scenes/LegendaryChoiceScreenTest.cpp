// The shop's choice of the legendary card taken to the island, drawn in the real shop and played
// with a mouse and a controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/islandtrip/CgiLegendaryCardManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/UIStateManager.h"

namespace {

using State = UIStateManager::UIStateType;
using Unlock = Types::LegendaryCardUnlock;

// The switches vector records the scenes the chooser asks for, because AfterLoad swaps its
// switchScene for a recorder. A test can therefore count the requests instead of waiting for
// another scene to load.
struct LegendaryChoiceScreenTest : DrawnShopScene<ShopSceneFixture> {
    std::vector<SceneUtility::Scene> switches;
    CgiLegendaryCardManager* chooser = nullptr;

    // Two legendaries unlocked, the first brought to the island before: the screen is opened as
    // the day's end opens it.
    void AfterLoad() override {
        // Writes the flag both ways, so a card that the loaded shop had already unlocked is locked
        // again. The tests rely on the result: Legendary 1 and Legendary 4 are open, and 2 and 3
        // between them are locked.
        for (const auto& card : Get<LegendaryCardManager>()->legendaryCards)
            card->unlocked = card->unlockCondition == Unlock::GivenByPhantomMask ||
                             card->unlockCondition == Unlock::MakeLotsOfMoney;
        chooser = Get<CgiLegendaryCardManager>();
        chooser->legendariesBroughtToCgi = {Unlock::GivenByPhantomMask};
        chooser->switchScene = [this](SceneUtility::Scene s) { switches.push_back(s); };
    }
    // Sets the cards up before the state that shows them, then runs half a second so the screen is
    // in place before a test looks at a card or taps one.
    void Open() {
        chooser->SetupCardsForSelection();
        Get<UIStateManager>()->SwitchState(State::LegendaryCardForCgiState);
        game.StepSeconds(0.5f);
    }
    // The names count from 1 while chooser->selectors counts from 0, so Card(1) goes with
    // selectors[0]. Gives null when no such object exists.
    engine::GameObject* Card(int n) { return engine::GameObject::Find("Legendary " + std::to_string(n)); }
    // Aims at the middle of the target: a rect at x 100 with width 40 is hit at 120. The rect is
    // read once, so the target has to stay still for the nine steps of the tap.
    void Tap(engine::GameObject& target) {
        const engine::Rect r = target.GetComponent<engine::RectTransform>()->worldRect();
        const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        auto& in = game.input();
        in.MoveMouseTo(at);
        game.Step(3);
        in.SetMouseButton(0, true);
        game.Step(3);
        in.SetMouseButton(0, false);
        game.Step(3);
    }
    // Press and release fall on different steps, so the game sees the button go down and come up
    // again.
    void Press(engine::ActionButton button) {
        game.input().SetButton(button, true);
        game.Step(2);
        game.input().SetButton(button, false);
        game.Step(3);
    }
    static std::string TextOf(engine::GameObject& card, const char* child) {
        return card.transform()->Find(child)->gameObject()->GetComponent<engine::Text>()->text();
    }
};

TEST_F(LegendaryChoiceScreenTest, ALockedCardIsGreyedAndRefusedTheScreenStaysUntilACardIsTakenThenTheTripStarts) {
    Open();
    // An ASSERT, because the lines below dereference the cards without a check.
    ASSERT_TRUE(Card(1) && Card(6));
    Shoot("island-legendary-choice.png");
    // The one brought before tells what it does; the other unlocked one keeps it a secret.
    EXPECT_EQ(TextOf(*Card(1), "Description"), chooser->selectors[0].descriptionText);
    EXPECT_EQ(TextOf(*Card(1), "Description"),
              CgiLegendaryCardManager::LocalisedDescription(Unlock::GivenByPhantomMask));
    // Without this the two comparisons above would also hold if the texts were all empty.
    EXPECT_FALSE(TextOf(*Card(1), "Description").empty());
    EXPECT_EQ(TextOf(*Card(4), "Description"), "???");
    EXPECT_TRUE(Card(2)->transform()->Find("Locked")->gameObject()->activeSelf());
    EXPECT_FALSE(Card(4)->transform()->Find("Locked")->gameObject()->activeSelf());

    Tap(*Card(2));
    EXPECT_TRUE(switches.empty()) << "a locked legendary cannot be taken";
    Press(engine::ActionButton::BackButton);
    game.StepSeconds(0.5f);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::LegendaryCardForCgiState) << "only a choice leaves";

    Tap(*Card(4));
    // Exactly one request: the tap on the locked card and the press of Back have added none.
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0], SceneUtility::Scene::CardGameIsland);
    EXPECT_EQ(SceneCommunicatorUtility::legendaryCardForCgi, Unlock::MakeLotsOfMoney);
}

TEST_F(LegendaryChoiceScreenTest, TheControllerMovesBetweenTheUnlockedCardsOnlyAndTakesOne) {
    // The stick is nudged before the screen opens, so the controller is already in use when the
    // first focus is given.
    game.input().ConnectController();
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.5f);
    game.Step(2);
    // Centred again before Open, so that a held stick does not move the focus away from the first
    // card.
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.0f);
    game.Step(2);
    Open();
    auto* controller = Get<ControllerManager>();
    ASSERT_EQ(controller->CurrentlyFocussedSelectable(), Card(1)->GetComponent<MwButtons::GenericUIButton>());
    Press(engine::ActionButton::DPadRight);
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), Card(4)->GetComponent<MwButtons::GenericUIButton>())
        << "the locked cards between are passed over";
    Press(engine::ActionButton::SelectButton);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(SceneCommunicatorUtility::legendaryCardForCgi, Unlock::MakeLotsOfMoney);
}

}  // namespace
