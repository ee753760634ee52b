/*
 * Adds the back input to the button's own update and, on leaving, shows the listings before it
 * hides the panel; either object may be unset.
 */
#include "game/market/CloseShippingButton.h"

#include "engine/core/GameObject.h"
#include "game/ui/InputManager.h"

namespace MwButtons {

void CloseShippingButton::Update() {
    GenericUIButton::Update();
    if (InputManager* input = inputManager.Get(); input && input->IsGoingBack()) BackToListings();
}

void CloseShippingButton::BackToListings() {
    if (engine::GameObject* listings = marketplaceScrollingSection.Get()) listings->SetActive(true);
    if (engine::GameObject* panel = toDisableGO.Get()) panel->SetActive(false);
}

}  // namespace MwButtons
