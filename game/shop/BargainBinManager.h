#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
}
class DirectionalSelectableForController;

// The bargain bin: a room object that buys any owned card for a fixed sum. It stands where the
// bird stand is once unlocked; while a card is dragged it lights up as a drop target and, with a
// controller, lies below the stands.
class BargainBinManager : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> bargainBinObject;
    engine::Ref<engine::GameObject> bargainBinCanBeFocussedIndicator;
    engine::Ref<engine::GameObject> birdStand;
    engine::Ref<DirectionalSelectableForController> binSelectable;  // the bin's collider object
    bool bargainBinUnlocked = false;
    // The day after which the weekly visitor comes to unlock the bin.
    std::int32_t minTurnForBargainBin = 35;
    engine::Decimal moneyFromBargainBin = engine::Decimal::FromScaled(10, 2);

    // A development build opens the bin when the scene starts (a loaded slot then restores its own).
    void Start() override;

    bool BargainBinUnlocked() const { return bargainBinUnlocked; }
    // Stores the flag; the bin is shown exactly while unlocked, the bird stand exactly while locked.
    void SetBargainBinUnlocked(bool value);
    // Takes the card out of the inventory (and off its stand) and pays the bin's price, untaxed.
    void CardAddedToBargainBin(const std::shared_ptr<Types::PhysicalCard>& card);
    // On: the drop indicator and the bin's node at once; off: both hidden a moment later.
    void ToggleCanBeFocussed(bool toggle);
    // Every stand's controller down-neighbour becomes the bin while on and unlocked, else none.
    void ToggleDownSelectableForStands(bool toggle);
};
