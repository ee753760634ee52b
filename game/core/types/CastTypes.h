#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Decimal.h"
#include "game/core/EnumHelper.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine
namespace Types {
struct NpcScript;
}
class YarnProgram;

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

// What kind of value a dialogue variable holds.
enum class DialogueVariableType : std::int32_t {
    Card = 0,
    MoneyFixed = 1,
    MoneyRangeOfMarketPrice = 2,
    ReputationFixed = 3,
};

// What a conversation leads into when it ends.
enum class DialogueEndSpecialEvent : std::int32_t {
    None = 0,
    Mail = 1,
    DeckComparison = 2,
    Bounty = 3,
    RodedoveTutorialWaitForLaptop = 4,
    GoToSeasonReward = 5,
    GoToWeeklyGoalSelection = 6,
    ZeridodaSellingCardTutorial = 7,
    TournamentScript = 8,
    EnableNewspaper = 9,
    UnlockMagazine = 10,
    TriggerZeridodaNotification = 11,
    UnlockBorracSo = 12,
    ZeridodaLeaveStore = 13,
    ZiverBrainConvo = 14,
    StartFinalTournament = 15,
    ZivuruvFinalBattleStart = 16,
    ZivuruvFinalBattleEnd = 17,
    ZivuruvWhiteLight = 18,
    ZeridodaPostTransformation = 19,
    TagTutorialEnd = 20,
    BinderTutorial = 21,
    GoToTagSelection = 22,
    UnlockRequests = 23,
    UnlockSetReleases = 24,
    UnlockBoosterDraft = 25,
    UnlockClearanceSale = 26,
    UnlockTournaments = 27,
    BoosterDraftDialogue = 28,
    TrendingTutorial = 29,
    RarireLegendaryCard = 30,
    RecieveFailStateCarePackage = 31,
    UnlockBargainBin = 32,
};

std::string EnumName(DialogueVariableType v);
std::string EnumName(DialogueEndSpecialEvent v);

// The outcome of a conversation that ends at a given node.
class DialogueOutcome {
public:
    std::string nodeName;
    std::vector<std::string> playerGainVariables;
    std::vector<std::string> playerLossVariables;
    std::int32_t hearts = 0;
};

// An authored variable of a conversation: how its value is chosen.
class DialogueVariableTemplates {
public:
    DialogueVariableType variableType = DialogueVariableType::Card;
    std::string variableName;
    std::string relativeVariable;
    bool randomReleasedCard = false;
    std::int32_t cardId = -1;
    bool cardFromPlayersInventory = false;
    bool mostExpensiveCardFromPlayersInventory = false;
    bool legendaryCard = false;
    Types::LegendaryCardUnlock legendaryUnlockCondition = Types::LegendaryCardUnlock::GivenByPhantomMask;
    bool tornCardName = false;
    bool shinyCard = false;
    std::vector<Types::CardRarity> potentialCardRarities;
    float fixedAmount = 0.0f;
    float rangeMin = 0.0f;
    float rangeMax = 0.0f;
};

// A variable with its concrete value for one run of a conversation.
class DialogueVariable {
public:
    std::string variableName;
    DialogueVariableType type = DialogueVariableType::Card;
    std::shared_ptr<Types::PhysicalCard> card;
    bool tornCardName = false;
    engine::Decimal amount;
    std::string variableText;
    std::shared_ptr<Types::LegendaryCard> legendaryCard;
};

// A conversation template: which programs may run, where its dialogue starts, what it leads to.
class DialogueEventTemplate {
public:
    std::vector<std::shared_ptr<YarnProgram>> potentialYarnScripts;
    std::string startingNode;
    DialogueEndSpecialEvent dialogueEndSpecialEvent = DialogueEndSpecialEvent::None;
    std::vector<std::shared_ptr<DialogueOutcome>> outcomes;
    std::vector<std::shared_ptr<DialogueVariableTemplates>> dialogueVariables;
    std::shared_ptr<Types::NpcScript> script;
};

// One run of a conversation, made from its template.
class DialogueEvent {
public:
    DialogueEndSpecialEvent dialogueEndSpecialEvent = DialogueEndSpecialEvent::None;
    std::string startingNode;
    std::vector<std::shared_ptr<DialogueOutcome>> outcomes;
    std::vector<std::shared_ptr<DialogueVariable>> dialogueVariables;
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
    std::string GetLocalisedName() const;
};

}  // namespace CastRecords

GAME_ENUM_COUNT(CastRecords::CustomerType, 5);
GAME_ENUM_COUNT(CastRecords::CustomerAnimationType, 5);
GAME_ENUM_COUNT(CastRecords::DialogueVariableType, 4);
GAME_ENUM_COUNT(CastRecords::DialogueEndSpecialEvent, 33);
