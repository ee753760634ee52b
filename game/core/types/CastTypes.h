#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Decimal.h"
#include "engine/math/Vector2.h"
#include "game/core/EnumHelper.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
class Sprite;
class Texture;
}  // namespace engine
namespace Types {
struct NpcScript;
}
class SaveUtility;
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
std::string EnumName(CustomerType v);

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
    // The script that holds this template, if any: held weakly, as the script holds the template.
    std::weak_ptr<Types::NpcScript> script;
};

// One run of a conversation, made from its template.
class DialogueEvent {
public:
    DialogueEndSpecialEvent dialogueEndSpecialEvent = DialogueEndSpecialEvent::None;
    std::string startingNode;
    std::vector<std::shared_ptr<DialogueOutcome>> outcomes;
    std::vector<std::shared_ptr<DialogueVariable>> dialogueVariables;
};

// How a character's figure moves: one frame list per animation type.
enum class CustomerAnimationType : std::int32_t {
    WalkingForward = 0,
    WalkingBackward = 1,
    IdleForward = 2,
    IdleBackward = 3,
    Slimed = 4,
};

std::string EnumName(CustomerAnimationType v);

// The frames of one animation type of a figure.
class CustomerAnimationState {
public:
    CustomerAnimationType type = CustomerAnimationType::IdleForward;
    std::vector<std::shared_ptr<engine::Texture>> frames;
};

// One look a generated customer may wear: its frames and its footsteps.
class AnimationStateParent {
public:
    std::vector<CustomerAnimationState> animationStates;
    std::string footstepSound;
};

// A named character or generated customer: one record per character, shared by reference by the
// roster, the customers in the room, dialogue and the scene hand-over, so a change of hearts is
// seen everywhere.
class NPC {
public:
    // A portrait that replaces the normal one once enough flavour conversations have happened.
    class OverridePortrait {
    public:
        std::int32_t minFlavourTextNumber = 0;
        std::shared_ptr<engine::Sprite> portrait;
    };

    // Every character walks at this speed; the speed factors pace the figure's frames only.
    static constexpr float baseCustomerMovementSpeed = 1.8f;

    // The key name in English: lookups match on it, the screen shows its translation.
    std::string name;
    std::string overrideNameForDialogue;
    bool male = false;
    bool partyGoer = false;
    // The character's figure; carries its dialogue component and, for scheduled characters,
    // its schedule.
    engine::GameObject* figureTemplate = nullptr;
    std::string footstepSound;
    std::shared_ptr<engine::Sprite> portrait;
    std::shared_ptr<engine::Sprite> beachPortrait;
    std::shared_ptr<engine::Sprite> slimedBeachPortrait;
    std::optional<std::vector<OverridePortrait>> overridePortraits;
    engine::Vector2 portraitOffset;
    float currentSpeedModifier = 1.0f;
    std::int32_t nHearts = 0;
    engine::Vector2 cgiPortraitOffset;
    engine::Vector2 cgiPortraitOffsetFinalBlow;
    float defaultSpeedModifier = 1.0f;
    std::int32_t id = 0;
    std::int32_t lastFlavourTextIndex = 0;
    // The figure's walk and idle frames; empty keeps the template's own.
    std::vector<CustomerAnimationState> animationStates;
    CustomerType customerType = CustomerType::Other;

    // The portrait to show now: the island's beach portraits (slimed after a lost battle unless
    // forceNoSlime), else the first override whose threshold is reached, else the normal one.
    std::shared_ptr<engine::Sprite> GetPortrait(bool forceNoSlime) const;
    std::string GetLocalisedName() const;
    bool FirstEncounter() const { return lastFlavourTextIndex == 0; }
    float GetCurrentSpeed() const { return baseCustomerMovementSpeed; }
    void ToggleSlowSpeed(bool slow) { currentSpeedModifier = slow ? defaultSpeedModifier * 0.65f : defaultSpeedModifier; }

    std::int32_t Id() const { return id; }
    void SetId(std::int32_t value) { id = value; }
    CustomerType GetCustomerType() const { return customerType; }
    void SetCustomerType(CustomerType value) { customerType = value; }
    std::int32_t LastFlavourTextIndex() const { return lastFlavourTextIndex; }
    void SetLastFlavourTextIndex(std::int32_t value) { lastFlavourTextIndex = value; }
    const std::vector<CustomerAnimationState>& AnimationStates() const { return animationStates; }
    void SetAnimationStates(std::vector<CustomerAnimationState> value) { animationStates = std::move(value); }

    // The changing state of the character for the save slot. The save record's header needs this
    // one first, so its type comes in as a template argument.
    template <class Save = SaveUtility>
    std::shared_ptr<typename Save::SavedNpc> GetSavedNpc() const {
        auto saved = std::make_shared<typename Save::SavedNpc>();
        saved->id = id;
        saved->lastFlavourTextIndex = lastFlavourTextIndex;
        saved->nHearts = nHearts;
        saved->customerType = customerType;
        return saved;
    }
};

}  // namespace CastRecords

GAME_ENUM_COUNT(CastRecords::CustomerType, 5);
GAME_ENUM_COUNT(CastRecords::CustomerAnimationType, 5);
GAME_ENUM_COUNT(CastRecords::DialogueVariableType, 4);
GAME_ENUM_COUNT(CastRecords::DialogueEndSpecialEvent, 33);
