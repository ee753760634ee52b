#pragma once
#include <functional>

namespace engine {
class GameObject;
}

// An object template set in the scene: each call builds one new copy of the object under the
// given parent and returns it.
using ObjectTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;
