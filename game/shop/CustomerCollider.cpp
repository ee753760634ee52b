/*
 * Turns a click on a visitor's figure into a sale or a conversation. SetUpCollider ties the click
 * target to a manager, a visitor and a goal type, and that goal type later decides which branch a
 * click takes. A buyer goes through the manager's sale and is sent off in the same call. A talker
 * has its events settled and loaded into the figure's dialogue before the dialogue starts. Focus
 * changes touch only the highlight ring, and only while a controller is active.
 */
#include "game/shop/CustomerCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/events/GoalManager.h"
#include "game/core/ShopDay.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/DecorationManager.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/UIStateManager.h"

void CustomerCollider::SetUpCollider(CustomerManager* manager, std::shared_ptr<Types::CustomerInStore> visitor,
                                     Types::WaypointGoalType goalType) {
    customerManager = manager;
    customer = std::move(visitor);
    waypointGoalType = goalType;
    // The binding above holds even when the visitor or its elements are missing; only the icon
    // over the figure is left out.
    CustomerElements* elements = customer ? customer->Elements() : nullptr;
    if (!elements) return;
    if (goalType == Types::WaypointGoalType::TalkToPlayer) elements->ToggleSpeechBubble(true);
    else if (goalType == Types::WaypointGoalType::TakingCardToCheckout) elements->ToggleDollarSign(true);
}

void CustomerCollider::HandleSelection() {
    WorldCollider::HandleSelection();
    if (ManagerUtility::GetManager<UIStateManager>()->GetCurrentState() != UIStateManager::UIStateType::RoomState) return;
    CustomerManager* manager = customerManager.Get();
    if (!manager || !customer) return;
    if (waypointGoalType == Types::WaypointGoalType::TakingCardToCheckout) {
        // The record stays alive while it is served, even if the sale's effects touch the lists.
        const auto served = customer;
        // The sale has to come first: CustomerSelected does nothing unless the visitor is still
        // WaitingToBeServed, and CustomerHasBeenServed sets it walking.
        manager->CustomerSelected(*served);
        manager->CustomerHasBeenServed(served);
        if (CustomerElements* elements = served->Elements()) {
            elements->ToggleFloatingCard(false);
            elements->ToggleFloatingTag(false);
            elements->ToggleDollarSign(false);
        }
    } else if (waypointGoalType == Types::WaypointGoalType::TalkToPlayer) {
        TalkToCustomer();
    }
}

// Needs a visitor to be set, which HandleSelection checks before calling. A figure without a
// dialogue, or a visitor without a character, throws before any event is changed.
void CustomerCollider::TalkToCustomer() {
    engine::GameObject* figure = parent.Get();
    CustomerDialogue* dialogue = figure ? figure->GetComponent<CustomerDialogue>() : nullptr;
    if (!dialogue || !customer->npc) throw std::logic_error("A talking visitor's figure has no dialogue");
    const CastRecords::NPC& npc = *customer->npc;
    // Only dynamic customers get their events at the click; others keep the ones their visit was
    // planned with.
    if (npc.customerType == CastRecords::CustomerType::DynamicCustomer) {
        const std::int32_t turn = ShopDay::Current().currentTurn;
        // The first meeting swaps the roles: the flavour event leads and the picked conversation
        // becomes the secondary one. Later meetings lead with the picked conversation.
        if (npc.FirstEncounter()) {
            customer->dialogueEvent = dialogue->GetNextFlavourEvent(*customer->npc);
            customer->flavourEvent = GetDynamicCustomerEvent(turn, npc, *dialogue);
        } else {
            customer->dialogueEvent = GetDynamicCustomerEvent(turn, npc, *dialogue);
            customer->flavourEvent = dialogue->GetNextFlavourEvent(*customer->npc);
        }
    }
    if (!customer->dialogueEvent) {
        // Nothing to talk about today: the visitor is seen to and goes.
        engine::Log::Warning("No conversation for " + npc.name + " today");
        if (CustomerManager* manager = customerManager.Get()) manager->CustomerHasBeenServed(customer);
        return;
    }
    dialogue->LoadEvent(customer->dialogueEvent);
    if (customer->flavourEvent) ManagerUtility::GetManager<DialogueRunner>()->SetSecondaryEvent(customer->flavourEvent);
    // The weekly goal is read again here, so the result counts as it stands at the click and not
    // as it stood when the visit was planned. A loaded event that unlocks the bargain bin is kept.
    if (npc.name.find("Devevo") != std::string::npos && ManagerUtility::GetManager<DecorationManager>()->decorationsUnlocked &&
        !dialogue->LoadedEventUnlocksBargainBin()) {
        const bool complete = ManagerUtility::GetManager<GoalManager>()->CurrentWeeklyGoalComplete();
        dialogue->LoadEvent(complete ? CustomerManager::GetDevevoGoalCompleteEvent(npc)
                                     : CustomerManager::GetDevevoGoalFailedEvent(npc));
    }
    dialogue->StartDialogue();
    if (CustomerElements* elements = customer->Elements()) elements->ToggleSpeechBubble(false);
}

std::shared_ptr<CastRecords::DialogueEventTemplate> CustomerCollider::GetDynamicCustomerEvent(
    std::int32_t currentTurn, const CastRecords::NPC& npc, CustomerDialogue& dialogue) const {
    using MwUtilities::EnvironmentUtility;
    if (dialogue.potentialEvents.empty()) return nullptr;  // no conversations written for the character
    // Turn 3 still draws one of the indexes in chillEvents; turn 4 goes on to the manager's record
    // of used indexes. The Debug environment skips the early draw on every turn.
    if (currentTurn <= lastDayToChillOutEvents && EnvironmentUtility::environment != EnvironmentUtility::Environment::Debug)
        return dialogue.GetCustomerEventTemplate(static_cast<std::size_t>(RandomUtility::SelectRandomElementFromList(chillEvents)));
    CustomerManager* manager = customerManager.Get();
    if (!manager) throw std::logic_error("A talking visitor's click target has no customer manager");
    // A reference to the manager's own list, so all talkers share it. It is emptied once it is as
    // long as this character's list of conversations: 5 entries against 5 conversations start
    // over, 4 do not.
    auto& used = manager->chosenDialogueIndexes;
    if (used.size() >= dialogue.potentialEvents.size()) used = {};
    return dialogue.GetCustomerEventTemplate(used, npc);
}

void CustomerCollider::HandleFocusStart() {
    const ControllerManager* controller = controllerManager.Get();
    if (controller && controller->controllerActive)
        if (engine::GameObject* ring = highlightRing.Get()) ring->SetActive(true);
}

void CustomerCollider::HandleFocusEnd() {
    const ControllerManager* controller = controllerManager.Get();
    if (controller && controller->controllerActive)
        if (engine::GameObject* ring = highlightRing.Get()) ring->SetActive(false);
}
