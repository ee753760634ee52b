/*
 * Drives three sidelines of the shop, the bargain bin, the clearance night and the magazine,
 * through the loaded scene and checks the money, cards, reputation and pages that come of it. The
 * shared fixture opens slot 0 as a new game in the room, and its helpers move the days on, tap
 * elements and turn the magazine's state into titles, page labels and card lists that can be
 * compared. Simulated input takes effect as the game is stepped, so presses, moves and waits have
 * to keep their order. The catalogue and the ban list are static and do not belong to the scene a
 * test has loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "engine/input/ControllerActions.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/events/BanlistUtility.h"
#include "game/events/CalendarDayCollider.h"
#include "game/events/CalendarDayHandler.h"
#include "game/events/CalendarManager.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/MagazineManager.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CutsceneScheduler.h"
#include "game/shop/BargainBinCollider.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/UIStateManager.h"
#include "support/OffscreenWindow.h"
#include "support/TestOutput.h"

using State = UIStateManager::UIStateType;
using Decimal = engine::Decimal;

namespace {

struct SideSalesScene : ShopSceneFixture {
    std::unique_ptr<engine::SdlWindow> window;
    ShopPlayer player{game};

    // With a window the scene is drawn, as the screenshots need.
    void Open(bool drawn = false) {
        // The window is attached before the shop loads, so a render system is already in place
        // while the scene is set up. Tests that take no picture leave the pointer empty.
        if (drawn) {
            window = testsupport::OffscreenWindow();
            game.SetRenderSystem(window.get());
        }
        LoadShop(0, false);
        Get<UIStateManager>()->SwitchState(State::RoomState);
        // A new game holds its clock until the tutorial's conversation has been heard. Releasing
        // it here lets the day run without playing that conversation.
        Get<GameTurnManager>()->TogglePauseTimeForTutorial(false);
    }
    // The game lets go of the render system before the window behind it is destroyed; the other
    // way round it would keep a dangling pointer. Without a window both steps change nothing, so
    // every test can share this.
    void TearDown() override {
        game.SetRenderSystem(nullptr);
        window.reset();
        ShopSceneFixture::TearDown();
    }
    GameTurnManager* Turns() { return Get<GameTurnManager>(); }
    // The night's start of the next days and their plans, without playing them.
    void SkipTo(std::int32_t day) {
        // Each round starts one turn and then plans that new day, so the plan has to be made after
        // currentTurn has moved. From day 1, SkipTo(3) goes round twice; a day already reached
        // does nothing.
        while (Turns()->currentTurn < day) {
            Turns()->StartNewTurn(false);
            Get<DayEventManager>()->CreateEventsForDay(Turns()->currentTurn);
        }
    }
    void TapOn(const engine::GameObject& element) { player.TapOnUi(element); }
    // The extra step lets the latest changes reach the picture. A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    void Shoot(const std::string& name) {
        game.Step();
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath(name), &error)) << error;
    }
    std::shared_ptr<Types::PhysicalCard> Own(std::int32_t cardId) {
        auto copy = CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(cardId), Types::CardCondition::Mint,
                                                             Decimal(1), false, false, 1);
        Get<InventoryManager>()->AddCardToInventory(copy, false, true);
        return copy;
    }

    // The magazine.
    MagazineManager* Magazine() { return Get<MagazineManager>(); }
    void OpenMagazine() {
        Get<UIStateManager>()->SwitchState(State::MagazineState);
        game.Step(2);
    }
    // The sections' titles in the order their tabs stand, with the colour of each.
    std::vector<std::pair<std::string, engine::Color>> Tabs() {
        // The titles are looked up with inactive children included, and the colour is read from
        // the tab's own image, so each pair can be compared directly with an entry of tabColours.
        std::vector<std::pair<std::string, engine::Color>> tabs;
        for (const auto& t : Magazine()->renderedTabs)
            tabs.emplace_back(t->GetComponentInChildren<engine::Text>(true)->text(), t->GetComponent<engine::Image>()->color);
        return tabs;
    }
    // The index counts sections, not tabs. A section without pages has no tab but keeps its place,
    // so with no ban list "Tips" is section 3 and tab 2. An unknown title records a failure and
    // answers 0.
    std::size_t SectionIndex(const std::string& title) {
        const auto& sections = Magazine()->magazineSections;
        for (std::size_t i = 0; i < sections.size(); ++i)
            if (sections[i].sectionTitle == title) return i;
        ADD_FAILURE() << "no section " << title;
        return 0;
    }
    // Where the shown page lies: section title and page index; "cover" on the cover.
    std::string Where() {
        // A negative section means that the page belongs to none: no page at all is the cover, any
        // other such page gives "?". Page numbers start at 0, so the second page of the sets reads
        // "Sets 1".
        auto* m = Magazine();
        const int s = m->SectionOf(m->currentlyRenderedPage);
        if (s < 0) return m->currentlyRenderedPage ? "?" : "cover";
        const auto& pages = m->magazineSections[static_cast<std::size_t>(s)].sectionPages;
        const auto at = std::find(pages.begin(), pages.end(), m->currentlyRenderedPage) - pages.begin();
        return m->magazineSections[static_cast<std::size_t>(s)].sectionTitle + " " + std::to_string(at);
    }
    // The names shown on the current page's card faces that are in view.
    std::vector<std::shared_ptr<Types::Card>> CardsShown() {
        // Inactive faces are left out. The result holds the card pointers in the order the faces
        // are found, so comparisons check both the identity of the catalogue entries and their
        // order on the page.
        std::vector<std::shared_ptr<Types::Card>> cards;
        for (auto* face : Magazine()->pageParent->GetComponentsInChildren<CardImageHandler>(false)) cards.push_back(face->shownCard);
        return cards;
    }
};

}  // namespace

// ---- the bargain bin ----

TEST_F(SideSalesScene, ACardDraggedOntoTheBargainBinSellsForTenCents) {
    Open();
    auto* bin = Get<BargainBinManager>();
    EXPECT_EQ(bin->BargainBinUnlocked(), engine::kDevelopmentBuild) << "a development build opens it at scene start";
    // The state at scene start depends on the build, so the bin is locked by hand first. The stand
    // and the bin are then checked from a known state in either build.
    bin->SetBargainBinUnlocked(false);
    EXPECT_TRUE(bin->birdStand->activeSelf()) << "locked, the bird stand holds its place";
    EXPECT_FALSE(bin->bargainBinObject->activeSelf());
    bin->SetBargainBinUnlocked(true);
    auto* inventory = Get<InventoryManager>();
    // Card, count and balance are noted just before the drag, so the differences at the end
    // measure this one sale.
    const auto card = inventory->GetPlayerCards().front();
    const std::size_t owned = inventory->GetPlayerCards().size();
    const Decimal before = inventory->balance;
    game.StepSeconds(0.5f);

    // The owned-cards panel starts the drag under the finger; the player carries it to the bin.
    const engine::Vector2 from(200, 360);
    // The pointer has to be down before the card is put in the hand, because letting go of it is
    // what drops the card.
    player.Press(from);
    game.Step(2);
    // The test makes both calls itself: the first puts the card in the hand, the second turns on
    // the drop hints, of which the bin's indicator is one.
    Get<CursorManager>()->StartDraggingPhysicalCard(card);
    Get<CardsForSaleManager>()->ToggleCardStandFocusableIndicators(true);
    EXPECT_TRUE(bin->bargainBinCanBeFocussedIndicator->activeSelf());
    const engine::Vector2 to = player.ScreenOf(*bin->binSelectable->gameObject()) + engine::Vector2(0, 20);
    // The pointer travels in twenty equal moves with a game step after each, so the drag is
    // followed on its way; at i = 10 it is halfway between the two points.
    for (int i = 1; i <= 20; ++i) {
        player.MoveTo(from + (to - from) * (static_cast<float>(i) / 20.0f));
        game.Step();
    }
    // The cast is unchecked and holds only while the bin's selectable is a BargainBinCollider.
    auto* collider = static_cast<BargainBinCollider*>(bin->binSelectable.Get());
    EXPECT_TRUE(collider->WorldFocussed()) << "the bin lies under the card at " << to.x << ", " << to.y;
    EXPECT_TRUE(collider->highlightRing->activeSelf());
    player.Release();
    game.Step(3);
    // FromScaled(10, 2) is 10 with two decimal places, which is 0.10.
    EXPECT_EQ(inventory->balance, before + Decimal::FromScaled(10, 2));
    EXPECT_EQ(inventory->GetPlayerCards().size(), owned - 1);
    EXPECT_FALSE(Get<CursorManager>()->draggingPhysicalCard);
    game.StepSeconds(0.1f);
    EXPECT_FALSE(bin->bargainBinCanBeFocussedIndicator->activeSelf());
}

TEST_F(SideSalesScene, ScreenshotOfTheBargainBinWaitingForACard) {
    Open(true);
    game.StepSeconds(2.5f);  // the scene opens from black
    auto* bin = Get<BargainBinManager>();
    bin->SetBargainBinUnlocked(true);
    // A card held over the bin: its ring and the drop hints of the bin and the stands show.
    player.Press(player.ScreenOf(*bin->bargainBinObject) + engine::Vector2(0, 20));
    game.Step(2);
    Get<CursorManager>()->StartDraggingPhysicalCard(Get<InventoryManager>()->GetPlayerCards().front());
    Get<CardsForSaleManager>()->ToggleCardStandFocusableIndicators(true);
    game.Step(3);
    auto* collider = static_cast<BargainBinCollider*>(bin->binSelectable.Get());
    EXPECT_TRUE(collider->highlightRing->activeSelf());
    // The picture is taken while the pointer is still down, since the release ends the drag that
    // the ring and hints belong to.
    Shoot("bargain_bin.png");
    player.Release();
}

// ---- the clearance night ----

TEST_F(SideSalesScene, AClearanceNightBookedOnTheCalendarSellsTheCheapestCards) {
    Open();
    // Both features are unlocked by hand, so the booking does not depend on how the game grants
    // them.
    Get<ClearanceSaleManager>()->clearanceSaleUnlocked = true;
    Get<CalendarManager>()->SetCalendarUnlocked(true);
    auto* inventory = Get<InventoryManager>();
    auto* reputation = Get<ReputationManager>();
    // Six cards on top of the starting ones: five can be sold and at least one is left to compare
    // prices with.
    for (std::int32_t id : {0, 3, 5, 8, 11, 14}) Own(id);
    Get<UIStateManager>()->SwitchState(State::CalendarState);
    game.Step(3);
    auto* calendar = Get<CalendarManager>();
    TapOn(*calendar->clearanceSaleButton);
    ASSERT_FALSE(calendar->currentlyHighlightedDays.empty());
    // The first day offered lies two days ahead: five cards.
    MwButtons::CalendarDayCollider* day = calendar->currentlyHighlightedDays.front()->dayCollider.Get();
    TapOn(*day->gameObject());
    auto* clearance = Get<ClearanceSaleManager>();
    // The booking is made on day 1, so the sale falls on day 3 and SkipTo below starts two new
    // turns.
    ASSERT_EQ(clearance->upcomingClearanceSaleTurn, Turns()->currentTurn + 2);
    EXPECT_EQ(clearance->nCardsSoldAtUpcomingClearanceSale, 5);
    Get<UIStateManager>()->SwitchState(State::RoomState);
    SkipTo(clearance->upcomingClearanceSaleTurn);

    // The list and the balance are taken after the skipped days, so only what the evening changes
    // is measured. The list is the test's own copy and keeps the sold cards for the later
    // comparison.
    const auto owned = inventory->GetPlayerCards();
    ASSERT_GT(owned.size(), 5u);
    const Decimal balance = inventory->balance;
    // A fixed start makes the result exact: 30 and a gain of 2.5, cut to 2, give 32.
    reputation->SetReputation(30);
    // The evening: the summary's steps, Next, and the clearance night behind the fade.
    Get<UIStateManager>()->SwitchState(State::ShopExteriorState);
    auto* summary = Get<TurnSummaryManager>();
    // The condition also acts: on each check it selects Next if the button is showing, which moves
    // the summary on, and it ends the wait once the player owns fewer cards. If 40 seconds pass
    // without a sale, the count below fails.
    player.StepUntil([&] {
        if (summary->nextButton->activeSelf()) summary->nextButton->GetComponent<MwButtons::GenericUIButton>()->Select();
        return inventory->GetPlayerCards().size() < owned.size();
    }, 40.0f);
    const auto left = inventory->GetPlayerCards();
    ASSERT_EQ(left.size(), owned.size() - 5);
    // FromScaled(250, 2) is 2.50, which comes to 0.50 a card over the five sold.
    EXPECT_EQ(inventory->balance, balance + Decimal::FromScaled(250, 2));
    EXPECT_EQ(reputation->GetReputation(), 32) << "2.5 reputation: its whole part";
    // The cards handed to the night scene are the ones gone, and none is dearer than a card kept
    // (at the prices of the night's price step, which ran before the sale).
    ASSERT_TRUE(SceneCommunicatorUtility::cardsForClearanceSale);
    const auto sold = *SceneCommunicatorUtility::cardsForClearanceSale;
    ASSERT_EQ(sold.size(), 5u);
    for (const auto& card : sold) {
        EXPECT_EQ(std::find(left.begin(), left.end(), card), left.end());
        // Every sold card is held against every kept one. Equal prices pass, because a tie does
        // not settle which of two cards goes.
        for (const auto& kept : left) EXPECT_LE(CardPriceManager::GetCardPrice(card), CardPriceManager::GetCardPrice(kept));
    }
}

// ---- the magazine ----

TEST_F(SideSalesScene, TheMagazineUnlocksOnDayTwoAndItsStackGoesAfterTheEndCredits) {
    Open();
    auto* magazine = Magazine();
    // Three seconds are longer than the 2.5 second delay of day 2, so the magazine stays locked
    // here because of the day and not for want of time.
    game.StepSeconds(3.0f);
    EXPECT_FALSE(magazine->magazineUnlocked);
    EXPECT_FALSE(magazine->magazineButton->activeSelf()) << "day 1";
    SkipTo(2);
    // The two waits lie on either side of the delay: 2.4 seconds is too early, and 2.6 in all is
    // late enough.
    game.StepSeconds(2.4f);
    EXPECT_FALSE(magazine->magazineUnlocked) << "2.5 s after the day starts";
    game.StepSeconds(0.2f);
    EXPECT_TRUE(magazine->magazineUnlocked);
    EXPECT_TRUE(magazine->magazineButton->activeSelf());
    // Being unlocked and being visible are separate: the button hides in the calendar and comes
    // back in the room without a new unlock.
    Get<UIStateManager>()->SwitchState(State::CalendarState);
    EXPECT_FALSE(magazine->magazineButton->activeSelf()) << "the calendar does not show it";
    Get<UIStateManager>()->SwitchState(State::RoomState);
    EXPECT_TRUE(magazine->magazineButton->activeSelf());

    // The schedule is replaced so that the credits fall on a known day. The earlier entry shows
    // that a past cutscene of another kind does not remove the stack: on day 30 it is still there,
    // on day 31 it is gone.
    Get<CutsceneScheduler>()->cutsceneSchedule = {{20, CutsceneManager::Cutscene::ZivuruvCeoMeeting},
                                                  {30, CutsceneManager::Cutscene::EndCredits}};
    magazine->SetShowMagazineStack(true);
    for (const auto& [day, shown] : std::vector<std::pair<int, bool>>{{30, true}, {31, false}}) {
        // The day is handed straight to the magazine; the game's own turn stays at 2.
        magazine->StartNewTurn(day);
        EXPECT_EQ(magazine->showMagazineStack, shown) << "day " << day;
        EXPECT_EQ(magazine->magazineStack->activeSelf(), shown) << "day " << day;
    }
    magazine->SetShowMagazineStack(true);  // a saved flag, say
    magazine->StartNewTurn(32);
    EXPECT_FALSE(magazine->showMagazineStack) << "once thrown out it stays away";
}

TEST_F(SideSalesScene, TheTabsFollowTheSectionsAndTheBanListTabOnlyWithABanList) {
    Open();
    auto* magazine = Magazine();
    const auto& colours = magazine->tabColours;
    OpenMagazine();
    EXPECT_EQ(Where(), "cover");
    EXPECT_FALSE(magazine->pageTexture->activeSelf()) << "no paper behind the cover";
    using Tab = std::pair<std::string, engine::Color>;
    // Colours go by a tab's place, not by its section: the tips have colours[2] here and
    // colours[3] once the ban list has a tab.
    EXPECT_EQ(Tabs(), (std::vector<Tab>{{"Front page", colours[0]}, {"Sets", colours[1]}, {"Tips", colours[2]}}))
        << "with no ban list the tips move up a place and a colour";
    // The magazine is left before the list changes, so that opening it again is a real change of
    // state and builds the tabs anew.
    Get<UIStateManager>()->SwitchState(State::RoomState);
    BanlistUtility::banlist = {4, 9};
    OpenMagazine();
    EXPECT_EQ(Tabs(), (std::vector<Tab>{{"Front page", colours[0]}, {"Sets", colours[1]}, {"Ban list", colours[2]},
                                        {"Tips", colours[3]}}));
    // Controller links down the column, each to the forward button on its right.
    const auto& tabs = magazine->renderedTabs;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The top tab has nothing above it, so its upward link must be empty.
        EXPECT_EQ(tabs[i]->upSelectionObject.Get(), i > 0 ? tabs[i - 1].Get() : nullptr);
        EXPECT_EQ(tabs[i]->rightSelectionObject.Get(), magazine->pageForwardButton.Get());
    }
    // TabClicked takes a section index. With a ban list every section has a tab, so section 2 is
    // also tabs[2] in the checks below.
    magazine->TabClicked(SectionIndex("Ban list"));
    EXPECT_EQ(CardsShown(), (std::vector{CardLibraryManager::GetCardById(4), CardLibraryManager::GetCardById(9)}));
    EXPECT_TRUE(tabs[2]->skipOver) << "the open section's tab is passed over";
    EXPECT_TRUE(magazine->magazineSections[SectionIndex("Ban list")].TopTabForSection()->activeSelf());
    // The way back from the forward button leads to the first tab that is not passed over, which
    // is tab 0 while tab 2 is open.
    EXPECT_EQ(magazine->pageForwardButton->leftSelectionObject.Get(), tabs[0].Get());
}

TEST_F(SideSalesScene, EachReleasedSetHasAPageOfItsCardsFromStrongestToWeakest) {
    Open();
    auto* magazine = Magazine();
    OpenMagazine();
    const auto sets = CardLibraryManager::GetReleasedSets();
    ASSERT_FALSE(sets.empty());
    const auto& pages = magazine->magazineSections[SectionIndex("Sets")].sectionPages;
    ASSERT_EQ(pages.size(), sets.size() + 1) << "the set guide and one page per set";
    EXPECT_FALSE(pages.front()->SpecificSetPage());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(sets[i]->name);
        // Page 0 is the guide, so the set at index i lies on page i + 1.
        magazine->RenderPage(pages[i + 1]);
        auto expected = CardLibraryManager::GetCardsFromSet(sets[i]->id);
        // The sort has to be stable: powers 5, 7, 5 become 7, 5, 5 with the two fives in their old
        // order. A plain sort might swap them and fail a correct page.
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a->power > b->power; });
        EXPECT_EQ(CardsShown(), expected) << "equal power keeps the set's order";
        EXPECT_EQ(magazine->pageParent->GetComponentInChildren<engine::Text>(true)->text(), sets[i]->LocalisedName());
    }
    // Reopened, the booklet is rebuilt: no page is added twice.
    Get<UIStateManager>()->SwitchState(State::RoomState);
    OpenMagazine();
    EXPECT_EQ(magazine->magazineSections[SectionIndex("Sets")].sectionPages.size(), sets.size() + 1);
}

TEST_F(SideSalesScene, PagesTurnThroughTheSectionsAndBackPastAnEmptyBanListSection) {
    Open();
    auto* magazine = Magazine();
    OpenMagazine();
    // With the guide as page 0, the last set's page number equals the number of sets: four sets
    // would end at "Sets 4".
    const std::string lastSet = "Sets " + std::to_string(CardLibraryManager::GetReleasedSets().size());
    struct Step {
        bool forward;
        std::string after;
    };
    const std::vector<Step> steps = {
        {false, "cover"},         // backward on the cover does nothing
        {true, "Front page 0"},   // the cover opens on the first section
        {true, "Sets 0"},
        {false, "Front page 0"},  // back from a section's first page: the last page before it
        {false, "cover"},
    };
    // Each step starts from the page the one before it reached, so the entries cannot be reordered
    // on their own.
    for (const Step& s : steps) {
        magazine->TurnPage(s.forward);
        EXPECT_EQ(Where(), s.after) << (s.forward ? "forward" : "backward");
    }
    // From the last set page the next section, the empty ban list, has nothing to show.
    magazine->RenderPage(magazine->magazineSections[SectionIndex("Sets")].sectionPages.back());
    // Forward does not jump over the empty section to the tips; the page shown stays where it is.
    magazine->TurnPage(true);
    EXPECT_EQ(Where(), lastSet);
    // Backward from the tips into the empty ban list shows the last set page instead.
    magazine->TabClicked(SectionIndex("Tips"));
    EXPECT_EQ(Where(), "Tips 0");
    // Going back does pass the empty section, unlike going forward, and lands on the last page of
    // the section before it.
    magazine->TurnPage(false);
    EXPECT_EQ(Where(), lastSet);
    // The end of the booklet.
    magazine->TabClicked(SectionIndex("Tips"));
    magazine->TurnPage(true);
    EXPECT_EQ(Where(), "Tips 1");
    // "Tips 1" is the booklet's last page, so another turn forward leaves it showing.
    magazine->TurnPage(true);
    EXPECT_EQ(Where(), "Tips 1");
}

TEST_F(SideSalesScene, EditorialPagesShowCardThreeAndTheMagazineRefusesBadSceneData) {
    Open();
    auto* magazine = Magazine();
    OpenMagazine();
    magazine->TabClicked(SectionIndex("Front page"));
    EXPECT_EQ(CardsShown(), std::vector{CardLibraryManager::GetCardById(MagazineManager::editorialCardId)});

    // Without that card in the catalogue the page says what is missing.
    auto& catalogue = CardLibraryManager::cardList;
    // The 3 here and in the expected message has to agree with editorialCardId, or the erased card
    // is not the one the page asks for.
    const auto card = std::find_if(catalogue.begin(), catalogue.end(), [](const auto& c) { return c->id == 3; });
    ASSERT_NE(card, catalogue.end());
    // The pointer is copied before the erase, which invalidates the iterator and drops the
    // catalogue's own hold on the card.
    const auto kept = *card;
    catalogue.erase(card);
    try {
        magazine->TabClicked(SectionIndex("Front page"));
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test too.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "The magazine's editorial pages show catalogue card 3, which the catalogue does not hold");
    }
    // The catalogue is static, so the card is put back before the magazine is used again.
    catalogue.push_back(kept);

    // Fewer colours than tabs: caught before a tab is built.
    BanlistUtility::banlist = {1};
    // One banned card is enough to give the ban list its tab, which makes four tabs against the
    // three colours left.
    magazine->tabColours.resize(3);
    try {
        // The magazine is already open, so the rebuild is called directly instead of through a
        // change of state.
        magazine->OnEnable();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "The magazine shows 4 tabs but has only 3 tab colours");
    }
}

// From the room on day 2: the magazine button opens the booklet on its cover; the player turns
// pages and picks tabs with the mouse, then with the controller; back leaves it. Screenshots of
// the cover, a set page and the ban-list page.
TEST_F(SideSalesScene, TheMagazineIsOpenedAndLeafedThroughByMouseAndController) {
    Open(true);
    // The list is filled before the booklet is first opened, so the tabs are front page 0, sets 1,
    // ban list 2 and tips 3 for the whole test.
    BanlistUtility::banlist = {2, 7, 12};
    SkipTo(2);
    // Long enough for the unlock, which comes 2.5 seconds into the day.
    game.StepSeconds(3.0f);
    auto* magazine = Magazine();
    ASSERT_TRUE(magazine->magazineButton->activeSelf());
    TapOn(*magazine->magazineButton);
    ASSERT_EQ(Get<UIStateManager>()->GetCurrentState(), State::MagazineState);
    game.StepSeconds(0.5f);
    EXPECT_EQ(Where(), "cover");
    Shoot("magazine_cover.png");

    TapOn(*magazine->pageForwardButton->gameObject());
    EXPECT_EQ(Where(), "Front page 0");
    TapOn(*magazine->renderedTabs[1]->gameObject());
    EXPECT_EQ(Where(), "Sets 0");
    TapOn(*magazine->pageForwardButton->gameObject());
    EXPECT_EQ(Where(), "Sets 1");
    game.StepSeconds(0.5f);
    Shoot("magazine_set_page.png");
    TapOn(*magazine->renderedTabs[2]->gameObject());
    EXPECT_EQ(Where(), "Ban list 0");
    game.StepSeconds(0.5f);
    Shoot("magazine_ban_list.png");
    // Back from the first page of a section leads to the last page of the one before it, not to
    // its first.
    TapOn(*magazine->pageBackButton->gameObject());
    EXPECT_EQ(Where(), "Sets " + std::to_string(CardLibraryManager::GetReleasedSets().size()));

    // The controller takes over (its first press only wakes it); with the focus on the forward
    // button, Select turns and left reaches the tabs.
    game.input().ConnectController();
    player.ControllerPress(engine::ActionButton::LeftShoulderButton);
    game.Step(3);
    auto* controller = Get<ControllerManager>();
    ASSERT_TRUE(controller->controllerActive);
    // The focus is placed by hand, so the presses that follow start from a known element wherever
    // the waking press left it.
    controller->SetFocusForDirectionalEvents(magazine->pageForwardButton.Get());
    game.Step(2);
    // The page before this is the last set's; as the ban list now has a page, going forward enters
    // it.
    player.ControllerPress(engine::ActionButton::SelectButton);
    EXPECT_EQ(Where(), "Ban list 0");
    player.ControllerPress(engine::ActionButton::DPadLeft);
    EXPECT_TRUE(magazine->renderedTabs[0]->focussed) << "the first tab not passed over";
    player.ControllerPress(engine::ActionButton::DPadDown);
    // From tab 0 the first press reaches tab 1, and the second skips tab 2 and lands on tab 3.
    player.ControllerPress(engine::ActionButton::DPadDown);  // the open section's tab is passed over
    EXPECT_TRUE(magazine->renderedTabs[3]->focussed);
    player.ControllerPress(engine::ActionButton::SelectButton);
    EXPECT_EQ(Where(), "Tips 0");
    player.ControllerPress(engine::ActionButton::BackButton);
    game.Step(3);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);
}
