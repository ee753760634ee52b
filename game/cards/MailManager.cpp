#include "game/cards/MailManager.h"

#include "engine/core/NotBuiltYet.h"

MailManager::MailStatus MailManager::NextTurn() {
    NOT_BUILT_YET("MailManager::NextTurn");
    return {};
}

void MailManager::TriggerMailEvent(bool enableMail) {
    (void)enableMail;
    NOT_BUILT_YET("MailManager::TriggerMailEvent");
}
