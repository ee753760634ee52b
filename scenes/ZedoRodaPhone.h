#pragma once

namespace engine {
class GameObject;
}
class UIStateManager;

// The room phone on the counter (its handset, click target, dot and the request notes that fly
// from it) and the customers' calls by day (scenes/zedoRoda/phone.json). The requests panel the
// collected requests go to is the requests screens' own.
namespace ZedoRodaPhone {

struct Parts {
    engine::GameObject* root = nullptr;
    engine::GameObject* room = nullptr;
    engine::GameObject* canvas = nullptr;
};

struct Built {
    engine::GameObject* dot = nullptr;  // the phone state's notification dot
};

Built Build(const Parts& parts);
// The phone state's record takes the dot; its screen pauses the ring as other screens do.
void SetUpStates(UIStateManager& ui, const Built& built);

}  // namespace ZedoRodaPhone
