#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ShopMailSteps.h"
#include "ShopPlayer.h"
#include "ConversationDriver.h"
#include "ShopSceneFixture.h"
#include "support/StepUntil.h"
#include "engine/format/NrbfCodec.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/File.h"
#include "engine/ui/Text.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LetterCollision.h"
#include "game/cards/MailItem.h"
#include "game/cards/MailManager.h"
#include "game/core/SaveUtility.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DoorClockManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/RodedoveManager.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"

using TS = GameTurnManager::TurnState;

TEST_F(ShopSceneFixture, TheShopDoorSwingsOpenWithItsShuttersAndShutsForTheNight) {
    LoadShop(0, false);
    auto* door = Get<DoorClockManager>();
    ASSERT_TRUE(door->doorPivot);
    ASSERT_TRUE(door->leftDoorPivot);
    ASSERT_EQ(door->windowRotators.size(), 4u);
    engine::Transform* right = door->doorPivot->transform();
    engine::Transform* left = door->leftDoorPivot->transform();
    const engine::Quaternion shut = right->localRotation();
    std::vector<float> shutterHeights;
    for (const auto& shutter : door->windowRotators) shutterHeights.push_back(shutter->transform()->localPosition().y);

    door->OpenDoor();
    game.StepSeconds(2.0f);
    EXPECT_GT(engine::Quaternion::Angle(shut, right->localRotation()), 45.0f);
    EXPECT_GT(engine::Quaternion::Angle(shut, left->localRotation()), 45.0f);
    // Open, each shutter is rolled up inside the top of its window's frame: the window is clear
    // below the roll, and the roll does not reach onto the wall above.
    for (std::size_t i = 0; i < shutterHeights.size(); ++i) {
        const engine::Transform* shutter = door->windowRotators[i]->transform();
        const engine::GameObject* window = engine::GameObject::Find("Window " + std::to_string(i));
        ASSERT_TRUE(window);
        const float windowTop = window->transform()->position().y + window->transform()->lossyScale().y / 2;
        const float rollTop = shutter->position().y + shutter->lossyScale().y / 2;
        const float rollBottom = shutter->position().y - shutter->lossyScale().y / 2;
        EXPECT_LE(rollTop, windowTop + 0.02f) << "shutter " << i << " over the wall";
        EXPECT_GT(rollBottom, windowTop - 0.2f) << "shutter " << i << " still covers its window";
    }

    door->CloseDoor();
    game.StepSeconds(2.0f);
    EXPECT_LT(engine::Quaternion::Angle(shut, right->localRotation()), 0.01f);
    for (std::size_t i = 0; i < shutterHeights.size(); ++i) {
        EXPECT_NEAR(door->windowRotators[i]->transform()->localPosition().y, shutterHeights[i], 1e-4f) << "shutter " << i;
        EXPECT_NEAR(door->windowRotators[i]->transform()->localScale().y, 1.02f, 1e-4f) << "shutter " << i << " let down whole";
    }
    auto* focus = Get<RoomFocusManager>();
    auto doorObject = std::find_if(focus->focussableObjects.begin(), focus->focussableObjects.end(),
                              [](const auto& o) { return o.type == RoomFocusManager::FocussableObjectType::Door; });
    ASSERT_NE(doorObject, focus->focussableObjects.end());
    EXPECT_TRUE(doorObject->canBeFocussed);
    EXPECT_EQ(doorObject->tooltipText, "Turn in for the night");
}
namespace {

// What a continued game must get back: money, copies (by serial number and card), day and
// reputation.
struct ShopState {
    std::string balance;
    std::vector<std::string> copies;
    int day = 0;
    int reputation = 0;
    bool operator==(const ShopState&) const = default;
    friend void PrintTo(const ShopState& s, std::ostream* os) {
        *os << "balance " << s.balance << ", " << s.copies.size() << " copies, day " << s.day << ", reputation " << s.reputation;
    }
};

struct DayFixture : ShopSceneFixture {
    ShopState Snapshot() {
        ShopState s;
        auto* inventory = Get<InventoryManager>();
        s.balance = inventory->balance.ToString(2);
        for (const auto& copy : inventory->GetPlayerCards())
            s.copies.push_back(copy->serialNumber + "/" + std::to_string(copy->card->id));
        s.day = Get<GameTurnManager>()->currentTurn;
        s.reputation = Get<ReputationManager>()->reputation;
        return s;
    }
    // Into the room, where the bird's first conversation releases the first day's clock.
    void EnterTheRoom() {
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        auto* bird = Get<RodedoveManager>();
        for (int i = 0; i < 60 && !bird->dialogueReady; ++i) game.Step();
        ASSERT_TRUE(bird->dialogueReady);
        bird->StartNextScriptedDialogue();
        auto* runner = Get<DialogueRunner>();
        castscene::FinishConversation(game, *runner, *runner->GetComponent<DialogueUI>());
        ASSERT_FALSE(Get<GameTurnManager>()->pauseTimeForTutorial);
    }
    // Real seconds stepped until the condition holds.
    template <class F>
    float StepUntil(F done, float limit = 600.0f) {
        return ShopPlayer{game}.StepUntilSeeingToTalkers(done, limit);
    }
};

}  // namespace

TEST_F(DayFixture, ANewGameRunsItsFirstDayStartsTheNextSavesAndComesBackFromTheSave) {
    LoadShop(0, false);
    auto* turns = Get<GameTurnManager>();
    auto* clock = Get<ClockAnimator>();
    auto* door = Get<DoorClockManager>();
    ASSERT_EQ(turns->currentTurn, 1);
    EnterTheRoom();

    // Day 1 runs at speed 1 all day: 2/11 of 90 s to the opening, 9/11 more to the closing.
    const float toOpening = StepUntil([&] { return turns->turnState == TS::OpenShop; });
    EXPECT_NEAR(toOpening, 16.4f, 0.2f);
    EXPECT_TRUE(door->doorOpen);
    EXPECT_GE(clock->m_customTime.Hours(), 9.0f);
    // The clock stands while the day's talking visitor has the player's ear.
    float talking = 0;
    const float toSix = StepUntil([&] {
        if (Get<UIStateManager>()->GetCurrentState() != UIStateManager::UIStateType::RoomState)
            talking += game.frameDelta();
        return clock->m_customTime.Hours() >= 17.99f;
    });
    EXPECT_NEAR(toSix - talking, 73.6f, 0.2f);
    // The door closes once the last visitor has left.
    StepUntil([&] { return turns->turnState == TS::Evening; });
    EXPECT_TRUE(Get<CustomerManager>()->customersInStore.empty());
    EXPECT_FALSE(door->doorOpen);
    EXPECT_NEAR(clock->m_customTime.Hours(), 18.0f, 0.02f);
    const float stopped = clock->m_customTime.Hours();
    game.StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(clock->m_customTime.Hours(), stopped) << "the clock stands in the evening";

    // The day's gains, then the night: the next day's resets and the autosave.
    auto* inventory = Get<InventoryManager>();
    inventory->AddBalance(engine::Decimal::FromScaled(1250, 2));
    inventory->AddCardToInventory(CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetReleasedCards().front(),
                                                                            Types::CardCondition::Mint, engine::Decimal(), false,
                                                                            false, 1),
                                  false, true);
    ASSERT_FALSE(std::filesystem::exists(SaveUtility::GetFilePath())) << "a new game writes nothing before its first night";
    turns->StartNewTurn(true);
    EXPECT_EQ(turns->currentTurn, 2);
    EXPECT_FLOAT_EQ(turns->shopTimer, 0.0f);
    EXPECT_FLOAT_EQ(clock->m_customTime.Hours(), 7.0f);
    ASSERT_TRUE(std::filesystem::exists(SaveUtility::GetFilePath()));
    turns->StartTurnInRoom(0.0f);
    EXPECT_EQ(turns->turnState, TS::Morning);
    const ShopState before = Snapshot();
    ASSERT_EQ(before.copies.size(), inventory->GetPlayerCards().size());

    // From day 2 the morning runs at 0.3 until the clock is clicked.
    const float slowTo730 = StepUntil([&] { return clock->m_customTime.Hours() >= 7.5f; });
    EXPECT_NEAR(slowTo730, 54.5f / 4, 0.3f);

    // A continued game in the same slot resumes at the start of the saved day.
    LoadShop(0, true);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Get<GameTurnManager>()->turnState, TS::Morning);
    EXPECT_FLOAT_EQ(Get<ClockAnimator>()->m_customTime.Hours(), 7.0f);

    // Saving the restored game writes the same slot again, byte for byte, apart from the
    // generated customers: they are made afresh with each shop and this one has met none yet;
    // and apart from the decoration shop's offers, which the restored day's events restock (the
    // slot was saved as the day began, before its restock).
    const auto withoutGenerated = [] {
        auto read = SaveUtility::DecodeSaveFile(engine::File::ReadAllBytes(SaveUtility::GetFilePath()));
        EXPECT_EQ(read.state, SaveUtility::FileState::Read) << read.error;
        if (!read.root) return std::vector<std::uint8_t>{};
        for (auto& slot : *read.root->saveSlots)
            if (slot) {
                std::erase_if(slot->savedNpcs, [](const auto& npc) {
                    return npc->customerType == CastRecords::CustomerType::GeneratedCustomer;
                });
                std::erase_if(slot->marketplaceListings, [](const auto& listing) { return listing && listing->IsDecorationAd(); });
            }
        return SaveUtility::Codec().Write(read.root);
    };
    const auto savedBytes = withoutGenerated();
    Get<GameTurnManager>()->SaveGameState();
    EXPECT_EQ(withoutGenerated(), savedBytes);
}

namespace {

std::vector<std::string> Serials(const std::vector<std::shared_ptr<Types::PhysicalCard>>& copies) {
    std::vector<std::string> out;
    for (const auto& c : copies) out.push_back(c->serialNumber);
    return out;
}

bool Owns(InventoryManager& inventory, const std::string& serial) {
    const auto owned = Serials(inventory.GetPlayerCards());
    return std::find(owned.begin(), owned.end(), serial) != owned.end();
}

std::shared_ptr<Types::MarketplaceListing> CardListing(std::int32_t cardId) {
    auto listing = std::make_shared<Types::MarketplaceListing>();
    listing->card = CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(cardId), Types::CardCondition::Mint,
                                                             engine::Decimal(2), false, false, 1);
    return listing;
}

}  // namespace

TEST_F(DayFixture, TheDayClosesTheNightStartsTheNextDayAndYesterdaysParcelIsOpenedCardByCard) {
    LoadShop(0, false);
    ShopPlayer player{game};
    EnterTheRoom();
    auto* turns = Get<GameTurnManager>();
    auto* ui = Get<UIStateManager>();

    // Bought on the laptop today: the checkout posts the shop's parcel with the shop's delivery days.
    const auto shop = Get<MarketplaceManager>()->shops.at(0);
    auto parcel = std::make_shared<Types::MailItem>();
    parcel->contents = {CardListing(0), CardListing(3), std::make_shared<Types::MarketplaceListing>()};
    parcel->contents[2]->booster = BoosterUtility::CreateBooster(CardLibraryManager::GetReleasedSets().at(0));
    parcel->turnsToArrive = parcel->maxTurnsToArrive = shop->minTimeToDeliver;
    Get<MailManager>()->AddMail(parcel);
    std::vector<std::string> posted = {parcel->contents[0]->card->serialNumber, parcel->contents[1]->card->serialNumber};
    for (const auto& copy : parcel->contents[2]->booster->cards) posted.push_back(copy->serialNumber);

    // The day ends: the door shuts and, clicked, leads out to the evening.
    StepUntil([&] { return turns->turnState == TS::Evening; });
    game.StepSeconds(2.0f);
    engine::GameObject* door = engine::GameObject::Find("DoorCollider");
    ASSERT_TRUE(door);
    player.Tap(player.ScreenOf(*door));
    ASSERT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::ShopExteriorState);
    auto* summary = Get<TurnSummaryManager>();
    EXPECT_EQ(summary->state, TurnSummaryManager::StartOfTurnState::DynamicStats);
    EXPECT_EQ(summary->summaryPanel->transform()->localScale(), engine::Vector3::one());

    // The steps, in order: no news touched the player's cards and there is no weekly goal, so
    // the tip comes 2.5 s after dusk and the Next button 0.4 s after it.
    const float toTip = StepUntil([&] { return summary->tipObject->activeSelf(); });
    EXPECT_NEAR(toTip, 2.5f, 0.1f);
    EXPECT_EQ(summary->lastSummaryStep, TurnSummaryManager::TurnSummaryType::DailyTip);
    EXPECT_FALSE(summary->nextButton->activeSelf());
    const float toNext = StepUntil([&] { return summary->nextButton->activeSelf(); });
    EXPECT_NEAR(toNext, 0.4f, 0.1f);

    // Next: nothing is booked tonight, so the next day starts, is saved and is planned, and
    // yesterday's parcel is in the mailbox.
    ASSERT_FALSE(std::filesystem::exists(SaveUtility::GetFilePath()));
    game.Step(8);  // the button's trigger meets the cursor
    player.Tap(ShopPlayer::ScreenOfUi(*summary->nextButton));
    EXPECT_EQ(turns->currentTurn, 2);
    EXPECT_EQ(summary->postDayState, TurnSummaryManager::PostDayState::NextTurn);
    EXPECT_FALSE(summary->nextButton->activeSelf()) << "Next hides itself once the night has started";
    EXPECT_TRUE(std::filesystem::exists(SaveUtility::GetFilePath()));
    auto* mail = Get<MailManager>();
    EXPECT_TRUE(mail->incomingMail.empty());
    ASSERT_EQ(mail->recievedMail.size(), 1u);
    EXPECT_EQ(mail->recievedMail.front(), parcel);

    // The night's fade: the morning in the room, and the notice that the game was saved.
    StepUntil([&] { return ui->GetCurrentState() == UIStateManager::UIStateType::RoomState; }, 12.0f);
    game.StepSeconds(1.5f);
    const auto* notice = Get<NotificationManager>()->miniNotiText->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(notice->text(), "Game saved...");
    EXPECT_EQ(turns->turnState, TS::Morning);

    // A continued game finds the parcel in the mailbox.
    LoadShop(0, true);
    mail = Get<MailManager>();
    ui = Get<UIStateManager>();
    auto* inventory = Get<InventoryManager>();
    ASSERT_EQ(mail->recievedMail.size(), 1u);
    ASSERT_EQ(mail->recievedMail.front()->contents.size(), 3u);
    EXPECT_EQ(mail->recievedMail.front()->contents[0]->card->serialNumber, posted[0]);
    for (const auto& serial : posted) EXPECT_FALSE(Owns(*inventory, serial));

    // The postman's visit ends in the mail view: the parcel rises, is held until it is picked,
    // and is dragged open.
    auto* letter = shopmail::ShowTheMailbox();
    ASSERT_TRUE(letter);
    EXPECT_FALSE(letter->isBox);
    ASSERT_TRUE(shopmail::DragItOpen(player, *letter)) << "a sideways drag opens it";
    StepUntil([&] { return mail->recievedMail.empty(); }, 5.0f);
    ASSERT_EQ(mail->renderedCards.size(), 2u) << "the parcel's two cards and its booster are laid out";
    EXPECT_EQ(mail->nElementsToRender, 3);

    // The cards one at a time, each into the collection as soon as it is taken.
    const auto take = [&](engine::GameObject* element) {
        const std::string serial = shopmail::TakeTheCard(player, *element);
        EXPECT_TRUE(Owns(*inventory, serial)) << serial;
    };
    take(mail->renderedCards[0].Get());
    take(mail->renderedCards[1].Get());
    EXPECT_EQ(mail->nElementsClosed, 2) << "the booster still holds the step open";

    // The booster is torn open with a pull downwards; its four cards follow.
    game.StepSeconds(0.3f);
    player.Drag({640.0f, 420.0f}, {0.0f, -12.0f}, 12);
    StepUntil([&] { return mail->openingFromBooster; }, 3.0f);
    ASSERT_TRUE(mail->openingFromBooster);
    ASSERT_EQ(mail->renderedCards.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) take(mail->renderedCards[i].Get());

    // Everything taken: the mailbox is empty and the view gives way to the room.
    StepUntil([&] { return ui->GetCurrentState() == UIStateManager::UIStateType::RoomState; }, 3.0f);
    EXPECT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::RoomState);
    for (const auto& serial : posted) EXPECT_TRUE(Owns(*inventory, serial)) << serial;
}
