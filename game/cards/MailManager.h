#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The mailbox and the parcels on their way; built with the mail.
class MailManager : public engine::Component {
public:
    // Shows (true) or hides the mail's arrival on the mailbox.
    void TriggerMailEvent(bool toggle);
};
