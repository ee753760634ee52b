#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

namespace CardGameIsland {

// The campfire: exactly one boon per visit, two copies of an offered card, a coin, a token, or a
// card taken out of the run deck.
class CampfireManager : public engine::Component {
public:
    enum class Slot { Card, RemoveCard, Coin };

    std::shared_ptr<Types::PhysicalCard> cardToGain;
    bool newStock = false;
    bool shown = false;
    // The option slots as shown, with their colliders; the covers follow the options.
    bool cardSlotShown = false, removeSlotShown = false, coinSlotShown = false;
    bool optionCoversShown = false;
    bool navigationButtonsShown = false;
    // A choice was made on this visit: every later one, in the same frame too, is refused.
    bool choiceMade = false;

    void RestockCampfireOptions();
    void ToggleState(bool on);
    void ToggleButtons(bool on);
    // False when a choice was made already on this visit.
    bool SelectCardButton();
    bool SelectCoinButton();
    bool SelectWarlockTokenButton();
    bool SelectRemoveCardFromDeckButton();

private:
    bool ButtonSelected(Slot slot);
    std::uint64_t revealGeneration_ = 0;
};

}  // namespace CardGameIsland
