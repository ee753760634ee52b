// The accepted requests' side panel of the real shop scene: opened with the controller's
// shoulder, its rows in words with their icons, a card held over a row, drawn offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShopPlayer.h"
#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/CardOwnedButton.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/AttributeBountyUIHandler.h"
#include "game/events/BountyBoard.h"
#include "game/flow/GameTurnManager.h"
#include "game/ui/CancelDragIconManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/UIStateManager.h"
#include "game/ui/ControllerManager.h"
#include "support/TestOutput.h"

namespace {

using engine::Decimal;

struct RequestScreenFixture : DrawnShopScene<ShopSceneFixture> {
    BountyBoard* board = nullptr;
    AcceptedBountiesUiManager* panel = nullptr;

    void SetUp() override {
        DrawnShopScene::SetUp();
        board = Get<BountyBoard>();
        panel = Get<AcceptedBountiesUiManager>();
        board->SetRequestsUnlocked(true);
        game.StepSeconds(0.5f);
    }
    std::shared_ptr<Types::AttributeBounty> Accept(const char* reward, std::int32_t days) {
        auto b = std::make_shared<Types::AttributeBounty>();
        b->bountyId = board->currentAttributeBountyId + 1;
        b->minPower = -1;
        b->reward = Decimal::Parse(reward);
        b->timeLimit = days;
        board->AddBounty(b);
        return b;
    }
    MwButtons::AttributeBountyUIHandler* Row(std::size_t i) {
        auto rows = panel->bountiesScrollingSection->GetComponentsInChildren<MwButtons::AttributeBountyUIHandler>();
        return i < rows.size() ? rows[i] : nullptr;
    }
};

}  // namespace

TEST_F(RequestScreenFixture, TheShoulderOpensThePanelWithARowPerRequestAndARowTellsWhetherAHeldCardFits) {
    const auto set = CardLibraryManager::GetReleasedSets().front();
    const auto ability = CardLibraryManager::GetReleasedAbilities().front();
    auto shinyBlue = Accept("12.50", 3);
    shinyBlue->shiny = true;
    shinyBlue->colours = {Types::CardColour::Blue};
    auto strong = Accept("6.00", 1);
    strong->minPower = 4;
    strong->abilityIds = {ability->id};
    auto fromSet = Accept("4.40", 2);
    fromSet->set = set;
    fromSet->conditions = {Types::CardCondition::Mint};
    ASSERT_TRUE(Get<UIStateManager>()->requests->activeSelf()) << "the tab shows once requests are unlocked";

    game.input().ConnectController();
    game.input().SetButton(engine::ActionButton::RightShoulderButton, true);
    game.Step(3);
    ASSERT_TRUE(panel->GetBountiesOpen());
    EXPECT_TRUE(panel->bountiesUI->activeSelf());
    EXPECT_FALSE(panel->newsTab->activeSelf()) << "the feed's tab steps aside";
    ASSERT_EQ(panel->bountiesScrollingSection->transform()->childCount(), 3);

    // The ability's line shows the ability's icon, the set's line the set's glyph.
    auto* second = Row(1);
    ASSERT_EQ(second->Lines().size(), 3u);
    engine::GameObject* lines = second->descriptiveLine->transform()->parent()->gameObject();
    ASSERT_EQ(lines->transform()->childCount(), 3) << "the first line and two more";
    engine::GameObject* abilityLine = lines->transform()->GetChild(1)->gameObject();
    EXPECT_NE(abilityLine->GetComponent<engine::Text>()->text().find(ability->LocalisedName()), std::string::npos);
    engine::GameObject* icon = abilityLine->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, CardLibraryManager::GetAbilitySprite(ability->id));
    auto* third = Row(2);
    engine::GameObject* setLine = third->descriptiveLine->transform()->parent()->GetChild(2)->gameObject();
    engine::GameObject* glyph = setLine->transform()->GetChild(1)->gameObject();
    EXPECT_TRUE(glyph->activeSelf());
    EXPECT_EQ(glyph->GetComponentInChildren<engine::Text>()->text(), Types::Set::SymbolOf(set->LocalisedName()));

    // Letting the shoulder go closes the panel again.
    game.input().SetButton(engine::ActionButton::RightShoulderButton, false);
    game.Step(3);
    EXPECT_FALSE(panel->GetBountiesOpen());
    EXPECT_FALSE(panel->bountiesUI->activeSelf());
    EXPECT_TRUE(panel->newsTab->activeSelf());

    // By touch: the panel tapped open from its tab, and a fitting card held
    // over the first row: the row tells that it fits, the next one under the finger that it does
    // not; let go, the card is handed in and the request paid when the tick has shown.
    game.input().DisconnectController();
    ShopPlayer player{game};
    player.device = ShopPlayer::Device::Touch;
    player.MoveTo({640, 360});
    game.Step(3);
    ASSERT_FALSE(Get<ControllerManager>()->controllerActive);
    player.Tap(ShopPlayer::ScreenOfUi(*panel->hoverOpenSections.front().Get()));
    ASSERT_TRUE(panel->GetBountiesOpen()) << "a tap on the tab opens the panel";
    auto card = std::make_shared<Types::PhysicalCard>();
    for (const auto& c : CardLibraryManager::GetReleasedCards())
        if (c->colour == Types::CardColour::Blue) card->card = c;
    ASSERT_TRUE(card->card);
    card->shiny = true;
    card->condition = Types::CardCondition::Mint;
    card->serialNumber = "held";
    auto* inventory = Get<InventoryManager>();
    inventory->AddCardToInventory(card, false, true);
    // The finger down first, as on a card of the collection, then the card on it.
    player.Press({640, 200});
    game.Step(2);
    Get<CursorManager>()->StartDraggingPhysicalCard(card);
    player.MoveTo(ShopPlayer::ScreenOfUi(*Row(0)->gameObject()));
    game.Step(4);
    EXPECT_TRUE(Row(0)->cardFeedbackParent->activeSelf());
    EXPECT_TRUE(Row(0)->legitimateCardObjects.front()->activeSelf());
    EXPECT_FALSE(Row(0)->illegitimateCardObjects.front()->activeSelf());
    EXPECT_FALSE(Row(0)->dropCardHereText->activeSelf());
    std::string error;
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("requests_panel.png"), &error)) << error;
    // A finger's wide hit area takes in the next row too, which the card does not fit.
    EXPECT_TRUE(Row(1)->illegitimateCardObjects.front()->activeSelf());
    EXPECT_FALSE(Row(1)->legitimateCardObjects.front()->activeSelf());

    const Decimal before = inventory->balance;
    const std::size_t owned = inventory->GetPlayerCards().size();
    player.Release();
    game.Step(3);
    EXPECT_EQ(inventory->GetPlayerCards().size(), owned - 1) << "the card left the collection";
    ShopPlayer{game}.StepUntil([&] { return board->GetAcceptedBountyCount() == 2; }, 3.0f);
    EXPECT_EQ(inventory->balance, before + Decimal::Parse("12.50"));
    ASSERT_EQ(panel->bountiesScrollingSection->transform()->childCount(), 2) << "the row went with its request";
    player.Tap(ShopPlayer::ScreenOfUi(*panel->bountiesUI->FindChild("Close")));
    EXPECT_FALSE(panel->GetBountiesOpen()) << "the close button shuts it";
}

// With a controller the right shoulder holds the requests open with the owned cards beside them:
// a card selected is taken to the rows, Back puts it down again, and selecting a row hands it in.
TEST_F(RequestScreenFixture, AControllerTakesACardToARowPutsItBackWithBackAndHandsItInBySelecting) {
    auto anyCard = Accept("5.00", 3);
    auto* inventory = Get<InventoryManager>();
    auto* owned = Get<OwnedCardsUIManager>();
    owned->SetCollectionUnlocked(true);
    Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);  // the collection's tab shows
    auto* cursor = Get<CursorManager>();
    auto* controller = Get<ControllerManager>();
    auto* ui = Get<UIStateManager>();
    Get<GameTurnManager>()->currentTurn = 5;  // the put-back mark shows from the third day on
    engine::GameObject* putBack = Get<CancelDragIconManager>()->iconParent->gameObject();
    ShopPlayer player{game};
    player.TakeUpTheController();
    ASSERT_TRUE(controller->controllerActive);
    const std::size_t cards = inventory->GetPlayerCards().size();
    ASSERT_GT(cards, 0u) << "a new game starts with cards";
    const auto holdShoulder = [&](bool held) {
        game.input().SetButton(engine::ActionButton::RightShoulderButton, held);
        game.Step(6);
    };
    const auto focusedRow = [&] { return dynamic_cast<MwButtons::AttributeBountyUIHandler*>(controller->CurrentlyFocussedSelectable()); };
    auto* hint = cursor->cardHoverClone->controllerHoldToFillRequest.Get();

    holdShoulder(true);
    ASSERT_TRUE(panel->GetBountiesOpen());
    EXPECT_TRUE(owned->ownedCardsOpen) << "in the room the shoulder opens the owned cards too";
    EXPECT_TRUE(hint->activeSelf()) << "the card panel tells how a card reaches a request";
    ASSERT_TRUE(dynamic_cast<CardOwnedButton*>(controller->CurrentlyFocussedSelectable())) << "a card has the focus";

    // A card selected goes onto the cursor, and the rows take the controller.
    player.ControllerPress(engine::ActionButton::SelectButton);
    game.Step(3);
    ASSERT_TRUE(cursor->draggingPhysicalCard);
    EXPECT_EQ(controller->CurrentScheme(), ControllerManager::ControllerSchemeType::FullyActionDriven);
    ASSERT_TRUE(focusedRow()) << "the first row has the focus";
    EXPECT_TRUE(Row(0)->cardFeedbackParent->activeSelf());
    EXPECT_TRUE(Row(0)->legitimateCardObjects.front()->activeSelf());
    EXPECT_TRUE(putBack->activeSelf()) << "beside the row, where the card can be put back";
    Shoot("requests_panel_controller.png");

    // Back puts the card down: the drag ends, the room comes back, nothing is handed in.
    player.ControllerPress(engine::ActionButton::BackButton);
    EXPECT_FALSE(cursor->draggingPhysicalCard);
    EXPECT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::RoomState);
    EXPECT_FALSE(Row(0)->cardFeedbackParent->activeSelf());
    EXPECT_FALSE(putBack->activeSelf());
    EXPECT_EQ(inventory->GetPlayerCards().size(), cards);
    EXPECT_EQ(board->GetAcceptedBountyCount(), 1);

    // Let go and hold again; this time the row is selected.
    holdShoulder(false);
    EXPECT_FALSE(panel->GetBountiesOpen());
    EXPECT_FALSE(owned->ownedCardsOpen) << "letting go closes both";
    EXPECT_FALSE(hint->activeSelf());
    holdShoulder(true);
    ASSERT_TRUE(dynamic_cast<CardOwnedButton*>(controller->CurrentlyFocussedSelectable()));
    player.ControllerPress(engine::ActionButton::SelectButton);
    game.Step(3);
    ASSERT_TRUE(focusedRow());
    const Decimal before = inventory->balance;
    player.ControllerPress(engine::ActionButton::SelectButton);
    EXPECT_EQ(inventory->GetPlayerCards().size(), cards - 1) << "the card left the collection";
    ShopPlayer{game}.StepUntil([&] { return board->GetAcceptedBountyCount() == 0; }, 3.0f);
    EXPECT_EQ(inventory->balance, before + Decimal::Parse("5.00"));
    (void)anyCard;

    holdShoulder(false);
    EXPECT_FALSE(panel->GetBountiesOpen());
    EXPECT_FALSE(owned->ownedCardsOpen);
}
