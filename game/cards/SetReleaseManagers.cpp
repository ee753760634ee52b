#include "game/cards/SetReleaseManagers.h"

#include <algorithm>

#include "engine/core/NotBuiltYet.h"
#include "game/cards/CardLibraryManager.h"

std::int32_t SetReleaseManagers::GetNextSetReleaseDay() const {
    NOT_BUILT_YET("SetReleaseManagers::GetNextSetReleaseDay");
    return std::numeric_limits<std::int32_t>::min();
}

std::shared_ptr<Types::Set> SetReleaseManagers::GetNextSetToRelease() const {
    NOT_BUILT_YET("SetReleaseManagers::GetNextSetToRelease");
    return nullptr;
}

std::shared_ptr<SetReleaseManagers::SetRelease> SetReleaseManagers::GetNextSetRelease() const {
    NOT_BUILT_YET("SetReleaseManagers::GetNextSetRelease");
    return nullptr;
}

void SetReleaseManagers::StartSetReleaseInRoom() { NOT_BUILT_YET("SetReleaseManagers::StartSetReleaseInRoom"); }

std::vector<std::shared_ptr<Types::Set>> SetReleaseManagers::GetNLatestReleasedSets(std::int32_t nSets) const {
    const auto released = CardLibraryManager::GetReleasedSets();
    const auto& setList = CardLibraryManager::GlobalSetList();
    std::vector<std::shared_ptr<Types::Set>> latest;
    for (std::size_t i = setOrder.size(); i-- > 0;) {
        const std::int32_t id = setOrder[i];
        const bool out = std::any_of(released.begin(), released.end(), [id](const auto& s) { return s && s->id == id; });
        if (out) {
            const auto set = std::find_if(setList.begin(), setList.end(), [id](const auto& s) { return s && s->id == id; });
            if (set != setList.end()) latest.push_back(*set);
        }
        if (static_cast<std::int32_t>(latest.size()) == nSets) break;
    }
    if (!latest.empty()) return latest;
    const std::size_t n = static_cast<std::size_t>(std::clamp<std::int32_t>(nSets, 0, static_cast<std::int32_t>(setList.size())));
    return {setList.end() - static_cast<std::ptrdiff_t>(n), setList.end()};
}
