/*
 * Plays the mail view of the loaded shop scene with taps, drags and controller input, then checks
 * what is laid out, which view follows and which cards end up owned. A test builds marketplace
 * listings and sends them through a parcel with OpenMailbox, or hands them straight to
 * RenderLetterContents. From there it steps frames until the phase, element or view it needs
 * appears. Those waits have a limit and do not fail by themselves; the assertions after them do.
 * The fixture's manager pointers are filled in SetUp, and its helpers depend on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ShopMailSteps.h"
#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "engine/input/ControllerActions.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/LetterCollision.h"
#include "game/cards/MailBooster.h"
#include "game/cards/MailItem.h"
#include "game/cards/MailManager.h"
#include "game/core/AchievementUtility.h"
#include "game/ui/UIStateManager.h"
#include "game/ui/WorldCollider.h"
#include "support/RecordingAchievements.h"

namespace {

using State = UIStateManager::UIStateType;
using Phase = LetterCollision::LetterAnimationState;
using ListingRef = std::shared_ptr<Types::MarketplaceListing>;
using Condition = AchievementUtility::AchievementCondition;
using engine::ActionAxis;
using engine::ActionButton;


// Each call generates a physical copy of its own. Tests keep the listing so that they can ask
// later whether that very copy reached the collection.
ListingRef CardListing(std::int32_t cardId) {
    auto listing = std::make_shared<Types::MarketplaceListing>();
    listing->card = CardLibraryManager::GeneratePhysicalCard(
        CardLibraryManager::GetCardById(cardId), Types::CardCondition::Mint, engine::Decimal(1), false, false, 1);
    return listing;
}

// Only the booster is filled in. The set is the first released one, and at(0) throws if no set has
// been released.
ListingRef BoosterListing() {
    auto listing = std::make_shared<Types::MarketplaceListing>();
    listing->booster = BoosterUtility::CreateBooster(CardLibraryManager::GetReleasedSets().at(0));
    return listing;
}

// The offer carries no card or booster of its own: the flag and the unlock condition say what it
// is, and the same condition finds the legendary in LegendaryCardManager afterwards.
ListingRef MoneyLegendaryListing() {
    auto listing = std::make_shared<Types::MarketplaceListing>();
    listing->legendaryCard = true;
    listing->legendaryCardUnlockCondition = Types::LegendaryCardUnlock::MakeLotsOfMoney;
    return listing;
}

// The real shop in the room on day 1, with its mail view opened as the postman's visit opens it.
struct MailViewFixture : ShopSceneFixture {
    ShopPlayer player{game};
    testsupport::RecordingAchievements achievements;
    // The three managers belong to the loaded scene and are only borrowed here; they are null
    // until SetUp has loaded it.
    MailManager* mail = nullptr;
    UIStateManager* ui = nullptr;
    InventoryManager* inventory = nullptr;

    void SetUp() override {
        ShopSceneFixture::SetUp();
        LoadShop(0, false);
        AchievementUtility::SetReporter(&achievements);  // after the scenes' own
        mail = Get<MailManager>();
        ui = Get<UIStateManager>();
        inventory = Get<InventoryManager>();
        ui->SwitchState(State::RoomState);
        // The first day's tutorial can hold the clock; the hold is lifted before a test begins.
        Get<GameTurnManager>()->TogglePauseTimeForTutorial(false);
    }
    void TearDown() override {
        // The reporter is a member of this fixture, so it is withdrawn before the scene is torn
        // down and before the member itself is destroyed.
        AchievementUtility::SetReporter(nullptr);
        ShopSceneFixture::TearDown();
    }

    // The parcel has to be in the received mail before the switch to MailState, because that
    // switch lays the view out. The order of the contents matters: a decoration first makes a box,
    // a card first an envelope. The result is null when no element was laid out, so callers that
    // go on to use it should check it.
    LetterCollision* OpenMailbox(std::vector<ListingRef> contents) {
        auto parcel = std::make_shared<Types::MailItem>();
        parcel->contents = std::move(contents);
        mail->AddToRecievedMail(parcel);
        ui->SwitchState(State::MailState);
        return engine::GameObject::FindObjectOfType<LetterCollision>();
    }
    // Copies are matched by serial number, not by pointer or card id, so another copy of the same
    // card does not count as this one.
    bool Owns(const std::shared_ptr<Types::PhysicalCard>& copy) const {
        const auto cards = inventory->GetPlayerCards();
        return std::any_of(cards.begin(), cards.end(),
                           [&](const auto& c) { return c->serialNumber == copy->serialNumber; });
    }
    // Null when the index is past the end, when the element in that slot is gone, or when the
    // object there has no MailItem. That lets a wait use it directly to ask whether a card has
    // been laid out yet.
    MailItem* Element(std::size_t i) const {
        engine::GameObject* e = i < mail->renderedCards.size() ? mail->renderedCards[i].Get() : nullptr;
        return e ? e->GetComponent<MailItem>() : nullptr;
    }
    // After connecting, the stick is pushed halfway and centred again, with two frames for each,
    // so the controller has been used once and no push is left over when the test's own input
    // starts.
    void UseController() {
        game.input().ConnectController();
        game.input().SetAxis(ActionAxis::LeftStickHorizontal, 0.5f);
        game.Step(2);
        game.input().SetAxis(ActionAxis::LeftStickHorizontal, 0.0f);
        game.Step(2);
    }
    // The controller's select held while the stick is pushed, for as many frames as it takes.
    template <class F>
    void HoldSelectPushing(ActionAxis axis, float value, F done) {
        // Select goes down two frames ahead of the stick, so the push arrives while the button is
        // already held.
        game.input().SetButton(ActionButton::SelectButton, true);
        game.Step(2);
        game.input().SetAxis(axis, value);
        // A condition that never comes true keeps the stick pushed for the full limit, which is
        // how a test shows that a direction has no effect.
        player.StepUntil(done, 4.0f);
        game.input().SetAxis(axis, 0.0f);
        game.input().SetButton(ActionButton::SelectButton, false);
        game.Step(2);
    }
    // Under a controller every card that has arrived holds the focus, and Select takes the one
    // laid out first; each press takes one card, into the collection at once.
    void TakeCardsWithTheController(int presses) {
        for (int i = 0; i < presses; ++i) {
            game.StepSeconds(0.7f);
            // Counted afresh for each press, so a press that takes no card, or two, is reported by
            // its own number.
            const std::size_t before = inventory->GetPlayerCards().size();
            player.ControllerPress(ActionButton::SelectButton);
            EXPECT_EQ(inventory->GetPlayerCards().size(), before + 1) << "press " << i;
        }
        // A card is owned as soon as it is pressed but counts as closed only when its flight ends.
        // This wait lets the last one land, and with it whatever the finished step brings on.
        game.StepSeconds(0.6f);
    }
    void TearTheBoosterWithTheController() {
        auto* booster = engine::GameObject::FindObjectOfType<MailBooster>();
        // A failed ASSERT leaves only this helper, not the test that called it, which then carries
        // on with its next line.
        ASSERT_TRUE(booster);
        game.StepSeconds(0.6f);
        HoldSelectPushing(ActionAxis::LeftStickVertical, -1.0f, [&] { return booster->OpeningAnimationPlaying(); });
        // The animation starts first and the manager's flag follows. Callers read renderedCards
        // right after this helper, so it must not return before the flag is set.
        player.StepUntil([&] { return mail->openingFromBooster; }, 3.0f);
        ASSERT_TRUE(mail->openingFromBooster);
    }
    void TakeTheClaimCardWithTheController() {
        ASSERT_EQ(ui->GetCurrentState(), State::ClaimLegendaryState);
        auto* legendaries = Get<LegendaryCardManager>();
        game.StepSeconds(1.2f);
        auto* collider = legendaries->instantiatedCard->GetComponent<WorldCollider>();
        EXPECT_TRUE(collider->WorldFocussed()) << "under a controller the claim card holds the focus";
        player.ControllerPress(ActionButton::SelectButton);
        // Waits only for the claim screen to go. Which view comes next depends on what is left in
        // the mailbox, so the caller checks that.
        player.StepUntil([&] { return ui->GetCurrentState() != State::ClaimLegendaryState; }, 3.0f);
    }
};

}  // namespace

TEST_F(MailViewFixture, AParcelWithADecorationFirstIsABoxThatOpensWithOneTap) {
    player.device = ShopPlayer::Device::Touch;
    auto decoration = std::make_shared<Types::MarketplaceListing>();
    // The listing already has a decoration object, so setting its id is enough.
    decoration->decoration->id = 4;
    const auto card = CardListing(2);
    LetterCollision* box = OpenMailbox({decoration, card});
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isBox);
    EXPECT_TRUE(box->boxMesh->activeSelf());
    EXPECT_FALSE(box->letterMesh->activeSelf());

    // A finger resting on it picks it once it has risen; at the focus point one tap opens it.
    game.StepSeconds(1.3f);
    player.Press(player.ScreenOf(*box->gameObject()));
    player.StepUntil([&] { return box->letterAnimationState == Phase::OpeningParticles; }, 4.0f);
    player.Release();
    game.Step(3);
    ASSERT_EQ(box->letterAnimationState, Phase::OpeningParticles) << "letting go does not open a box";
    // The position is asked for again because the box has moved since the first press.
    player.Tap(player.ScreenOf(*box->gameObject()));
    EXPECT_EQ(box->letterAnimationState, Phase::MovingOffscreen);

    // The card is expected in slot 0 although it came second in the parcel, after the decoration.
    player.StepUntil([&] { return Element(0) != nullptr; }, 4.0f);
    MailItem* item = Element(0);
    ASSERT_TRUE(item);
    player.StepUntil([&] { return item->cardInPlace; }, 3.0f);
    player.Tap(player.ScreenOf(*item->gameObject()));
    EXPECT_TRUE(Owns(card->card));
}

TEST_F(MailViewFixture, ATakenCardIsReportedTakenInTheFrameItsFlightEnds) {
    // Two cards, so that taking one does not finish the parcel while the count is being watched.
    LetterCollision* letter = OpenMailbox({CardListing(1), CardListing(2)});
    ASSERT_TRUE(letter);
    ASSERT_TRUE(shopmail::DragItOpen(player, *letter));
    MailItem* item = Element(0);
    ASSERT_TRUE(item);
    player.StepUntil([&] { return item->cardInPlace; }, 3.0f);
    // The reference turns empty when the element is destroyed, which a plain pointer could not
    // show; the loop below ends on it.
    const engine::Ref<MailItem> flying(item);
    const float flight = item->selectedTimerMax;
    ASSERT_GT(flight, 0.0f);
    const std::int32_t closedBefore = mail->nElementsClosed;
    player.Tap(player.ScreenOf(*item->gameObject()));
    // While it is on the screen its flight's time is not yet exceeded; the frame that exceeds it
    // reports it taken.
    for (int frame = 0; frame < 600 && flying; ++frame) {
        // The checks run before each step, so they see every frame the card survives. If it never
        // lands, the loop gives up after 600 frames and the check after it fails.
        EXPECT_LE(flying->selectedTimer, flight) << "still flying past its time in frame " << frame;
        EXPECT_EQ(mail->nElementsClosed, closedBefore);
        game.Step();
    }
    EXPECT_FALSE(flying) << "the element is gone";
    // The count was still unchanged at the last check before the element vanished, so the same
    // step both removed the element and raised the count by one.
    EXPECT_EQ(mail->nElementsClosed, closedBefore + 1);
}

TEST_F(MailViewFixture, ABoosterIsReadyToPullTheMomentItIsMade) {
    engine::GameObject* spot = engine::GameObject::Create("Spot");  // in the shop's scene
    // The template is called directly and no frame is stepped before the checks, so the booster
    // must be set up by the time the call returns.
    engine::GameObject* element = mail->boosterTemplate(spot);
    auto* booster = element->GetComponent<MailBooster>();
    ASSERT_TRUE(booster);
    EXPECT_TRUE(booster->dashedCircle->activeSelf());
    EXPECT_FALSE(booster->arrow->activeSelf()) << "hidden at scene start, before any frame";
    EXPECT_EQ(booster->arrowStartingPosition, booster->arrow->transform()->localPosition());
}

TEST_F(MailViewFixture, TheControllerOpensAnEnvelopeTakesItsCardAndTearsItsBooster) {
    // The controller is in use before the mailbox opens, so the envelope is laid out with it
    // already active.
    UseController();
    const auto card = CardListing(1);
    LetterCollision* letter = OpenMailbox({card, BoosterListing()});
    ASSERT_TRUE(letter);
    EXPECT_FALSE(letter->isBox);

    // The only element claims the controller's choice; once at the focus point, Select held with
    // the stick pushed right drags it open.
    player.StepUntil([&] { return letter->letterAnimationState == Phase::OpeningParticles; }, 4.0f);
    ASSERT_EQ(letter->letterAnimationState, Phase::OpeningParticles);
    HoldSelectPushing(ActionAxis::LeftStickHorizontal, 1.0f,
                      [&] { return letter->letterAnimationState == Phase::MovingOffscreen; });
    ASSERT_EQ(letter->letterAnimationState, Phase::MovingOffscreen);
    player.StepUntil([&] { return Element(0) != nullptr; }, 4.0f);

    TakeCardsWithTheController(1);
    EXPECT_TRUE(Owns(card->card));

    // Pushing up never moves the arrow; pulling down tears it open and its four cards follow.
    auto* booster = engine::GameObject::FindObjectOfType<MailBooster>();
    ASSERT_TRUE(booster);
    const engine::Vector3 arrowAtRest = booster->arrow->transform()->localPosition();
    // The condition is always false, so the upward push lasts the whole limit before the arrow is
    // compared with its resting place.
    HoldSelectPushing(ActionAxis::LeftStickVertical, 1.0f, [] { return false; });
    EXPECT_EQ(booster->arrow->transform()->localPosition(), arrowAtRest);
    EXPECT_FALSE(booster->OpeningAnimationPlaying());
    TearTheBoosterWithTheController();
    // The list now holds the booster's four cards alone; the parcel's own card was taken before.
    ASSERT_EQ(mail->renderedCards.size(), 4u);
    TakeCardsWithTheController(4);
    player.StepUntil([&] { return ui->GetCurrentState() == State::RoomState; }, 3.0f);
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState) << "the mailbox is empty";
}

TEST_F(MailViewFixture, CardsLeftOnDisplayWhenTheViewIsLaidOutAgainGoToTheCollection) {
    UseController();
    const auto first = CardListing(0), second = CardListing(4);
    // Opened before the second parcel is added, so the search in OpenMailbox can only find this
    // envelope.
    LetterCollision* letter = OpenMailbox({first, second, BoosterListing()});
    auto waiting = std::make_shared<Types::MailItem>();
    waiting->contents = {CardListing(2)};
    mail->AddToRecievedMail(waiting);  // the next parcel: the view is laid out again for it
    player.StepUntil([&] { return letter->letterAnimationState == Phase::OpeningParticles; }, 4.0f);
    HoldSelectPushing(ActionAxis::LeftStickHorizontal, 1.0f,
                      [&] { return letter->letterAnimationState == Phase::MovingOffscreen; });
    player.StepUntil([&] { return Element(0) != nullptr; }, 4.0f);

    // The booster first: its four cards make a step of their own, and the parcel's two cards,
    // still on display, count toward it. Four cards taken finish the step and lay the view out
    // again with two of the booster's cards still there.
    TearTheBoosterWithTheController();
    // Noted before any is taken, since the elements disappear. The slots now list the booster's
    // cards; the parcel's two are still on display but no longer in the list.
    const std::vector<std::shared_ptr<Types::PhysicalCard>> fromBooster = {Element(0)->card, Element(1)->card,
                                                                           Element(2)->card, Element(3)->card};
    // Six cards are on display, two from the parcel and four from the booster. The presses take
    // the parcel's two first, then two of the booster's, leaving 6 - 4 = 2 for the new layout to
    // put away.
    TakeCardsWithTheController(4);
    ASSERT_EQ(mail->recievedMail.size(), 1u);
    EXPECT_EQ(ui->GetCurrentState(), State::MailState) << "the waiting parcel is laid out";
    EXPECT_TRUE(Owns(first->card));
    EXPECT_TRUE(Owns(second->card));
    // Covers both the two cards taken by hand and the two put away by the new layout.
    for (const auto& card : fromBooster) EXPECT_TRUE(Owns(card)) << card->serialNumber;
}

TEST_F(MailViewFixture, ClosingTheViewWithACardOnDisplayPutsTheCardInTheCollection) {
    OpenMailbox({CardListing(3)});
    const auto card = CardListing(5);
    // This card was never in the parcel; it is laid out directly, which skips dragging the
    // envelope open.
    mail->RenderLetterContents({card});  // as the parcel's opening lays it out
    ASSERT_TRUE(Element(0));
    ui->SwitchState(State::RoomState);
    // Checked before any frame is stepped, so the card must be handed over during the switch
    // itself; only the element's removal is given frames to happen.
    EXPECT_TRUE(Owns(card->card));
    game.Step(2);
    EXPECT_FALSE(mail->renderedCards[0]) << "the element leaves with the view";
}

TEST_F(MailViewFixture, TheMoneyLegendaryIsClaimedOnceAndTheParcelsOtherBoosterStillComes) {
    UseController();
    const std::size_t owned = inventory->GetPlayerCards().size();
    LetterCollision* letter = OpenMailbox({MoneyLegendaryListing(), BoosterListing(), BoosterListing()});
    player.StepUntil([&] { return letter->letterAnimationState == Phase::OpeningParticles; }, 4.0f);
    HoldSelectPushing(ActionAxis::LeftStickHorizontal, 1.0f,
                      [&] { return letter->letterAnimationState == Phase::MovingOffscreen; });
    // The parcel has no plain card, so the wait looks for a booster instead of a card in slot 0.
    player.StepUntil([&] { return engine::GameObject::FindObjectOfType<MailBooster>() != nullptr; }, 4.0f);
    // Three listings but a count of two: the legendary offer is not counted as a booster.
    EXPECT_EQ(mail->nBoostersToOpen, 2);

    TearTheBoosterWithTheController();
    TakeCardsWithTheController(4);
    // The first finished step brings the claim; taking the card returns to the parcel.
    TakeTheClaimCardWithTheController();
    EXPECT_EQ(ui->GetCurrentState(), State::MailState);
    auto legendary = Get<LegendaryCardManager>()->GetLegendary(Types::LegendaryCardUnlock::MakeLotsOfMoney);
    EXPECT_TRUE(legendary->unlocked);
    ASSERT_TRUE(engine::GameObject::FindObjectOfType<MailBooster>()) << "the second booster is still to come";

    TearTheBoosterWithTheController();
    TakeCardsWithTheController(4);
    player.StepUntil([&] { return ui->GetCurrentState() == State::RoomState; }, 3.0f);
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState) << "no second claim: the mailbox view, empty, gives way";
    EXPECT_EQ(achievements.Count(Condition::LegendaryHunger), 1);
    // Two boosters of four cards make the 8. The claimed legendary adds nothing to this count.
    EXPECT_EQ(inventory->GetPlayerCards().size(), owned + 8u);
}

TEST_F(MailViewFixture, AParcelHoldingOnlyTheMoneyOfferGoesStraightToTheClaimScreen) {
    // Called from the room without opening a mailbox, and the claim screen is expected as soon as
    // the call returns, with no frame between.
    mail->RenderLetterContents({MoneyLegendaryListing()});
    EXPECT_EQ(ui->GetCurrentState(), State::ClaimLegendaryState);
    EXPECT_TRUE(mail->renderedCards.empty());
    auto* legendaries = Get<LegendaryCardManager>();
    ASSERT_TRUE(legendaries->instantiatedCard);
    game.StepSeconds(1.2f);
    player.Tap(player.ScreenOf(*legendaries->instantiatedCard));
    EXPECT_TRUE(legendaries->GetLegendary(Types::LegendaryCardUnlock::MakeLotsOfMoney)->unlocked);
    player.StepUntil([&] { return ui->GetCurrentState() == State::RoomState; }, 3.0f);
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState);
    game.StepSeconds(0.7f);
    EXPECT_FALSE(legendaries->instantiatedCard) << "the claim card is gone half a second after its flight";
    EXPECT_EQ(achievements.Count(Condition::LegendaryHunger), 1);
}

TEST_F(MailViewFixture, TheMailboxShowsParcelsFirstAndOneLetterAtATime) {
    // A handwritten letter is an item with a letter id and no contents; the parcels below have
    // contents and no id set.
    const auto letter = [](std::int32_t id) {
        auto item = std::make_shared<Types::MailItem>();
        item->handwrittenLetterId = id;
        return item;
    };
    auto a = std::make_shared<Types::MailItem>(), b = std::make_shared<Types::MailItem>();
    a->contents = {CardListing(0)};
    b->contents = {CardListing(1)};
    const auto l1 = letter(1), l2 = letter(2);
    // Parcels and letters arrive mixed, so putting parcels first cannot come merely from the order
    // of arrival.
    for (const auto& item : {a, l1, b, l2}) mail->AddToRecievedMail(item);
    ui->SwitchState(State::MailState);

    // The second letter goes back into the post for a day; of the three left, the letter's
    // place in the pattern for three stays empty.
    EXPECT_EQ(mail->recievedMail, (std::vector<std::shared_ptr<Types::MailItem>>{a, l1, b}));
    ASSERT_EQ(mail->incomingMail.size(), 1u);
    EXPECT_EQ(mail->incomingMail.front(), l2);
    EXPECT_EQ(l2->turnsToArrive, 1);
    // Answers the item laid out on a spot, or null for an empty one. Children that are no longer
    // alive are passed over, as a spot can still list an element that an earlier layout put there.
    const auto itemOnSpot = [&](int spot) -> std::shared_ptr<Types::MailItem> {
        for (const auto& child : mail->renderSpots[static_cast<std::size_t>(spot)]->children())
            if (child->IsAlive())
                if (auto* element = child->GetComponentInChildren<LetterCollision>(true)) return element->mailItem;
        return nullptr;
    };
    // Three items map to spots 3, 4 and 5 in list order, so the letter, second in the list, would
    // fall on spot 4.
    EXPECT_EQ(itemOnSpot(3), a);
    EXPECT_EQ(itemOnSpot(4), nullptr);
    EXPECT_EQ(itemOnSpot(5), b);

    // With the parcels opened the letter is laid out, alone in the middle.
    mail->recievedMail = {l1};
    // The list was replaced by hand and the view state has not changed, so the grid has to be laid
    // out explicitly. The frame after it gives the old elements time to go.
    mail->RenderLetterGrid();
    game.Step();
    EXPECT_EQ(itemOnSpot(3), nullptr);
    EXPECT_EQ(itemOnSpot(4), l1);
}
