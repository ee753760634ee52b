#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/ManagerUtility.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/DialogueCameraPositionState.h"
#include "game/core/types/RoomTypes.h"

class BasicScaleAnimate;
class SetPreviewManager;
class RoomStateManager;
class ScreenBlackoutManager;
class DaySummary;
class ZiverManager;
namespace engine {
class GameObject;
}

// Set releases and their party nights: the order in which the sets come out, which set is next
// and on which day, the parties' scripts, the release as the party begins, the party's dialogue
// count that shows the exit door, and the guests' four remarks about the new set.
class SetReleaseManagers : public engine::Component {
public:
    // One conversation at a party.
    struct SetReleaseDialogue {
        std::shared_ptr<Types::NpcScript> script;
        std::string primaryNpcName;
        std::vector<std::string> otherNpcNames;
        bool zeridodaInDialogue = false;
    };

    // One release night's party.
    struct SetRelease {
        std::vector<std::shared_ptr<SetReleaseDialogue>> dialogues;
        bool orderedDialogues = false;
        bool finalTournament = false;
    };

    struct PartySpawnPoint {
        engine::Ref<engine::GameObject> point;  // the guest becomes its child
        bool facingForward = false;
        bool facingLeft = false;
        bool occupied = false;
    };

    // A spot in the room where a party group can stand.
    struct PartySpawnArea {
        std::vector<PartySpawnPoint> spawnPoints;
        bool empty = true;
        bool zeridodasFriend = false;
        engine::Ref<engine::GameObject> dialogueCollider;
        DialogueCameraPositionState cameraPosition = DialogueCameraPositionState::PartyGroup1;
        bool dialogue = false;
        std::int32_t dialogueIndex = -1;
    };

    static constexpr std::int32_t daysBetweenSetReleases = 14;
    static constexpr std::int32_t firstDayForSetRelease = 10;

    engine::Ref<engine::GameObject> setReleaseExitDoor;
    engine::Ref<ZiverManager> ziverManager;
    engine::Ref<RoomStateManager> roomStateManager;
    ManagerUtility::ImplementationRef<DaySummary> turnSummaryManager;
    std::vector<std::shared_ptr<SetRelease>> setReleases;
    // Debug flavour only: the first release comes on day 1.
    bool debugSetRelease = false;
    engine::Ref<ScreenBlackoutManager> screenBlackoutManager;
    // The release screen whose title the release writes.
    engine::Ref<SetPreviewManager> setPreviewManager;
    std::shared_ptr<SetRelease> currentSetRelease;
    bool setReleaseOcurring = false;
    bool setReleasesUnlocked = false;
    // Position of the next release night's script.
    std::int32_t nextSetReleaseIndex = 0;
    std::int32_t dialoguesStarted = 0;
    std::int32_t dialoguesForParty = 0;
    // Set ids in release order.
    std::vector<std::int32_t> setOrder;
    std::vector<std::string> currentSetReleaseMessages;
    std::vector<std::string> availableCurrentSetReleaseMessages;

    void Awake() override;
    void Start() override;

    std::int32_t NextSetReleaseIndex() const { return nextSetReleaseIndex; }
    void SetNextSetReleaseIndex(std::int32_t value) { nextSetReleaseIndex = value; }
    bool SetReleasesUnlocked() const { return setReleasesUnlocked; }
    void SetSetReleasesUnlocked(bool value) { setReleasesUnlocked = value; }
    static constexpr std::int32_t FirstDayForSetRelease() { return firstDayForSetRelease; }

    // The day of the next release: the first of day 10, 24, 38, ... that is today or later.
    std::int32_t GetNextSetReleaseDay() const;
    std::int32_t GetPreviousSetReleaseDay() const;
    // The first set of the release order that exists and is not released, or none.
    std::shared_ptr<Types::Set> GetNextSetToRelease() const;
    // The latest released sets, latest first.
    std::vector<std::shared_ptr<Types::Set>> GetNLatestReleasedSets(std::int32_t nSets) const;
    void SetSetOrder(std::vector<std::int32_t> order) { setOrder = std::move(order); }
    // Tonight's party script; moves the script index on.
    std::shared_ptr<SetRelease> GetNextSetRelease();
    std::shared_ptr<SetRelease> GetFinalTournamentSetRelease();
    void SetDialoguesForParty(std::int32_t toSet);
    void SetupCurrentSetReleaseMessages(const std::shared_ptr<Types::Set>& currentSet);
    // The next party remark about the newly released set, translated.
    std::string GetLocalisedMessageForCurrentSetRelease();
    // Releases the set as the party begins and opens its preview.
    void StartSetReleaseInRoom();
    void StartPartyDialogue(const std::shared_ptr<Types::NpcScript>& scriptToStart, const std::string& primaryCharacterName,
                            BasicScaleAnimate* bounce, DialogueCameraPositionState camera);
    // Ends the release night; the party's exit door calls it.
    void EndSetRelease();

private:
    bool FinalTournamentTonight() const { return currentSetRelease && currentSetRelease->finalTournament; }
    void ShowExitDoor(bool show);
};
