#pragma once
#include "engine/core/Object.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
}

namespace MwButtons {

// Closes the shipping panel over the marketplace's listings, by selection or by the back input.
class CloseShippingButton : public GenericUIButton {
public:
    engine::Ref<engine::GameObject> toDisableGO;
    engine::Ref<engine::GameObject> marketplaceScrollingSection;

    void Update() override;
    void HandleSelection() override { BackToListings(); }
    void BackToListings();
};

}  // namespace MwButtons
