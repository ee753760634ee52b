#pragma once
// Room, customer and calendar side of the shared records: decorations, visits, customers in the
// shop, the walking graph, per-day overrides and the wall calendar.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/EnumHelper.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/DialogueCameraPositionState.h"

namespace engine {
class GameObject;
class Transform;
class Sprite;
class Material;
}  // namespace engine
class CustomerElements;

namespace Types {

enum class DecorationCategory : std::int32_t {
    SmallDecoration = 0,
    BigDecoration = 1,
    FloorCovering = 2,
    Floor = 3,
    Wall = 4,
    Poster = 5,
    Curtain = 6,
};
enum class CurtainCategory : std::int32_t { Double = 0, SmallSingle = 1, LargeSingle = 2 };
enum class CustomerRoutine : std::int32_t {
    Walking = 0,
    ThinkingAboutBuying = 1,
    WaitingToBeServed = 2,
    WaitingAtTable = 3,
    SetReleaseWaiting = 4,
};
enum class WaypointGoalType : std::int32_t {
    BuyingCard = 0,
    TakingCardToCheckout = 1,
    TalkToPlayer = 2,
    LeavingStore = 3,
    WaitingAtTable = 4,
    SetReleaseWalkaround = 5,
};
enum class CustomerBehaviour : std::int32_t { BuyCard = 0, TalkToPlayer = 1, LeaveStore = 2, WalkAroundAtSetRelease = 3 };
enum class WaypointCategory : std::int32_t { None = 0, Checkout = 1, TableWaiting = 2, QueuePoint = 3, EntryExit = 4, DoorBell = 5 };
enum class CalendarDayEventType : std::int32_t {
    Mail = 0,
    Devevo = 1,
    SetRelease = 2,
    Tournament = 3,
    NewspaperEventPositive = 4,
    BoosterDraft = 5,
    ClearanceSale = 6,
    NewspaperEventNegative = 7,
    TaxDue = 8,
    CgiAirlines = 9,
};
enum class TutorialState : std::int32_t { Welcome = 0, ReputationInfo = 1, WarlockRules = 2 };

std::string EnumName(DecorationCategory v);
std::string EnumName(WaypointGoalType v);

class Decoration {
public:
    std::string name;
    DecorationCategory category = DecorationCategory::SmallDecoration;
    std::string description;
    std::shared_ptr<engine::Sprite> image;
    std::shared_ptr<engine::Material> curtainMaterial;
    CurtainCategory curtainCategory = CurtainCategory::Double;
    engine::Color wallColour;
    std::shared_ptr<engine::Sprite> wallTexture;
    // The room object of the decoration: for floors and rugs the object in the room that is
    // switched on and off; for spot decorations the template, whose object name identifies it.
    engine::GameObject* objectTemplate = nullptr;
    // Builds a copy of the template under a parent, named as the template (spot decorations).
    ObjectTemplate copyTemplate;
    bool defaultForCategory = false;
    bool startWithDecoration = false;
    bool queensLetter = false;
    bool setPoster = false;
    bool devevoOnly = false;
    bool islandOnly = false;
    bool islandTrophy = false;
    bool islandFinalTrophy = false;

    std::int32_t CurrentSpotIndex() const { return currentSpotIndex; }
    void SetCurrentSpotIndex(std::int32_t v) { currentSpotIndex = v; }
    bool GetInRoom() const { return inRoom; }
    // Leaving the room also leaves the spot.
    void SetInRoom(bool flag) {
        inRoom = flag;
        if (!flag) currentSpotIndex = -1;
    }
    bool GetOwned() const { return owned; }
    void SetOwned(bool v) { owned = v; }
    std::int32_t Id() const { return id; }
    void SetId(std::int32_t v) { id = v; }
    // The translated label of the decoration's category.
    std::string LocalisedName() const;
    void SetLocalisedName(std::string v) { localisedName = std::move(v); }

private:
    std::int32_t currentSpotIndex = -1;
    bool inRoom = false;
    bool owned = false;
    std::int32_t id = 0;
    std::string localisedName;
};

using DialogueEventTemplateRef = std::shared_ptr<CastRecords::DialogueEventTemplate>;
using NpcRef = std::shared_ptr<CastRecords::NPC>;

struct CustomerToVisit {
    NpcRef npc;
    CustomerBehaviour behaviour = CustomerBehaviour::BuyCard;
    DialogueEventTemplateRef dialogueEvent;
    DialogueEventTemplateRef flavourEvent;
    bool generatedByReputation = false;
};

struct NpcScript {
    std::int32_t day = 0;
    float timeToVisit = 0.0f;
    DialogueEventTemplateRef dialogueEvent;
    DialogueCameraPositionState cameraPosition = DialogueCameraPositionState::Counter;
};

struct ScriptedNpcToVisit {
    NpcRef npc;
    float timeVisiting = 0.0f;
    CustomerBehaviour behaviour = CustomerBehaviour::BuyCard;
    DialogueEventTemplateRef dialogueEvent;
    DialogueEventTemplateRef flavourEvent;
    std::shared_ptr<NpcScript> script;
};

class WaypointPath;

// One spot of the shop floor's walking graph (scene data). The graph is owned by the customer
// manager's waypoint list, which lives as long as the scene: the links between spots and the
// steps of routes point at the spots without owning them, so the graph holds no cycle.
class Waypoint : public std::enable_shared_from_this<Waypoint> {
public:
    engine::Transform* transform = nullptr;  // the spot's identity
    engine::GameObject* cardDisplay = nullptr;
    WaypointCategory category = WaypointCategory::None;
    std::int32_t queueOrder = 0;
    std::vector<engine::Transform*> adjacentTransforms;
    bool idleForward = false;
    bool idleLeft = false;
    bool suitableForSetRelease = true;
    std::vector<Waypoint*> adjacentWaypoints;

    const std::vector<std::shared_ptr<WaypointPath>>& Paths() const { return paths; }
    void SetPaths(std::vector<std::shared_ptr<WaypointPath>> value) { paths = std::move(value); }
    std::vector<std::shared_ptr<WaypointPath>>& MutablePaths() { return paths; }

    // The first stored route from here whose last step is `other`; throws when there is none.
    std::shared_ptr<WaypointPath> GetShortestPath(const Waypoint& other) const;
    // Whether one of the source's routes ends here.
    bool Seen(const Waypoint& source) const;
    bool Equals(const Waypoint& other) const { return transform == other.transform; }
    // The spot's object name, for messages.
    std::string Name() const;

private:
    std::vector<std::shared_ptr<WaypointPath>> paths;
};

class WaypointPath {
public:
    WaypointPath() = default;
    explicit WaypointPath(Waypoint* start) : steps{start} {}
    std::vector<Waypoint*> steps;
};

class CustomerGoal {
public:
    CustomerGoal(WaypointGoalType type, std::shared_ptr<Waypoint> position)
        : goalType(type), goalPosition(std::move(position)) {}
    WaypointGoalType goalType = WaypointGoalType::BuyingCard;

    const std::shared_ptr<Waypoint>& GoalPosition() const { return goalPosition; }
    void SetGoalPosition(std::shared_ptr<Waypoint> value) { goalPosition = std::move(value); }

private:
    std::shared_ptr<Waypoint> goalPosition;
};

// One visitor inside the shop. Its figure is a scene object that the shop floor destroys when
// the visitor leaves; the record holds it by a reference that reads as dead from then on.
// The operations that reach the figure's parts are defined with the shop floor.
class CustomerInStore {
public:
    NpcRef npc;
    std::shared_ptr<Waypoint> nextWaypoint;
    std::shared_ptr<Waypoint> currentWaypoint;
    std::shared_ptr<WaypointPath> currentPath;
    float routineTimer = 0.0f;
    float routineTimerMax = 0.0f;
    std::shared_ptr<CardStoreListing> carryingCard;
    DialogueEventTemplateRef dialogueEvent;
    DialogueEventTemplateRef flavourEvent;
    bool inQueue = false;
    bool generatedByReputation = false;

    engine::GameObject* Model() const;
    // Also caches the figure's parts.
    void SetModel(engine::GameObject* figure);
    CustomerElements* Elements() const;
    const std::shared_ptr<CustomerGoal>& GetGoal() const { return goal; }
    CustomerRoutine Routine() const { return routine; }
    // Walking also puts the character's frame speed back to its own.
    void SetRoutine(CustomerRoutine value);

    // A new goal, with the route to it from the current spot.
    void SetGoal(const std::shared_ptr<Waypoint>& goalWaypoint, WaypointGoalType goalType);
    void DetermineNextWaypoint();
    bool IsNStepsFromGoal(std::int32_t n) const;
    void SetNewRoutineTimer(float seconds);
    // Adds the frame's time; true once the timed routine has run out.
    bool CheckIfRoutineTimerFinished();

private:
    // Index of the current spot in the current route's steps, or -1.
    std::int32_t CurrentStepIndex() const;

    engine::Ref<engine::GameObject> model;
    std::shared_ptr<CustomerGoal> goal;
    engine::Ref<CustomerElements> customerElements;
    CustomerRoutine routine = CustomerRoutine::Walking;
};

struct BuyingCustomerDayOverride {
    std::int32_t turn = 0;
    std::vector<float> enteringTimes;
    std::string description;
};

struct DaySpeedOverride {
    std::int32_t turn = 0;
    float daySpeedMultiplier = 0.0f;
    std::string description;
};

struct CalendarDayEvent {
    CalendarDayEventType type = CalendarDayEventType::Mail;
    bool seen = false;
    std::string overrideTooltipText;
};

struct CalendarDay {
    std::int32_t dayNumber = 0;
    std::vector<std::shared_ptr<CalendarDayEvent>> dayEvents;
};

struct CalendaryDayEventMapping {
    CalendarDayEventType type = CalendarDayEventType::Mail;
    std::shared_ptr<engine::Sprite> sprite;
    std::string tooltipText;
};

}  // namespace Types

GAME_ENUM_COUNT(Types::DecorationCategory, 7);
GAME_ENUM_COUNT(Types::CurtainCategory, 3);
GAME_ENUM_COUNT(Types::CustomerRoutine, 5);
GAME_ENUM_COUNT(Types::WaypointGoalType, 6);
GAME_ENUM_COUNT(Types::CustomerBehaviour, 4);
GAME_ENUM_COUNT(Types::WaypointCategory, 6);
GAME_ENUM_COUNT(Types::CalendarDayEventType, 10);
GAME_ENUM_COUNT(Types::TutorialState, 3);
