/*
 * Handles the phone's two uses: collecting offered bounties and answering scripted calls.
 * SetPhoneScriptsForDay queues the day's scripts and SetPhoneCallNotification counts the rings; a
 * click then either answers the next call or, if none has rung, hands the waiting bounties to the
 * BountyBoard. An answered call leaves the queue, runs as a dialogue, and has its end event
 * resolved through a callback registered for the room state. Rings and queued scripts are kept
 * separately, so StartPhoneCall has to cope with one running out before the other.
 */
#include "game/events/PhoneManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/dialogue/YarnUtility.h"
#include "game/events/BountyBoard.h"
#include "game/events/FailStateManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BasicTranslation.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"
#include "game/ui/WorldCollider.h"

BountyBoard& PhoneManager::Board() {
    // The board is looked up on first use and kept for later calls.
    if (BountyBoard* board = bountyBoard.Get()) return *board;
    BountyBoard* found = ManagerUtility::GetManager<BountyBoard>();
    bountyBoard = engine::Ref<BountyBoard>(found);
    return *found;
}

void PhoneManager::HandlePhoneClicked() {
    BountyBoard& board = Board();
    // A call that has rung goes first; bounties waiting at the same time are left for a later
    // click.
    if (phoneCallNotifications < 1) {
        engine::GameObject* from = phone.Get() ? phone.Get() : gameObject();
        GetBountyFromPhone(from->transform());
        // Bounties can still be waiting after the collection. The notification then stays on, the
        // phone gets the focus, and the pickup sound is left out.
        if (PhoneHasNotifications()) {
            board.TogglePhoneNotification(true);
            if (WorldCollider* collider = phoneCollider.Get()) collider->MouseOverHit();
            if (auto* focus = ManagerUtility::FindManager<RoomFocusManager>())
                focus->FocusNewObject(RoomFocusManager::FocussableObjectType::Phone, true);
            return;
        }
    } else {
        StartPhoneCall();
    }
    board.TogglePhoneNotification(false);
    if (engine::GameObject* handset = phoneHandset.Get()) {
        auto* source = handset->GetComponent<engine::AudioSource>();
        if (!source) source = &handset->AddComponent<engine::AudioSource>();
        if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlaySound("PhonePickup", source);
    }
}

void PhoneManager::StartPhoneCall() {
    // A call is answered only when it has rung and today's list still holds its script.
    if (phoneCallNotifications < 1 || scriptsForDay.empty()) {
        engine::Log::Warning("The phone has no call to answer");
        // Clearing the count drops rings that have no script left, so the next click collects
        // bounties instead of ending here again.
        phoneCallNotifications = 0;
        return;
    }
    --phoneCallNotifications;
    // The script is kept in a member because the queue lets go of it here, while
    // ResolvePhonecallEndEvent needs it after the dialogue.
    currentPhonecallScript = scriptsForDay.front();
    scriptsForDay.erase(scriptsForDay.begin());
    const auto& script = *currentPhonecallScript;
    if (!script.dialogueEvent || script.dialogueEvent->potentialYarnScripts.empty())
        throw std::runtime_error("The phone call of day " + std::to_string(script.day) + " has no dialogue");
    const CastRecords::DialogueEventTemplate& t = *script.dialogueEvent;
    // The call gets its own event, filled from the shared template, and SolidifyEventVariables
    // below works on this copy. Only the first of the potential scripts is used.
    currentPhoneCall = std::make_shared<CastRecords::DialogueEvent>();
    currentPhoneCall->dialogueEndSpecialEvent = t.dialogueEndSpecialEvent;
    currentPhoneCall->startingNode = t.startingNode;
    currentPhoneCall->outcomes = t.outcomes;
    auto* runner = ManagerUtility::GetManager<DialogueRunner>();
    const auto& program = t.potentialYarnScripts.front();
    if (auto* ui = runner->GetComponent<DialogueUI>()) ui->AnalyseNodes(*program);
    const DialogueTextVariables variables =
        YarnUtility::SolidifyEventVariables(t, *currentPhoneCall, *ManagerUtility::GetManager<InventoryManager>());
    runner->Add(program, t.startingNode, &variables, nullptr);
    runner->StartDialogue(t.startingNode, nullptr, "Need to set name in tags",
                          UIStateManager::UIStateType::PhoneCallState, nullptr, nullptr);
    // The dialogue outlasts this method, so the callback holds a Ref and does nothing if the
    // manager has gone by then.
    engine::Ref<PhoneManager> self(this);
    ManagerUtility::GetManager<UIStateManager>()->SetStateChangeCallback({[self] {
                                                                             if (PhoneManager* p = self.Get())
                                                                                 p->ResolvePhonecallEndEvent();
                                                                         }},
                                                                         UIStateManager::UIStateType::RoomState);
}

void PhoneManager::GetBountyFromPhone(const engine::Transform* letterTransform) {
    BountyBoard& board = Board();
    // Read once, so the number of passes stays fixed even if accepting a bounty changes the
    // board's count.
    const std::int32_t n = board.GetPhoneBountiesCount();
    for (std::int32_t i = 0; i < n; ++i) {
        if (physicalBountyObject && letterTransform) {
            if (engine::GameObject* flying = physicalBountyObject(roomManager.Get())) {
                flying->transform()->SetPosition(letterTransform->position());
                if (auto* slide = flying->GetComponent<BasicTranslation>()) {
                    if (engine::GameObject* target = bountyToFlyPosition.Get())
                        slide->SetFinalPosition(target->transform()->position());
                    // The start values are 0, -0.2 and -0.4 for the first three, which staggers
                    // the flying objects.
                    slide->StartForwardAnimation(-0.2f * static_cast<float>(i));
                }
            }
        }
        // Outside the visual part, so bounties are accepted even when there is no object to fly.
        board.AcceptNextBounty();
    }
    // A one-time request: the next collection uses it up, even if it finds no bounties or the
    // badge is not set.
    if (makeNextBountyPingReputation) {
        if (engine::GameObject* badge = phoneReputationNotifier.Get()) badge->SetActive(true);
        makeNextBountyPingReputation = false;
    }
}

bool PhoneManager::PhoneHasNotifications() const {
    // This method is const and cannot store the board as Board() does, so it looks it up again,
    // and a missing board counts as no bounties.
    const BountyBoard* board = bountyBoard.Get() ? bountyBoard.Get() : ManagerUtility::FindManager<BountyBoard>();
    return (board && board->GetPhoneBountiesCount() > 0) || phoneCallNotifications != 0;
}

void PhoneManager::SetPhoneScriptsForDay(const std::vector<std::shared_ptr<Types::NpcScript>>& scripts) {
    scriptsForDay.clear();
    // Null entries are dropped before sorting because the comparison reads through the pointers.
    for (const auto& s : scripts)
        if (s) scriptsForDay.push_back(s);
    // StartPhoneCall takes from the front, so the earliest time is answered first. Equal times
    // keep their given order: 3, 1, 3 becomes 1, 3, 3 with the first 3 still ahead.
    std::stable_sort(scriptsForDay.begin(), scriptsForDay.end(),
                     [](const auto& a, const auto& b) { return a->timeToVisit < b->timeToVisit; });
}

void PhoneManager::SetBountyNotification() { Board().GenerateNewStandardPhoneBounty(); }

void PhoneManager::SetPhoneCallNotification() {
    // Each ring allows one answer, so two rings before a click leave one call waiting after it.
    ++phoneCallNotifications;
    Board().TogglePhoneNotification(true);
}

void PhoneManager::ResolvePhonecallEndEvent() {
    if (!currentPhonecallScript || !currentPhonecallScript->dialogueEvent) return;
    if (currentPhonecallScript->dialogueEvent->dialogueEndSpecialEvent ==
        CastRecords::DialogueEndSpecialEvent::RecieveFailStateCarePackage)
        ManagerUtility::GetManager<FailStateManager>()->RecieveFailStateCarePackage();
}

// Unanswered rings lapse with the day. The queued scripts stay until SetPhoneScriptsForDay
// replaces them, but cannot be answered without a new ring.
void PhoneManager::EndDay() { phoneCallNotifications = 0; }
