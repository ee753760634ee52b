// Booster draft nights in the real shop scene: the booking with its fee, the night with its three
// guests, the player's picks by mouse, the boosters' hints and the guests' choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopPlayer.h"
#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "support/OffscreenWindow.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailItem.h"
#include "game/cards/MailManager.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/CalendarDayCollider.h"
#include "game/events/CalendarDayHandler.h"
#include "game/events/CalendarManager.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/RoomStateManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIStateManager.h"

namespace {

using State = UIStateManager::UIStateType;
using DraftState = BoosterDraftManager::BoosterDraftState;

struct BoosterDraftFixture : ShopSceneFixture {
    ShopPlayer player{game};

    void SetUp() override {
        ShopSceneFixture::SetUp();
        LoadShop(0, false);
        Get<UIStateManager>()->SwitchState(State::RoomState);
        Get<GameTurnManager>()->TogglePauseTimeForTutorial(false);
    }
    GameTurnManager* Turns() { return Get<GameTurnManager>(); }
    void SkipTo(std::int32_t day) {
        while (Turns()->currentTurn < day) {
            Turns()->StartNewTurn(false);
            Get<DayEventManager>()->CreateEventsForDay(Turns()->currentTurn);
        }
    }
    // Books the first day the calendar offers; returns it.
    std::int32_t BookDraftInTheCalendar() {
        auto* calendar = Get<CalendarManager>();
        calendar->SetCalendarUnlocked(true);
        Get<BoosterDraftManager>()->boosterDraftUnlocked = true;
        Get<UIStateManager>()->SwitchState(State::CalendarState);
        game.Step();
        calendar->ToggleFullCalendar(true);
        calendar->StartBoosterDraftDaySelection();
        EXPECT_FALSE(calendar->currentlyHighlightedDays.empty());
        if (calendar->currentlyHighlightedDays.empty()) return -1;
        calendar->currentlyHighlightedDays.front()->dayCollider->Select();
        calendar->TryCreateNewEvent();
        Get<UIStateManager>()->SwitchState(State::RoomState);
        game.Step();
        return Get<BoosterDraftManager>()->upcomingBoosterDraftTurn;
    }
    // The evening's summary played with its Next button until the night's staging stands.
    void PlayEveningIntoTheDraft() {
        auto* drafts = Get<BoosterDraftManager>();
        Get<UIStateManager>()->SwitchState(State::ShopExteriorState);
        auto* summary = Get<TurnSummaryManager>();
        player.StepUntil([&] {
            if (summary->nextButton->activeSelf()) summary->nextButton->GetComponent<MwButtons::GenericUIButton>()->Select();
            return drafts->boosterDraftOccurring && Get<ScreenBlackoutManager>()->fadeTimer == FLT_MAX;
        }, 60.0f);
    }
    // Every guest's conversation played through, tapping on.
    void PlayGuestConversations(DraftState until) {
        auto* drafts = Get<BoosterDraftManager>();
        auto* runner = Get<DialogueRunner>();
        auto* ui = runner->GetComponent<DialogueUI>();
        for (int i = 0; i < 40 && drafts->boosterDraftState != until; ++i) {
            player.StepUntil([&] { return runner->isDialogueRunning(); }, 2.0f);
            castscene::FinishConversation(game, *runner, *ui);
        }
        player.StepUntil([&] { return Get<UIStateManager>()->GetCurrentState() == State::BoosterDraftSelectionState ||
                                      !drafts->boosterDraftOccurring; }, 3.0f);
    }
    std::int32_t PlaceOf(const engine::GameObject* object) const {
        const auto& places = ManagerUtility::GetManager<BoosterDraftManager>()->boosterObjects;
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i].Get() == object) return static_cast<std::int32_t>(i);
        return -1;
    }
    std::set<std::int32_t> PlacesOnTable() const {
        std::set<std::int32_t> on;
        for (const auto& b : ManagerUtility::GetManager<BoosterDraftManager>()->boostersForDraft) on.insert(PlaceOf(b.boosterObject.Get()));
        return on;
    }
    static std::shared_ptr<Types::PhysicalCard> CopyOf(Types::CardColour colour, std::int32_t ability) {
        auto card = std::make_shared<Types::Card>();
        card->colour = colour;
        card->ability = std::make_shared<Types::CardAbility>();
        card->ability->id = ability;
        auto copy = std::make_shared<Types::PhysicalCard>();
        copy->card = card;
        return copy;
    }
};

}  // namespace

TEST_F(BoosterDraftFixture, ABookedDraftIsPlayedOnItsNightWithThreeGuestsAndTheMousesPicksReachTheCollection) {
    auto* drafts = Get<BoosterDraftManager>();
    auto* inventory = Get<InventoryManager>();
    auto* ui = Get<UIStateManager>();
    SkipTo(14);
    inventory->SetBalance(engine::Decimal(100));
    const std::int32_t night = BookDraftInTheCalendar();
    ASSERT_GT(night, 14);
    EXPECT_EQ(inventory->balance, engine::Decimal(60)) << "four days after a release the draft costs 40";
    ASSERT_TRUE(drafts->UpcomingBoosterDraftSet());
    SkipTo(night);

    PlayEveningIntoTheDraft();
    ASSERT_TRUE(drafts->boosterDraftOccurring);
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState) << "the evening gives way to the room for the night";
    ASSERT_EQ(drafts->currentNpcs.size(), 3u);
    ASSERT_EQ(drafts->spawnedNpcs.size(), 3u);
    EXPECT_EQ(Get<RoomStateManager>()->currentRoomState, RoomStateManager::RoomState::BoosterDraft);
    EXPECT_EQ(drafts->boostersForDraft.size(), 12u);
    EXPECT_FALSE(ui->CanOpenSideMenus());
    for (const auto& b : drafts->boostersForDraft) {
        EXPECT_EQ(b.booster->set, drafts->UpcomingBoosterDraftSet());
        EXPECT_EQ(b.localisedPrompt.rfind("Feeling ", 0), 0u) << b.localisedPrompt;
    }

    // The player starts the night at the table's sign; each guest says their opening word.
    engine::GameObject* sign = Get<RoomStateManager>()->boosterDraftCollider.Get();
    ASSERT_TRUE(sign->activeInHierarchy());
    player.Tap(player.ScreenOf(*sign));
    ASSERT_EQ(drafts->boosterDraftState, DraftState::Start) << "one guest has spoken, two are to come";
    PlayGuestConversations(DraftState::SelectBooster);
    player.StepUntil([&] { return ui->GetCurrentState() == State::BoosterDraftSelectionState; }, 3.0f);

    const std::size_t before = inventory->GetPlayerCards().size();
    // The guests' picks follow this seed alone, whatever the days before drew.
    RandomUtility::ResetForTests(true, 1234);
    std::vector<std::vector<std::int32_t>> guestPicks;
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(ui->GetCurrentState(), State::BoosterDraftSelectionState) << "round " << round;
        ASSERT_EQ(drafts->boostersForDraft.size(), static_cast<std::size_t>(12 - 4 * round));
        // The player points at the first booster still on the table and clicks it.
        const std::set<std::int32_t> onTable = PlacesOnTable();
        const std::int32_t mine = *onTable.begin();
        engine::GameObject* booster = drafts->boosterObjects[static_cast<std::size_t>(mine)].Get();
        game.StepSeconds(0.4f);
        player.Tap(player.ScreenOf(*booster));
        const std::set<std::int32_t> left = PlacesOnTable();
        ASSERT_EQ(left.size(), onTable.size() - 4) << "the player's pick and one for each guest";
        std::vector<std::int32_t> taken;
        for (std::int32_t p : onTable)
            if (p != mine && !left.count(p)) taken.push_back(p);
        guestPicks.push_back(taken);

        // Everything slides off the table; the player's booster opens in the booster view.
        player.StepUntil([&] { return ui->GetCurrentState() == State::OpenBoosterState; }, 5.0f);
        ASSERT_EQ(ui->GetCurrentState(), State::OpenBoosterState);
        EXPECT_FALSE(booster->activeSelf());
        auto* mail = Get<MailManager>();
        game.StepSeconds(0.8f);
        player.Drag({640.0f, 420.0f}, {0.0f, -12.0f}, 12);
        player.StepUntil([&] { return mail->openingFromBooster; }, 3.0f);
        ASSERT_EQ(mail->renderedCards.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            engine::GameObject* element = mail->renderedCards[i].Get();
            auto* item = element->GetComponent<MailItem>();
            player.StepUntil([&] { return item->cardInPlace; }, 3.0f);
            player.Tap(player.ScreenOf(*element));
            game.StepSeconds(0.6f);
        }
        player.StepUntil([&] { return ui->GetCurrentState() == State::BoosterDraftSelectionState ||
                                      drafts->boosterDraftState == DraftState::AfterBoostersOpened; }, 5.0f);
    }
    EXPECT_EQ(inventory->GetPlayerCards().size(), before + 12) << "three boosters of four cards";
    EXPECT_TRUE(drafts->boostersForDraft.empty());
    EXPECT_EQ(drafts->nBoostersSelected, 3);
    // The guests' picks under the seed forced at the table (a mouse's hover sounds draw from it too).
    const std::vector<std::vector<std::int32_t>> pinned{{5, 8, 11}, {4, 6, 10}, {3, 7, 9}};
    EXPECT_EQ(guestPicks, pinned);

    // The closing words, then the night ends into the next day once.
    PlayGuestConversations(DraftState::EndDialoguesFinished);
    player.StepUntil([&] { return !drafts->boosterDraftOccurring; }, 5.0f);
    EXPECT_FALSE(drafts->boosterDraftOccurring);
    player.StepUntil([&] { return Turns()->currentTurn == night + 1 && Get<ScreenBlackoutManager>()->fadeTimer == FLT_MAX; }, 30.0f);
    EXPECT_EQ(Turns()->currentTurn, night + 1);
    EXPECT_EQ(Get<RoomStateManager>()->currentRoomState, RoomStateManager::RoomState::Default);
    EXPECT_TRUE(drafts->spawnedNpcs.empty());
    EXPECT_FALSE(sign->activeInHierarchy());
    EXPECT_FALSE(drafts->UpcomingBoosterDraftBooked());
    EXPECT_TRUE(drafts->boosterDraftOccurred);
}

TEST_F(BoosterDraftFixture, ABoosterIsHintedByAColourOfThreeOrElseByItsCommonestAbility) {
    using C = Types::CardColour;
    const struct {
        std::vector<std::pair<C, std::int32_t>> cards;
        std::string hint;
    } cases[] = {
        {{{C::Blue, 2}, {C::Blue, 0}, {C::Blue, 1}, {C::Green, 1}}, "Feeling Blue"},
        {{{C::Black, 0}, {C::Black, 0}, {C::Black, 0}, {C::Black, 0}}, "Feeling Black"},
        // Two and two: the commonest ability; the lower id among equals.
        {{{C::Green, 1}, {C::Green, 2}, {C::Purple, 1}, {C::Purple, 0}}, "Feeling Brauny"},
        {{{C::Yellow, 2}, {C::Yellow, 0}, {C::Purple, 2}, {C::Purple, 0}}, "Feeling Brainy"},
        {{{C::Yellow, 2}, {C::Yellow, 2}, {C::Purple, 5}, {C::Purple, 4}}, "Feeling Beautiful"},
        {{{C::Yellow, 4}, {C::Yellow, 4}, {C::Purple, 3}, {C::Purple, 0}}, "Feeling "},
    };
    for (const auto& c : cases) {
        Types::Booster booster;
        for (const auto& [colour, ability] : c.cards) booster.cards.push_back(CopyOf(colour, ability));
        EXPECT_EQ(BoosterDraftManager::GeneratePromptForBooster(booster), c.hint) << c.hint;
    }

    // A catalogue with more abilities than a fixed row of seven slots would hold: every id
    // the catalogue has is counted.
    auto& abilities = CardLibraryManager::abilities;
    const auto saved = abilities;
    while (abilities.size() < 12) {
        abilities.push_back(std::make_shared<Types::CardAbility>());
        abilities.back()->id = static_cast<std::int32_t>(abilities.size() - 1);
    }
    Types::Booster wide;
    for (auto [colour, ability] : {std::pair{C::Green, 11}, {C::Green, 11}, {C::Blue, 11}, {C::Blue, 1}})
        wide.cards.push_back(CopyOf(colour, ability));
    EXPECT_EQ(BoosterDraftManager::GeneratePromptForBooster(wide), "Feeling ") << "ability 11 is the commonest";
    abilities = saved;
}

TEST_F(BoosterDraftFixture, TheGuestsAreTheThreeWhoLikeThePlayerMostAndTooFewTalkersIsAnError) {
    auto* drafts = Get<BoosterDraftManager>();
    auto& talking = Get<NPCUtility>()->talkingNpcs;
    ASSERT_GE(talking.size(), 4u);
    for (auto& npc : talking) npc->nHearts = 1;
    talking[1]->nHearts = 5;
    talking[3]->nHearts = 4;
    // Equal hearts come in random order: the third guest varies over draws.
    std::set<std::string> thirds;
    for (int i = 0; i < 30; ++i) {
        const auto guests = drafts->GetNpcsForBoosterDraft();
        ASSERT_EQ(guests.size(), 3u);
        EXPECT_EQ(guests[0], talking[1]);
        EXPECT_EQ(guests[1], talking[3]);
        EXPECT_EQ(guests[2]->nHearts, 1);
        thirds.insert(guests[2]->name);
    }
    EXPECT_GT(thirds.size(), 1u);

    const auto saved = talking;
    talking.resize(2);
    EXPECT_THROW(drafts->GetNpcsForBoosterDraft(), std::logic_error);
    talking = saved;
}

TEST_F(BoosterDraftFixture, StartingTheDraftStagesTheRoomAndLeavesTheScreenAsItIs) {
    auto* drafts = Get<BoosterDraftManager>();
    auto* ui = Get<UIStateManager>();
    drafts->SetUpcomingBoosterDraftSet(CardLibraryManager::GetReleasedSets().at(0));
    ui->SwitchState(State::ShopExteriorState);
    drafts->StartBoosterDraft();
    EXPECT_EQ(ui->GetCurrentState(), State::ShopExteriorState) << "the end of the day takes the player in";
    EXPECT_EQ(Get<RoomStateManager>()->currentRoomState, RoomStateManager::RoomState::BoosterDraft);
    EXPECT_TRUE(drafts->boosterDraftOccurring);
}

namespace {

using DraftTableScreenFixture = DrawnShopScene<BoosterDraftFixture>;

}  // namespace

TEST_F(DraftTableScreenFixture, TheDraftTableWithItsGuestsAndBoosters) {
    auto* drafts = Get<BoosterDraftManager>();
    drafts->SetUpcomingBoosterDraftSet(CardLibraryManager::GetReleasedSets().at(0));
    drafts->StartBoosterDraft();
    game.StepSeconds(1.0f);
    Shoot("draft_table_room.png");
    // The openings said, the sign goes and the player picks; a hovered booster shows its hint.
    Get<RoomStateManager>()->boosterDraftCollider->SetActive(false);
    drafts->boosterDraftState = DraftState::SelectBooster;
    drafts->NextBoosterDraftStep();
    game.StepSeconds(1.0f);
    ASSERT_EQ(Get<UIStateManager>()->GetCurrentState(), State::BoosterDraftSelectionState);
    engine::GameObject* hovered = drafts->boosterObjects[8].Get();
    // A finger held on a booster focuses it, as on a touch screen.
    player.Press(player.ScreenOf(*hovered));
    game.StepSeconds(0.3f);
    EXPECT_TRUE(hovered->GetComponent<DraftBoosterHandler>()->WorldFocussed());
    Shoot("draft_table_picking.png");
    player.Release();
    game.Step(2);
}
