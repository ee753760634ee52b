#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"

// Tax on sales. The manager is built with the shop floor; the save slot already stores the
// running tax period in this form.
class TaxManager : public engine::Component {
public:
    void AddToTax(const engine::Decimal& saleAmount);

    class TaxPeriod {
    public:
        engine::Decimal amount;
        std::int32_t turnDue = 0;
    };
    void StartNewTurn();
};
