#include "game/room/NPCUtility.h"

#include "engine/core/NotBuiltYet.h"
#include "game/core/SaveUtility.h"

template <class Save>
std::vector<std::shared_ptr<typename Save::SavedNpc>> NPCUtility::GetSavedNpcs() {
    NOT_BUILT_YET("NPCUtility::GetSavedNpcs");
    return {};
}

template <class Save>
void NPCUtility::LoadSavedNpcs(const std::vector<std::shared_ptr<typename Save::SavedNpc>>&) {
    NOT_BUILT_YET("NPCUtility::LoadSavedNpcs");
}

template std::vector<std::shared_ptr<SaveUtility::SavedNpc>> NPCUtility::GetSavedNpcs<SaveUtility>();
template void NPCUtility::LoadSavedNpcs<SaveUtility>(const std::vector<std::shared_ptr<SaveUtility::SavedNpc>>&);
