/*
 * Stages the shop's room for a release party, a tournament, a booster draft or the final battle,
 * and returns it to the day layout. Party, tournament and battle figures are tracked in
 * spawnedNpcFigures and their characters in spawnedNpcs, while draft guests are tracked by the
 * draft manager, so the two groups are cleared separately. The party areas hold the state of the
 * conversations: what is taken, what can be talked to and in which order. A party conversation can
 * lead through a blackout into the final battle, whose setup must run before its start, because
 * the start uses the two figures the setup placed.
 */
#include "game/room/RoomStateManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/room/LightingManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/PartyDialogueCollider.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/ZeridodaTransformationManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/events/CardBattleAnimator.h"
#include "game/events/TournamentManager.h"
#include "engine/ui/Image.h"
#include "game/shop/CustomerElements.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"
#include "game/core/ManagerUtility.h"
#include "game/room/ZiverManager.h"
#include "game/shop/CustomerCollider.h"
#include "game/events/BoosterDraftManager.h"
#include "game/shop/CustomerManager.h"


// Undoes each special night's staging, whichever one ran, so it can be called without knowing the
// last state. Managers fetched with FindManager may be absent, and their step is then skipped.
void RoomStateManager::ResetRoomForDay() {
    currentRoomState = RoomState::Default;
    ToggleSetReleaseRoomObjects(false);
    ToggleTableDecorativeObjects(true);
    ClearBoosterDraftStaging();
    if (RodedoveManager* bird = ManagerUtility::FindManager<RodedoveManager>()) {
        bird->ToggleNakedZeridoda(false);
        bird->dialogueReady = false;
    }
    if (LightingManager* lighting = ManagerUtility::FindManager<LightingManager>()) lighting->StartDay();
    if (UIStateManager* ui = ManagerUtility::FindManager<UIStateManager>())
        ui->ToggleNotificationForState(UIStateManager::UIStateType::RodedoveDialogueState, false);
    if (ZiverManager* ziver = ManagerUtility::FindManager<ZiverManager>()) ziver->SwitchZiverState(ZiverManager::ZiverState::AtCounter);
    ToggleFinalTournamentRoomSetup(false);
    // Destroys the figures of the night and also frees the party areas, so the next party starts
    // with empty spots and no conversation colliders showing.
    ClearSpawnedNpcs();
    if (SetReleaseManagers* releases = ManagerUtility::FindManager<SetReleaseManagers>())
        if (engine::GameObject* door = releases->setReleaseExitDoor.Get()) door->SetActive(false);
    if (ZeridodaHumanManager* zeridoda = ManagerUtility::FindManager<ZeridodaHumanManager>()) zeridoda->CheckIfZeridodaServing();
}

void RoomStateManager::ToggleRoomFocussables(bool toggle) {
    RoomFocusManager* focus = ManagerUtility::FindManager<RoomFocusManager>();
    if (!focus) return;
    using Type = RoomFocusManager::FocussableObjectType;
    for (Type type : {Type::Laptop, Type::Clock, Type::Binder, Type::Calendar, Type::Door}) focus->ToggleFocussableObject(toggle, type);
}

// The two exit doors are switched in opposite directions, so guests of a party night see the
// release door and the ordinary day shows the regular one.
void RoomStateManager::ToggleSetReleaseRoomObjects(bool toggle) {
    if (engine::GameObject* party = partyObjects.Get()) party->SetActive(toggle);
    if (SetReleaseManagers* releases = ManagerUtility::FindManager<SetReleaseManagers>())
        if (engine::GameObject* door = releases->setReleaseExitDoor.Get()) door->SetActive(toggle);
    if (engine::GameObject* door = regularExitDoor.Get()) door->SetActive(!toggle);
}

// The two lists are mirror images: with true the first is shown and the second hidden, with false
// the reverse. That is why the day reset can pass false even when no final tournament took place.
void RoomStateManager::ToggleFinalTournamentRoomSetup(bool toggle) {
    for (const auto& o : objectsToEnableForFinalTournament)
        if (engine::GameObject* object = o.Get()) object->SetActive(toggle);
    for (const auto& o : objectsToDisableForFinalTournament)
        if (engine::GameObject* object = o.Get()) object->SetActive(!toggle);
}

// Uses the ordinary party staging; the release's finalTournament flag makes that staging switch
// the layout at its end. A missing final release ends in the exception thrown there.
void RoomStateManager::SetUpRoomForBigTournament() {
    SetReleaseManagers* releases = ManagerUtility::GetManager<SetReleaseManagers>();
    SetUpRoomForSetRelease(releases->GetFinalTournamentSetRelease());
}

void RoomStateManager::SetUpRoomForSetRelease(const std::shared_ptr<SetReleaseManagers::SetRelease>& release) {
    // Checked before anything in the room changes, so a call without a release leaves the previous
    // staging as it was.
    if (!release) throw std::logic_error("A release night needs its party");
    SetReleaseManagers* releases = ManagerUtility::GetManager<SetReleaseManagers>();
    NPCUtility* cast = ManagerUtility::GetManager<NPCUtility>();

    // 1. The party's room.
    currentSetRelease = release;
    currentRoomState = RoomState::SetRelease;
    ToggleSetReleaseRoomObjects(true);
    ToggleRoomFocussables(false);
    lastDialogueIndexForSetRelease = 0;
    // Has to come before any guest is placed: it resets the occupied and empty flags that the area
    // choice and the count of free spots below depend on.
    ClearSpawnedNpcs();

    // 2. The party-goers, scheduled characters first, then the task-based ones, then the regulars
    // who talk at the counter (most of the shop's party-goers are those).
    std::vector<NpcRef> candidates;
    for (const auto* list : {&cast->scheduledNpcs, &cast->taskBasedNpcs, &cast->talkingNpcs})
        for (const auto& npc : *list)
            if (npc && npc->partyGoer) candidates.push_back(npc);

    // 3. The conversations, the biggest groups first, each in an area of its size.
    std::stable_sort(release->dialogues.begin(), release->dialogues.end(), [](const auto& a, const auto& b) {
        // Sorts the release's own list in place, and groups of equal size keep their order. The
        // numbering below follows this order, so ordered conversations also run from the biggest
        // group down: groups with 1, 3 and 1 others become 3, 1, 1.
        return a->otherNpcNames.size() > b->otherNpcNames.size();
    });
    std::int32_t index = 0;
    for (const auto& conversation : release->dialogues) {
        SetReleaseManagers::PartySpawnArea* area = nullptr;
        // Picks the area by the kind of group: one marked zeridodasFriend when Zeridoda takes
        // part, an empty one with exactly three spots for three other names, otherwise an empty
        // one with more than one spot. If none fits, the first empty area is used, and with no
        // empty area left the staging throws.
        if (conversation->zeridodaInDialogue) {
            for (auto& a : partySpawnAreas)
                if (!area && a.zeridodasFriend) area = &a;
        } else if (conversation->otherNpcNames.size() == 3) {
            for (auto& a : partySpawnAreas)
                if (!area && a.empty && a.spawnPoints.size() == 3) area = &a;
        } else {
            for (auto& a : partySpawnAreas)
                if (a.empty && a.spawnPoints.size() > 1) area = &a;
        }
        if (!area)
            for (auto& a : partySpawnAreas)
                if (!area && a.empty) area = &a;
        if (!area) throw std::logic_error("The party has no free area for the conversation of '" + conversation->primaryNpcName + "'");
        area->empty = false;
        std::vector<std::string> names{conversation->primaryNpcName};
        names.insert(names.end(), conversation->otherNpcNames.begin(), conversation->otherNpcNames.end());
        engine::GameObject* primary = nullptr;
        // The primary speaker is first in the names and so gets the first spot. Names beyond the
        // area's spots get no figure: three names in an area of two spots place the first two. The
        // primary stays null if that guest could not be placed.
        for (std::size_t i = 0; i < names.size() && i < area->spawnPoints.size(); ++i) {
            engine::GameObject* figure = SpawnNpcForParty(area->spawnPoints[i], candidates, names[i]);
            if (i == 0) primary = figure;
        }
        // A conversation without a script still keeps its area and figures; the group just stands
        // there and cannot be talked to.
        if (!conversation->script) continue;
        // The camera position is written into the shared script because the area is only known
        // now, after the choice above.
        conversation->script->cameraPosition = area->cameraPosition;
        const auto& event = conversation->script->dialogueEvent;
        if (!event || event->potentialYarnScripts.empty()) continue;
        // Only conversations that have something to play are numbered, so the numbers have no
        // gaps. With three conversations of which the second has no script, the other two get 0
        // and 1, and the count passed on after the loop is 2.
        area->dialogueIndex = index++;
        area->dialogue = true;
        engine::GameObject* spot = area->dialogueCollider.Get();
        if (!spot) continue;
        if (auto* collider = spot->GetComponent<PartyDialogueCollider>()) {
            const CustomerElements* elements = primary ? primary->GetComponentInChildren<CustomerElements>(true) : nullptr;
            collider->SetupCollider(conversation->script, conversation->primaryNpcName,
                                    elements ? elements->bopAnimation.Get() : nullptr, releases);
        }
        // With ordered conversations only number 0 can be clicked at first, and
        // FinishSetReleaseDialogue opens the later ones in turn. Without an order they can all be
        // clicked from the start.
        spot->SetActive(!release->orderedDialogues || area->dialogueIndex == 0);
    }

    // 4.
    releases->SetDialoguesForParty(index);
    releases->setReleaseOcurring = true;

    // 5. The free spots filled with anonymous customers. Generation stops once it makes nobody
    // new (every look worn), so a party with more spots than looks fills what it can.
    std::size_t freeSpots = 0;
    // Counted after the named guests are placed, so only spots they left open are filled. With 12
    // spots and 5 taken, the loop below asks for customers until the cast has 7 generated ones;
    // those generated earlier count too.
    for (const auto& a : partySpawnAreas)
        for (const auto& p : a.spawnPoints) freeSpots += p.occupied ? 0 : 1;
    while (cast->GetGeneratedNpcs().size() < freeSpots) {
        const std::size_t before = cast->GetGeneratedNpcs().size();
        cast->GetGeneratedNpc();
        if (cast->GetGeneratedNpcs().size() == before) break;
    }
    // A copy, because placing guests removes them from the list it is given. Whoever remains in it
    // after the spots are filled is available for walking about.
    std::vector<NpcRef> generated = cast->GetGeneratedNpcs();
    for (auto& a : partySpawnAreas)
        for (auto& p : a.spawnPoints)
            if (!p.occupied && !generated.empty()) SpawnNpcForParty(p, generated, "");

    // 6. The final tournament's layout, or a few guests walking about and the talk of the new set.
    if (release->finalTournament) {
        // Leaves before the walking guests and the talk of the next set, so neither belongs to the
        // final tournament's party.
        ToggleFinalTournamentRoomSetup(true);
        return;
    }
    CustomerManager* customers = ManagerUtility::GetManager<CustomerManager>();
    std::vector<CustomerManager::WaypointRef> waypoints;
    for (const auto& w : customers->storeWaypoints)
        if (w && w->suitableForSetRelease) waypoints.push_back(w);
    // Limited by the constant, the leftover customers and the suitable waypoints, whichever runs
    // out first: 2 customers and 5 waypoints give 2 walkers. Both lists are popped, so no guest or
    // waypoint entry is used twice. The figures are recorded so that ClearSpawnedNpcs removes them
    // as well.
    for (std::size_t i = 0; i < maxWalkingPartyGuests && !generated.empty() && !waypoints.empty(); ++i) {
        const NpcRef guest = RandomUtility::PopRandomElementFromList(generated);
        const auto walker = customers->CreateWalkingNpcInStoreForParty(guest, RandomUtility::PopRandomElementFromList(waypoints));
        if (engine::GameObject* figure = walker ? walker->Model() : nullptr) spawnedNpcFigures.emplace_back(figure);
        spawnedNpcs.push_back(guest);
    }
    if (const auto next = releases->GetNextSetToRelease()) releases->SetupCurrentSetReleaseMessages(next);
}

void RoomStateManager::FinishSetReleaseDialogue() {
    // The counter moves on before the next collider is looked up, since the lookup compares
    // against it. After the last conversation no area has the new number and nothing is shown.
    if (currentSetRelease && currentSetRelease->orderedDialogues) {
        ++lastDialogueIndexForSetRelease;
        EnableNextDialogueCollider();
    }
    if (currentSetReleaseDialogueEvent == CastRecords::DialogueEndSpecialEvent::StartFinalTournament) {
        auto* blackout = ManagerUtility::GetManager<ScreenBlackoutManager>();
        blackout->SetPrimaryText("");
        blackout->SetSecondaryText("");
        if (engine::Image* icon = blackout->trafficIcon.Get()) icon->gameObject()->SetActive(false);
        blackout->StartBlackout(engine::Color(0, 0, 0, 1));
        // The callbacks run later, during the blackout, so they hold a Ref and do nothing if the
        // room is gone by then. The figures are exchanged at the halfway event, and the intro
        // waits for the end event, when the contestants are already in place.
        engine::Ref<RoomStateManager> self(this);
        blackout->AddHalfwayEvent([self] {
            if (RoomStateManager* room = self.Get()) room->SetUpRoomForFinalBattle();
        });
        blackout->AddEndEvent([self] {
            if (RoomStateManager* room = self.Get()) room->StartZivuruvFinalBattleIntro();
        });
    }
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
}

void RoomStateManager::EnableNextDialogueCollider() {
    for (const auto& a : partySpawnAreas)
        if (a.dialogue && a.dialogueIndex == lastDialogueIndexForSetRelease)
            if (engine::GameObject* spot = a.dialogueCollider.Get()) spot->SetActive(true);
}

// Switching off hides the spots of ordered conversations too, but leaves the counter alone, so
// switching on again brings back the same next conversation.
void RoomStateManager::ToggleAllPartyDialogueColliders(bool toggle) {
    if (toggle && currentSetRelease && currentSetRelease->orderedDialogues) {
        EnableNextDialogueCollider();
        return;
    }
    for (const auto& a : partySpawnAreas)
        if (a.dialogue)
            if (engine::GameObject* spot = a.dialogueCollider.Get()) spot->SetActive(toggle);
}

namespace {

// One character's figure standing at a point, not served as a customer.
engine::GameObject* PlaceFigure(engine::GameObject& point, const CastRecords::NPC& npc,
                                CastRecords::CustomerAnimationType facing = CastRecords::CustomerAnimationType::IdleForward) {
    auto* customers = ManagerUtility::GetManager<CustomerManager>();
    engine::GameObject* figure = customers->CreateNewNPC(npc, point.transform()->position(), facing);
    // The figure hangs under its point with a zero local position, so it follows the point.
    // Callers must still record it in spawnedNpcFigures, because that list is what
    // ClearSpawnedNpcs destroys from.
    figure->transform()->SetParent(point.transform(), true);
    figure->transform()->SetLocalPosition({0, 0, 0});
    for (auto* collider : figure->GetComponentsInChildren<CustomerCollider>(true)) collider->SetEnabled(false);
    return figure;
}

}  // namespace

void RoomStateManager::ToggleTableDecorativeObjects(bool on) {
    for (const auto& o : tableDecorativeObjects)
        if (engine::GameObject* object = o.Get()) object->SetActive(on);
}

void RoomStateManager::ClearSpawnedNpcs() {
    for (const auto& figure : spawnedNpcFigures)
        if (engine::GameObject* f = figure.Get()) engine::Destroy(f);
    spawnedNpcFigures.clear();
    spawnedNpcs.clear();
    // The areas are reset along with the figures. A spot left marked as occupied would be passed
    // over when the next party is filled, and an area not marked empty would not be found for a
    // group.
    for (auto& area : partySpawnAreas) {
        for (auto& p : area.spawnPoints) p.occupied = false;
        area.empty = true;
        area.dialogueIndex = -1;
        area.dialogue = false;
        if (engine::GameObject* spot = area.dialogueCollider.Get()) spot->SetActive(false);
    }
}

engine::GameObject* RoomStateManager::SpawnNpcForParty(SetReleaseManagers::PartySpawnPoint& spawnPoint,
                                                       std::vector<NpcRef>& listToChooseFrom, const std::string& npcName) {
    if (listToChooseFrom.empty()) return nullptr;
    NpcRef npc = listToChooseFrom.back();
    // An empty name takes the last entry of the list. A given name is looked up in the whole cast
    // instead, so a named guest does not have to be among the candidates.
    if (!npc || !npcName.empty()) {
        npc = ManagerUtility::GetManager<NPCUtility>()->GetNpcFromName(npcName);
        if (!npc) {
            // A party script naming someone the shop has never met: the guest stays away.
            engine::Log::Error("The party's guest '" + npcName + "' is no character of the shop");
            return nullptr;
        }
    }
    engine::GameObject* point = spawnPoint.point.Get();
    if (!point) throw std::logic_error("A party spot of the room has no place");
    engine::GameObject* figure = PlaceFigure(*point, *npc,
                                             spawnPoint.facingForward ? CastRecords::CustomerAnimationType::IdleForward
                                                                      : CastRecords::CustomerAnimationType::IdleBackward);
    // Turning the sprites half a circle around the vertical axis mirrors the figure to face left.
    // They are expected as the first child of the figure's first child; a figure built otherwise
    // keeps its direction.
    if (spawnPoint.facingLeft && figure->transform()->childCount() > 0) {
        engine::Transform* body = figure->transform()->GetChild(0);
        if (body->childCount() > 0) {
            engine::Transform* sprites = body->GetChild(0);
            sprites->SetLocalEulerAngles(sprites->localEulerAngles() + engine::Vector3(0, 180, 0));
        }
    }
    spawnedNpcFigures.emplace_back(figure);
    spawnedNpcs.push_back(npc);
    const std::string name = npc->name;
    // Entries are compared by name, as a named guest comes from the cast lookup rather than from
    // this list. Removing them keeps the same character from being picked again for a later spot.
    std::erase_if(listToChooseFrom, [&](const NpcRef& n) { return n && n->name == name; });
    spawnPoint.occupied = true;
    return figure;
}

void RoomStateManager::CheckIfSpawnedNpcNeedsHeartEffect(const std::vector<NpcRef>& listToChooseFrom, engine::GameObject* figure) {
    // Callers take the guest out of the list first, so an empty list means this was the last one.
    // The figure may be destroyed before the delay is over, which is why the timer holds a Ref and
    // checks it.
    if (!listToChooseFrom.empty() || !figure) return;
    const engine::Ref<engine::GameObject> guest(figure);
    TimerUtility::AddTimer(heartEffectDelay, [guest] {
        if (engine::GameObject* f = guest.Get())
            if (auto* elements = f->GetComponentInChildren<CustomerElements>(true)) elements->StartHeartEffect();
    });
}

void RoomStateManager::SetUpRoomForTournamentStart(std::vector<std::shared_ptr<CastRecords::NPC>> contenders) {
    currentRoomState = RoomState::Tournament;
    ToggleTableDecorativeObjects(false);
    spawnedNpcFigures.clear();
    spawnedNpcs.clear();
    // The list is the function's own copy and is emptied from the back, so the contender at its
    // front is placed last and gets the hearts. With 8 contenders and 6 points, two remain in the
    // list and nobody shows hearts. The first missing point ends the placing.
    for (const auto& pointRef : tournamentStartPoints) {
        engine::GameObject* point = pointRef.Get();
        if (!point || contenders.empty()) break;
        const auto npc = contenders.back();
        contenders.pop_back();
        engine::GameObject* figure = PlaceFigure(*point, *npc);
        spawnedNpcFigures.emplace_back(figure);
        spawnedNpcs.push_back(npc);
        CheckIfSpawnedNpcNeedsHeartEffect(contenders, figure);
    }
    ToggleRoomFocussables(false);
    ManagerUtility::GetManager<ZiverManager>()->SwitchZiverState(ZiverManager::ZiverState::AtTableForTournament);
}

std::vector<engine::GameObject*> RoomStateManager::SetUpRoomForTournamentGame(
    const std::vector<std::shared_ptr<CastRecords::NPC>>& contestants,
    const std::vector<std::shared_ptr<CastRecords::NPC>>& spectators, bool finalBattle) {
    // Empties spawnedNpcs, so a caller that takes its spectators from there must pass a separate
    // list, as SetUpRoomForFinalBattle does.
    ClearSpawnedNpcs();
    std::vector<engine::GameObject*> players;
    const auto& seats = finalBattle ? finalBattleContestantPoints : tournamentGamePoints;
    const auto place = [&](engine::GameObject* point, const std::shared_ptr<CastRecords::NPC>& npc) {
        engine::GameObject* figure = PlaceFigure(*point, *npc);
        spawnedNpcFigures.emplace_back(figure);
        spawnedNpcs.push_back(npc);
        return figure;
    };
    for (std::size_t i = 0; i < 2 && i < contestants.size() && i < seats.size(); ++i)
        if (engine::GameObject* point = seats[i].Get()) players.push_back(place(point, contestants[i]));
    // Watchers start after as many game points as there are contestants: with 2 contestants and 6
    // points they get points 2 to 5, and further watchers are left out. This also holds for the
    // final battle, although its players sit at seats of their own.
    std::size_t spot = contestants.size();
    for (const auto& watcher : spectators) {
        if (spot >= tournamentGamePoints.size()) break;
        if (engine::GameObject* point = tournamentGamePoints[spot++].Get()) place(point, watcher);
    }
    return players;
}

void RoomStateManager::SetUpRoomForBoosterDraft(const std::vector<std::shared_ptr<CastRecords::NPC>>& guests) {
    // Checked before the old staging is cleared, so a guest list that is too long changes nothing
    // in the room.
    if (guests.size() > boosterDraftSeats.size())
        throw std::logic_error("The draft table seats " + std::to_string(boosterDraftSeats.size()) + " guests, not " +
                               std::to_string(guests.size()));
    ClearBoosterDraftStaging();
    currentRoomState = RoomState::BoosterDraft;
    if (engine::GameObject* table = boosterDraftTable.Get()) table->SetActive(true);
    if (engine::GameObject* collider = boosterDraftCollider.Get()) collider->SetActive(true);
    auto* drafts = ManagerUtility::GetManager<BoosterDraftManager>();
    auto* customers = ManagerUtility::GetManager<CustomerManager>();
    for (std::size_t i = 0; i < guests.size(); ++i) {
        engine::GameObject* seat = boosterDraftSeats[i].Get();
        if (!guests[i] || !seat) throw std::logic_error("The draft table's seat " + std::to_string(i) + " is missing");
        engine::GameObject* figure =
            customers->CreateNewNPC(*guests[i], seat->transform()->position(), CastRecords::CustomerAnimationType::IdleForward);
        // Recorded with the draft manager and not in spawnedNpcFigures, so
        // ClearBoosterDraftStaging removes these guests and ClearSpawnedNpcs does not touch them.
        drafts->spawnedNpcs.emplace_back(figure);
        // The empty list meets the helper's condition for a last guest, so the hearts go to the
        // final entry of the guest list.
        if (i + 1 == guests.size()) CheckIfSpawnedNpcNeedsHeartEffect({}, figure);
    }
}

void RoomStateManager::ClearBoosterDraftStaging() {
    if (engine::GameObject* table = boosterDraftTable.Get()) table->SetActive(false);
    if (engine::GameObject* collider = boosterDraftCollider.Get()) collider->SetActive(false);
    if (auto* drafts = ManagerUtility::FindManager<BoosterDraftManager>()) {
        for (const auto& guest : drafts->spawnedNpcs)
            if (engine::GameObject* figure = guest.Get()) engine::Destroy(figure);
        drafts->spawnedNpcs.clear();
    }
}

void RoomStateManager::SetUpRoomForFinalBattle() {
    auto* bird = ManagerUtility::GetManager<RodedoveManager>();
    // Set before ToggleBirdForDay, which shows the bird only when he counts as being in the store.
    bird->SetBirdInStore(true);
    bird->ToggleBirdForDay();
    ManagerUtility::GetManager<ZiverManager>()->SwitchZiverState(ZiverManager::ZiverState::AtTableToBattle);
    const auto* cast = ManagerUtility::GetManager<NPCUtility>();
    std::vector<NpcRef> contestants;
    // The order matters: the challenger becomes entry 0 and the antagonist entry 1, here and in
    // spawnedContestantsForFinalBattle, and FinalBattleStart reads them by these positions.
    for (const char* name : {finalBattleChallengerName, finalBattleAntagonistName}) {
        NpcRef npc = cast->GetScheduledNPCFromName(name);
        if (!npc) throw std::logic_error(std::string("The final battle's contestant '") + name + "' is no scheduled character of the shop");
        contestants.push_back(std::move(npc));
    }
    // The party's guests are copied out before the next staging clears spawnedNpcs. The two
    // contestants are left out by name, or they would stand in the room a second time as watchers.
    std::vector<NpcRef> spectators;
    for (const auto& guest : spawnedNpcs)
        if (guest && guest->name != contestants[0]->name && guest->name != contestants[1]->name) spectators.push_back(guest);
    spawnedContestantsForFinalBattle.clear();
    for (engine::GameObject* figure : SetUpRoomForTournamentGame(contestants, spectators, true))
        spawnedContestantsForFinalBattle.emplace_back(figure);
    // A missing seat or an empty seat reference yields fewer figures, and the battle could not
    // start with those.
    if (spawnedContestantsForFinalBattle.size() != 2)
        throw std::logic_error("The final battle needs two final-battle seats in the room, not " +
                               std::to_string(finalBattleContestantPoints.size()));
}

void RoomStateManager::StartZivuruvFinalBattleIntro() {
    const auto antagonist = ManagerUtility::GetManager<NPCUtility>()->GetScheduledNPCFromName(finalBattleAntagonistName);
    ZeridodaTransformationManager::StartFigureScript(finalBattleAntagonistName, finalBattleIntroNode,
                                                     antagonist ? antagonist->name : std::string(finalBattleAntagonistName));
    if (engine::GameObject* parallax = ManagerUtility::GetManager<UIStateManager>()->foregroundParallax.Get()) parallax->SetActive(true);
}

void RoomStateManager::FinalBattleStart() {
    auto* tournament = ManagerUtility::GetManager<TournamentManager>();
    engine::GameObject* challenger = spawnedContestantsForFinalBattle.size() > 0 ? spawnedContestantsForFinalBattle[0].Get() : nullptr;
    engine::GameObject* antagonist = spawnedContestantsForFinalBattle.size() > 1 ? spawnedContestantsForFinalBattle[1].Get() : nullptr;
    // Fails when SetUpRoomForFinalBattle has not run or its figures have been destroyed since, for
    // example by ClearSpawnedNpcs.
    if (!challenger || !antagonist) throw std::logic_error("The final battle starts with its two contestants not in the room");
    tournament->SetUpRoomForBattleAnimation();
    CardBattleAnimator* animator = tournament->cardBattleAnimator ? tournament->cardBattleAnimator.Get()
                                                                  : ManagerUtility::GetManager<CardBattleAnimator>();
    // This battle ends in the antagonist's last words, not in the next round.
    tournament->battleEndCallback = engine::Event<>();
    // The fresh event above drops earlier listeners, so only this one answers the end of the
    // battle. It is added before the animation starts, so that the end cannot come before anyone
    // listens.
    engine::Ref<RoomStateManager> self(this);
    tournament->battleEndCallback.AddListener([self] {
        if (RoomStateManager* room = self.Get()) room->StartZivuruvEndBattleDialogue();
    });
    animator->StartBattleAnimation(CardBattleAnimator::CardBattleContext::FinalBattle, challenger, antagonist, true, finalBattleMusic);
}

void RoomStateManager::StartZivuruvEndBattleDialogue() {
    const auto antagonist = ManagerUtility::GetManager<NPCUtility>()->GetScheduledNPCFromName(finalBattleAntagonistName);
    ZeridodaTransformationManager::StartFigureScript(finalBattleAntagonistName, finalBattleEndNode,
                                                     antagonist ? antagonist->name : std::string(finalBattleAntagonistName));
}
