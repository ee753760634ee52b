#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class GameObject;
}
class DecorationManager;
class WorldObjectAnimate;

// A place in the room for one decoration of a category. It lights up while decorations are
// edited; selecting it opens the selector panel for it (small, big and poster spots) or cycles
// through the owned decorations of its kind (the others).
class DecorationSpotCollider : public WorldCollider {
public:
    Types::DecorationCategory category = Types::DecorationCategory::SmallDecoration;
    // The selector panel opens on the right of the screen.
    bool selectorToTheRight = false;
    engine::Vector3 selectorOffset;  // not read
    engine::Ref<engine::GameObject> highlightMesh;
    engine::Ref<engine::GameObject> selectionMesh;
    engine::Ref<engine::GameObject> decorParent;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<WorldObjectAnimate> decorBop;
    engine::Ref<DecorationManager> decorationManager;

    // A decoration already standing under decorParent in the scene is this spot's.
    void HandleAwake() override;
    void HandleSelection() override;
    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;

    void ToggleDecorationMode(bool on);
    void AddDecorationToSpot(const std::shared_ptr<Types::Decoration>& decoration);
    void RemoveDecorationFromSpot();
    void IncreaseHoverTimer() {}

    bool Selected() const { return selected; }
    void SetSelected(bool value);
    const std::shared_ptr<Types::Decoration>& DecorationInSpot() const { return decorationInSpot; }
    void SetDecorationInSpot(std::shared_ptr<Types::Decoration> value) { decorationInSpot = std::move(value); }

private:
    DecorationManager* Manager();

    std::shared_ptr<Types::Decoration> decorationInSpot;
    bool selected = false;
};
