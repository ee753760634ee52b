#pragma once

namespace engine {
class GameObject;
}

// The shop scene's managers that stand each on their own object under the manager root, in the
// order the scene creates them. The scene builder and the tests that stand up a shop both make
// them from this one list. Not in it: what the builder places itself (the registry and balance
// objects, the root's own boot, timer, input, cursor, UI-state and controller components, and the
// day object's clock, day loop and week).
class ShopManagers {
public:
    // Adds every manager of the list that the root does not hold yet (on itself or any object
    // under it, a subclass counting as the manager), each on a new child named after it.
    static void AddMissing(engine::GameObject& root);
};
