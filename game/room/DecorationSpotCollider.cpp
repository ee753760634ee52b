/*
 * Runs one decoration spot in the room: its highlight, its selection marker and the decoration
 * object under decorParent. Selecting a spot for small, big or poster decorations asks the manager
 * to open the selector, while other categories step straight to the next owned decoration. Placing
 * a decoration clears the old object, copies in the new one's template and marks it as in the
 * room. decorationInSpot records what the spot holds, and both replacement and removal start from
 * it.
 */
#include "game/room/DecorationSpotCollider.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/ManagerUtility.h"
#include "game/room/AudioManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/ui/Billboard.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Everything under the parent goes at the end of the frame, and leaves the parent now so that a
// new decoration is its only child at once.
void ClearChildren(engine::GameObject* parent) {
    if (!parent) return;
    // Gathered first, because detaching a child lowers childCount and shifts the indexes: with
    // three children, a loop that detached as it went would stop after two and skip the second.
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < parent->transform()->childCount(); ++i)
        children.push_back(parent->transform()->GetChild(i)->gameObject());
    for (engine::GameObject* child : children) {
        child->transform()->SetParent(nullptr, true);
        engine::Destroy(child);
    }
}

// Divides per axis, giving the local scale that yields a wanted world scale: 2 under a parent of 4
// gives 0.5. A zero divisor leaves that component undivided.
engine::Vector3 Divided(const engine::Vector3& a, const engine::Vector3& b) {
    const auto part = [](float x, float y) { return y == 0.0f ? x : x / y; };
    return {part(a.x, b.x), part(a.y, b.y), part(a.z, b.z)};
}
}  // namespace

DecorationManager* DecorationSpotCollider::Manager() {
    if (!decorationManager) decorationManager = ManagerUtility::GetManager<DecorationManager>();
    return decorationManager.Get();
}

void DecorationSpotCollider::HandleAwake() {
    WorldCollider::HandleAwake();
    // A decoration already assigned wins over whatever object the scene placed here.
    if (decorationInSpot) return;
    engine::GameObject* parent = decorParent.Get();
    if (!parent || parent->transform()->childCount() == 0) return;
    // Placed in the scene: the object's name is its template's.
    decorationInSpot = Manager()->GetDecorationFromTemplate(*parent->transform()->GetChild(0)->gameObject());
}

void DecorationSpotCollider::SetSelected(bool value) {
    selected = value;
    Show(selectionMesh, value);
}

// Either way the selection marker is hidden and the box collider follows the mode. Switching on
// also clears selected, so that the marker goes away again when focus ends.
void DecorationSpotCollider::ToggleDecorationMode(bool on) {
    Show(highlightMesh, on);
    Show(selectionMesh, false);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
    if (on) selected = false;
}

void DecorationSpotCollider::HandleFocusStart() {
    WorldCollider::HandleFocusStart();
    if (!Manager()->CursorInDecorationSelector()) Show(selectionMesh, true);
}

void DecorationSpotCollider::HandleFocusUpdate() { WorldCollider::HandleFocusUpdate(); }

void DecorationSpotCollider::HandleFocusEnd() {
    WorldCollider::HandleFocusEnd();
    // A selected spot keeps its marker after focus moves elsewhere.
    if (!selected) Show(selectionMesh, false);
}

void DecorationSpotCollider::HandleSelection() {
    WorldCollider::HandleSelection();
    DecorationManager* manager = Manager();
    switch (category) {
        case Types::DecorationCategory::SmallDecoration:
        case Types::DecorationCategory::BigDecoration:
        case Types::DecorationCategory::Poster:
            // A refusal, while the cursor is in the panel, comes back as false and leaves the spot
            // unselected with its marker hidden.
            SetSelected(manager->TryOpenDecorationSelector(this));
            return;
        default:
            // Passing the current decoration makes repeated selections step on from it.
            decorationInSpot = manager->GetNextOwnedTemplateOfType(category, decorationInSpot);
            if (decorationInSpot) {
                manager->AddDecorationToSpot(this, decorationInSpot);
                SetSelected(true);
            }
            return;
    }
}

void DecorationSpotCollider::AddDecorationToSpot(const std::shared_ptr<Types::Decoration>& decoration) {
    engine::GameObject* parent = decorParent.Get();
    ClearChildren(parent);
    // Adding the decoration the spot already holds skips this removal; its object is simply
    // rebuilt.
    if (decorationInSpot && decorationInSpot != decoration) Manager()->RemoveDecorationFromRoom(decorationInSpot);
    decorationInSpot = decoration;
    if (!decoration) return;
    decoration->SetCurrentSpotIndex(Manager()->SpotIndex(this));
    if (parent && decoration->copyTemplate) {
        if (engine::GameObject* copy = decoration->copyTemplate(parent)) {
            engine::Transform* t = copy->transform();
            t->SetLocalPosition(engine::Vector3::zero());
            t->SetLocalRotation(engine::Quaternion::identity());
            // A poster keeps its template's own scale; anything else its size in the world.
            if (!decoration->setPoster && decoration->objectTemplate)
                t->SetLocalScale(Divided(decoration->objectTemplate->transform()->lossyScale(), parent->transform()->lossyScale()));
            if (auto* billboard = copy->GetComponentInChildren<Billboard>(true)) billboard->BillBoard();
        }
    }
    Show(shadow, true);
    if (WorldObjectAnimate* bop = decorBop.Get()) {
        // Reset first so that the animation starts from its beginning even if an earlier
        // placement's is still running.
        bop->ResetAnimation();
        bop->StartForwardAnimation();
    }
    decoration->SetInRoom(true);
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("DecorationSpawn");
}

void DecorationSpotCollider::RemoveDecorationFromSpot() {
    if (!decorationInSpot) return;
    // The manager is told while decorationInSpot still names the decoration. Clearing the pointer
    // last makes a repeated call stop at the guard above.
    Manager()->RemoveDecorationFromRoom(decorationInSpot);
    ClearChildren(decorParent.Get());
    Show(shadow, false);
    decorationInSpot = nullptr;
}
