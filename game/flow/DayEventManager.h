#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/DaySchedule.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class GameObject;
}
class GameTurnManager;
class MarketplaceManager;
class PhoneManager;
class RodedoveManager;
class ScriptedEventManager;
class ScriptedNpcSchedule;

// Plans the shop's day: when a day starts it builds a schedule of timed events (arrivals, calls,
// news, new listings, the possible rush hour, scripted visits and events); while the shop runs
// it polls the schedule every 11th frame and fires whatever the clock has reached.
// The kinds of events and the calls that add one are its base's, in game/core.
class DayEventManager : public DaySchedule {
public:
    struct DayEvent {
        DayEventType type = DayEventType::Mail;
        float timeOccurring = 0.0f;  // clock hour with fraction, 14.5 is half past two
    };

    // Today's pending events in insertion order; a fired event is removed.
    std::vector<DayEvent> dayEventSchedule;
    std::int32_t framesToCheckEvent = 10;
    std::int32_t framesSinceLastEventCheck = 0;

    // Editor data.
    std::vector<Types::BuyingCustomerDayOverride> customerDayOverrides;
    std::vector<Types::DaySpeedOverride> daySpeedOverrides;
    engine::Ref<ScriptedNpcSchedule> phoneCallSchedule;  // none: no calls
    engine::Ref<engine::GameObject> marketplaceGo;
    engine::Ref<PhoneManager> phoneManager;
    engine::Ref<RodedoveManager> rodedoveManager;

    // Finds the day loop's and the scripted events' managers.
    void Awake() override;
    // The poll, only while the game state is Gameplay.
    void Update() override;

    void CreateEventsForDay(std::int32_t currentTurn);
    void AddEventToDaySchedule(float timeToTrigger, DayEventType eventType) override;
    void SlotInEventToDay(DayEventType eventType, float minTime, float maxTime, float freeTimeEitherSideOfEvent) override;
    void AddBountyToDay() override;
    std::vector<std::shared_ptr<Types::CustomerToVisit>> SetVisitingCustomersForDay(std::int32_t currentTurn,
                                                                                     float shopOpenTime,
                                                                                     float shopCloseTime);
    // The arrivals of the given visitors: one CustomerEntering event for each, or at the day's
    // fixed entering times when the day has an override.
    void SlotInVisitingCustomers(const std::vector<std::shared_ptr<Types::CustomerToVisit>>& visitors,
                                 std::int32_t currentTurn, float shopOpenTime, float shopCloseTime);
    void UpdateBounties(std::int32_t currentTurn);
    void UpdateGlobalEvents();
    void CreateNewListingsEvent(float timeOfEvent);
    // Advances the mail by a day; true when mail arrives today.
    bool UpdateMail();
    void CheckEventsToTrigger();
    void CheckDaySpeedOverride(std::int32_t currentTurn);
    // Whether the day's postman comes after midday: one day in ten from day 8 on; before that
    // no number is drawn for it.
    static bool PostmanComesLate(std::int32_t currentTurn);

protected:
    // Runs the handler of one due event; fails for a type that has none.
    virtual void TriggerEvent(DayEventType type);

private:
    void AddIslandLossVisit();
    void AddPhoneCalls(std::int32_t currentTurn);
    void AddPostmanVisit(std::int32_t currentTurn);
    void AddWeeklyVisitor(std::int32_t currentTurn);
    GameTurnManager& Turns() const;
    ScriptedEventManager& ScriptedEvents() const;
    MarketplaceManager& Marketplace();
    PhoneManager& Phone() const;
    RodedoveManager& Bird() const;

    engine::Ref<GameTurnManager> gameTurnManager;
    engine::Ref<ScriptedEventManager> scriptedEventManager;
    engine::Ref<MarketplaceManager> marketplaceManager;
};
