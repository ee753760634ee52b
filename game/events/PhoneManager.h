#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/RoomFocusManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BountyBoard;
class WorldCollider;

// The room phone: it rings while a call or new requests wait. Picking it up answers the next
// call, which runs as a dialogue in the phone-call state, or collects every waiting request,
// which flies from the phone into the room and is accepted.
class PhoneManager : public engine::Component,
                     public RoomFocusManager::SelectionHandler,
                     public ControllerManager::RoomContinueSource {
public:
    engine::Ref<engine::GameObject> roomManager;
    engine::Ref<BountyBoard> bountyBoard;
    // The badge shown when the requests collected include the reputation bracket's bonus.
    engine::Ref<engine::GameObject> phoneReputationNotifier;
    // The small request object that flies from the phone (carries a BasicTranslation).
    ObjectTemplate physicalBountyObject;
    engine::Ref<WorldCollider> phoneCollider;
    engine::Ref<engine::GameObject> phone;
    engine::Ref<engine::GameObject> phoneHandset;
    // Where the request objects fly to.
    engine::Ref<engine::GameObject> bountyToFlyPosition;
    // The bracket's bonus gives requests today: the phone shows its reputation notifier with the
    // next requests collected.
    bool makeNextBountyPingReputation = false;
    // The day's call scripts, earliest first.
    std::vector<std::shared_ptr<Types::NpcScript>> scriptsForDay;
    // Calls that have rung and wait to be answered.
    std::int32_t phoneCallNotifications = 0;
    std::shared_ptr<CastRecords::DialogueEvent> currentPhoneCall;
    std::shared_ptr<Types::NpcScript> currentPhonecallScript;

    void HandlePhoneClicked();
    // Answers the next call that has rung.
    void StartPhoneCall();
    // Accepts every request waiting on the phone; the request objects fly from the given place.
    void GetBountyFromPhone(const engine::Transform* letterTransform);
    // Whether calls or requests are waiting (the room's continue button asks).
    bool PhoneHasNotifications() const;

    // The room's phone: selecting it picks the call up, and the continue button answers it.
    bool HandlesRoomObject(RoomFocusManager::FocussableObjectType type) const override {
        return type == RoomFocusManager::FocussableObjectType::Phone;
    }
    void RoomObjectSelected(RoomFocusManager::FocussableObjectType, UIStateManager::UIStateType) override {
        HandlePhoneClicked();
    }
    bool OffersRoomContinue(ControllerManager::RoomContinueState state) const override {
        return state == ControllerManager::RoomContinueState::AnswerPhone && PhoneHasNotifications();
    }
    // As a click on the ringing phone does: the phone state has no screen of its own.
    void RoomContinue(ControllerManager::RoomContinueState) override { HandlePhoneClicked(); }
    // The day's phone-call scripts, kept ordered by time (stable for equal times).
    void SetPhoneScriptsForDay(const std::vector<std::shared_ptr<Types::NpcScript>>& scripts);
    // A new standard request waits on the phone.
    void SetBountyNotification();
    // One more pending call; the phone rings.
    void SetPhoneCallNotification();
    // Run when the room shows again after a call: the call's end event.
    void ResolvePhonecallEndEvent();
    // The day is over: calls that rang unanswered are dropped with it.
    void EndDay();

private:
    BountyBoard& Board();
};
