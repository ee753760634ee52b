/*
 * Fills the tiles with tag packs drawn at random, tracks which one is picked and hands its tags to
 * TagManager on confirmation. Awake must come first, since it finds the tag manager the other
 * steps use. PopulateTagsForSelection then clears the old pick and refills the tiles,
 * SelectTagElement enables the confirm button, and ConfirmTagSelection reads the pick from
 * highlightedTagIndex.
 */
#include "game/shop/SelectTagUi.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/DecorationManager.h"
#include "game/shop/TagManager.h"
#include "game/shop/TagUIElement.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}
}  // namespace

void SelectTagUi::Awake() {
    if (!tagManager) tagManager = ManagerUtility::GetManager<TagManager>();
    const std::size_t kinds = tagManager->tags.size();
    if (tagElements.size() > kinds)
        throw std::length_error("The tag selection screen offers " + std::to_string(tagElements.size()) +
                                " packs of different kinds but the shop has " + std::to_string(kinds) + " tag kinds");
}

void SelectTagUi::SetCustomerToReturnTo(CustomerDialogue* customer) { customerToReturnTo = customer; }

void SelectTagUi::PopulateTagsForSelection() {
    for (const auto& highlight : highlightElements) SetActive(highlight, false);
    if (MwButtons::GenericUIButton* confirm = ConfirmButton.Get()) confirm->canBeSelected = false;
    SetActive(confirmButtonDisabledIndicator, true);
    highlightedTagIndex = -1;
    // A copy, so that popping each drawn tag keeps it off the other tiles without taking it out of
    // the manager's own list.
    auto pool = tagManager->tags;
    for (const auto& element : tagElements) {
        MwButtons::TagUIElement* tile = element.Get();
        if (!tile || pool.empty()) continue;
        const auto tag = RandomUtility::PopRandomElementFromList(pool);
        tile->SetUpElement(tag, tag->numberOfCopiesInPack);
        tile->PassHoverInfo();
    }
}

void SelectTagUi::SelectTagElement(std::int32_t index) {
    // An index outside the tiles leaves the earlier pick as it was.
    if (index < 0 || static_cast<std::size_t>(index) >= tagElements.size()) return;
    highlightedTagIndex = index;
    if (MwButtons::GenericUIButton* confirm = ConfirmButton.Get()) confirm->canBeSelected = true;
    SetActive(confirmButtonDisabledIndicator, false);
    for (std::size_t i = 0; i < highlightElements.size(); ++i)
        SetActive(highlightElements[i], static_cast<std::int32_t>(i) == index);
}

void SelectTagUi::ConfirmTagSelection() {
    if (highlightedTagIndex < 0) return;  // nothing picked: the confirm button is not selectable yet
    const MwButtons::TagUIElement* tile = tagElements[static_cast<std::size_t>(highlightedTagIndex)].Get();
    const auto tag = tile ? tile->GetTag() : nullptr;
    if (!tag) return;
    // One call for each copy: a pack of 3 calls ModifyOwnedTags three times.
    for (std::int32_t i = 0; i < tag->numberOfCopiesInPack; ++i) tagManager->ModifyOwnedTags(tag, true);
    auto* decorations = ManagerUtility::GetManager<DecorationManager>();
    // The unlocked flag has to be read before it is set below. While decorations are still locked
    // this starts "DevevoGoodbye"; with the order reversed the other event would be chosen every
    // time.
    if (CustomerDialogue* customer = customerToReturnTo.Get())
        customer->StartSpecificEvent(decorations->decorationsUnlocked ? "DevevoGoodbyeNoPaintbrush" : "DevevoGoodbye");
    decorations->SetDecorationsUnlocked(true);
}
