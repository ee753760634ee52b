#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"
#include "game/core/types/SavedStateTypes.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The sales tax of the harder mode: every Mint sale adds a tenth of its price to the open period,
// which falls due at the start of the next day with weekday index 0 and is then taken from the
// money. Without the mode tax is off and nothing here acts.
class TaxManager : public engine::Component {
public:
    using TaxPeriod = SavedRecords::TaxPeriod;

    engine::Ref<engine::Text> taxAmountUi;
    engine::Ref<engine::Text> taxTimelimitUi;
    engine::Ref<engine::GameObject> taxUiParent;
    // Shown while the tax is being collected.
    engine::Ref<engine::GameObject> taxTimeUiParent;
    // Shown the day before the due day.
    engine::Ref<engine::GameObject> taxTomorrowUiParent;
    engine::Ref<engine::GameObject> bargainBinTaxIndicator;
    // The money-change text, and where it goes while tax is active.
    engine::Ref<engine::RectTransform> balanceDeltaParent;
    engine::Ref<engine::RectTransform> balanceDeltaAltPosition;

    static constexpr std::int32_t taxDayIndex = 0;
    static const engine::Decimal taxRate;
    // Seconds after the due day's start at which the money is taken, and the next period opens.
    static constexpr float chargeDelay = 11.0f;
    static constexpr float newPeriodDelay = 14.0f;

    bool taxActive = false;
    // The open period, or none.
    std::shared_ptr<TaxPeriod> currentTaxPeriod;

    bool TaxActive() const { return taxActive; }
    const std::shared_ptr<TaxPeriod>& CurrentTaxPeriod() const { return currentTaxPeriod; }

    // Tax on or off for the running game (the slot's Vuri va Zuzez flag).
    void ToggleTax(bool toggle);
    // A sale's price: its tax, rounded to 5 cents on its own, joins the open period.
    void AddToTax(const engine::Decimal& saleAmount);
    // Opens a period with nothing owed, due on the next day with weekday index 0.
    void CreateNewTaxPeriod();
    void StartNewTurn();
    void UpdateUiAndCheckForDue();
    // The collection on the due day: the money after 11 s, the next period after 14 s.
    void SubtractMoneyForTaxTime();
    void UpdateUi();
    void CheckForTaxTomorrowIndicator();
    // A saved period (when there is one) becomes the current one and is checked for its due day.
    void LoadTaxPeriod(const std::shared_ptr<TaxPeriod>& period);

private:
    static std::int32_t Today();
    void ChargeTax();
};
