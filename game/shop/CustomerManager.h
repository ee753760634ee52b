#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/ControllerManager.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine
class AudioManager;
class CardsForSaleManager;
class CustomerAnimation;
class CustomerElements;
class DialogueUI;
class ShopDay;
class NPCUtility;
class RushHourManager;

// The shop's visitors: who comes each day, how each one is put into the shop, how they walk the
// shop floor's waypoint graph, choose a stand, decide to buy, queue at the checkout and leave.
class CustomerManager : public engine::Component, public ControllerManager::RoomContinueSource {
public:
    using CustomerRef = std::shared_ptr<Types::CustomerInStore>;
    using WaypointRef = std::shared_ptr<Types::Waypoint>;
    using Behaviour = Types::CustomerBehaviour;
    using GoalType = Types::WaypointGoalType;
    using Routine = Types::CustomerRoutine;

    // Scene data.
    engine::Ref<engine::GameObject> cardsForSaleManager;  // the object holding the stands' manager
    DialogueUI* dialogueUi = nullptr;                       // handed to a talking visitor at the counter
    std::vector<WaypointRef> storeWaypoints;
    engine::Ref<CustomerElements> dogAtCounter;
    engine::AnimationCurve chanceOfBuyingCardRelativeToPrice;  // asking price / reference price -> chance

    std::vector<std::shared_ptr<Types::ScriptedNpcToVisit>> scriptedNpcsToVisit;
    std::vector<std::shared_ptr<Types::CustomerToVisit>> customersToVisit;  // in arrival order
    std::vector<CustomerRef> customersInStore;                              // in spawn order
    engine::Ref<RushHourManager> rushHourManager;
    engine::Ref<ShopDay> gameTurnManager;
    std::int32_t lastCustomerIndexAdded = 0;
    std::int32_t lastScriptedNpcIndexAdded = 0;
    float shopOpenTime = 9.0f;
    float shopCloseTime = 18.0f;
    engine::Ref<NPCUtility> npcUtility;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::AudioSource> doorbellSource;
    std::vector<std::int32_t> chosenDialogueIndexes;  // across all talking visitors of the scene
    bool canSpawnCustomers = true;
    bool buyingFirstCard = true;  // the first buy decision of the scene is always a sale
    float customerWaitAtTableTime = 0.0f;

    std::vector<std::shared_ptr<Types::ScriptedNpcToVisit>>& ScriptedNpcsToVisit() { return scriptedNpcsToVisit; }
    std::vector<std::int32_t>& ChosenDialogueIndexes() { return chosenDialogueIndexes; }
    void SpawnCustomers(bool value) { canSpawnCustomers = value; }
    const std::vector<CustomerRef>& GetCustomersInStore() const { return customersInStore; }

    // The managers, the hours, the table wait, the dog, the door bell's source and the walking
    // graph; a graph that breaks its invariants is a scene data error naming the waypoint.
    void Start() override;
    void Update() override { UpdateCustomersInStore(); }

    // ---- the day's plan and the arrivals ----
    void ResetCustomers();
    std::vector<std::shared_ptr<Types::ScriptedNpcToVisit>> SetUpScriptedNpcs(std::int32_t dayNumber);
    std::vector<std::shared_ptr<Types::CustomerToVisit>> SetUpBuyingCustomers(std::int32_t currentTurn);
    std::vector<std::shared_ptr<Types::CustomerToVisit>> SetUpTalkingCustomers(std::int32_t currentTurn);
    // One more visit for the behaviour by a character not yet planned today; none when none is
    // found in 500 draws (or the roster has nobody for the behaviour).
    std::shared_ptr<Types::CustomerToVisit> AddNpcToVisit(Behaviour behaviour, std::int32_t currentTurn);
    std::shared_ptr<CastRecords::NPC> GetNpcForBehaviour(Behaviour behaviour) const;
    void ShuffleCustomersForDay();
    // The postman's and the weekly visitor's visits; none when the roster lacks the character.
    std::shared_ptr<Types::ScriptedNpcToVisit> SetUpRarire();
    std::shared_ptr<Types::ScriptedNpcToVisit> SetUpDevevo(bool forBargainBin);
    static std::shared_ptr<CastRecords::DialogueEventTemplate> GetDevevoGoalCompleteEvent(const CastRecords::NPC& devevo);
    static std::shared_ptr<CastRecords::DialogueEventTemplate> GetDevevoGoalFailedEvent(const CastRecords::NPC& devevo);
    void CreateNextCustomerInStore(bool forceCustomer);
    void CreateNextScriptedNpcInStore();
    CustomerRef SetUpNpcInStore(const std::shared_ptr<CastRecords::NPC>& npc, Behaviour behaviour,
                                const WaypointRef& spawnWaypoint,
                                const std::shared_ptr<CastRecords::DialogueEventTemplate>& dialogueEvent,
                                const std::shared_ptr<CastRecords::DialogueEventTemplate>& flavourEvent,
                                bool generatedByReputation);
    engine::GameObject* CreateNewNPC(const CastRecords::NPC& npc, const engine::Vector3& spawnPosition,
                                     CastRecords::CustomerAnimationType startingAnimation);
    CustomerRef CreateWalkingNpcInStoreForParty(const std::shared_ptr<CastRecords::NPC>& npc, const WaypointRef& waypoint);
    void CreateNamedCharacterInStore(const std::string& characterName, const engine::Transform* spawnTransform);

    // ---- the waypoint graph and walking ----
    // Checks the graph's invariants (a waypoint that breaks one is named in the error), then builds
    // every waypoint's neighbours and its route to every other waypoint.
    void SetUpWaypoints();
    void UpdateCustomersInStore();
    void UpdateCustomerWaypoint(Types::CustomerInStore& visitor, const WaypointRef& waypoint, GoalType goalType);
    void SendCustomerOutOfStore(Types::CustomerInStore& visitor);
    // The first waypoint of a category in list order, or none.
    WaypointRef GetWaypoint(Types::WaypointCategory category) const;

    // ---- stands, the buy decision and the checkout ----
    bool TryToSendCustomerToCardStand(Types::CustomerInStore& visitor);
    void CardAddedForSale();
    bool CheckIfCardSold(const std::shared_ptr<Types::CardStoreListing>& listing);
    void HandleSoldCard(const std::shared_ptr<Types::CardStoreListing>& listing);
    WaypointRef GetQueuePointByOrder(std::int32_t n) const;
    void CheckIfNeedingToQueue(const CustomerRef& visitor);
    void CustomerSelected(const Types::CustomerInStore& visitor);
    void CustomerHasBeenServed(const CustomerRef& visitor);
    void ServeCustomerAtCounter();
    bool CustomerAtCounter() const;
    // The continue button serves the customer waiting at the counter.
    bool OffersRoomContinue(ControllerManager::RoomContinueState state) const override {
        return state == ControllerManager::RoomContinueState::StartCustomerDialogue && CustomerAtCounter();
    }
    void RoomContinue(ControllerManager::RoomContinueState) override { ServeCustomerAtCounter(); }
    bool CustomerCarryingCard(const std::shared_ptr<Types::PhysicalCard>& card) const;
    void DismissCustomers();

private:
    void HandleCustomerWalking(const CustomerRef& visitor, std::size_t index, std::vector<std::size_t>& toRemove);
    void CustomerAtNextWaypoint(const CustomerRef& visitor, std::size_t index, std::vector<std::size_t>& toRemove);
    void CheckIfNeedingToPlayBell(Types::CustomerInStore& visitor);
    bool CheckIfArrivedAtWaypointIsGoal(const CustomerRef& visitor, std::size_t index, std::vector<std::size_t>& toRemove);
    void CheckIfNeedToPlayBellSound();
    void FinishThinkingAboutBuying(Types::CustomerInStore& visitor);
    void LeaveUnserved(Types::CustomerInStore& visitor);
    void ContinueSetReleaseWalk(Types::CustomerInStore& visitor);
    void LoseReputationForUnservedCustomer();
    void ToggleDog(bool toggle);
    bool InStore(const Types::CustomerInStore* visitor) const;
    CardsForSaleManager& Stands() const;
    WaypointRef RequiredWaypoint(Types::WaypointCategory category) const;
    void CheckWaypointGraph() const;
    static CustomerAnimation* Animation(const Types::CustomerInStore& visitor);
    static void TurnFigure(const Types::CustomerInStore& visitor, bool atGoal);
};
