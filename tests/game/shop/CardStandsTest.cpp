/*
 * Drives the card stands through their public calls and reads the results back from the listings,
 * the stand components and the tag and inventory managers. The fixture opens the shop floor, then
 * replaces the tag definitions with one discount tag and one customer creator tag that the tests
 * share. A test lists copies on stands by index, tags or moves them, and checks who holds the
 * card, at what price, and where the tag went. Several cases depend on order: prices are set
 * before a listing, a turn or a load reads them, and game time is stepped before a freshly tagged
 * card is taken back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/ManagerUtility.h"
#include "engine/ui/Text.h"
#include "game/ui/NotificationManager.h"
#include "ShopFloorFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/core/SaveUtility.h"

namespace {

struct StandFixture : ShopFloorFixture {
    CursorManager* cursor = nullptr;
    std::shared_ptr<Types::Tag> discount, creator;

    void SetUp() override {
        ShopFloorFixture::SetUp();
        Open();
        cursor = root->GetComponent<CursorManager>();
        discount = MakeTag(7, 0.8f, Types::TagEffect::None);
        creator = MakeTag(8, 1.0f, Types::TagEffect::CustomerCreator);
        // The shop's definitions are replaced by these two, so an id such as 42 in the load test
        // has no match. There is one sprite for each tag.
        tags->tags = {discount, creator};
        const auto picture = engine::Sprite::Create(engine::Texture2D::Create(1, 1));
        tags->tagSprites = {picture, picture};
    }
    static std::shared_ptr<Types::Tag> MakeTag(int id, float priceModifier, Types::TagEffect effect) {
        auto t = std::make_shared<Types::Tag>();
        t->name = "Tag " + std::to_string(id);
        t->priceModifier = priceModifier;
        t->effect = effect;
        t->SetId(id);
        return t;
    }
    // Gives null for an empty stand. The index is not checked, so it must be that of an existing
    // stand.
    std::shared_ptr<Types::PhysicalCard> OnStand(int i) const {
        const auto& listing = stands->listings[static_cast<std::size_t>(i)].second;
        return listing ? listing->card : nullptr;
    }
    // Needs an occupied stand, because the listing is dereferenced without a check. Prices are
    // compared as text with two decimals, which avoids any float tolerance.
    std::string PriceOn(int i) const { return stands->listings[static_cast<std::size_t>(i)].second->price.ToString(2); }
};

}  // namespace

TEST_F(StandFixture, AListingTakesTheMarketPriceOrItsTaggedPriceAndFollowsTheMarketEachDay) {
    // Set before List(), because the listing takes its price from the market at that moment.
    CardPriceManager::cardPrices["5"] = Price("10.05");
    List(0, 3);
    const auto tagged = List(1, 5);
    standComponents[1]->AddTagToStand(discount);
    EXPECT_EQ(PriceOn(0), "4.00") << "the market price as it stands";
    EXPECT_EQ(PriceOn(1), "8.05") << "10.05 x 0.8 = 8.04, to five cents";
    stands->UpdateCardStandSelectables(false);
    EXPECT_TRUE(standComponents[1]->worldColliderSelection) << "an occupied stand is selectable";
    EXPECT_FALSE(standComponents[2]->worldColliderSelection) << "an empty one only while a card is dragged";
    stands->UpdateCardStandSelectables(true);
    EXPECT_TRUE(standComponents[2]->worldColliderSelection);

    CardPriceManager::cardPrices["3"] = Price("5.00");
    CardPriceManager::cardPrices["5"] = Price("12.30");
    // Both market prices change before the turn starts, so this one call has to reprice a plain
    // and a tagged listing. The tagged one is worked out from the new market price, not from the
    // old 8.05.
    stands->StartNewTurn();
    EXPECT_EQ(PriceOn(0), "5.00");
    EXPECT_EQ(PriceOn(1), "9.85") << "12.30 x 0.8 = 9.84, re-rounded";
}

TEST_F(StandFixture, ACardMovedToAnotherStandFreesBothOldPlacesAndTheirTags) {
    const auto moving = List(0, 1);
    const auto replaced = List(1, 2);
    standComponents[0]->AddTagToStand(discount);
    standComponents[1]->AddTagToStand(discount);

    // The drag is set up by hand on the cursor, since DropCardOntoStand() takes the card from
    // there and not as an argument.
    cursor->currentlyDraggingCard = moving;
    cursor->draggingPhysicalCard = true;
    standComponents[1]->DropCardOntoStand();
    EXPECT_EQ(OnStand(0), nullptr) << "A empties";
    ASSERT_NE(OnStand(1), nullptr);
    // Copies are matched by serial number, which tells one owned copy from another of the same
    // card.
    EXPECT_EQ(OnStand(1)->serialNumber, moving->serialNumber);
    EXPECT_EQ(OnStand(1)->serialNumber, standComponents[1]->currentListing->card->serialNumber);
    EXPECT_FALSE(stands->CardInListings(replaced)) << "B's card is off the stands";
    EXPECT_EQ(inventory->GetPlayerCards().size(), 2u) << "and still owned";
    EXPECT_EQ(tags->ownedTags.size(), 2u) << "both tags come back";
    EXPECT_FALSE(cursor->draggingPhysicalCard);

    // Onto its own stand: re-listed at the market price, nothing else changes.
    CardPriceManager::cardPrices["1"] = Price("2.50");
    // The drop above has already cleared draggingPhysicalCard, and it is left false here: naming
    // the dragged card is enough for the drop to list it again.
    cursor->currentlyDraggingCard = moving;
    standComponents[1]->DropCardOntoStand();
    EXPECT_EQ(PriceOn(1), "2.50");
    EXPECT_EQ(stands->GetListings().size(), 1u);
}

TEST_F(StandFixture, ATagComesBackWhenThePlayerTakesTheCardBackButGoesWithASale) {
    List(0, 1);
    List(1, 2);
    standComponents[0]->AddTagToStand(discount);
    standComponents[1]->AddTagToStand(discount);
    // The two steps add up around the 0.3 s hold after tagging: 0.2 s is still inside it, and 0.2
    // + 0.15 = 0.35 s is past it.
    game.StepSeconds(0.2f);
    standComponents[0]->ManuallyRemoveListing();
    EXPECT_NE(OnStand(0), nullptr) << "within 0.3 s of a tag the stand keeps its card";
    game.StepSeconds(0.15f);
    standComponents[0]->ManuallyRemoveListing();
    EXPECT_EQ(OnStand(0), nullptr);
    EXPECT_EQ(tags->ownedTags.size(), 1u) << "taken back: the tag returns";
    // Passing false takes the card off as a sale, so the owned tags stay at the one that came back
    // from stand 0.
    stands->RemoveCardFromSale(OnStand(1), false);
    EXPECT_EQ(OnStand(1), nullptr);
    EXPECT_EQ(tags->ownedTags.size(), 1u) << "sold: the tag goes with the card";
}

TEST_F(StandFixture, ACardTakenOffItsStandIsAnnouncedWithItsName) {
    auto* notices = ManagerUtility::FindManager<NotificationManager>();
    ASSERT_NE(notices, nullptr);
    auto& notice = game.Spawn("Notice");
    auto& label = game.SpawnChild(notice, "Text").AddComponent<engine::Text>();
    // Hidden first, so that finding it active at the end shows that the announcement switched it
    // on.
    notice.SetActive(false);
    notices->miniNotiText = &notice;
    const auto card = List(0, 1);
    game.StepSeconds(0.5f);
    standComponents[0]->ManuallyRemoveListing();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(label.text(), card->card->LocalisedName() + " is back in your collection");
}

TEST_F(StandFixture, ACustomerCreatorTagKeepsItsCardOnTheStand) {
    const auto kept = List(0, 1);
    standComponents[0]->AddTagToStand(creator);
    // Waits past the 0.3 s hold, so that what keeps the card is the tag's effect and not the
    // recent tagging.
    game.StepSeconds(0.5f);
    standComponents[0]->ManuallyRemoveListing();
    cursor->currentlyDraggingCard = Copy(2);
    // The replacement is made an owned copy before the drop, so the drop is not refused merely
    // because the card is missing from the collection.
    inventory->AddCardToInventory(cursor->currentlyDraggingCard, false, true);
    standComponents[0]->DropCardOntoStand();
    ASSERT_NE(OnStand(0), nullptr);
    EXPECT_EQ(OnStand(0)->serialNumber, kept->serialNumber) << "neither taken back nor replaced";
    inventory->RemoveCardFromInventory(kept, false);
    EXPECT_EQ(OnStand(0), nullptr) << "leaving the collection empties it";
}

// The load first puts every listed copy back by its owned copy's stand index, then the stands as
// saved: each copy is placed twice, and the second placement replaces the first.
TEST_F(StandFixture, TheSaveKeepsTheStandsByIndexAndTheLoadPlacesThemAgainAtTheDaysPrices) {
    // Stand 1 is left empty on purpose. The saved list packs the occupied stands first, so its
    // entry 1 describes stand 2, and a reader must go by standIndex and not by the position in the
    // list.
    const auto plain = List(2, 1);
    const auto tagged = List(0, 4);
    standComponents[0]->AddTagToStand(discount);
    const auto saved = stands->GetSavedCardStands();
    ASSERT_EQ(saved.size(), 3u) << "one entry per stand";
    ASSERT_NE(saved[0], nullptr);
    EXPECT_EQ(saved[0]->standIndex, 0);
    EXPECT_EQ(saved[0]->tag, discount);
    ASSERT_NE(saved[1], nullptr);
    EXPECT_EQ(saved[1]->standIndex, 2);
    EXPECT_EQ(saved[2], nullptr) << "the empty stands last";

    // Removing with false returns no tag, which is why the owned tags can be checked as empty
    // after the load.
    for (const auto& copy : {plain, tagged}) stands->RemoveCardFromSale(copy, false);
    CardPriceManager::cardPrices["4"] = Price("7.00");
    // These two calls play the first placement, without a tag. The tag and the 5.60 found later
    // must therefore come from LoadSavedCardStands().
    stands->AddCardToDisplay(tagged, 0);
    stands->AddCardToDisplay(plain, 2);
    stands->LoadSavedCardStands(saved);
    EXPECT_EQ(stands->GetListings().size(), 2u);
    EXPECT_EQ(OnStand(0)->serialNumber, tagged->serialNumber);
    EXPECT_EQ(OnStand(2)->serialNumber, plain->serialNumber);
    EXPECT_EQ(inventory->GetPlayerCards().size(), 2u);
    EXPECT_EQ(stands->listings[0].second->GetTag(), discount) << "the scene's definition of the saved tag";
    EXPECT_EQ(PriceOn(0), "5.60") << "7.00 x 0.8 at the load day's price";
    EXPECT_TRUE(tags->ownedTags.empty()) << "the tag on the stand is not taken from the owned tags";

    // A stand the scene does not have, and a tag it does not define, stay out.
    loggedErrors.Allow("stays off the stands: no card stand 9");
    loggedErrors.Allow("has no definition in the shop");
    // Both entries are copies, so the originals in the saved list keep their stand index and tag.
    // The first is the plain card sent to stand 9, the second the tagged card carrying tag id 42.
    auto far = std::make_shared<SaveUtility::SavedCardStand>(*saved[1]);
    far->standIndex = 9;
    auto unknown = std::make_shared<SaveUtility::SavedCardStand>(*saved[0]);
    unknown->tag = MakeTag(42, 0.5f, Types::TagEffect::None);
    // The stands are cleared again so that the single listing counted below can only come from
    // this load. The card with the unknown tag is still placed, at the full 7.00.
    for (const auto& copy : {plain, tagged}) stands->RemoveCardFromSale(copy, false);
    stands->LoadSavedCardStands({far, unknown});
    EXPECT_EQ(stands->GetListings().size(), 1u);
    EXPECT_EQ(stands->listings[0].second->GetTag(), nullptr);
    EXPECT_EQ(PriceOn(0), "7.00");
}

TEST_F(StandFixture, AControllerChoosesTheFirstEmptyStandForACardAndTheFirstOccupiedOneForATag) {
    auto* controller = root->GetComponent<ControllerManager>();
    game.input().ConnectController();
    // One push of the stick makes the controller active. Letting it go again must not undo that,
    // as the assertion below requires.
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.5f);  // the controller is in use
    game.Step(2);
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.0f);
    ASSERT_TRUE(controller->controllerActive);
    cursor->draggingTag = true;
    stands->StartCardStandSelection(discount);
    game.StepSeconds(0.05f);
    EXPECT_FALSE(cursor->draggingTag) << "with every stand empty the tag drag ends";

    List(0, 1);
    List(2, 2);
    // Stands 0 and 2 are occupied, so the first empty one is stand 1.
    stands->StartCardStandSelection(Copy(3));
    game.StepSeconds(0.05f);
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), standComponents[1]);
    EXPECT_TRUE(stands->controllerFocussingStands);
    // Fills the last gap. With no empty stand to offer, the card selection falls back to stand 0.
    List(1, 3);
    stands->StartCardStandSelection(Copy(0));
    game.StepSeconds(0.05f);
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), standComponents[0]) << "every stand full: stand 0";

    // Empties stand 0 so that the first occupied stand, the target for a tag, is no longer the
    // first stand.
    stands->RemoveCardFromSale(OnStand(0), true);
    stands->StartCardStandSelection(discount);
    game.StepSeconds(0.05f);
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), standComponents[1]);
    EXPECT_TRUE(standComponents[0]->skipOver) << "navigation passes over the empty stand";
}
