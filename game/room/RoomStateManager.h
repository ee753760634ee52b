#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/types/CastTypes.h"

// How the room is staged for a special night. Only the ordinary room shows the side panels'
// anchors; the staging itself is built with the room.
class RoomStateManager : public engine::Component {
public:
    enum class RoomState : std::int32_t { Default = 0, Tournament = 1, SetRelease = 2, BoosterDraft = 3 };
    using NpcRef = std::shared_ptr<CastRecords::NPC>;
    static constexpr std::size_t maxWalkingPartyGuests = 3;
    static constexpr float heartEffectDelay = 3.0f;

    // The party night: its decorations and the doors, the groups' areas (the scene provides enough
    // for every release's conversations), and what the final tournament's party switches.
    engine::Ref<engine::GameObject> partyObjects;
    engine::Ref<engine::GameObject> regularExitDoor;
    std::vector<SetReleaseManagers::PartySpawnArea> partySpawnAreas;
    std::vector<engine::Ref<engine::GameObject>> objectsToEnableForFinalTournament, objectsToDisableForFinalTournament;
    std::shared_ptr<SetReleaseManagers::SetRelease> currentSetRelease;
    std::int32_t lastDialogueIndexForSetRelease = 0;

    RoomState currentRoomState = RoomState::Default;
    // The end event of the party conversation now running.
    CastRecords::DialogueEndSpecialEvent currentSetReleaseDialogueEvent = CastRecords::DialogueEndSpecialEvent::None;
    // The draft table: shown on a draft night, with the collider whose selection starts it and
    // the guests' seats (one per guest, in guest order).
    engine::Ref<engine::GameObject> boosterDraftTable;
    engine::Ref<engine::GameObject> boosterDraftCollider;
    std::vector<engine::Ref<engine::GameObject>> boosterDraftSeats;

    // Ends a set-release party's conversation through the room's staging.
    void FinishSetReleaseDialogue();
    // Back to the ordinary day layout.
    void ResetRoomForDay();
    // Makes the laptop, clock, binder, calendar and door focusable or not.
    void ToggleRoomFocussables(bool toggle);
    // The tournament night: the contestants' seats around the table, and where the two players
    // of a round and their watchers stand.
    std::vector<engine::Ref<engine::GameObject>> tournamentStartPoints, tournamentGamePoints, finalBattleContestantPoints;
    std::vector<engine::Ref<engine::GameObject>> tableDecorativeObjects;
    std::vector<engine::Ref<engine::GameObject>> spawnedNpcFigures;
    std::vector<std::shared_ptr<CastRecords::NPC>> spawnedNpcs;

    // Tournament night: the contestants at the start points (from the list's end), Ziver at the table.
    void SetUpRoomForTournamentStart(std::vector<std::shared_ptr<CastRecords::NPC>> contenders);
    // A round: the two players at the game table, the watchers around it; returns the players' figures.
    std::vector<engine::GameObject*> SetUpRoomForTournamentGame(const std::vector<std::shared_ptr<CastRecords::NPC>>& contestants,
                                                               const std::vector<std::shared_ptr<CastRecords::NPC>>& spectators,
                                                               bool finalBattle);
    // Every placed figure goes.
    void ClearSpawnedNpcs();
    void ToggleTableDecorativeObjects(bool on);
    // Stages the release party.
    void SetUpRoomForSetRelease(const std::shared_ptr<SetReleaseManagers::SetRelease>& release);
    // Stages a draft night: the table with its boosters and its collider, the guests seated;
    // the guests' figures go to the draft's spawnedNpcs.
    void SetUpRoomForBoosterDraft(const std::vector<std::shared_ptr<CastRecords::NPC>>& guests);
    // The party of the final tournament's release.
    void SetUpRoomForBigTournament();
    // One guest at a party spot: the named character, or else the last of the list; every entry of
    // the list with its name leaves the list. None for an empty list or a name no character has.
    engine::GameObject* SpawnNpcForParty(SetReleaseManagers::PartySpawnPoint& spawnPoint, std::vector<NpcRef>& listToChooseFrom,
                                         const std::string& npcName);
    // The last guest taken from a list (the best liked) shows its hearts a moment later.
    static void CheckIfSpawnedNpcNeedsHeartEffect(const std::vector<NpcRef>& listToChooseFrom, engine::GameObject* figure);
    void ToggleSetReleaseRoomObjects(bool toggle);
    void ToggleFinalTournamentRoomSetup(bool toggle);
    // A party conversation ended: with ordered conversations the next one's spot shows.
    void EnableNextDialogueCollider();
    // Every party conversation's spot on or off (on: only the next one for ordered conversations).
    void ToggleAllPartyDialogueColliders(bool toggle);
    // The final battle: the challenger against the antagonist at the final-battle seats, the
    // party's guests watching; the antagonist's words before and after, the battle between.
    static constexpr const char* finalBattleChallengerName = "Vadevev";
    static constexpr const char* finalBattleAntagonistName = "Zivuruv";
    static constexpr const char* finalBattleIntroNode = "ZivuruvFinalBattleIntro";
    static constexpr const char* finalBattleEndNode = "ZivuruvEndFinalBattle";
    static constexpr const char* finalBattleMusic = "FinalBattleMusic";
    std::vector<engine::Ref<engine::GameObject>> spawnedContestantsForFinalBattle;
    void SetUpRoomForFinalBattle();
    void StartZivuruvFinalBattleIntro();
    void FinalBattleStart();
    void StartZivuruvEndBattleDialogue();
    RoomState GetCurrentRoomState() const { return currentRoomState; }

private:
    void ClearBoosterDraftStaging();
};
