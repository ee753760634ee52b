// The room staged for its nights in the real shop scene: a release party's groups, markers and
// anonymous guests, ordered conversations, a tournament round's seats; drawn offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawnShopScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/dialogue/YarnProgram.h"
#include "game/room/NPCUtility.h"
#include "game/room/PartyDialogueCollider.h"
#include "game/room/RoomStateManager.h"
#include "game/shop/CustomerManager.h"
#include "game/ui/UIStateManager.h"

namespace {

using Release = SetReleaseManagers::SetRelease;
using Conversation = SetReleaseManagers::SetReleaseDialogue;
using RoomState = RoomStateManager::RoomState;

struct PartyStaging : DrawnShopScene<ShopSceneFixture> {
    RoomStateManager* Staging() { return Get<RoomStateManager>(); }
    // A conversation of the shipped party script (or one without a program when `talks` is off).
    std::shared_ptr<Conversation> Talk(const std::string& primary, std::vector<std::string> others, bool talks = true,
                                       bool withZeridoda = false) {
        auto c = std::make_shared<Conversation>();
        c->primaryNpcName = primary;
        c->otherNpcNames = std::move(others);
        c->zeridodaInDialogue = withZeridoda;
        c->script = std::make_shared<Types::NpcScript>();
        auto event = std::make_shared<CastRecords::DialogueEventTemplate>();
        if (talks) event->potentialYarnScripts.push_back(YarnProgram::Load("ReleaseParty"));
        event->startingNode = "ReleaseParty." + primary;
        event->script = c->script;
        c->script->dialogueEvent = event;
        return c;
    }
    // The figures standing at an area's places, by name ("" for a free place).
    std::vector<std::string> Standing(const SetReleaseManagers::PartySpawnArea& area) {
        std::vector<std::string> names;
        for (const auto& p : area.spawnPoints) {
            std::string name;
            for (std::size_t i = 0; i < Staging()->spawnedNpcFigures.size(); ++i)
                if (auto* f = Staging()->spawnedNpcFigures[i].Get(); f && f->transform()->parent() == p.point->transform())
                    name = Staging()->spawnedNpcs[i]->name;
            names.push_back(name);
        }
        return names;
    }
};

// The shipped first party: the groups stand at their places, the markers show over the speakers,
// every other place holds an anonymous guest, and the room's door gives way to the party's.
TEST_F(PartyStaging, TheFirstPartyNightFillsTheRoom) {
    auto* releases = Get<SetReleaseManagers>();
    auto* staging = Staging();
    staging->SetUpRoomForSetRelease(releases->setReleases.at(0));
    game.StepSeconds(1.0f);
    EXPECT_EQ(staging->GetCurrentRoomState(), RoomState::SetRelease);
    EXPECT_TRUE(staging->partyObjects->activeSelf());
    EXPECT_FALSE(staging->regularExitDoor->activeSelf());
    EXPECT_FALSE(releases->setReleaseExitDoor->activeSelf()) << "two conversations to begin first";
    EXPECT_EQ(releases->dialoguesForParty, 2);
    const auto& areas = staging->partySpawnAreas;
    // The postman is in the roster by his full name; the party names him by his first.
    EXPECT_TRUE(Standing(areas[0]).at(0).starts_with("Rarire")) << "the conversation with the bird takes his friends' area";
    EXPECT_TRUE(areas[0].dialogueCollider->activeSelf());
    int markers = 0;
    for (const auto& area : areas) {
        markers += area.dialogue && area.dialogueCollider->activeSelf();
        for (const auto& name : Standing(area)) EXPECT_FALSE(name.empty()) << "every place is taken";
    }
    EXPECT_EQ(markers, 2);
    Shoot("party_night.png");

    // The next day's room is the ordinary one again.
    staging->ResetRoomForDay();
    EXPECT_EQ(staging->GetCurrentRoomState(), RoomState::Default);
    EXPECT_TRUE(staging->spawnedNpcFigures.empty());
    EXPECT_FALSE(staging->partyObjects->activeSelf());
    EXPECT_TRUE(staging->regularExitDoor->activeSelf());
    for (const auto& area : areas) {
        EXPECT_TRUE(area.empty);
        EXPECT_FALSE(area.dialogueCollider->activeSelf());
    }
}

// Groups of three take the area of three places, the rest the last free one of more than one; a
// conversation with nothing to say places its group without a marker or an index; ordered
// conversations show one marker at a time; a guest no character is named is left out.
TEST_F(PartyStaging, AreasMarkersAndOrderFollowTheConversations) {
    auto* staging = Staging();
    loggedErrors.Allow("The party's guest 'Nobody' is no character of the shop");
    auto release = std::make_shared<Release>();
    release->orderedDialogues = true;
    release->dialogues = {Talk("Davo", {"Bee"}), Talk("Aoife", {"Vuv"}, false), Talk("Rizir", {"Nobody", "Ridider", "Bee"})};
    staging->SetUpRoomForSetRelease(release);
    const auto& areas = staging->partySpawnAreas;
    EXPECT_EQ(release->dialogues.front()->primaryNpcName, "Rizir") << "the biggest group first";
    EXPECT_EQ(Standing(areas[1]).at(0), "Rizir");
    EXPECT_EQ(Standing(areas[1]).at(2), "Ridider") << "the unknown guest's place is filled by an anonymous one";
    EXPECT_FALSE(Standing(areas[1]).at(1).empty());
    EXPECT_EQ(Standing(areas[3]).at(0), "Davo") << "the last free area of more than one place";
    EXPECT_EQ(Standing(areas[2]).at(0), "Aoife");
    EXPECT_EQ(areas[1].dialogueIndex, 0);
    EXPECT_EQ(areas[3].dialogueIndex, 1);
    EXPECT_FALSE(areas[2].dialogue) << "nothing to say: no marker";
    EXPECT_EQ(Get<SetReleaseManagers>()->dialoguesForParty, 2);
    EXPECT_TRUE(areas[1].dialogueCollider->activeSelf());
    EXPECT_FALSE(areas[3].dialogueCollider->activeSelf()) << "ordered: one at a time";
    staging->FinishSetReleaseDialogue();
    EXPECT_TRUE(areas[3].dialogueCollider->activeSelf());
}

// More free places than looks for anonymous guests: the party fills what it can and the night
// goes on (the generation stops once it makes nobody new).
TEST_F(PartyStaging, APartyWithMorePlacesThanLooksStillBegins) {
    auto* cast = Get<NPCUtility>();
    cast->genericNpcAnimationsToSelectFrom.clear();
    cast->genericNpcAnimationsFemaleToSelectFrom.clear();
    cast->generatedNpcs = std::vector<std::shared_ptr<CastRecords::NPC>>{};
    auto release = std::make_shared<Release>();
    release->dialogues = {Talk("Davo", {})};
    Staging()->SetUpRoomForSetRelease(release);
    EXPECT_EQ(Staging()->GetCurrentRoomState(), RoomState::SetRelease);
    std::size_t free = 0;
    for (const auto& area : Staging()->partySpawnAreas)
        for (const auto& name : Standing(area)) free += name.empty();
    EXPECT_EQ(cast->GetGeneratedNpcs().size(), 1u) << "one made without a look, then no more";
    EXPECT_GT(free, 0u) << "fewer guests than places";
}

// A round's two players sit at the game points; the watchers start after the contestants given.
TEST_F(PartyStaging, ARoundSeatsItsPlayersAndItsWatchersAfterTheContestants) {
    auto* cast = Get<NPCUtility>();
    const auto npc = [&](const std::string& name) { return cast->GetNpcFromName(name); };
    auto* staging = Staging();
    const auto players = staging->SetUpRoomForTournamentGame({npc("Davo"), npc("Bee"), npc("Vuv")}, {npc("Aoife"), npc("Rizir")}, false);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->transform()->parent(), staging->tournamentGamePoints[0]->transform());
    EXPECT_EQ(players[1]->transform()->parent(), staging->tournamentGamePoints[1]->transform());
    ASSERT_EQ(staging->spawnedNpcs.size(), 3u) << "one watcher, at point 3";
    EXPECT_EQ(staging->spawnedNpcs[2]->name, "Aoife");
    EXPECT_EQ(staging->spawnedNpcFigures[2]->transform()->parent(), staging->tournamentGamePoints[3]->transform());
}

}  // namespace
