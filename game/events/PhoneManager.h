#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/RoomTypes.h"

// The room phone; built with the phone screen.
class PhoneManager : public engine::Component {
public:
    // The bracket's bonus gives requests today: the phone shows its reputation notifier with the
    // next requests collected.
    bool makeNextBountyPingReputation = false;

    void HandlePhoneClicked();
    // Whether calls or messages are waiting (the room's continue button asks).
    bool PhoneHasNotifications() const;
    // The day's phone-call scripts, kept ordered by time.
    void SetPhoneScriptsForDay(const std::vector<std::shared_ptr<Types::NpcScript>>& scripts);
    // A new standard request waits on the phone.
    void SetBountyNotification();
    // One more pending call; the phone rings.
    void SetPhoneCallNotification();
};
