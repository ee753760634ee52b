#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/MarketTypes.h"

// The mailbox and the parcels on their way; built with the mail.
class MailManager : public engine::Component {
public:
    // The result of the daily mail step.
    struct MailStatus {
        std::int32_t arrivingMail = 0;  // items delivered by the step
        bool mailInTransit = false;     // items still on their way after it
    };

    std::vector<std::shared_ptr<Types::MailItem>> incomingMail;
    std::vector<std::shared_ptr<Types::MailItem>> recievedMail;

    // The daily mail step.
    MailStatus NextTurn();
    // Shows (true) or hides the mail's arrival on the mailbox.
    void TriggerMailEvent(bool enableMail);
    // Posts an item: it arrives when its days have counted down.
    void AddMail(const std::shared_ptr<Types::MailItem>& item) { incomingMail.push_back(item); }
    // Puts an item straight into the mailbox.
    void AddToRecievedMail(const std::shared_ptr<Types::MailItem>& item) { recievedMail.push_back(item); }
};
