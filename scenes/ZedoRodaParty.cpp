/*
 * Sets out everything a release party needs in the shop room and hands it to the managers that run
 * it. Build makes the decorations first, because the final tournament's banner and trophy hang
 * under them, then turns the kGroups table into spawn areas with standing places and conversation
 * markers. Last it gives the scene's DialogueRunner a camera for each camera position it lacks.
 * Decorations, markers and camera rigs start inactive, and the managers hold the references to
 * them. The room's DoorCollider and the DialogueRunner must exist before Build is called.
 */
#include "scenes/ZedoRodaParty.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/room/PartyDialogueCollider.h"
#include "game/room/RoomStateManager.h"
#include "game/shop/ShopFloorObjects.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Camera = DialogueCameraPositionState;

namespace ZedoRodaParty {
namespace {

// One group's place: where each guest stands (the first is the speaker), which way they face,
// and the conversation camera.
struct Group {
    // Must hold at least one place: the marker, the facing test and the group's camera read
    // places[0].
    std::vector<Vector3> places;
    // Passed on to the spawn area unchanged; in the table only the first group sets it.
    bool zeridodasFriend = false;
    // Groups may share a value, as the last two do; they then share the camera built for the
    // earlier one.
    Camera camera = Camera::PartyGroup1;
};

// The groups stand in front of the stands, clear of the counter and of the walkers' paths.
const std::vector<Group> kGroups = {
    {{{2.1f, 0, 0.2f}, {1.5f, 0, 0.0f}}, true, Camera::ZeridodaCamera},
    {{{-2.3f, 0, 0.6f}, {-1.7f, 0, 0.2f}, {-2.9f, 0, 0.2f}}, false, Camera::PartyGroup1},
    {{{-0.2f, 0, 0.4f}, {0.4f, 0, 0.1f}}, false, Camera::PartyGroup2},
    {{{-0.9f, 0, -0.6f}, {-0.3f, 0, -0.9f}}, false, Camera::PartyGroup2},
};

// The flags and balloons pick from these with a modulo of 4, so a change in the number of colours
// means changing both places.
const Color kBunting[] = {Color(0.93f, 0.33f, 0.35f), Color(0.98f, 0.78f, 0.25f), Color(0.3f, 0.65f, 0.9f), Color(0.45f, 0.8f, 0.45f)};

// Throws when the picture is not there, so a missing asset stops the scene's build instead of
// leaving markers that cannot be seen.
std::shared_ptr<engine::Texture2D> Marker() {
    auto handle = engine::Assets::LoadAsset<engine::Texture2D>("Decorations/spot_glow");
    if (!handle.Succeeded()) throw std::runtime_error("The party marker's picture could not be loaded: " + handle.error);
    return handle.result;
}

// The flags strung along the back wall and a banner over the door.
GameObject* Decorations(GameObject& room) {
    GameObject* party = GameObject::CreateChild(&room, "PartyDecorations");
    for (int i = 0; i < 22; ++i) {
        // The 22 flags run evenly from -4.2 to 4.2, since 0.4 times 21 is 8.4.
        const float x = -4.2f + 0.4f * static_cast<float>(i);
        // The absolute sine makes repeated swags that only hang down, about 5.5 flags to each.
        // Flag 0 has no sag and hangs at 2.75; flag 3 has sin(1.71), about 0.99, and hangs near
        // 2.57.
        const float sag = 0.18f * std::abs(std::sin(static_cast<float>(i) * 0.57f));
        GameObject* flag = ShopFloorObjects::Quad(party, "Flag " + std::to_string(i), {x, 2.75f - sag, 3.9f}, {0.26f, 0.3f}, nullptr,
                                                  kBunting[i % 4]);
        // An eighth of a turn stands the nearly square flag on its corner, like a pennant.
        flag->transform()->SetLocalEulerAngles({0, 0, 45});
    }
    // Build looks this object up by the name Banner to hide it for the final tournament, so the
    // name must match there.
    ShopFloorObjects::Cube(party, "Banner", {0, 2.85f, 3.92f}, {2.2f, 0.34f, 0.02f}, Color(0.55f, 0.22f, 0.5f));
    for (int i = 0; i < 3; ++i)
        ShopFloorObjects::Cube(party, "Balloon " + std::to_string(i), {-3.4f + 0.25f * static_cast<float>(i), 1.9f + 0.12f * static_cast<float>(i % 2), 3.4f},
                               {0.3f, 0.36f, 0.3f}, kBunting[(i + 1) % 4]);
    party->SetActive(false);
    return party;
}

// The conversation camera of a group: a little in front of its speaker, looking at the group.
GameObject* GroupCamera(GameObject& room, const std::string& name, Vector3 speaker) {
    // The tilt sits on the rig and the lens on a child at the rig's origin. A speaker at (2.1, 0,
    // 0.2) puts the rig at (2.3, 1.7, -2.4).
    GameObject* rig = GameObject::CreateChild(&room, name);
    rig->transform()->SetLocalPosition(speaker + Vector3(0.2f, 1.7f, -2.6f));
    rig->transform()->SetLocalEulerAngles({9, 0, 0});
    GameObject* camera = GameObject::CreateChild(rig, "Camera");
    auto& lens = camera->AddComponent<engine::Camera>();
    lens.backgroundColor = Color(0.08f, 0.09f, 0.13f);
    lens.fieldOfView = 50.0f;
    // Left off so that a newly built conversation camera does not compete with the room's own.
    rig->SetActive(false);
    return rig;
}

}  // namespace

void Build(GameObject& room, GameObject& managerRoot) {
    auto* staging = managerRoot.GetComponentInChildren<RoomStateManager>(true);
    auto* releases = managerRoot.GetComponentInChildren<SetReleaseManagers>(true);
    if (!staging || !releases) throw std::logic_error("The shop's manager list has no RoomStateManager or SetReleaseManagers");
    staging->partyObjects = Decorations(room);
    // The final tournament's night hangs a gold banner in place of the party's own, with the
    // trophy over the door.
    GameObject* party = staging->partyObjects.Get();
    // It takes the same spot as the party's banner and is larger, 2.6 by 0.4 against 2.2 by 0.34,
    // which is why the two are swapped and not shown together.
    GameObject* finalBanner = ShopFloorObjects::Cube(party, "FinalBanner", {0, 2.85f, 3.91f}, {2.6f, 0.4f, 0.02f}, Color(0.86f, 0.68f, 0.2f));
    GameObject* trophy = ShopFloorObjects::Cube(party, "Trophy", {0, 2.35f, 3.85f}, {0.22f, 0.32f, 0.12f}, Color(0.95f, 0.78f, 0.25f));
    // Both start off under the party's parent, so switching the party on shows the ordinary banner
    // alone.
    finalBanner->SetActive(false);
    trophy->SetActive(false);
    staging->objectsToEnableForFinalTournament = {finalBanner, trophy};
    staging->objectsToDisableForFinalTournament = {party->FindChild("Banner")};
    staging->regularExitDoor = room.FindChild("DoorCollider");
    // Loaded once and shared by the markers of all groups.
    const auto marker = Marker();
    GameObject* groups = GameObject::CreateChild(&room, "PartyGroups");
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        const Group& group = kGroups[g];
        SetReleaseManagers::PartySpawnArea area;
        area.zeridodasFriend = group.zeridodasFriend;
        area.cameraPosition = group.camera;
        for (std::size_t i = 0; i < group.places.size(); ++i) {
            GameObject* place = GameObject::CreateChild(groups, "PartyPlace " + std::to_string(g) + "." + std::to_string(i));
            place->transform()->SetLocalPosition(group.places[i]);
            SetReleaseManagers::PartySpawnPoint point;
            point.point = place;
            // The speaker faces the room; the others turn towards the speaker.
            point.facingForward = true;
            // Compares x with the speaker's. In the second group the speaker is at -2.3, so the
            // guest at -1.7 faces left and the one at -2.9 does not; the speaker, compared with
            // itself, never does.
            point.facingLeft = group.places[i].x > group.places[0].x;
            area.spawnPoints.push_back(point);
        }
        // The conversation's marker, over the speaker's head.
        GameObject* spot = GameObject::CreateChild(groups, "PartyConversation " + std::to_string(g));
        spot->transform()->SetLocalPosition(group.places[0] + Vector3(0, 2.05f, 0));
        spot->SetTag("RoomObject");
        auto& sprite = spot->AddComponent<engine::SpriteRenderer>();
        // Dividing the width by 0.45 gives the pixels per unit that make the marker 0.45 units
        // wide whatever the picture's size: 90 pixels give 200 per unit.
        sprite.sprite = engine::Sprite::Create(marker, engine::Rect(0, 0, static_cast<float>(marker->width()), static_cast<float>(marker->height())),
                                               {0.5f, 0.5f}, static_cast<float>(marker->width()) / 0.45f);
        sprite.color = Color(1.0f, 0.85f, 0.35f, 1.0f);
        sprite.faceCamera = true;
        spot->AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.1f};
        auto& collider = spot->AddComponent<PartyDialogueCollider>();
        collider.worldColliderSelection = true;
        collider.cameraPosition = group.camera;
        collider.releaseManagers = releases;
        collider.tooltipText = "Join the conversation";
        collider.localiseTooltipText = true;
        spot->SetActive(false);
        area.dialogueCollider = spot;
        // Areas are appended in table order. A second call to Build would add the groups again, so
        // it belongs to one scene set-up.
        staging->partySpawnAreas.push_back(std::move(area));
    }
    // One conversation camera per camera position, at the first group that uses it.
    auto* runner = GameObject::FindObjectOfType<DialogueRunner>();
    // The runner is sought in the scene, not under managerRoot, so it has to be created before the
    // party is built.
    if (!runner) throw std::logic_error("The shop has no DialogueRunner for the party's cameras");
    for (const Group& group : kGroups) {
        // A position the runner already has is kept. With none there beforehand, the first three
        // groups each add a camera and the fourth is skipped, because the third has just added
        // PartyGroup2.
        const bool known = std::any_of(runner->cameraPositions.begin(), runner->cameraPositions.end(),
                                       [&](const DialogueRunner::DialogueCameraPosition& p) { return p.state == group.camera; });
        if (known) continue;
        DialogueRunner::DialogueCameraPosition position;
        position.state = group.camera;
        position.camera = GroupCamera(room, "PartyCamera " + std::to_string(static_cast<int>(group.camera)), group.places[0]);
        runner->cameraPositions.push_back(position);
    }
}

}  // namespace ZedoRodaParty
