/*
 * Keeps the bin's unlocked state, pays for cards dropped into it and opens or closes it as a
 * target. The flag decides whether the bin or the bird stand shows and whether the stands link
 * down to the bin. ToggleCanBeFocussed does not consult the flag, so its caller decides when the
 * bin may be a target.
 */
#include "game/shop/BargainBinManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cards/InventoryManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CreateCardForSale.h"
#include "game/ui/DirectionalSelectableForController.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}
}  // namespace

void BargainBinManager::Start() {
    if (engine::kDevelopmentBuild) SetBargainBinUnlocked(true);
}

void BargainBinManager::SetBargainBinUnlocked(bool value) {
    bargainBinUnlocked = value;
    SetActive(bargainBinObject, value);
    SetActive(birdStand, !value);
}

void BargainBinManager::CardAddedToBargainBin(const std::shared_ptr<Types::PhysicalCard>& card) {
    // A drop without a card ends here, so the balance is raised just when a card is handed over.
    if (!card) return;
    auto* inventory = ManagerUtility::GetManager<InventoryManager>();
    inventory->RemoveCardFromInventory(card, true);
    inventory->AddBalance(moneyFromBargainBin);
}

void BargainBinManager::ToggleCanBeFocussed(bool toggle) {
    engine::GameObject* node = binSelectable ? binSelectable->gameObject() : nullptr;
    if (toggle) {
        SetActive(bargainBinCanBeFocussedIndicator, true);
        if (node) node->SetActive(true);
        return;
    }
    // Hiding waits 0.01 s, so code still running in this frame finds the node active. The manager
    // may be gone by then, hence the Ref and its test.
    const engine::Ref<BargainBinManager> self(this);
    TimerUtility::AddTimer(0.01f, [self] {
        BargainBinManager* bin = self.Get();
        if (!bin) return;
        SetActive(bin->bargainBinCanBeFocussedIndicator, false);
        if (DirectionalSelectableForController* n = bin->binSelectable.Get()) n->gameObject()->SetActive(false);
    });
}

void BargainBinManager::ToggleDownSelectableForStands(bool toggle) {
    // Null when switched off or still locked; writing it to the stands also clears an earlier
    // link, so the controller cannot move down to a hidden bin.
    DirectionalSelectableForController* down = toggle && bargainBinUnlocked ? binSelectable.Get() : nullptr;
    for (const auto& stand : ManagerUtility::GetManager<CardsForSaleManager>()->cardDisplays)
        if (engine::GameObject* go = stand.Get())
            if (auto* display = go->GetComponent<CreateCardForSale>()) display->downSelectionObject = down;
}
