#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/ui/GenericUIButton.h"

class TurnSummaryManager;

namespace MwButtons {

// The end-of-day screen's Next button: it starts the night, and hides itself once it has.
class StartOfTurnNextButton : public GenericUIButton {
public:
    engine::Ref<TurnSummaryManager> turnSummaryManager;
    engine::Vector3 defaultScale = engine::Vector3::one();
    bool firstEnableForButton = true;

    void Start() override;
    void HandleSelection() override;
    void HandleEnable() override;
};

}  // namespace MwButtons
