/*
 * Collects a share of each sale in an open period and takes it from the player's money once the
 * period is due. StartNewTurn and LoadTaxPeriod check the due day, and a period that has reached
 * it starts two timers, one for the charge and one for the next period. The display methods read
 * the same currentTaxPeriod, so they are called after each change to it. ToggleTax opens no period
 * itself; AddToTax throws if tax is active without one.
 */
#include "game/shop/TaxManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/core/ShopDay.h"
#include "game/core/WeekManager.h"
#include "game/room/AudioManager.h"
#include "game/shop/ReputationManager.h"

// One with one decimal place, which is 0.1.
const engine::Decimal TaxManager::taxRate = engine::Decimal::FromScaled(1, 1);

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.Get()) go->SetActive(show);
}
}  // namespace

std::int32_t TaxManager::Today() { return ShopDay::Current().currentTurn; }

void TaxManager::ToggleTax(bool toggle) {
    taxActive = toggle;
    Show(taxUiParent, toggle);
    Show(bargainBinTaxIndicator, toggle);
    if (!toggle) return;
    engine::RectTransform* delta = balanceDeltaParent.Get();
    const engine::RectTransform* alt = balanceDeltaAltPosition.Get();
    if (delta && alt) delta->SetAnchoredPosition(alt->anchoredPosition());
}

void TaxManager::AddToTax(const engine::Decimal& saleAmount) {
    if (!taxActive) return;
    // The period is opened when the mode starts and replaced at every collection.
    if (!currentTaxPeriod) throw std::logic_error("Tax is active without an open tax period");
    // Rounding each sale on its own means the total can differ from a tenth of all sales together.
    // A sale of 12.50 adds 1.25.
    currentTaxPeriod->amount += MathUtilities::RoundToFiveCents(saleAmount * taxRate);
    UpdateUi();
}

void TaxManager::CreateNewTaxPeriod() {
    const std::int32_t today = Today();
    auto period = std::make_shared<TaxPeriod>();
    // If day 10 has weekday index 3, the period is due on day 14. At index 0 the result is today +
    // 7, so a period opened on a collection day runs a full week and is not due at once.
    period->turnDue = today + 7 - ManagerUtility::GetManager<WeekManager>()->GetDayIndex(today);
    currentTaxPeriod = period;
    UpdateUi();
    CheckForTaxTomorrowIndicator();
}

void TaxManager::StartNewTurn() {
    if (!taxActive) return;
    if (currentTaxPeriod) UpdateUiAndCheckForDue();
    else CreateNewTaxPeriod();
}

void TaxManager::UpdateUiAndCheckForDue() {
    // Uses >= so that a period loaded after its due day is still collected.
    if (currentTaxPeriod && Today() >= currentTaxPeriod->turnDue) SubtractMoneyForTaxTime();
    UpdateUi();
    CheckForTaxTomorrowIndicator();
}

void TaxManager::SubtractMoneyForTaxTime() {
    // The period stays open until the new one replaces it three seconds after the charge: the
    // display shows what is being collected while the notice is up.
    const engine::Ref<TaxManager> self(this);
    TimerUtility::AddTimer(chargeDelay, [self] {
        if (TaxManager* tax = self.Get()) tax->ChargeTax();
    });
    TimerUtility::AddTimer(newPeriodDelay, [self] {
        TaxManager* tax = self.Get();
        if (!tax) return;
        Show(tax->taxTimeUiParent, false);
        ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound("CardBattlePlay");
        tax->CreateNewTaxPeriod();
    });
}

void TaxManager::ChargeTax() {
    if (!currentTaxPeriod) return;
    const engine::Decimal owed = currentTaxPeriod->amount;
    auto* inventory = ManagerUtility::GetManager<InventoryManager>();
    // Compared before the money is taken. With 50 in hand and 80 owed, a reputation of 40 loses
    // 20, and the full 80 is still passed to SubtractBalance. Having exactly the amount costs no
    // reputation.
    if (inventory->GetBalance() < owed) {
        auto* reputation = ManagerUtility::GetManager<ReputationManager>();
        reputation->SubtractReputation(reputation->GetReputation() / 2, true);
    }
    inventory->SubtractBalance(owed, true, false, true);
    Show(taxTimeUiParent, true);
}

void TaxManager::UpdateUi() {
    if (!taxActive || !currentTaxPeriod) return;
    if (engine::Text* amount = taxAmountUi.Get())
        amount->SetText(ToTextUtilities::GetMoneyToString(currentTaxPeriod->amount, false, false));
    if (engine::Text* time = taxTimelimitUi.Get()) {
        // Due on day 14, day 12 shows 2 and day 14 shows 0; the lower limit keeps an overdue
        // period from showing a negative number.
        const std::int32_t daysLeft = std::max(0, currentTaxPeriod->turnDue - Today());
        time->SetText(std::to_string(daysLeft) + " " + ToTextUtilities::GetTurnUnit(daysLeft != 1));
    }
}

void TaxManager::CheckForTaxTomorrowIndicator() {
    Show(taxTomorrowUiParent, currentTaxPeriod && currentTaxPeriod->turnDue - Today() == 1);
}

void TaxManager::LoadTaxPeriod(const std::shared_ptr<TaxPeriod>& period) {
    if (!period) return;
    // The caller's object is kept, not copied, so later sales add to it. Tax must already be
    // switched on for UpdateUi to show the amount.
    currentTaxPeriod = period;
    UpdateUiAndCheckForDue();
}
