/*
 * Moves the evening summary on when pressed, and gets its scale and selectability back each time
 * it is shown again.
 */
#include "game/flow/StartOfTurnNextButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/TurnSummaryManager.h"

namespace MwButtons {

void StartOfTurnNextButton::Start() {
    GenericUIButton::Start();
    defaultScale = transform()->localScale();
    turnSummaryManager = ManagerUtility::GetManager<TurnSummaryManager>();
}

void StartOfTurnNextButton::HandleSelection() {
    GenericUIButton::HandleSelection();
    TurnSummaryManager* summary = turnSummaryManager.Get();
    if (summary && summary->NextSummaryState(false)) gameObject()->SetActive(false);
}

void StartOfTurnNextButton::HandleEnable() {
    GenericUIButton::HandleEnable();
    // Until Start runs, defaultScale is one, so restoring it on an enable that comes before Start
    // would overwrite the button's real scale.
    if (firstEnableForButton) {
        firstEnableForButton = false;
        return;
    }
    transform()->SetLocalScale(defaultScale);
    canBeSelected = true;
}

}  // namespace MwButtons
