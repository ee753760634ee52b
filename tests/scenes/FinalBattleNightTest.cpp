// The season's final tournament in the real shop scene: its party, the conversation that opens
// the tournament, the blackout into the battle's staging, the antagonist's words before and after
// the battle the challenger wins, and the transformation it leads to; drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "DrawnShopScene.h"
#include "ShopPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/CardBattleAnimator.h"
#include "game/events/TournamentManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/PartyDialogueCollider.h"
#include "game/room/RodedoveManager.h"
#include "game/room/RoomStateManager.h"
#include "game/room/ZeridodaTransformationManager.h"
#include "game/room/ZiverManager.h"
#include "game/shop/CustomerElements.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIStateManager.h"
#include "support/ExpectFailure.h"

namespace {

using State = UIStateManager::UIStateType;

struct FinalBattleNight : DrawnShopScene<ShopSceneFixture> {
    RoomStateManager* Staging() { return Get<RoomStateManager>(); }
    DialogueRunner* Runner() { return Get<DialogueRunner>(); }
    // The party's one conversation marker showing.
    engine::GameObject* Marker() {
        for (const auto& area : Staging()->partySpawnAreas)
            if (area.dialogue && area.dialogueCollider->activeSelf()) return area.dialogueCollider.Get();
        return nullptr;
    }
    std::string NameAt(const engine::Ref<engine::GameObject>& point) {
        for (std::size_t i = 0; i < Staging()->spawnedNpcFigures.size(); ++i)
            if (auto* f = Staging()->spawnedNpcFigures[i].Get(); f && f->transform()->parent() == point->transform())
                return Staging()->spawnedNpcs[i]->name;
        return "";
    }
    // The party staged and its opening conversation taken with a tap on its marker, heard to the
    // end; the blackout has begun.
    void TakeTheOpeningConversation() {
        Staging()->SetUpRoomForBigTournament();
        game.StepSeconds(0.5f);
        engine::GameObject* marker = Marker();
        ASSERT_NE(marker, nullptr);
        ShopPlayer player{game};
        player.Tap(player.ScreenOf(*marker));
        player.StepUntil([&] { return Runner()->isDialogueRunning(); }, 3.0f);
        ASSERT_TRUE(Runner()->isDialogueRunning()) << "the tap on the marker opens the conversation";
        EXPECT_EQ(Runner()->currentNodeName(), "ReleaseParty.Vadevev");
        castscene::FinishConversation(game, *Runner(), *Runner()->GetComponent<DialogueUI>());
        ASSERT_FALSE(Runner()->isDialogueRunning());
    }
};

// The whole night in order: the blackout, the contestants and the party's guests at the battle,
// the antagonist's challenge, the battle with the challenger winning, his last words, and their
// end starting the bird's transformation.
TEST_F(FinalBattleNight, TheFinalTournamentRunsFromThePartyToTheTransformation) {
    auto* releases = Get<SetReleaseManagers>();
    auto* blackout = Get<ScreenBlackoutManager>();
    auto* animator = Get<CardBattleAnimator>();
    auto* bird = Get<RodedoveManager>();
    bird->SetBirdInStore(false);
    bird->ToggleBirdForDay();

    TakeTheOpeningConversation();
    EXPECT_TRUE(releases->currentSetRelease && releases->currentSetRelease->finalTournament);
    EXPECT_TRUE(Staging()->objectsToEnableForFinalTournament.at(0)->activeSelf()) << "the final's banner";
    EXPECT_FALSE(Staging()->objectsToDisableForFinalTournament.at(0)->activeSelf());
    EXPECT_NE(blackout->fadeTimer, FLT_MAX) << "the conversation's end darkens the room";
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);
    const std::vector<std::shared_ptr<CastRecords::NPC>> guests = Staging()->spawnedNpcs;

    // Halfway: the battle's staging; at the end: the antagonist speaks.
    ShopPlayer{game}.StepUntil([&] { return Staging()->spawnedContestantsForFinalBattle.size() == 2; }, 5.0f);
    ASSERT_EQ(Staging()->spawnedContestantsForFinalBattle.size(), 2u);
    EXPECT_FALSE(Runner()->isDialogueRunning()) << "nobody speaks in the dark";
    const auto& seats = Staging()->finalBattleContestantPoints;
    EXPECT_EQ(NameAt(seats[0]), "Vadevev Orlen");
    EXPECT_EQ(NameAt(seats[1]), "Zivuruv Malhorne");
    EXPECT_TRUE(bird->birdInStore);
    EXPECT_TRUE(bird->rodedoveMesh->activeSelf());
    for (const auto& post : Get<ZiverManager>()->ziverStates)
        if (post.state == ZiverManager::ZiverState::AtTableToBattle) EXPECT_EQ(Get<ZiverManager>()->currentZiverFigure.Get(), post.ziverFigure.Get());
    std::size_t watchers = 0;
    for (const auto& npc : Staging()->spawnedNpcs) {
        watchers += npc->name != "Vadevev Orlen" && npc->name != "Zivuruv Malhorne";
        EXPECT_TRUE(std::find(guests.begin(), guests.end(), npc) != guests.end() || npc->name == "Zivuruv Malhorne")
            << npc->name << " was at the party";
    }
    EXPECT_EQ(watchers, std::min<std::size_t>(guests.size() - 1, Staging()->tournamentGamePoints.size() - 2))
        << "the party's guests but the challenger watch";

    ShopPlayer{game}.StepUntil([&] { return Runner()->isDialogueRunning(); }, 5.0f);
    ASSERT_TRUE(Runner()->isDialogueRunning());
    EXPECT_EQ(Runner()->currentNodeName(), RoomStateManager::finalBattleIntroNode);
    EXPECT_EQ(Runner()->TitleText(), "Zivuruv Malhorne");
    Shoot("final_battle_room.png");

    // The challenge heard: the battle, the challenger's side winning.
    castscene::FinishConversation(game, *Runner(), *Runner()->GetComponent<DialogueUI>());
    ShopPlayer{game}.StepUntil([&] { return animator->animating; }, 2.0f);
    ASSERT_TRUE(animator->animating);
    EXPECT_EQ(animator->currentContext, CardBattleAnimator::CardBattleContext::FinalBattle);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::TournamentBattleState);
    const auto* challenger = Staging()->spawnedContestantsForFinalBattle[0]->GetComponentInChildren<CustomerElements>(true);
    ASSERT_NE(challenger, nullptr);
    EXPECT_EQ(animator->contestant1Bop.Get(), challenger->bopAnimation.Get()) << "the challenger plays the first side";
    EXPECT_EQ(animator->lifeToSubtract1.back(), 0) << "the challenger's side is the winner's";
    ShopPlayer{game}.StepUntil([&] { return !animator->animating; }, 40.0f);
    ASSERT_FALSE(animator->animating);
    EXPECT_TRUE(Get<TournamentManager>()->tournamentWinners.empty()) << "no tournament round follows";

    // His last words, and their end starts the transformation.
    ShopPlayer{game}.StepUntil([&] { return Runner()->isDialogueRunning(); }, 3.0f);
    ASSERT_TRUE(Runner()->isDialogueRunning());
    EXPECT_EQ(Runner()->currentNodeName(), RoomStateManager::finalBattleEndNode);
    EXPECT_EQ(Runner()->TitleText(), "Zivuruv Malhorne");
    castscene::FinishConversation(game, *Runner(), *Runner()->GetComponent<DialogueUI>());
    EXPECT_TRUE(Get<ZeridodaTransformationManager>()->spriteEmitting);
}

// The battle staged without its challenger in the roster is a clear error, not a crash.
TEST_F(FinalBattleNight, AMissingContestantIsAClearError) {
    auto* roster = Get<NPCUtility>();
    std::erase_if(roster->scheduledNpcs, [](const auto& npc) { return npc && npc->name == "Vadevev Orlen"; });
    testsupport::ExpectFailureMessage([&] { Staging()->SetUpRoomForFinalBattle(); },
                                      "The final battle's contestant 'Vadevev' is no scheduled character of the shop");
}

}  // namespace
