#pragma once

namespace engine {
class GameObject;
}
namespace CardGameIsland {
class CardGameUiManager;
}

// The island's card table as scene data: the table in front of its camera with both sides'
// slots, piles, areas, the opponent's hand and place, and the screen over it (the hand, the
// battle banner, the trophy bars, the buttons, the result and reward screens). It fills the table
// component's scene links and binds the buttons' select events. The screen is laid out in
// 1920 x 1080 reference units.
class CardTableBuilder {
public:
    struct Parts {
        engine::GameObject* managerRoot = nullptr;
        engine::GameObject* canvas = nullptr;
        engine::GameObject* cursor = nullptr;
        CardGameIsland::CardGameUiManager* table = nullptr;
    };
    static void Build(const Parts& parts);
};
