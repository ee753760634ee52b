#include "game/room/DecorationManager.h"

#include "engine/core/NotBuiltYet.h"
#include "engine/ui/Image.h"

void DecorationManager::ToggleDecorationButton(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("DecorationManager::ToggleDecorationButton");
}

void DecorationManager::SetDecorationsUnlocked(bool toSet) {
    decorationsUnlocked = toSet;
    NOT_BUILT_YET("DecorationManager::SetDecorationsUnlocked");
}

std::vector<std::shared_ptr<SaveUtility::SavedDecoration>> DecorationManager::GetOwnedDecorations() const {
    NOT_BUILT_YET("DecorationManager::GetOwnedDecorations");
    return {};
}

void DecorationManager::LoadOwnedDecorations(const std::vector<std::shared_ptr<SaveUtility::SavedDecoration>>&) {
    NOT_BUILT_YET("DecorationManager::LoadOwnedDecorations");
}

void DecorationManager::RestockMarketplaceDecorations() {
    NOT_BUILT_YET("DecorationManager::RestockMarketplaceDecorations");
}

std::shared_ptr<Types::Decoration> DecorationManager::GetDecorationFromSaved(
    const std::shared_ptr<SaveUtility::SavedDecoration>&) const {
    NOT_BUILT_YET("DecorationManager::GetDecorationFromSaved");
    return nullptr;
}

void DecorationManager::ClaimDecoration(const std::shared_ptr<Types::Decoration>&, bool) {
    NOT_BUILT_YET("DecorationManager::ClaimDecoration");
}

bool DecorationManager::AllSlotsFilled() const {
    NOT_BUILT_YET("DecorationManager::AllSlotsFilled");
    return false;
}

std::vector<std::shared_ptr<Types::Decoration>> DecorationManager::GetDecorationsToUnlock(bool) const {
    NOT_BUILT_YET("DecorationManager::GetDecorationsToUnlock");
    return {};
}

bool DecorationManager::DecorationsLeftToUnlock(bool includeDevevoOnlyDecorations) const {
    return GetDecorationsToUnlock(includeDevevoOnlyDecorations).size() > 1;
}

std::vector<std::shared_ptr<Types::Decoration>> DecorationManager::RandomlyGetDecorationsToUnlock(std::size_t, bool) {
    NOT_BUILT_YET("DecorationManager::RandomlyGetDecorationsToUnlock");
    return {};
}

void DecorationManager::SetImageForDecoration(engine::Image* image, const std::shared_ptr<Types::Decoration>& decoration) const {
    NOT_BUILT_YET("DecorationManager::SetImageForDecoration (wall and curtain pictures)");
    if (image && decoration) image->sprite = decoration->image;
}

std::shared_ptr<Types::Decoration> DecorationManager::GetSetPoster(const Types::Set& set) const {
    for (const auto& decoration : decorations)
        if (decoration && decoration->setPoster && decoration->name.find(set.name) != std::string::npos) return decoration;
    return nullptr;
}
