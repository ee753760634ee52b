/*
 * Lets the player arrange the sets that one save slot has not released yet, then stores that order
 * in the slot. Opening takes the slot at SceneCommunicatorUtility::currentSaveIndex, completes its
 * order from the card library and builds one row per unreleased set; a move swaps two ids in
 * setOrder and rebuilds the rows. Closing writes setOrder into the SaveData taken at opening, so
 * loading has to come before saving. Loading also changes the release state of CardLibraryManager,
 * which is shared, to that of the slot.
 */
#include "game/flow/ReorderSetsManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "game/flow/MainMenuManagers.h"
#include "game/flow/SetReorderComponentElements.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScrollContainerLogic.h"

namespace {
// Climbs two levels from the rows' container. A missing step on the way, or a grandparent without
// the component, gives null, and RenderSets then skips the scrolling work.
ScrollContainerLogic* ScrollContainerOf(engine::Transform* rows) {
    engine::Transform* parent = rows ? rows->parent() : nullptr;
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    return grandparent ? grandparent->gameObject()->GetComponent<ScrollContainerLogic>() : nullptr;
}
}  // namespace

void ReorderSetsManager::Update() {
    if (!reorderingSets) return;
    const engine::GameObject* screen = reorderSetParent.Get();
    if (!screen || !screen->activeSelf()) return;  // closing: the back input is read, but once
    const InputManager* input = ManagerUtility::FindManager<InputManager>();
    if (input && input->GetInput() && input->GetPressingBack()) ToggleReorderSetsMenu(false);
}

// Closing hides the screen and saves at once, but reorderingSets falls only 0.2 seconds later. In
// between, Update stops at the inactive screen, so a back press still held does not close and save
// a second time.
void ReorderSetsManager::ToggleReorderSetsMenu(bool toggle) {
    if (toggle) {
        if (engine::GameObject* screen = reorderSetParent.Get()) screen->SetActive(true);
        const auto saves = SaveUtility::GetSavedData();
        // A negative index becomes a huge unsigned number here and fails the bounds check below.
        const auto index = static_cast<std::size_t>(SceneCommunicatorUtility::currentSaveIndex);
        std::shared_ptr<SaveUtility::SaveData> slot;
        if (saves && saves->saveSlots && index < saves->saveSlots->size()) slot = (*saves->saveSlots)[index];
        if (!slot) throw std::runtime_error("The set order of slot " + std::to_string(index) + " has no saved game");
        LoadSaveData(slot);
        RenderSets(true, nullptr);
        reorderingSets = true;
        return;
    }
    if (engine::GameObject* screen = reorderSetParent.Get()) screen->SetActive(false);
    SaveOrder();
    const engine::Ref<ReorderSetsManager> self(this);
    TimerUtility::AddTimer(0.2f, [self] {
        if (ReorderSetsManager* manager = self.Get()) manager->reorderingSets = false;
    });
    if (auto* menu = ManagerUtility::FindManager<MainMenuManagers>()) menu->BackToMainMenu();
}

// Sets absent from the stored order are appended in library order: a stored {3, 1} with library
// ids 1, 2, 3, 4 becomes {3, 1, 2, 4}. A slot without a stored order starts in plain library
// order.
void ReorderSetsManager::LoadSaveData(const std::shared_ptr<SaveUtility::SaveData>& toLoad) {
    saveData = toLoad;
    setOrder = saveData->setOrder.value_or(std::vector<std::int32_t>{});
    for (const auto& set : CardLibraryManager::setList)
        if (std::find(setOrder.begin(), setOrder.end(), set->id) == setOrder.end()) setOrder.push_back(set->id);
    // Locking comes first so that sets released for a slot loaded earlier do not count as released
    // for this one.
    CardLibraryManager::LockAllSets();
    for (const std::int32_t id : saveData->releasedSetIds) CardLibraryManager::ReleaseSet(id);
}

void ReorderSetsManager::RenderSets(bool firstRender, const std::shared_ptr<Types::Set>& lastFocussedSet) {
    engine::Transform* rows = setComponentParent.Get();
    if (!rows) return;
    // The loop runs until childCount is zero, so each row is unparented before it is destroyed;
    // the count then falls even if destruction is deferred.
    while (rows->childCount() > 0) {
        engine::GameObject* row = rows->GetChild(rows->childCount() - 1)->gameObject();
        row->transform()->SetParent(nullptr);
        engine::Destroy(row);
    }
    const auto released = CardLibraryManager::GetReleasedSets();
    std::int32_t i = 0;
    MwButtons::SetReorderComponentElements* toFocus = nullptr;
    for (const std::int32_t id : setOrder) {
        const auto& sets = CardLibraryManager::setList;
        const auto found = std::find_if(sets.begin(), sets.end(), [id](const auto& s) { return s->id == id; });
        if (found == sets.end()) throw std::runtime_error("Sequence contains no matching element (set " + std::to_string(id) + ")");
        const auto& set = *found;
        // Released sets keep their place in setOrder but get no row, and i counts only the rows
        // made.
        if (std::find(released.begin(), released.end(), set) != released.end()) continue;
        engine::GameObject* rowObject = setComponentTemplate ? setComponentTemplate(rows->gameObject()) : nullptr;
        auto* row = rowObject ? rowObject->GetComponent<MwButtons::SetReorderComponentElements>() : nullptr;
        if (!row) throw std::logic_error("The set order screen's row template makes no row");
        // With 10 ids in the order and 4 released, the rows run from i = 0 to 5, and 4 + 5 + 1 =
        // 10 marks the sixth as last, which cannot move down.
        const bool last = static_cast<std::int32_t>(setOrder.size()) == static_cast<std::int32_t>(released.size()) + i + 1;
        row->SetSet(set, i != 0, !last);
        if (lastFocussedSet && set == lastFocussedSet) toFocus = row;
        ++i;
    }
    ScrollContainerLogic* scroll = ScrollContainerOf(rows);
    if (scroll) {
        scroll->DetermineGridValues(true);
        scroll->SetupDirectionalControllerSelection(firstRender);
    }
    if (firstRender) return;
    const engine::Ref<MwButtons::SetReorderComponentElements> focus(toFocus);
    const engine::Ref<ScrollContainerLogic> container(scroll);
    TimerUtility::AddTimer(0.01f, [focus, container] {
        MwButtons::SetReorderComponentElements* row = focus.Get();
        if (!row) return;
        if (auto* controller = ManagerUtility::FindManager<ControllerManager>()) controller->SetDefaultFocusForState(row);
        if (ScrollContainerLogic* s = container.Get()) s->CheckIfNeedingToScrollForDirectionalSelection(row);
    });
}

// Changes the order in memory only; the slot is written when the screen closes. Passing the set to
// RenderSets puts the focus on its new row, since the old row is destroyed.
void ReorderSetsManager::MoveSet(const std::shared_ptr<Types::Set>& set, bool up) {
    const auto at = std::find(setOrder.begin(), setOrder.end(), set->id);
    if (at == setOrder.end()) return;
    const auto index = static_cast<std::int32_t>(at - setOrder.begin());
    ListUtility::Swap(setOrder, index, up ? index - 1 : index + 1);
    RenderSets(false, set);
}

bool ReorderSetsManager::SaveOrder() {
    if (!saveData) return false;
    saveData->setOrder = setOrder;
    const SaveUtility::SaveResult result = SaveUtility::SaveGame(saveData);
    if (!result) engine::Log::Warning("The set order was not saved: " + result.error);
    return result.saved;
}
