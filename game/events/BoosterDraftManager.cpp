#include "game/events/BoosterDraftManager.h"

#include "engine/core/NotBuiltYet.h"

bool BoosterDraftManager::IsBoosterDraftNight(std::int32_t day) const {
    NOT_BUILT_YET("BoosterDraftManager::IsBoosterDraftNight");
    return upcomingBoosterDraftTurn == day;
}

void BoosterDraftManager::StartBoosterDraft() { NOT_BUILT_YET("BoosterDraftManager::StartBoosterDraft"); }
