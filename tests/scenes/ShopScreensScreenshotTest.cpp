/*
 * Puts the real shop into one screen after another, drawn offscreen, saves pictures through Shoot
 * and backs several of them with a coarse check on pixels, object activity or rectangles. Each
 * test sets the managers' data first and then switches the UI state, so that the screen opens on
 * that data. It then steps the game for the animations, and only then takes the picture. Input
 * goes through ShopPlayer, whose points are screen pixels of the 1280 x 720 frame, so the fixed
 * coordinates hold only at that size.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ShopPlayer.h"
#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/LetterCollision.h"
#include "game/cards/MailBooster.h"
#include "game/cards/MailItem.h"
#include "game/cards/MailManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/shop/ReputationManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/flow/PlayerOptionsManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/CursorManager.h"
#include "game/ui/UIStateManager.h"

namespace {

using State = UIStateManager::UIStateType;

// Only the card is filled in; the price and the rest keep what a new listing starts with. The same
// id gives the same card definition, so the pictures show chosen cards.
std::shared_ptr<Types::MarketplaceListing> CardListing(std::int32_t cardId, bool shiny = false) {
    auto listing = std::make_shared<Types::MarketplaceListing>();
    listing->card = CardLibraryManager::GeneratePhysicalCard(
        CardLibraryManager::GetCardById(cardId), Types::CardCondition::Mint, engine::Decimal(1), false, shiny, 1);
    return listing;
}

// Takes the first released set; at(0) throws if there is none.
std::shared_ptr<Types::MarketplaceListing> BoosterListing() {
    auto listing = std::make_shared<Types::MarketplaceListing>();
    listing->booster = BoosterUtility::CreateBooster(CardLibraryManager::GetReleasedSets().at(0));
    return listing;
}

// The real shop drawn offscreen at 1280 x 720, as the player sees it.
struct ShopScreensFixture : DrawnShopScene<ShopSceneFixture> {
    // Keeps a reference to the base fixture's game, which is built before this member and
    // destroyed after it.
    ShopPlayer player{game};

    void AfterLoad() override {
        // The shop floor's scene data gives the reputation its brackets.
        Get<ReputationManager>()->reputationBrackets = {{0, 30, "Corner shop", 0.2f, 1, 0},
                                                        {30, 100, "Neighbourhood favourite", 0.4f, 2, 1}};
        // 35 falls in the second bracket, 30 to 100, so that bracket's title is the one given an
        // English text below.
        Get<ReputationManager>()->reputation = 35;
        LocalisationUtility::localisations[{LocalisationUtility::Language::English, "Neighbourhood favourite"}] =
            "Neighbourhood favourite";
    }
    // Mean brightness of a block of the last frame, 0..255.
    static float Brightness(int x, int y, int size) {
        // Captures afresh on every call, so step the game before measuring. The block starts at x,
        // y and must lie inside the frame: Brightness(386, 106, 8) averages 64 pixels, columns 386
        // to 393 and rows 106 to 113.
        const auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
        float sum = 0;
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx) {
                const auto p = shot->GetPixel32(x + dx, y + dy);
                // The three channels weigh the same, so a gold of 255, 210, 0 counts as 155.
                sum += (p.r + p.g + p.b) / 3.0f;
            }
        return sum / static_cast<float>(size * size);
    }
    // The parcel alone in the mailbox, held until picked and dragged open.
    void OpenParcel(std::vector<std::shared_ptr<Types::MarketplaceListing>> contents) {
        // The mailbox must be empty beforehand: the parcel is added to whatever is there, and the
        // last wait is for no mail at all.
        auto* mail = Get<MailManager>();
        auto parcel = std::make_shared<Types::MailItem>();
        parcel->contents = std::move(contents);
        mail->AddToRecievedMail(parcel);
        Get<UIStateManager>()->SwitchState(State::MailState);
        auto* letter = engine::GameObject::FindObjectOfType<LetterCollision>();
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(letter);
        game.StepSeconds(1.3f);
        engine::Vector2 at = player.ScreenOf(*letter->gameObject());
        player.Press(at);
        // The button stays down through this wait, because the drag below continues the same
        // press.
        player.StepUntil(
            [&] { return letter->letterAnimationState == LetterCollision::LetterAnimationState::OpeningParticles; });
        // Moves 12 pixels to the right each frame, with no fixed distance, until the letter leaves
        // this state. If the wait above ended without reaching the state, the loop is skipped.
        while (letter->letterAnimationState == LetterCollision::LetterAnimationState::OpeningParticles) {
            at = at + engine::Vector2(12.0f, 0.0f);
            player.MoveTo(at);
            game.Step();
        }
        player.Release();
        player.StepUntil([&] { return mail->recievedMail.empty(); });
    }
};

}  // namespace

TEST_F(ShopScreensFixture, TheEveningSummaryAndTheNightsDayText) {
    auto* summary = Get<TurnSummaryManager>();
    summary->AddMoneyGained(engine::Decimal::FromScaled(4275, 2));
    for (int i = 0; i < 3; ++i) summary->AddCardCollected();
    summary->AddReputationGained(4);
    Get<UIStateManager>()->SwitchState(State::ShopExteriorState);
    game.StepSeconds(3.2f);
    ASSERT_TRUE(summary->nextButton->activeSelf());
    Shoot("evening_summary.png");
    EXPECT_GT(Brightness(386, 106, 8), 150.0f) << "the gold Next button at the panel's bottom right";

    // Moves the summary on directly instead of tapping the button, so this test does not cover the
    // click.
    summary->NextSummaryState(false);
    game.StepSeconds(2.0f);
    Shoot("night_day_text.png");
    EXPECT_LT(Brightness(20, 20, 8), 10.0f) << "the night is dark";
    game.StepSeconds(2.0f);
    Shoot("night_day_text_rush_hour.png");
}

TEST_F(ShopScreensFixture, TheMorningOutsideTheShopLeadsIn) {
    auto* ui = Get<UIStateManager>();
    ui->SwitchState(State::MorningShopExteriorState);
    game.StepSeconds(1.0f);
    // Found by its path under the state's UI object, so renaming either part of the path fails the
    // assertion below.
    engine::GameObject* goInside = ui->GetUIStateObjectFromState(State::MorningShopExteriorState).UIObject->FindChild("MorningPanel/GoInside");
    ASSERT_TRUE(goInside && goInside->activeInHierarchy());
    Shoot("morning_screen.png");
    EXPECT_GT(Brightness(545, 300, 6), 150.0f) << "the gold button under the panel's title";
    // A controller takes the button with select.
    player.TakeUpTheController();
    // Holds the button for two frames and steps two more after letting go, so the new state can be
    // checked at once.
    player.ControllerPress(engine::ActionButton::SelectButton);
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState);
}

TEST_F(ShopScreensFixture, TheMailboxTheOpenParcelAndTheTornBooster) {
    auto* mail = Get<MailManager>();
    for (int i = 0; i < 3; ++i) {
        auto parcel = std::make_shared<Types::MailItem>();
        // The three parcels hold cards 0, 1 and 2, and only the last is marked fromCgi.
        parcel->contents = {CardListing(i)};
        parcel->fromCgi = i == 2;
        mail->AddToRecievedMail(parcel);
    }
    Get<UIStateManager>()->SwitchState(State::MailState);
    game.StepSeconds(1.4f);
    Shoot("mailbox.png");
    EXPECT_FALSE(Get<ReputationManager>()->reputationUiParent->activeInHierarchy()) << "the reputation over the post's table";

    // Without this the three parcels would remain and OpenParcel's wait for an empty mailbox would
    // not be met by opening its own.
    mail->recievedMail.clear();
    OpenParcel({CardListing(3), CardListing(7, true), CardListing(1), BoosterListing()});
    game.StepSeconds(1.5f);
    Shoot("mail_open_parcel.png");

    // The player pulls the booster down: it squashes and its arrow points the way.
    player.Press({640, 420});
    game.Step(3);
    // Six steps take the pointer from 420 down to 348; the picture is taken with the booster still
    // held.
    for (int i = 0; i < 6; ++i) {
        player.MoveTo({640.0f, 420.0f - 12.0f * static_cast<float>(i + 1)});
        game.Step();
    }
    Shoot("mail_booster_pulled.png");
    // The index goes on from 6, so the pull continues without a jump, from 336 down to 276, before
    // the release.
    for (int i = 6; i < 12; ++i) {
        player.MoveTo({640.0f, 420.0f - 12.0f * static_cast<float>(i + 1)});
        game.Step();
    }
    player.Release();
    // The wait ends on the flag or after three seconds, so the assertion below tells the two
    // apart.
    player.StepUntil([&] { return mail->openingFromBooster; }, 3.0f);
    ASSERT_TRUE(mail->openingFromBooster);
    game.StepSeconds(1.2f);
    Shoot("mail_torn_booster.png");
}

TEST_F(ShopScreensFixture, TheLegendaryClaimScreenAndTheWall) {
    auto* legendaries = Get<LegendaryCardManager>();
    // The card to claim has to be set up before the state that shows it is entered.
    ASSERT_TRUE(legendaries->SetupCardUnlockScreen(Types::LegendaryCardUnlock::MakeLotsOfMoney, [] {}));
    Get<UIStateManager>()->SwitchState(State::ClaimLegendaryState);
    game.StepSeconds(1.3f);
    Shoot("legendary_claim.png");
    EXPECT_GT(Brightness(632, 352, 16), 60.0f) << "the card rests in the middle";

    player.Tap(player.ScreenOf(*legendaries->instantiatedCard));
    game.StepSeconds(1.5f);
    // Sets the flag by hand, without a claim screen, so the wall has to be told to refresh before
    // the room is shown.
    legendaries->GetLegendary(Types::LegendaryCardUnlock::GivenByPhantomMask)->unlocked = true;
    legendaries->UpdateLegendariesInShop();
    Get<UIStateManager>()->SwitchState(State::RoomState);
    game.StepSeconds(0.5f);
    Shoot("legendary_wall.png");
}

TEST_F(ShopScreensFixture, TheCardPreviewBesideTheCursorInTheRoom) {
    auto* preview = Get<CursorManager>()->cardHoverClone.Get();
    ASSERT_TRUE(preview) << "the shop has its card preview";
    const auto card = CardLibraryManager::GetReleasedCards().at(0);
    // A finger rests on the floor left of the middle; the preview opens to its right.
    player.Press({400, 300});
    // The player's device is still Mouse here, so this is a held mouse button with no touch
    // reported; it stays down until the end of the test.
    game.Step(3);
    preview->StartFocus(card, true);
    game.StepSeconds(0.5f);
    ASSERT_TRUE(preview->parentContainer.Get()->activeSelf());
    const engine::Vector3 at = preview->parentContainer.Get()->transform()->position();
    EXPECT_GT(at.x, 400.0f);
    Shoot("shop_card_hover_preview.png");
    // The block follows the preview's own position: with at.y at 300, it starts at row 480.
    EXPECT_LT(Brightness(static_cast<int>(at.x) + 40, 720 - static_cast<int>(at.y) + 60, 8), 60.0f)
        << "the dark panel under the price-history hint";
    preview->ForceUnfocus();
    game.Step();
    EXPECT_FALSE(preview->parentContainer.Get()->activeSelf());
    player.Release();
}

// On a touch screen the collection's handle stands higher on the left edge, still clear of the
// money and the reputation above it, at every window size the options offer.
TEST_F(ShopScreensFixture, OnATouchScreenTheCollectionsHandleKeepsClearOfTheMoneyAndTheReputation) {
    Get<OwnedCardsUIManager>()->SetCollectionUnlocked(true);
    // From here each press reports a touch and a mouse button together, with the mouse marked as
    // coming from touch. The tap below gives the game its first touch input before the handle is
    // looked up.
    player.device = ShopPlayer::Device::Touch;
    player.Tap({640, 650});
    game.Step(5);
    const engine::GameObject* handle = Get<OwnedCardsUIManager>()->toggleOnOwnedCardsOpen.front().Get();
    ASSERT_TRUE(handle && handle->activeInHierarchy());
    Shoot("room_touch_collection_handle.png");
    std::vector<const engine::GameObject*> hud = {Get<ReputationManager>()->reputationUiParent.Get(), engine::GameObject::Find("Balance"),
                                                  engine::GameObject::Find("BalanceCoin")};
    for (const auto& size : PlayerOptionsManager::OfferedResolutions()) {
        engine::Screen::SetResolution(size.width, size.height, false);
        // Two frames for the layout to follow the new size; the rectangles are read only
        // afterwards.
        game.Step(2);
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const engine::Rect handleRect = handle->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_GE(handleRect.yMin(), 0.0f) << "the handle reaches off the screen";
        // The parts are looked up once, before the loop, and a missing one fails here rather than
        // being passed over.
        for (const engine::GameObject* part : hud) {
            ASSERT_TRUE(part);
            EXPECT_FALSE(handleRect.Overlaps(part->GetComponent<engine::RectTransform>()->worldRect())) << "over " << part->name();
        }
    }
    // The size is set through a static call and not on the fixture, so it is put back to the one
    // the other tests' coordinates assume.
    engine::Screen::SetResolution(1280, 720, false);
    game.Step(2);
}
