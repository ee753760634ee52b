#pragma once

class UIStateManager;
namespace engine {
class GameObject;
}

// The shop scene's laptop: the marketplace site (home page of the day's shops, the shop pages
// with their offer tiles, the checkout page and the result notices) and the inspection view of
// one card with its price chart, which the offer tiles open.
namespace ZedoRodaLaptop {

struct Parts {
    engine::GameObject* root = nullptr;    // the manager root
    engine::GameObject* canvas = nullptr;  // the screen canvas
};

struct Screens {
    engine::GameObject* laptopScreen = nullptr;
    engine::GameObject* laptopManager = nullptr;  // the object of the laptop's manager
    engine::GameObject* inspectionRig = nullptr;
    engine::GameObject* inspectionScreen = nullptr;
    engine::GameObject* inspectionManager = nullptr;
};

// Builds the pieces; call after the shop's manager list stands under the root and the shops are read.
Screens Build(const Parts& parts);
// The laptop state shows the site; the card preview state shows the inspection view, and its back
// input returns to the laptop.
void SetUpStates(UIStateManager& ui, const Screens& screens);

}  // namespace ZedoRodaLaptop
