#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EnumHelper.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine
namespace Types {
struct NpcScript;
}

// The records of the cast that the shared records, the save slot and the scene hand-over hold.
// The cast's own classes (`NPCUtility`, `CustomerDialogue`) live with the room and name these
// under their own names (`NPCUtility::NPC`, `CustomerDialogue::DialogueEventTemplate`).
namespace CastRecords {

enum class CustomerType : std::int32_t {
    Other = 0,
    DynamicCustomer = 1,
    GeneratedCustomer = 2,
    ScheduledNpc = 3,
    TaskBasedNpc = 4,
};

// The figure animations a character may bring (the customer animation names them as its own).
enum class CustomerAnimationType : std::int32_t {
    WalkingForward = 0,
    WalkingBackward = 1,
    IdleForward = 2,
    IdleBackward = 3,
    Slimed = 4,
};

// One animation of a figure: its frames in playing order.
struct CustomerAnimationState {
    CustomerAnimationType type = CustomerAnimationType::WalkingForward;
    std::vector<std::shared_ptr<engine::Texture>> frames;
};

// One look an anonymous customer can take: its animations and its footsteps.
struct AnimationStateParent {
    std::vector<CustomerAnimationState> animationStates;
    std::string footstepSound;
};

// A conversation template: where its dialogue starts.
class DialogueEventTemplate {
public:
    std::string startingNode;
    // The scripted visit it belongs to, or none.
    std::shared_ptr<Types::NpcScript> script;
};

// A named character or generated customer. The roster gives it the rest of its fields.
class NPC {
public:
    // Every character walks at this speed; the speed factors change only its frame rate.
    static constexpr float baseCustomerMovementSpeed = 1.8f;

    std::string name;
    bool male = false;
    // The character's figure; carries its dialogue component.
    engine::GameObject* figureTemplate = nullptr;
    // Empty: the figure keeps its own footsteps.
    std::string footstepSound;
    float currentSpeedModifier = 1.0f;
    std::int32_t nHearts = 0;
    float defaultSpeedModifier = 1.0f;
    std::int32_t id = 0;
    std::int32_t lastFlavourTextIndex = 0;
    // Empty: the figure keeps its template's frames.
    std::vector<CustomerAnimationState> animationStates;
    CustomerType customerType = CustomerType::Other;

    float GetCurrentSpeed() const { return baseCustomerMovementSpeed; }
    // No flavour conversation yet.
    bool FirstEncounter() const { return lastFlavourTextIndex == 0; }
};

}  // namespace CastRecords

GAME_ENUM_COUNT(CastRecords::CustomerType, 5);
GAME_ENUM_COUNT(CastRecords::CustomerAnimationType, 5);
