#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"
#include "engine/math/Vector3.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/CastTypes.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class AmbientRotation;

// Booster draft nights: the booking on the wall calendar and the night itself, a small state
// machine moved on each time the UI comes back to the room. Three guests sit at the table with
// twelve sealed boosters; in each of three rounds the player takes one, each guest takes one at
// random, and the player opens theirs. Side menus stay closed while a draft night runs.
class BoosterDraftManager : public engine::Component {
public:
    enum class BoosterDraftState : std::int32_t {
        Start = 0,
        OpenBooster = 1,
        AfterBoostersOpened = 2,
        EndDialoguesFinished = 3,
        SelectBooster = 4,
    };
    // One booster on the table.
    struct BoosterDraftBooster {
        std::shared_ptr<Types::Booster> booster;
        engine::Ref<engine::GameObject> boosterObject;
        bool selected = false;
        std::string localisedPrompt;
    };
    using NpcRef = std::shared_ptr<CastRecords::NPC>;
    using HandTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;

    static constexpr std::int32_t nGuests = 3;
    static constexpr std::int32_t nRounds = 3;

    // The booked draft night; the smallest int when none is booked.
    std::int32_t upcomingBoosterDraftTurn = std::numeric_limits<std::int32_t>::min();
    bool boosterDraftUnlocked = false;
    bool boosterDraftOccurred = false;
    // Scene data: where the player's booster slides to, and one point per guest pick.
    engine::Ref<engine::Transform> playerRecievalPoint;
    std::vector<engine::Ref<engine::Transform>> otherRecievalPoints;
    bool boosterDraftOccurring = false;
    BoosterDraftState boosterDraftState = BoosterDraftState::Start;
    std::vector<NpcRef> currentNpcs;
    // Scene data: makes a guest's hand that fetches a booster.
    HandTemplate npcHand;
    // The guests' figures, filled by the room's staging.
    std::vector<engine::Ref<engine::GameObject>> spawnedNpcs;
    // Scene data: the booster places on the table, in lay-out order.
    std::vector<engine::Ref<engine::GameObject>> boosterObjects;
    std::int32_t lastNpcDialogueIndex = 9999;
    std::vector<BoosterDraftBooster> boostersForDraft;
    std::shared_ptr<Types::Booster> lastSelectedBooster;
    std::int32_t nBoostersSelected = 0;
    // The set of the last booked draft; the same set is not drafted twice in a row.
    std::int32_t lastBoosterDraftSetId = -1;

    static engine::Decimal DefaultBoosterDraftPrice() { return engine::Decimal(50); }
    static engine::Decimal DiscountBoosterDraftPrice() { return engine::Decimal(40); }
    // 40 with the discount, else 50.
    engine::Decimal BoosterDraftPrice() const;
    // More than two days have passed since the last set release.
    bool CanGetBoosterDraftDiscount() const;
    // With the discount the next set to release, otherwise the latest released set.
    std::shared_ptr<Types::Set> GetBoosterDraftSet() const;
    bool CanCreateBoosterDraft() const;
    // Books and pays the draft for that turn.
    void CreateBoosterDraftForTurn(std::int32_t turn);
    // A draft is booked for today or later.
    bool UpcomingBoosterDraftBooked() const;
    bool AlreadyBookedDraftForSet() const;
    // True on the booked draft night.
    bool IsBoosterDraftNight(std::int32_t day) const;
    // The booked draft moves one night later (the player spends its night on the island).
    void PostponeBoosterDraftNight();

    // The night, from the end of the day's summary.
    void StartBoosterDraft();
    // The three roster characters who like the player most; equal hearts in random order.
    // Throws when the roster has fewer talking characters than the table has guests.
    std::vector<NpcRef> GetNpcsForBoosterDraft() const;
    void GenerateBoostersForDraft();
    // "Feeling" and the booster's commonest colour (more than two cards) or else its commonest ability.
    static std::string GeneratePromptForBooster(const Types::Booster& booster);
    void NextBoosterDraftStep();
    void BoosterSelected(engine::GameObject* boosterObject);
    void OpenSelectedBooster();
    void SetupNextStepCallback();
    void RemoveBoosterFromSelection(BoosterDraftBooster& booster);
    void StartMovingBoosterBack(engine::GameObject* hand, engine::GameObject* booster);
    void DisableAllBoosterObjects();
    void ToggleBoosterObjectColliders(bool toggle);

    const std::shared_ptr<Types::Set>& UpcomingBoosterDraftSet() const { return upcomingBoosterDraftSet; }
    void SetUpcomingBoosterDraftSet(std::shared_ptr<Types::Set> set) { upcomingBoosterDraftSet = std::move(set); }

private:
    void StartGuestDialogue(bool opening);
    // Marks the table entry of that object taken and hides it; true when it was the last one
    // still travelling.
    void BoosterArrived(engine::GameObject* boosterObject);

    std::shared_ptr<Types::Set> upcomingBoosterDraftSet;
    std::int32_t boostersTravelling = 0;
    std::vector<engine::Ref<engine::GameObject>> hands;
    std::vector<engine::Vector3> homePositions;
};

// A booster on the draft table: the player hovers it to see its hint and selects it to take it.
class DraftBoosterHandler : public WorldCollider {
public:
    // The booster's tilt while it holds the focus.
    engine::Ref<AmbientRotation> focusRotation;
    engine::Ref<BoosterDraftManager> boosterDraftManager;

    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;
    void StopRotation();
};
