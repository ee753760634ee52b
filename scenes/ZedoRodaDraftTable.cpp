#include "scenes/ZedoRodaDraftTable.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/events/BoosterDraftManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/BasicTranslation.h"
#include "game/room/CardViews.h"
#include "game/room/PhysicalBoosterHandler.h"
#include "game/room/RoomStateManager.h"
#include "game/ui/UIStateManager.h"
#include "game/ui/WorldCollider.h"
#include "scenes/SceneParts.h"

namespace ZedoRodaDraftTable {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using SceneParts::Box;

template <class T>
T& Find(GameObject& root) {
    T* found = root.GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

BasicTranslation& Slide(GameObject& object, float duration) {
    auto& move = object.AddComponent<BasicTranslation>();
    move.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, duration, 1.0f);
    move.randomizeStartAmount = 0.0f;  // the draft's own draws decide the delays
    return move;
}

// The table top's height; the boosters lie on it.
constexpr float kTop = 0.78f;
constexpr int kPlaces = 12;

// One booster place: a sealed pack lying on the table, with its hover tilt, its slide and its
// click box.
GameObject* BoosterPlace(GameObject* table, int i, BoosterDraftManager& drafts) {
    const int column = i % 6, row = i / 6;
    GameObject* place = GameObject::CreateChild(table, "BoosterPlace " + std::to_string(i));
    place->transform()->SetLocalPosition({-1.0f + 0.4f * static_cast<float>(column), kTop + 0.02f, -0.2f - 0.45f * static_cast<float>(row)});
    GameObject* pack = GameObject::CreateChild(place, "Pack");
    pack->transform()->SetLocalEulerAngles({80, 0, 0});
    CardViews::WorldBooster(*pack, 0.27f);
    auto& tilt = pack->AddComponent<AmbientRotation>();
    tilt.toRotate = {-12, 0, 6};
    tilt.tiltCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.6f, 1.0f}, {1.2f, 0.0f}});
    Slide(*place, 0.45f);

    // Pointed at from the draft's own camera, outside the room's focus.
    place->SetTag("3DMouseHover");
    auto& box = place->AddComponent<engine::BoxCollider>();
    box.size = {0.32f, 0.1f, 0.42f};
    auto& handler = place->AddComponent<DraftBoosterHandler>();
    handler.worldColliderSelection = true;
    handler.isDirectionalSelectable = true;
    handler.focusRotation = &tilt;
    handler.boosterDraftManager = &drafts;
    place->SetActive(false);
    return place;
}

}  // namespace

void Build(GameObject& room, GameObject& managerRoot, UIStateManager& ui) {
    auto& drafts = Find<BoosterDraftManager>(managerRoot);
    auto& staging = Find<RoomStateManager>(managerRoot);

    // The table stands in the middle of the floor, in front of the stands; the guests sit on its
    // far side, the player on the near one.
    GameObject* table = GameObject::CreateChild(&room, "BoosterDraftTable");
    table->transform()->SetLocalPosition({0.6f, 0, -0.9f});
    const Color wood(0.36f, 0.22f, 0.14f), cloth(0.16f, 0.38f, 0.26f);
    // The top and its cloth draw before what lies on them.
    Box(table, "Top", {0, kTop - 0.03f, -0.45f}, {2.8f, 0.06f, 1.5f}, wood)->GetComponent<engine::MeshRenderer>()->sortingOrder = -1;
    Box(table, "Cloth", {0, kTop + 0.001f, -0.45f}, {2.6f, 0.005f, 1.3f}, cloth)->GetComponent<engine::MeshRenderer>()->sortingOrder = -1;
    for (int leg = 0; leg < 4; ++leg)
        Box(table, "Leg " + std::to_string(leg), {leg % 2 ? 1.25f : -1.25f, (kTop - 0.06f) / 2, leg / 2 ? -1.05f : 0.15f},
            {0.08f, kTop - 0.06f, 0.08f}, wood);
    for (int i = 0; i < kPlaces; ++i) drafts.boosterObjects.emplace_back(BoosterPlace(table, i, drafts));

    // The guests' seats behind the table, and where each guest's pick ends up before them.
    for (int i = 0; i < BoosterDraftManager::nGuests; ++i) {
        const float x = -0.9f + 0.9f * static_cast<float>(i);
        GameObject* seat = GameObject::CreateChild(table, "GuestSeat " + std::to_string(i));
        seat->transform()->SetLocalPosition({x, 0, 0.55f});
        staging.boosterDraftSeats.emplace_back(seat);
        GameObject* point = GameObject::CreateChild(table, "GuestPick " + std::to_string(i));
        point->transform()->SetLocalPosition({x, kTop + 0.02f, 0.15f});
        drafts.otherRecievalPoints.emplace_back(point->transform());
    }
    GameObject* playerPoint = GameObject::CreateChild(table, "PlayerPick");
    playerPoint->transform()->SetLocalPosition({0, kTop + 0.02f, -1.25f});
    drafts.playerRecievalPoint = playerPoint->transform();

    // A guest's hand reaching across the table.
    drafts.npcHand = [](GameObject* parent) {
        GameObject* hand = parent ? GameObject::CreateChild(parent, "DraftHand") : GameObject::Create("DraftHand");
        Box(hand, "Palm", {0, 0.05f, 0}, {0.14f, 0.05f, 0.18f}, Color(0.93f, 0.75f, 0.6f));
        Slide(*hand, 0.5f);
        return hand;
    };

    // The draft's own collider: a sign on the table whose selection starts the night.
    GameObject* sign = Box(table, "DraftStartSign", {0, kTop + 0.2f, -0.45f}, {0.7f, 0.35f, 0.05f}, Color(0.95f, 0.82f, 0.35f));
    sign->SetTag("RoomObject");
    sign->AddComponent<engine::BoxCollider>();
    auto& start = sign->AddComponent<WorldCollider>();
    start.worldColliderSelection = true;
    start.isDirectionalSelectable = true;
    start.tooltipText = "Start the booster draft";
    start.localiseTooltipText = true;
    const engine::Ref<BoosterDraftManager> draftsRef(&drafts);
    start.selectEvent.AddListener([draftsRef] {
        if (BoosterDraftManager* d = draftsRef.Get()) d->NextBoosterDraftStep();
    });
    sign->SetActive(false);
    staging.boosterDraftCollider = sign;
    table->SetActive(false);
    staging.boosterDraftTable = table;

    // While the player picks, the camera looks down on the table from the player's side.
    GameObject* rig = GameObject::Create("DraftTableCamera");
    rig->transform()->SetPosition(table->transform()->position() + Vector3(0, 2.1f, -2.4f));
    rig->transform()->SetEulerAngles({42, 0, 0});
    auto& camera = GameObject::CreateChild(rig, "Camera")->AddComponent<engine::Camera>();
    camera.backgroundColor = Color(0.08f, 0.09f, 0.13f);
    camera.fieldOfView = 55.0f;
    rig->SetActive(false);
    UIStateManager::UIState& picking = ui.GetUIStateObjectFromState(UIStateManager::UIStateType::BoosterDraftSelectionState);
    picking.cameraPosition = rig;
    picking.canExitWithButton = false;  // the night goes on only by a pick
    picking.hideCardCollection = true;
    picking.hideRequests = true;
    picking.hideWeeklyGoal = true;
}

}  // namespace ZedoRodaDraftTable
