#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"
#include "game/core/types/SavedStateTypes.h"

// Tax on sales. The manager is built with the shop floor; the save slot already stores the
// running tax period in this form.
class TaxManager : public engine::Component {
public:
    void AddToTax(const engine::Decimal& saleAmount);

    using TaxPeriod = SavedRecords::TaxPeriod;

    bool taxActive = false;
    // The open period, or none.
    std::shared_ptr<TaxPeriod> currentTaxPeriod;

    // Opens a period with nothing owed, due on the next day with weekday index 0.
    void CreateNewTaxPeriod();
    // A saved period (when there is one) becomes the current one and is checked for its due day.
    void LoadTaxPeriod(const std::shared_ptr<TaxPeriod>& period);
    void StartNewTurn();
    // Tax on or off for the running game (the slot's Vuri va Zuzez flag).
    void ToggleTax(bool toggle);
};
