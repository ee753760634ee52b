#include "game/cards/MailManager.h"

#include "engine/core/NotBuiltYet.h"

void MailManager::TriggerMailEvent(bool) { NOT_BUILT_YET("MailManager::TriggerMailEvent"); }
