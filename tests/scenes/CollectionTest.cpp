#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "engine/input/ControllerActions.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/BinderPageHandler.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/CardInBinderHandler.h"
#include "game/cards/CardOwnedButton.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/room/DecorationManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/SaveUtility.h"
#include "game/flow/DayEventManager.h"
#include "game/market/CardDisplayManager.h"
#include "game/market/CardPriceChartManager.h"
#include "game/market/PricePointHandler.h"
#include "game/market/TrendManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/room/LetterManager.h"
#include "game/room/WorldCardHandler.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CreateCardForSale.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"
#include "support/OffscreenWindow.h"
#include "support/TestOutput.h"

namespace {

using engine::Decimal;
using CardRef = std::shared_ptr<Types::PhysicalCard>;
using Sorting = OwnedCardsUIManager::CardSorting;
using UIStateType = UIStateManager::UIStateType;

// The real shop on day 1 after the bird's tutorial, with the collection and the binder unlocked
// as their conversations unlock them.
struct Collection : ShopSceneFixture {
    ShopPlayer player{game};
    OwnedCardsUIManager* panel = nullptr;
    CardBinderManager* binder = nullptr;
    InventoryManager* inventory = nullptr;
    CardsForSaleManager* stands = nullptr;

    void Open(int slot = 0, bool continueGame = false) {
        LoadShop(slot, continueGame);
        panel = Get<OwnedCardsUIManager>();
        binder = Get<CardBinderManager>();
        inventory = Get<InventoryManager>();
        stands = Get<CardsForSaleManager>();
        Get<UIStateManager>()->SwitchState(UIStateType::RoomState);
        if (!continueGame) {
            player.StepUntil([&] { return castscene::HearTheBirdIfReady(game); }, 5.0f);
            panel->SetCollectionUnlocked(true);
            binder->SetBinderUnlocked(true);
        }
        Get<UIStateManager>()->SwitchState(UIStateType::RoomState);
        // The shipped game's shop, whose bargain bin is locked (a development build opens it).
        if (!continueGame) Get<BargainBinManager>()->SetBargainBinUnlocked(false);
        game.Step();
    }
    // The shop drawn offscreen from here on, opened and out of its first fade; the caller keeps
    // the window until it takes the render system off again.
    std::unique_ptr<engine::SdlWindow> OpenDrawn() {
        auto window = testsupport::OffscreenWindow();
        game.SetRenderSystem(window.get());
        Open();
        game.StepSeconds(2.5f);  // the scene opens from black
        return window;
    }
    // As the handle's hover anchor opens the panel.
    void OpenPanel() {
        panel->ToggleOwnedCards(true, true, false, true, false, false);
        game.StepSeconds(0.3f);
    }
    CardRef Copy(int id, Types::CardCondition condition = Types::CardCondition::Mint, bool shiny = false) const {
        return CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(id), condition, Decimal(1), false,
                                                        shiny, 1);
    }
    CardOwnedButton& Tile(std::size_t i) const { return *panel->TileAt(i); }
    std::vector<std::string> RenderedSerials() const {
        std::vector<std::string> out;
        for (const auto& c : panel->renderedCards) out.push_back(c->serialNumber);
        return out;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    void EnterBinder() {
        Get<UIStateManager>()->SwitchState(UIStateType::CardBinderState);
        game.Step(2);
    }
    // From the cover back to the page of the set at index p of the released sets.
    void TurnBackTo(std::size_t p) {
        while (binder->currentPageIndex > static_cast<std::int32_t>(p)) binder->SwitchSet(false);
        game.StepSeconds(0.5f);
    }
    CardInBinderHandler& SlotOf(int cardId) const {
        for (const auto& s : binder->renderedCards) {
            const WorldCardHandler* view = s->CardView();
            if ((view->card && view->card->id == cardId) ||
                (view->physicalCard && view->physicalCard->card->id == cardId))
                return *s.Get();
        }
        throw std::logic_error("no slot for card " + std::to_string(cardId));
    }
    BinderPageHandler& Page(std::size_t i) const {
        return *binder->binderPages.at(i)->GetComponent<BinderPageHandler>();
    }
};

// ---- the panel ----

// Each order sorts highest first; equal keys go to the higher catalogue id, then keep the
// collection's order. a and b are copies of one card; every price below is set by the test.
TEST_F(Collection, TheSixOrdersSortHighestFirstWithTiesByIdThenCollectionOrder) {
    Open();
    CardPriceManager::poorConditionPriceModifier = Decimal::FromScaled(5, 1);
    for (const auto& [id, price] : std::vector<std::pair<int, int>>{{0, 100}, {4, 300}, {6, 200}, {19, 100}})
        CardPriceManager::cardPrices[CardPriceManager::GetKey(id)] = Decimal::FromScaled(price, 2);
    // Hedgerow Fox (power 2, Green, ability 0, Dawnfield) Mint and Used; Orchard Keeper (2, Green,
    // 3, Dawnfield); Mole Tinker (1, Black, 2, Dawnfield) Used; Lantern Eel (2, Blue, 2, Moonmarsh).
    const CardRef a = Copy(0), b = Copy(0, Types::CardCondition::Used), c = Copy(4),
                  d = Copy(6, Types::CardCondition::Used), e = Copy(19);
    const std::vector<CardRef> collection{a, b, c, d, e};
    const struct {
        Sorting order;
        std::vector<CardRef> expected;
    } cases[] = {
        {Sorting::Power, {e, c, a, b, d}},
        {Sorting::Colour, {d, e, c, a, b}},
        {Sorting::Ability, {c, e, d, a, b}},
        {Sorting::Set, {e, d, c, a, b}},
        {Sorting::Price, {c, e, d, a, b}},  // 3.00; then 1.00 three times (ids 19, 6, 0); 0.50
        {Sorting::Condition, {e, c, a, d, b}},
    };
    for (const auto& row : cases) {
        panel->currentSortOrder = row.order;
        panel->RenderCards(collection, false);
        std::vector<std::string> expected;
        for (const auto& copy : row.expected) expected.push_back(copy->serialNumber);
        EXPECT_EQ(RenderedSerials(), expected) << EnumName(row.order);
    }
    panel->currentSortOrder = Sorting::Condition;
    panel->ChangeCardSorting();
    EXPECT_EQ(panel->currentSortOrder, Sorting::Power) << "the orders wrap round";
    EXPECT_EQ(panel->currentSortText->text(), "Sorted by Power/Rarity");
    panel->ChangeCardSorting();
    EXPECT_EQ(panel->currentSortText->text(), "Sorted by Colour");
}

TEST_F(Collection, ThePanelOpensAndClosesOnlyWhereTheStateAndTheLockAllow) {
    Open();
    OpenPanel();
    ASSERT_TRUE(panel->ownedCardsOpen);
    EXPECT_EQ(panel->renderedCards.size(), inventory->GetPlayerCardsInCollectionTab().size());
    EXPECT_FALSE(Shown(panel->toggleOnOwnedCardsOpen.front())) << "the handle hides while open";
    panel->ToggleOwnedCards(false, true, false, true, false, false);
    EXPECT_FALSE(panel->ownedCardsOpen);

    // A screen that hides the collection: opening is refused even when forced; closing needs force.
    panel->ownedCardsOpen = true;
    Get<UIStateManager>()->GetUIStateObjectFromState(UIStateType::RoomState).hideCardCollection = true;
    panel->ToggleOwnedCards(false, false, false, true, false, false);
    EXPECT_TRUE(panel->ownedCardsOpen);
    panel->ToggleOwnedCards(false, false, false, true, true, false);
    EXPECT_FALSE(panel->ownedCardsOpen);
    panel->ToggleOwnedCards(true, false, false, true, true, false);
    EXPECT_FALSE(panel->ownedCardsOpen);
    Get<UIStateManager>()->GetUIStateObjectFromState(UIStateType::RoomState).hideCardCollection = false;

    // With a controller in hand the panel's own collider does not close it; a dragged tile does.
    OpenPanel();
    Get<ControllerManager>()->controllerActive = true;
    panel->ToggleOwnedCards(false, true, false, true, false, false);
    EXPECT_TRUE(panel->ownedCardsOpen);
    panel->ToggleOwnedCards(false, true, true, true, false, false);
    EXPECT_FALSE(panel->ownedCardsOpen);
    Get<ControllerManager>()->controllerActive = false;

    panel->SetCollectionUnlocked(false);
    panel->ToggleOwnedCards(true, false, false, true, false, false);
    EXPECT_FALSE(panel->ownedCardsOpen) << "a locked collection stays shut";
    EXPECT_FALSE(panel->collectionAnchor->activeSelf());
}

// 50 tiles at the start; more in blocks of 10, 20, 40 ... as a list needs them, never fewer.
TEST_F(Collection, ThePoolGrowsInDoublingBlocksAndNeverShrinks) {
    Open();
    ASSERT_EQ(panel->TileCount(), 50u);
    const auto copies = [&](std::size_t n) {
        std::vector<CardRef> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(Copy(static_cast<int>(i % 18)));
        return out;
    };
    // 70 + 10 and 70 + 20 fall short of 91, so 40 more come.
    for (const auto& [n, pool] : std::vector<std::pair<std::size_t, std::size_t>>{{51, 60}, {65, 70}, {91, 110}, {3, 110}}) {
        panel->RenderCards(copies(n), false);
        EXPECT_EQ(panel->TileCount(), pool) << n << " copies";
        std::size_t active = 0;
        for (std::size_t i = 0; i < panel->TileCount(); ++i) active += panel->TileAt(i)->gameObject()->activeSelf();
        EXPECT_EQ(active, n) << "one tile per copy, the rest put away";
    }
}

// A tile taken again for another copy shows that copy's marks only.
TEST_F(Collection, APooledTileShowsNothingOfItsLastCopy) {
    Open();
    const CardRef onSale = Copy(0), favourite = Copy(1), plain = Copy(2), other = Copy(3);
    stands->AddCardToDisplay(onSale, 0);
    panel->favouritedCards = {favourite};
    panel->seenCards = {plain, other};
    panel->currentSortOrder = Sorting::Condition;  // all Mint: by id, highest first
    panel->RenderCards({onSale, favourite, plain}, false);
    // plain (2), favourite (1), onSale (0)
    EXPECT_FALSE(Shown(Tile(0).newIndicator));
    EXPECT_TRUE(Shown(Tile(1).favouriteIndicator));
    EXPECT_TRUE(Shown(Tile(1).newIndicator)) << "never looked at";
    EXPECT_TRUE(Shown(Tile(2).forSaleIndicator));

    panel->RenderCards({other}, false);
    EXPECT_EQ(Tile(0).physicalCard, other);
    EXPECT_FALSE(Shown(Tile(0).forSaleIndicator) || Shown(Tile(0).favouriteIndicator) ||
                 Shown(Tile(0).newIndicator) || Shown(Tile(0).offsetFavouriteIndicator));
    EXPECT_TRUE(Tile(0).finalCardInList);
    EXPECT_TRUE(Tile(0).bigCollider->enabled());
    EXPECT_FALSE(Tile(0).smallCollider->enabled());
    EXPECT_FALSE(Tile(1).gameObject()->activeSelf());
    EXPECT_FALSE(Tile(2).gameObject()->activeSelf());
}

TEST_F(Collection, TheTilesMarks) {
    Open();
    const CardRef twice = Copy(0), trending = Copy(1), both = Copy(2);
    panel->favouritedCards = {twice, twice, both};
    Get<TrendManager>()->currentTrends = {{1, 99}, {2, 99}};
    panel->currentSortOrder = Sorting::Condition;
    panel->RenderCards({twice, trending, both}, false);
    // both (2), trending (1), twice (0)
    EXPECT_TRUE(Shown(Tile(0).chartIndicator));
    EXPECT_TRUE(Shown(Tile(0).offsetFavouriteIndicator)) << "the favourite mark moves beside the chart mark";
    EXPECT_FALSE(Shown(Tile(0).favouriteIndicator));
    EXPECT_TRUE(Shown(Tile(1).chartIndicator));
    EXPECT_FALSE(Shown(Tile(1).offsetFavouriteIndicator) || Shown(Tile(1).favouriteIndicator));
    EXPECT_FALSE(Shown(Tile(2).favouriteIndicator) || Shown(Tile(2).offsetFavouriteIndicator))
        << "a favourite listed twice shows no mark";
    EXPECT_TRUE(panel->ToggleFavouritingCard(trending));
    EXPECT_EQ(panel->favouritedCards.size(), 3u) << "favourites come only from the slot";
}

// Looking at a copy takes its new mark away for good.
TEST_F(Collection, TheNewMarkGoesWhenTheTileIsFocusedAndStaysGone) {
    Open();
    const CardRef fresh = Copy(5);
    inventory->AddCardToInventory(fresh, false, true);
    OpenPanel();
    const auto at = std::find(panel->renderedCards.begin(), panel->renderedCards.end(), fresh) - panel->renderedCards.begin();
    CardOwnedButton& tile = Tile(static_cast<std::size_t>(at));
    ASSERT_TRUE(Shown(tile.newIndicator));
    tile.FocusCard();
    EXPECT_FALSE(Shown(tile.newIndicator));
    EXPECT_EQ(panel->lastFocussedIndex, at);
    panel->ToggleOwnedCards(false, false, false, true, false, false);
    OpenPanel();
    for (std::size_t i = 0; i < panel->renderedCards.size(); ++i)
        if (panel->renderedCards[i] == fresh) EXPECT_FALSE(Shown(Tile(i).newIndicator));
}

// With a controller the left and right directions jump four tiles, inside the list.
TEST_F(Collection, TheControllersJumpsStayInsideTheList) {
    Open();
    std::vector<CardRef> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(Copy(i));
    panel->ToggleOwnedCards(true, false, false, true, false, false);
    panel->RenderCards(seven, false);
    game.Step();
    game.input().ConnectController();
    game.Step(2);
    const struct {
        std::int32_t from;
        engine::ActionButton direction;
        std::int32_t to;
    } cases[] = {
        {0, engine::ActionButton::DPadLeft, 0},
        {2, engine::ActionButton::DPadLeft, 0},
        {5, engine::ActionButton::DPadLeft, 1},
        {1, engine::ActionButton::DPadRight, 5},
        {5, engine::ActionButton::DPadRight, 6},
        {6, engine::ActionButton::DPadRight, 6},
    };
    for (const auto& row : cases) {
        panel->lastFocussedIndex = row.from;
        player.ControllerPress(row.direction, 1);
        EXPECT_EQ(panel->lastFocussedIndex, row.to) << "from " << row.from;
    }
}

// ---- the binder ----

TEST_F(Collection, TheBinderHasAPagePerReleasedSetThenTheLegendariesAndTheCover) {
    Open();
    for (const int id : {1, 2}) CardLibraryManager::ReleaseSet(id);
    // The first set's rares seen once, so that their pockets show them.
    for (const int id : CardLibraryManager::setList.front()->cards)
        if (CardLibraryManager::GetCardById(id)->rarity == Types::CardRarity::Rare)
            inventory->AddCardToInventory(Copy(id), false, true);
    EnterBinder();
    ASSERT_EQ(binder->binderPages.size(), 5u);
    EXPECT_TRUE(binder->ViewingCover());
    EXPECT_FALSE(Shown(binder->nextSetButton));
    EXPECT_TRUE(Shown(binder->previousSetButton));
    EXPECT_EQ(binder->CurrentSetPage(), nullptr);
    binder->SwitchSet(false);
    EXPECT_EQ(binder->currentPageIndex, 3) << "the legendary page under the cover";
    EXPECT_EQ(binder->CurrentSetPage(), nullptr);
    TurnBackTo(0);
    EXPECT_FALSE(Shown(binder->previousSetButton));
    EXPECT_TRUE(Shown(binder->nextSetButton));
    EXPECT_EQ(binder->CurrentSetPage()->id, binder->renderedSets.front()->id);
    // The rare pockets hold the set's rares, strongest first.
    const auto& rares = Page(0).rareCards;
    ASSERT_EQ(rares.size(), 2u);
    const auto power = [](const engine::Ref<engine::GameObject>& slot) {
        const auto* view = slot->GetComponent<CardInBinderHandler>()->CardView();
        return view->card ? view->card->power : view->physicalCard->card->power;
    };
    EXPECT_GE(power(rares[0]), power(rares[1]));
    EXPECT_EQ(binder->binderPageSpawnPoint->transform()->localPosition().y, 0.0f);
    binder->SwitchSet(true);
    EXPECT_FLOAT_EQ(binder->binderPageSpawnPoint->transform()->localPosition().y, -0.01f);
}

TEST_F(Collection, APageWhosePocketsDoNotFitItsSetStopsTheView) {
    Open();
    const auto ordinary = binder->pageTemplate;
    binder->pageTemplate = [ordinary](engine::GameObject* parent) {
        engine::GameObject* page = ordinary(parent);
        auto* handler = page->GetComponent<BinderPageHandler>();
        handler->rareCards.pop_back();
        return page;
    };
    loggedErrors.Allow("Card templates in binder and cards in set are different amounts!");
    EnterBinder();
    EXPECT_EQ(binder->binderPages.size(), 1u) << "the first page's rares do not fit: nothing after it";
}

// Drops on a pocket: the table of what it takes and what it refuses.
TEST_F(Collection, APocketTakesAMintCopyOfItsCardOrAShinyForAPlainOne) {
    Open();
    const auto& set = CardLibraryManager::setList.front();
    const int id = set->cards.front(), other = set->cards.at(1);
    const CardRef held = Copy(id);
    inventory->AddCardToInventory(held, false, true);
    inventory->AddCardToInventory(Copy(other), false, true);
    EnterBinder();
    TurnBackTo(0);
    CardInBinderHandler& pocket = SlotOf(id);
    ASSERT_NE(pocket.CardView()->card, nullptr) << "discovered: the player owns one";

    const CardRef used = Copy(id, Types::CardCondition::Used);
    pocket.TryAddCardToBinder(used);
    pocket.TryAddCardToBinder(Copy(other));
    EXPECT_TRUE(inventory->GetBinderCards().empty()) << "a Used copy, and another card's copy, are refused";

    pocket.TryAddCardToBinder(held);
    ASSERT_EQ(inventory->GetBinderCards(), std::vector<CardRef>{held});
    EXPECT_EQ(pocket.CardView()->physicalCard, held);
    EXPECT_EQ(Page(0).ownedCards, 1);

    const CardRef shinyUsed = Copy(id, Types::CardCondition::Used, true);
    pocket.TryAddCardToBinder(shinyUsed);
    EXPECT_EQ(inventory->GetBinderCards(), std::vector<CardRef>{held}) << "a shiny Used copy does not trade";
    const CardRef shiny = Copy(id, Types::CardCondition::Mint, true);
    inventory->AddCardToInventory(shiny, false, true);
    pocket.TryAddCardToBinder(shiny);
    EXPECT_EQ(inventory->GetBinderCards(), std::vector<CardRef>{shiny});
    const auto collection = inventory->GetPlayerCards();
    EXPECT_NE(std::find(collection.begin(), collection.end(), held), collection.end()) << "the plain copy is back";
    EXPECT_EQ(Page(0).ownedCards, 1) << "a trade counts nothing";
    pocket.TryAddCardToBinder(Copy(id, Types::CardCondition::Mint, true));
    EXPECT_EQ(inventory->GetBinderCards(), std::vector<CardRef>{shiny}) << "a shiny never replaces a shiny";

    // A pocket of a card the player has never owned shows nothing and takes nothing.
    int never = -1;
    for (const int c : set->cards)
        if (!inventory->CheckIfPreviouslyOwnedCard(*CardLibraryManager::GetCardById(c))) never = c;
    ASSERT_GE(never, 0);
    CardInBinderHandler* hidden = nullptr;
    for (const auto& s : binder->renderedCards)
        if (!s->CardView()->card && !s->CardView()->physicalCard) hidden = s.Get();
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(Shown(hidden->heavyWhiteout));
    EXPECT_FALSE(Shown(hidden->cardFront));
    hidden->TryAddCardToBinder(Copy(never));
    EXPECT_EQ(inventory->GetBinderCards().size(), 1u);
}

// With a controller, selecting a tile while the binder is open puts its copy in its pocket.
TEST_F(Collection, AControllerPutsTheSelectedTileIntoTheBinder) {
    Open();
    const auto& set = CardLibraryManager::setList.front();
    const int id = set->cards.front();
    const CardRef copy = Copy(id);
    inventory->AddCardToInventory(copy, false, true);
    EnterBinder();
    TurnBackTo(0);
    game.input().ConnectController();
    player.ControllerPress(engine::ActionButton::DPadUp);  // the pad becomes the input
    panel->ToggleOwnedCards(true, false, false, true, false, false);
    game.StepSeconds(0.3f);
    const auto at = std::find(panel->renderedCards.begin(), panel->renderedCards.end(), copy) - panel->renderedCards.begin();
    ASSERT_LT(at, static_cast<std::ptrdiff_t>(panel->renderedCards.size()));
    panel->lastFocussedIndex = static_cast<std::int32_t>(at);
    Get<ControllerManager>()->SetFocusForDirectionalEvents(&Tile(static_cast<std::size_t>(at)));
    game.Step(2);
    player.ControllerPress(engine::ActionButton::SelectButton);
    game.Step(3);
    EXPECT_EQ(inventory->GetBinderCards(), std::vector<CardRef>{copy});
    EXPECT_EQ(SlotOf(id).CardView()->physicalCard, copy);
    EXPECT_FALSE(Get<CursorManager>()->draggingPhysicalCard) << "the drag ends at once";
}

// The last pocket of a set posts the set's poster, to arrive the next day, and ticks the page.
TEST_F(Collection, CompletingASetPostsItsPosterOnce) {
    Open();
    const auto& set = CardLibraryManager::setList.front();
    std::vector<CardRef> copies;
    for (const int id : set->cards) {
        copies.push_back(Copy(id));
        inventory->AddCardToInventory(copies.back(), false, true);
    }
    EnterBinder();
    TurnBackTo(0);
    const auto mailBefore = Get<MailManager>()->incomingMail.size();
    for (std::size_t i = 0; i + 1 < copies.size(); ++i) binder->TryAddCardToBinder(copies[i]);
    EXPECT_EQ(Get<MailManager>()->incomingMail.size(), mailBefore);
    EXPECT_FALSE(Shown(Page(0).pageCompleteTick));
    binder->TryAddCardToBinder(copies.back());
    ASSERT_EQ(Get<MailManager>()->incomingMail.size(), mailBefore + 1);
    const auto& parcel = Get<MailManager>()->incomingMail.back();
    EXPECT_EQ(parcel->turnsToArrive, 1);
    ASSERT_EQ(parcel->contents.size(), 1u);
    EXPECT_EQ(parcel->contents.front()->decoration->name, set->name + " Poster");
    EXPECT_EQ(parcel->contents.front()->decoration->id, DecorationManager::setPosterIdOffset + set->id);
    EXPECT_TRUE(Shown(Page(0).pageCompleteTick));
    EXPECT_EQ(Page(0).setCollected->text(), "18/18 Cards Collected");
}

// Copies placed in one showing come onto the wall 0.4 s, 0.6 s and 0.8 s after the room returns.
TEST_F(Collection, PlacedCardsComeOntoTheWallOneAfterAnother) {
    Open();
    const auto& set = CardLibraryManager::setList.front();
    std::vector<CardRef> copies;
    for (int i = 0; i < 3; ++i) {
        copies.push_back(Copy(set->cards.at(static_cast<std::size_t>(i))));
        inventory->AddCardToInventory(copies.back(), false, true);
    }
    EnterBinder();
    TurnBackTo(0);
    for (const auto& c : copies) binder->TryAddCardToBinder(c);
    const auto wall = [&](const CardRef& c) { return binder->storeCardMapping.at(c->card->id)->gameObject(); };
    for (const auto& c : copies) EXPECT_FALSE(wall(c)->activeSelf());
    Get<UIStateManager>()->SwitchState(UIStateType::RoomState);
    std::vector<float> appeared(3, -1.0f);
    for (float t = 0.0f; t < 1.2f; t += 1.0f / 30.0f) {
        game.Step();
        for (std::size_t k = 0; k < 3; ++k)
            if (appeared[k] < 0 && wall(copies[k])->activeSelf()) appeared[k] = t;
    }
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(appeared[k], 0.4f + 0.2f * static_cast<float>(k), 0.05f) << k;
    EXPECT_EQ(wall(copies[0])->GetComponent<WorldCardHandler>()->physicalCard, copies[0]);
}

}  // namespace

namespace {

// The open panel with its marks, a set's binder page part filled, and the legendary page.
TEST_F(Collection, ThePanelAndTheBinderPagesAreDrawn) {
    auto window = OpenDrawn();
    // The first tiles carry every mark: on sale, a favourite, trending with a favourite beside
    // it, new; the rest have been looked at.
    OpenPanel();
    const auto cards = panel->renderedCards;
    ASSERT_GE(cards.size(), 5u);
    panel->seenCards = {cards.begin() + 4, cards.end()};
    panel->favouritedCards = {cards[1], cards[2]};
    Get<TrendManager>()->currentTrends = {{cards[2]->card->id, 99}, {cards[3]->card->id, 99}};
    panel->ToggleOwnedCards(false, true, false, true, false, false);
    stands->AddCardToDisplay(cards[0], 0);
    OpenPanel();
    panel->RenderCards(inventory->GetPlayerCards(), false);
    game.StepSeconds(0.5f);
    std::string error;
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("collection_panel.png"), &error))
        << error;
    panel->ToggleOwnedCards(false, true, false, true, false, false);

    const auto& set = CardLibraryManager::setList.front();
    for (std::size_t i = 0; i < set->cards.size(); i += 2) {
        const CardRef copy = Copy(set->cards[i], Types::CardCondition::Mint, i == 0);
        inventory->AddCardToInventory(copy, false, true);
        if (i % 4 == 0) inventory->AddCardToBinder(copy);
    }
    Get<LegendaryCardManager>()->legendaryCards.at(1)->unlocked = true;
    EnterBinder();
    TurnBackTo(0);
    game.StepSeconds(0.8f);
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("binder_set_page.png"), &error))
        << error;
    while (binder->currentPageIndex < static_cast<std::int32_t>(binder->renderedSets.size())) binder->SwitchSet(true);
    game.StepSeconds(0.8f);
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("binder_legendary_page.png"), &error))
        << error;
    binder->SwitchSet(true);
    game.StepSeconds(0.8f);
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("binder_cover.png"), &error))
        << error;
    game.SetRenderSystem(nullptr);
    window.reset();
}

// A clicked tile opens its copy's price history beside the card panel: the 28 days before today
// and today, with the day the copy was bought marked.
TEST_F(Collection, AClickedTileShowsItsCopysPriceHistory) {
    auto window = OpenDrawn();
    OpenPanel();
    CardOwnedButton& tile = Tile(0);
    const CardRef copy = tile.physicalCard;
    ASSERT_TRUE(copy);
    auto* hover = Get<CursorManager>()->cardHoverClone.Get();
    ASSERT_TRUE(hover->chartParent);
    player.MoveTo(ShopPlayer::ScreenOfUi(*tile.gameObject()));
    game.StepSeconds(0.5f);
    ASSERT_TRUE(hover->parentContainer->activeSelf()) << "the card panel is up";
    EXPECT_FALSE(hover->chartParent->activeSelf());
    player.Tap(ShopPlayer::ScreenOfUi(*tile.gameObject()));
    game.StepSeconds(1.0f);
    ASSERT_TRUE(hover->chartParent->activeInHierarchy()) << "its price history beside it";
    auto* chart = hover->chartParent->GetComponentInChildren<CardPriceChartManager>(true);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->chartPointParent->GetComponentsInChildren<MwButtons::PricePointHandler>().size(),
              static_cast<std::size_t>(CardDisplayManager::turnsToRender + 1))
        << "a point for each of the 28 days before today and today";
    EXPECT_FALSE(hover->clickForPriceHistory->activeSelf()) << "the hint gives way to the chart";
    std::string error;
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("owned_card_price_history.png"), &error))
        << error;
    game.SetRenderSystem(nullptr);
    window.reset();
}

}  // namespace

namespace {

// The player's collection in play: the panel opened from its strip, sorted six ways, a copy
// listed with the second button, the binder opened on the counter and turned to a set, the set
// completed by its last card; the next morning brings the set's poster and the queen's letter,
// and a reload keeps the binder and the stands.
TEST_F(Collection, APlayerSortsTheCollectionStocksTheStandsAndFillsTheBinder) {
    Open();
    auto* states = Get<UIStateManager>();
    const auto handle = [&] { return panel->toggleOnOwnedCardsOpen.front().Get(); };
    const auto openFromStrip = [&] {
        // A touch screen's pointer is where it is touched: the strip opens the panel under a press.
        // The strip sits where the pointer in hand reaches it (higher for a finger).
        player.MoveTo({640, 360});
        game.Step(2);
        player.Tap(ShopPlayer::ScreenOfUi(*handle()) + engine::Vector2{15, 0});
        game.StepSeconds(0.3f);
        ASSERT_TRUE(panel->ownedCardsOpen) << "the pointer on the strip opens the panel";
    };
    // Pressed at a point, moved through each waypoint in even steps, let go at the last.
    const auto dragAlong = [&](engine::Vector2 from, std::vector<engine::Vector2> waypoints) {
        player.Press(from);
        game.Step(3);
        engine::Vector2 at = from;
        for (const engine::Vector2 next : waypoints) {
            constexpr int frames = 10;
            const engine::Vector2 step = (next - at) * (1.0f / frames);
            for (int i = 0; i < frames; ++i) {
                at = at + step;
                player.MoveTo(at);
                game.Step();
            }
        }
        player.Release();
        game.Step(4);
    };
    const auto freeStand = [&]() -> std::size_t {
        for (std::size_t i = 0; i < stands->listings.size(); ++i)
            if (!stands->listings[i].second) return i;
        ADD_FAILURE() << "every stand is full";
        return 0;
    };
    openFromStrip();
    ASSERT_GE(panel->renderedCards.size(), 6u);

    // The sort button steps through the six orders.
    const Sorting orders[] = {Sorting::Colour, Sorting::Ability, Sorting::Set, Sorting::Price, Sorting::Condition,
                              Sorting::Power};
    for (const Sorting order : orders) {
        const auto sortAt = ShopPlayer::ScreenOfUi(*panel->sortButtonImage->gameObject());
        player.Press(sortAt);
        game.Step(2);
        player.Release();
        game.Step(2);
        ASSERT_EQ(panel->currentSortOrder, order);
        const auto& cards = panel->renderedCards;
        for (std::size_t i = 1; i < cards.size(); ++i) {
            if (order == Sorting::Power) EXPECT_GE(cards[i - 1]->card->power, cards[i]->card->power);
            if (order == Sorting::Condition) EXPECT_GE(cards[i - 1]->condition, cards[i]->condition);
        }
    }
    EXPECT_EQ(panel->currentSortText->text(), "Sorted by Power/Rarity");

    // A copy pulled sideways out of the column and let go over an empty stand's body stands there
    // at its market price: with the mouse, then with a finger.
    const auto dragOntoAStand = [&](std::size_t tileIndex) {
        openFromStrip();
        const std::size_t free = freeStand();
        const auto collection = panel->renderedCards;
        const CardRef pressed = Tile(tileIndex).physicalCard;
        const engine::Vector2 from = ShopPlayer::CentreOfUi(*Tile(tileIndex).gameObject());
        const engine::Vector2 to = player.ScreenOf(*stands->cardDisplays[free]->FindChild("Body"));
        dragAlong(from, {from + engine::Vector2{180, 0}, to});
        const auto* cursor = Get<CursorManager>();
        EXPECT_FALSE(cursor->draggingPhysicalCard) << "the drag ends where the copy is let go";
        ASSERT_TRUE(stands->listings[free].second) << "the stand takes the copy";
        const CardRef carried = cursor->currentlyDraggingCard;
        EXPECT_EQ(stands->listings[free].second->card, carried);
        EXPECT_EQ(carried, pressed) << "the copy of the tile pressed, not of a neighbour under the wide hit area";
        EXPECT_NE(std::find(collection.begin(), collection.end(), carried), collection.end()) << "a copy of the panel";
        EXPECT_EQ(stands->listings[free].second->price, CardPriceManager::GetCardPrice(carried));
    };
    const ShopPlayer::Device device = player.device;
    player.device = ShopPlayer::Device::Mouse;
    dragOntoAStand(1);
    player.device = ShopPlayer::Device::Touch;
    dragOntoAStand(0);
    player.device = device;
    game.Step(2);

    // The second button lists a copy on the first free stand at its market price.
    openFromStrip();
    const std::size_t third = freeStand();
    const CardRef byClick = panel->renderedCards.front();
    const engine::Vector2 onTile = ShopPlayer::ScreenOfUi(*Tile(0).gameObject());
    // The pointer stands where the screen is touched: the tile is held while the second button clicks.
    player.Press(onTile);
    game.Step(2);
    game.input().SetMouseButton(1, true);
    game.Step(2);
    game.input().SetMouseButton(1, false);
    player.Release();
    game.Step(3);
    ASSERT_TRUE(stands->listings[third].second);
    EXPECT_EQ(stands->listings[third].second->card, byClick);
    EXPECT_EQ(stands->listings[third].second->price, CardPriceManager::GetCardPrice(byClick));
    EXPECT_EQ(std::count(panel->renderedCards.begin(), panel->renderedCards.end(), byClick), 0)
        << "the panel shows the collection without the listed copy";
    player.Tap(ShopPlayer::ScreenOfUi(*panel->ownedCardsOffset->gameObject()->FindChild("Content/Close")));
    ASSERT_FALSE(panel->ownedCardsOpen) << "the close button shuts the panel";

    // Every set out and in the binder but the first set's last card, which is in the collection.
    for (const auto& set : CardLibraryManager::setList) CardLibraryManager::ReleaseSet(set->id);
    const auto& firstSet = CardLibraryManager::setList.front();
    const int lastId = firstSet->cards.back();
    for (const auto& set : CardLibraryManager::setList)
        for (const int id : set->cards)
            if (id != lastId) inventory->AddCardToBinder(Copy(id));
    const CardRef last = Copy(lastId);
    inventory->AddCardToInventory(last, false, true);
    const auto mailBefore = Get<MailManager>()->incomingMail.size();

    // The binder on the counter opens its view on the cover; the player turns back to the set.
    player.Tap(player.ScreenOf(*binder->binderMesh.Get()));
    ASSERT_EQ(states->GetCurrentState(), UIStateType::CardBinderState);
    game.StepSeconds(0.5f);
    ASSERT_TRUE(binder->ViewingCover());
    std::size_t setPage = 0;
    while (binder->renderedSets[setPage]->id != firstSet->id) ++setPage;
    while (binder->currentPageIndex > static_cast<std::int32_t>(setPage)) {
        player.Tap(ShopPlayer::ScreenOfUi(*binder->previousSetButton.Get()));
        game.StepSeconds(0.5f);
    }
    ASSERT_EQ(binder->CurrentSetPage()->id, firstSet->id);
    ASSERT_EQ(Page(setPage).ownedCards, static_cast<std::int32_t>(firstSet->cards.size()) - 1);

    // Dragged from the panel and let go over its pocket, the last card completes the set.
    openFromStrip();
    const auto at = std::find(panel->renderedCards.begin(), panel->renderedCards.end(), last) - panel->renderedCards.begin();
    ASSERT_LT(at, 6) << "the strong card shows near the top of the order by power";
    CardInBinderHandler& pocket = SlotOf(lastId);
    const engine::Vector2 fromTile = ShopPlayer::CentreOfUi(*Tile(static_cast<std::size_t>(at)).gameObject());
    dragAlong(fromTile, {fromTile + engine::Vector2{180, 0}, player.ScreenOf(*pocket.gameObject())});
    const auto binderCards = inventory->GetBinderCards();
    ASSERT_NE(std::find(binderCards.begin(), binderCards.end(), last), binderCards.end()) << "the copy is in its pocket";
    EXPECT_TRUE(Shown(Page(setPage).pageCompleteTick));
    ASSERT_EQ(Get<MailManager>()->incomingMail.size(), mailBefore + 1);
    EXPECT_EQ(Get<MailManager>()->incomingMail.back()->contents.front()->decoration->name, firstSet->name + " Poster");

    // The next morning: the poster and the queen's letter are in the mailbox.
    player.Tap(ShopPlayer::ScreenOfUi(*states->GetUIStateObjectFromState(UIStateType::CardBinderState).UIObject->FindChild("Back")));
    ASSERT_EQ(states->GetCurrentState(), UIStateType::RoomState);
    const auto stocked = [&] {
        std::vector<std::string> out;
        for (const auto& [stand, listing] : stands->listings) out.push_back(listing ? listing->card->serialNumber : "");
        return out;
    };
    const auto onStands = stocked();
    // As the night ends: the next day starts and is saved, then planned.
    Get<GameTurnManager>()->StartNewTurn(true);
    Get<DayEventManager>()->CreateEventsForDay(Get<GameTurnManager>()->currentTurn);
    EXPECT_TRUE(binder->allCardsCollected);
    const auto& received = Get<MailManager>()->recievedMail;
    const auto hasPoster = std::any_of(received.begin(), received.end(), [&](const auto& item) {
        return !item->contents.empty() && item->contents.front()->decoration &&
               item->contents.front()->decoration->name == firstSet->name + " Poster";
    });
    EXPECT_TRUE(hasPoster);
    const auto hasLetter = std::any_of(received.begin(), received.end(), [](const auto& item) {
        return item->handwrittenLetterId == 1;
    });
    EXPECT_TRUE(hasLetter) << "the queen's letter came with the day's post";

    // A reload keeps the binder and the stands.
    std::vector<std::string> inBinder;
    for (const auto& c : inventory->GetBinderCards()) inBinder.push_back(c->serialNumber);
    Open(0, true);
    std::vector<std::string> reloaded;
    for (const auto& c : inventory->GetBinderCards()) reloaded.push_back(c->serialNumber);
    EXPECT_EQ(reloaded, inBinder);
    EXPECT_EQ(stocked(), onStands);
    EXPECT_TRUE(binder->allCardsCollected);
}

}  // namespace

