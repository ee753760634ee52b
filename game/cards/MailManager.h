#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/MarketTypes.h"

// The post: items on their way and items in the mailbox. The mail view is built with the mailbox.
class MailManager : public engine::Component {
public:
    std::vector<std::shared_ptr<Types::MailItem>> incomingMail;
    std::vector<std::shared_ptr<Types::MailItem>> recievedMail;

    // Posts an item: it arrives when its days have counted down.
    void AddMail(const std::shared_ptr<Types::MailItem>& item) { incomingMail.push_back(item); }
    // Puts an item straight into the mailbox.
    void AddToRecievedMail(const std::shared_ptr<Types::MailItem>& item) { recievedMail.push_back(item); }
};
