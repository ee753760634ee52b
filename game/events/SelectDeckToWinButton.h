#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/GenericUIButton.h"

class DeckComparisonManager;

namespace MwButtons {

// One deck's pick button on the deck comparison screen (deck 1 or deck 2).
class SelectDeckToWinButton : public GenericUIButton {
public:
    engine::Ref<engine::GameObject> deckHighlight;
    std::int32_t deckNumber = 1;
    engine::Ref<DeckComparisonManager> deckComparisonManager;

    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;

private:
    DeckComparisonManager* Comparison();
};

}  // namespace MwButtons
