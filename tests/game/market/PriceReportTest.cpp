// The end-of-day price report: tonight's news on the player's own copies.
#include <algorithm>

#include "NewsFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ToTextUtilities.h"
#include "game/market/ChangedCardUIElement.h"
#include "game/market/TwitterPriceEventHandler.h"

using Category = Types::GlobalEventCategory;
using engine::Decimal;

namespace {
// Gives the report its two columns and its news list as empty objects and wires news to them. The
// objects belong to game; these pointers are null until AddManagers has run.
struct ReportFixture : NewsFixture {
    engine::GameObject* rises = nullptr;
    engine::GameObject* falls = nullptr;
    engine::GameObject* entries = nullptr;

    void AddManagers() override {
        auto& panel = game.Spawn("PriceReport");
        rises = &game.SpawnChild(panel, "Rises");
        falls = &game.SpawnChild(panel, "Falls");
        entries = &game.SpawnChild(panel, "News");
        news->scrollingSectionPositive = rises;
        news->scrollingSectionNegative = falls;
        news->newsEventParent = entries;
        // The report calls this when it needs a tile, so it builds a new object under the given
        // parent and returns its root. The tile carries one text, the one Amount reads.
        news->changedCardPrefab = [](engine::GameObject* parent) {
            auto* tile = engine::GameObject::CreateChild(parent, "Tile");
            auto& element = tile->AddComponent<ChangedCardUIElement>();
            element.amountOfChange = &engine::GameObject::CreateChild(tile, "Amount")->AddComponent<engine::Text>();
            return tile;
        };
        news->newsEventPrefab = [](engine::GameObject* parent) {
            auto* entry = engine::GameObject::CreateChild(parent, "Entry");
            auto& handler = entry->AddComponent<MwButtons::TwitterPriceEventHandler>();
            handler.timeLeftText = &engine::GameObject::CreateChild(entry, "Days")->AddComponent<engine::Text>();
            return entry;
        };
    }
    // The inventory and the test share one object, which lets TileOf find a tile by pointer.
    std::shared_ptr<Types::PhysicalCard> Own(int id, Types::CardCondition condition, bool shiny) {
        auto copy = CardLibraryManager::GeneratePhysicalCard(Card(id), condition, Decimal(0), false, shiny, 1);
        inventory->playerCards.push_back(copy);
        return copy;
    }
    // Events wait in the price manager's summary for the turn, and the report takes them from
    // there, so this comes before Run.
    void Tonight(std::vector<EventRef> events) {
        for (auto& e : events) CardPriceManager::AddEventToTurnSummary(e);
    }
    void Run() { news->StartRoutine(news->RenderChangedCards()); }
    static std::string Amount(const Types::ChangedCard& c) {
        return c.instantiatedCard->GetComponent<ChangedCardUIElement>()->amountOfChange.Get()->text();
    }
    // Compares the copy itself, not the card id, because two copies of one card get a tile each.
    // Null means the copy has no tile.
    std::shared_ptr<Types::ChangedCard> TileOf(const std::shared_ptr<Types::PhysicalCard>& copy) {
        for (const auto& c : news->spawnedCards)
            if (c->card == copy) return c;
        return nullptr;
    }
};
}  // namespace

TEST_F(ReportFixture, EachOwnedCopysChangeIsComputedFromTonightsEventsAndSortedIntoRisesAndFalls) {
    const int common = FirstReleased(Types::CardRarity::Common)->id;
    const int uncommon = FirstReleased(Types::CardRarity::Uncommon)->id;
    const int rare = FirstReleased(Types::CardRarity::Rare)->id;
    const int other = common + 1, notOwned = common + 2;
    ASSERT_EQ(Card(other)->rarity, Types::CardRarity::Common);
    // The Rare cost 8.00 yesterday and was halved tonight.
    std::erase_if(CardPriceManager::cardPriceEvents, [&](const auto& p) { return p->cardId == rare; });
    // The old points are gone, so this one, two turns back, is what yesterday's price is read
    // from. The table is then written directly, and ChangeCardPrice records tonight's 4.00.
    CardPriceManager::AddNewPriceEvent(rare, Decimal(8), Decimal(8), turns->currentTurn - 2, "", false);
    CardPriceManager::cardPrices[CardPriceManager::GetKey(rare)] = Decimal(8);
    CardPriceManager::ChangeCardPrice(rare, Decimal(4), "", false);
    trends->currentTrends = {{common, turns->currentTurn + 3}};  // factor 2

    const auto trending = Own(common, Types::CardCondition::Mint, false);
    const auto shinyUncommon = Own(uncommon, Types::CardCondition::Mint, true);
    const auto usedRare = Own(rare, Types::CardCondition::Used, false);
    const auto twinA = Own(other, Types::CardCondition::Mint, false);
    const auto twinB = Own(other, Types::CardCondition::Used, false);
    // The events are queued with the busiest last, to show that the report orders them by the
    // number of owned copies they touch: busy 4, ban 1, quiet 0.
    const auto quiet = Event(Category::PriceChanges, 11, {{Card(notOwned), 1.5f}});
    const auto ban = Event(Category::BanList, 11, {{Card(rare), 0.5f}});
    const auto busy = Event(Category::PriceChanges, 11,
                            {{Card(notOwned), 1.5f}, {Card(common), 1.2f}, {Card(uncommon), 0.8f}, {Card(other), 1.5f}});
    Tonight({quiet, ban, busy});
    Run();

    // busy: 4 copies touched, 0.24 s each after its entry; ban: one, 0.3 s; quiet: nothing shown.
    // 0.6 + 4 x 0.24 + 0.4 + 0.6 + 0.3 + 0.4 + 0.4 + 0.4 = 4.06 s, each of the 12 waits ending in
    // the first frame after its time (frames of 0.01 s).
    game.StepSeconds(4.05f);
    EXPECT_TRUE(news->RenderingChangedCards());
    // In total 4.21 s, which is 0.15 s more than the sum above and covers waits that run over by
    // up to a frame each.
    game.StepSeconds(0.16f);
    EXPECT_FALSE(news->RenderingChangedCards());
    EXPECT_TRUE(CardPriceManager::GetTodaysChangedEvents().empty());

    // A row gives the change as a number, the signed text on the tile and the column. Shine scales
    // a copy's change but condition does not, so the Used twin rises by the same 0.5 x 0.50 = 0.25
    // as the Mint one.
    struct Expected {
        std::shared_ptr<Types::PhysicalCard> copy;
        const char* diff;
        const char* text;
        engine::GameObject* column;
    };
    const Expected expected[] = {
        {trending, "0.70", "+@0.70", rises},          // 1.2 x trend 2 = 2.4: 1.4 x 0.50
        {shinyUncommon, "-0.80", "-@0.80", falls},    // -0.2 x 2.00, then x shine 2
        {usedRare, "-4.00", "-@4.00", falls},         // -0.5 x yesterday's 8.00; condition does not scale it
        {twinA, "0.25", "+@0.25", rises},             // one tile per copy of the same card
        {twinB, "0.25", "+@0.25", rises},
    };
    ASSERT_EQ(news->spawnedCards.size(), 5u);
    for (const auto& e : expected) {
        const auto tile = TileOf(e.copy);
        ASSERT_NE(tile, nullptr) << e.text;
        EXPECT_EQ(tile->oldPrice, CardPriceManager::GetCardPrice(e.copy)) << "the old price is tonight's table price";
        EXPECT_EQ(tile->newPrice - tile->oldPrice, Decimal::Parse(e.diff)) << e.text;
        EXPECT_EQ(Amount(*tile), e.text);
        EXPECT_EQ(tile->instantiatedCard->parent(), e.column) << e.text;
    }
    // Largest change first in each column.
    EXPECT_EQ(TileOf(usedRare)->instantiatedCard->GetSiblingIndex(), 0u);
    EXPECT_EQ(TileOf(shinyUncommon)->instantiatedCard->GetSiblingIndex(), 1u);
    // 0.70 comes before the twins' 0.25. The twins tie, so their order is left unchecked.
    EXPECT_EQ(TileOf(trending)->instantiatedCard->GetSiblingIndex(), 0u);
    // The busiest event's entry first; the event that touched nothing shows none.
    ASSERT_EQ(entries->childCount(), 2u);
    EXPECT_EQ(entries->GetChild(0)->GetComponent<MwButtons::TwitterPriceEventHandler>()->EventToRender(), busy);
    EXPECT_FALSE(entries->GetChild(0)->GetComponent<MwButtons::TwitterPriceEventHandler>()->timeLeftText->gameObject()->activeSelf());
}

// On a basis of 0.50 the three factors move the price by +0.10, -0.25 and +0.02. Each event
// touches one copy, so they tie on busyness, and the checks rely on them being shown in the order
// queued.
TEST_F(ReportFixture, TwoEventsOnOneCopyAddUpInOneTileThatFollowsTheSum) {
    const int common = FirstReleased(Types::CardRarity::Common)->id;
    const auto copy = Own(common, Types::CardCondition::Mint, false);
    Tonight({Event(Category::PriceChanges, 11, {{Card(common), 1.2f}}), Event(Category::PriceChanges, 11, {{Card(common), 0.5f}}),
             Event(Category::PriceChanges, 11, {{Card(common), 1.04f}})});
    Run();
    // By the waits in the test above, an event with one copy takes 0.6 + 0.3 + 0.4 = 1.3 s. So 1.0
    // s stops within the first event and 2.3 s within the second, before the third begins at 2.6
    // s.
    game.StepSeconds(1.0f);
    ASSERT_EQ(news->spawnedCards.size(), 1u);
    EXPECT_EQ(news->spawnedCards[0]->instantiatedCard->parent(), rises) << "+0.10 after the first";
    game.StepSeconds(1.3f);
    EXPECT_EQ(news->spawnedCards[0]->instantiatedCard->parent(), falls) << "+0.10 - 0.25 after the second";
    EXPECT_EQ(Amount(*news->spawnedCards[0]), "-@0.15");
    game.StepSeconds(3.0f);
    // 1.04 moves 0.02, which rounds to nothing.
    EXPECT_EQ(news->spawnedCards[0]->newPrice - news->spawnedCards[0]->oldPrice, Decimal::Parse("-0.15"));
    EXPECT_EQ(news->spawnedCards.size(), 1u);
    EXPECT_EQ(news->spawnedCards[0]->card, copy);
}

// The change of 0.04 x 0.50 = 0.02 rounds to zero, and a tile needs a change above zero to count
// as a rise. Zero therefore gets the minus sign, the negative colour and the falls column.
TEST_F(ReportFixture, ANoChangeReadsAsAFallAndTheReportRunsOnceAtATime) {
    const int common = FirstReleased(Types::CardRarity::Common)->id;
    const auto copy = Own(common, Types::CardCondition::Mint, false);
    Tonight({Event(Category::PriceChanges, 11, {{Card(common), 1.04f}})});
    Run();
    Run();  // a second start while the first runs does nothing
    game.StepSeconds(3.0f);
    ASSERT_EQ(news->spawnedCards.size(), 1u);
    EXPECT_EQ(Amount(*news->spawnedCards[0]), "-@0.00");
    EXPECT_EQ(news->spawnedCards[0]->instantiatedCard->GetComponent<ChangedCardUIElement>()->amountOfChange->color,
              ToTextUtilities::GetNegativeColour());
    EXPECT_EQ(falls->childCount(), 1u);

    // Stopped early, the report can run again; a new run clears the old tiles first.
    Tonight({Event(Category::PriceChanges, 11, {{Card(common), 1.2f}})});
    Run();
    // This ends within the first wait of 0.6 s, so the stopped run has not put up a tile yet. The
    // flag is read after one more frame.
    game.StepSeconds(0.3f);
    news->StopAllRoutines();
    game.Step();
    EXPECT_FALSE(news->RenderingChangedCards());
    Run();
    // One frame is enough for the new run to be under way with the column empty, as its first tile
    // is still 0.6 s off.
    game.Step();
    EXPECT_TRUE(news->RenderingChangedCards());
    EXPECT_EQ(falls->childCount(), 0u);
}
