// The hand at the real card table: dragging cards onto the two areas with each device.
#include "CardTableFixture.h"

namespace cardtable {
namespace {

// Each test body runs once per Device value, and the value is stored before the table opens.
struct HandByDevice : CardTableFixture, ::testing::WithParamInterface<Device> {};

TEST_P(HandByDevice, CardsAreDraggedOntoTheCreatureAndTheSupportArea) {
    device = GetParam();
    CardGameIslandScene::TableMatch match;
    match.playerDeck = StrongDeck();
    Open(match);
    ASSERT_TRUE(PlayersMain());
    // The hand's size and its first two cards are taken before anything is played, because each
    // play shortens the hand.
    const std::size_t hand = Side(true).hand.size();
    const auto first = Side(true).hand[0];
    const auto second = Side(true).hand[1];
    PlayFromHand(0, true);
    ASSERT_EQ(Side(true).creatures.size(), 1u);
    EXPECT_TRUE(CardGameIsland::CardPileUtility::SameCard(Side(true).creatures[0], first));
    EXPECT_TRUE(Row(true, false)[0]->cardInSpot);
    // Index 0 again: the first card has left, so the card that was at index 1 is now in front.
    // False sends it to the supports, true above to the creatures.
    PlayFromHand(0, false);
    ASSERT_EQ(Side(true).supports.size(), 1u);
    EXPECT_TRUE(CardGameIsland::CardPileUtility::SameCard(Side(true).supports[0], second));
    EXPECT_TRUE(Row(true, true)[0]->cardInSpot);
    EXPECT_EQ(Side(true).hand.size(), hand - 2);
    // The rules' count is checked at once, the drawn hand after half a second.
    Seconds(0.5f);
    EXPECT_EQ(Table().HandCards().size(), hand - 2) << "the hand shows what the rules hold";
    EXPECT_FALSE(Table().IsCurrentlyDraggingCard());
    EXPECT_TRUE(Shown(Table().nextPhaseButton)) << "a creature in play lets the turn move on";
}

INSTANTIATE_TEST_SUITE_P(Devices, HandByDevice, ::testing::Values(Device::Mouse, Device::Touch, Device::Controller),
                         [](const auto& info) { return std::string(DeviceName(info.param)); });

}  // namespace
}  // namespace cardtable
