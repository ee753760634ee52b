#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The mailbox and the parcels on their way; built with the mail.
class MailManager : public engine::Component {
public:
    // The result of the daily mail step.
    struct MailStatus {
        std::int32_t arrivingMail = 0;  // items delivered by the step
        bool mailInTransit = false;     // items still on their way after it
    };

    // The daily mail step.
    MailStatus NextTurn();
    // Shows (true) or hides the mail's arrival on the mailbox.
    void TriggerMailEvent(bool enableMail);
};
