#pragma once

namespace engine {
class GameObject;
}

// The shop floor of the shop scene, from data/scenes/zedoRoda/shopFloor.json: the card stands
// with their cards, price labels and drag hints, the waiting table, the waypoint graph, the
// customers' figure template and looks, the dog at the counter, and the reputation panel with
// its bracket box. Run after the shop's managers exist; it fills in their scene data.
class ZedoRodaShopFloor {
public:
    struct Parts {
        engine::GameObject* room = nullptr;
        engine::GameObject* canvas = nullptr;
        engine::GameObject* roomCamera = nullptr;  // the room rig's camera object
        engine::GameObject* managerRoot = nullptr;
    };
    static void Build(const Parts& parts);
};
