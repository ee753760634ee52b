#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/types/RoomTypes.h"

// The shop's customers. The day loop reads who is in the store already; the customers are built
// with the shop floor.
class CustomerManager : public engine::Component {
public:
    std::vector<std::shared_ptr<Types::CustomerInStore>> customersInStore;

    // A customer in the shop carries a listing of that card copy.
    bool CustomerCarryingCard(const std::shared_ptr<Types::PhysicalCard>& card) const {
        for (const auto& customer : customersInStore)
            if (customer && customer->carryingCard && customer->carryingCard->card && customer->carryingCard->card->Equals(card))
                return true;
        return false;
    }

    // Whether a customer waits at the counter, and serving them (the checkout queue).
    bool CustomerAtCounter() const {
        NOT_BUILT_YET("CustomerManager::CustomerAtCounter");
        return false;
    }
    void ServeCustomerAtCounter() { NOT_BUILT_YET("CustomerManager::ServeCustomerAtCounter"); }

    // The day's scripted character visits.
    std::vector<std::shared_ptr<Types::ScriptedNpcToVisit>> scriptedNpcsToVisit;

    // Empties the in-store list, the day's visitors and the scripted visits.
    void ResetCustomers() {
        customersInStore.clear();
        scriptedNpcsToVisit.clear();
        NOT_BUILT_YET("CustomerManager::ResetCustomers");
    }
    // Today's buying and talking visitors, added to the day's visitor list and returned.
    std::vector<std::shared_ptr<Types::CustomerToVisit>> SetUpBuyingCustomers(std::int32_t day) {
        (void)day;
        NOT_BUILT_YET("CustomerManager::SetUpBuyingCustomers");
        return {};
    }
    std::vector<std::shared_ptr<Types::CustomerToVisit>> SetUpTalkingCustomers(std::int32_t day) {
        (void)day;
        NOT_BUILT_YET("CustomerManager::SetUpTalkingCustomers");
        return {};
    }
    void ShuffleCustomersForDay() { NOT_BUILT_YET("CustomerManager::ShuffleCustomersForDay"); }
    // One more visitor of that behaviour; none when only a duplicate could be found.
    std::shared_ptr<Types::CustomerToVisit> AddNpcToVisit(Types::CustomerBehaviour behaviour, std::int32_t day) {
        (void)behaviour;
        (void)day;
        NOT_BUILT_YET("CustomerManager::AddNpcToVisit");
        return nullptr;
    }
    // The day's character scripts as scripted visits, appended and returned.
    std::vector<std::shared_ptr<Types::ScriptedNpcToVisit>> SetUpScriptedNpcs(std::int32_t day) {
        (void)day;
        NOT_BUILT_YET("CustomerManager::SetUpScriptedNpcs");
        return {};
    }
    // The postman's visit at 10.0, added and returned.
    std::shared_ptr<Types::ScriptedNpcToVisit> SetUpRarire() {
        NOT_BUILT_YET("CustomerManager::SetUpRarire");
        return nullptr;
    }
    // The weekly visitor's visit at 9.2, for the bargain bin or for his weekly goal.
    std::shared_ptr<Types::ScriptedNpcToVisit> SetUpDevevo(bool forBargainBin) {
        (void)forBargainBin;
        NOT_BUILT_YET("CustomerManager::SetUpDevevo");
        return nullptr;
    }
    // Brings in the next visitor of the day's list when spawning is allowed or forced.
    void CreateNextCustomerInStore(bool forceCustomer) {
        (void)forceCustomer;
        NOT_BUILT_YET("CustomerManager::CreateNextCustomerInStore");
    }
    // Brings in the next scripted visitor by visit time.
    void CreateNextScriptedNpcInStore() { NOT_BUILT_YET("CustomerManager::CreateNextScriptedNpcInStore"); }
};
