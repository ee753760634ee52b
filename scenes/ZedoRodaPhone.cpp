/*
 * Puts a ringing phone on the shop's counter and connects it to the managers that use it. Build
 * makes the model, click target, dot and note factory, and shares them between PhoneManager,
 * BountyBoard and RoomFocusManager. It then reads the day's calls from scene data and gives their
 * schedule to DayEventManager. The dot comes back in Built, and SetUpStates must follow Build to
 * attach it to the phone state. A missing manager or data file throws.
 */
#include "scenes/ZedoRodaPhone.h"

#include <stdexcept>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/format/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/events/BountyBoard.h"
#include "game/events/PhoneManager.h"
#include "game/flow/DayEventManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/BasicTranslation.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/HighlightDotHandler.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"
#include "scenes/ShopCast.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using SceneParts::Box;

namespace {

// The asset key has no extension; .json is added only to name the file to the parser and the
// script reader.
const char* const kPhoneFile = "scenes/zedoRoda/phone";
const Color kGold(0.98f, 0.82f, 0.35f);

// Throws with the type's name instead of returning null, so callers can use the reference at once.
template <class T>
T& Find(GameObject& root) {
    T* found = root.GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

engine::Json::Value ReadJson(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
    if (!handle.Succeeded()) throw std::runtime_error("Scene data '" + key + "' could not be loaded: " + handle.error);
    return engine::Json::Parse(handle.result->text(), key + ".json");
}

// The phone on the counter, its handset that wobbles while it rings, its click target and the
// dot over it.
GameObject* BuildPhone(const ZedoRodaPhone::Parts& parts, PhoneManager& phoneManager, BountyBoard& board) {
    const Color body(0.62f, 0.12f, 0.14f), dark(0.2f, 0.08f, 0.08f);
    GameObject* phone = GameObject::CreateChild(parts.room, "Phone");
    phone->transform()->SetLocalPosition({2.0f, 1.0f, 1.05f});
    Box(phone, "Body", {0, 0.06f, 0}, {0.34f, 0.12f, 0.26f}, body);
    Box(phone, "Dial", {0, 0.125f, -0.04f}, {0.14f, 0.01f, 0.14f}, Color(0.9f, 0.88f, 0.8f));
    // The three handset pieces share this pivot, so the wobble turns them together while the body
    // and dial stay still.
    GameObject* handset = GameObject::CreateChild(phone, "Handset");
    handset->transform()->SetLocalPosition({0, 0.15f, 0.06f});
    Box(handset, "Grip", {0, 0.02f, 0}, {0.38f, 0.05f, 0.08f}, dark);
    Box(handset, "Ear", {-0.17f, 0, 0}, {0.08f, 0.07f, 0.11f}, dark);
    Box(handset, "Mouth", {0.17f, 0, 0}, {0.08f, 0.07f, 0.11f}, dark);
    auto& wobble = handset->AddComponent<AmbientRotation>();
    wobble.toRotate = {0, 0, 9};
    // The keys swing between 1 and -1 until 0.32 and then stay at 0 to 0.9, so a short shake is
    // followed by a longer rest. The tilt it shapes is 9 about z.
    wobble.tiltCurve = engine::AnimationCurve(
        {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.16f, -1.0f}, {0.24f, 1.0f}, {0.32f, 0.0f}, {0.9f, 0.0f}});
    wobble.runOnPause = true;

    RoomFocusManager::FocussableObject focussable =
        SceneParts::HubObject(parts.room, "PhoneCollider", {2.0f, 1.12f, 1.05f}, {0.5f, 0.35f, 0.4f},
                              RoomFocusManager::FocussableObjectType::Phone, UIStateManager::UIStateType::PhoneState,
                              handset, "Phone", false);
    // Relies on HubObject putting a FocusOnMouseHover on the collider object. The reference stays
    // good after the record is copied into the focus manager's list, because the component belongs
    // to the game object.
    auto& hover = *focussable.colliderObject->GetComponent<FocusOnMouseHover>();
    // The phone starts out not answering the pointer; PhoneManager receives this same component
    // below.
    hover.inactive = true;
    Find<RoomFocusManager>(*parts.root).focussableObjects.push_back(focussable);

    GameObject* dot = GameObject::CreateChild(parts.room, "PhoneDot");
    dot->transform()->SetLocalPosition({2.0f, 1.5f, 1.0f});
    dot->transform()->SetLocalScale({0.11f, 0.11f, 0.11f});
    dot->AddComponent<engine::MeshRenderer>().material()->SetColor(engine::Material::kBaseColor,
                                                                   Color(0.98f, 0.72f, 0.18f));
    // The handler and the mesh it works on are one object, which starts inactive like the star
    // below.
    dot->AddComponent<HighlightDotHandler>().dotMesh = dot;
    dot->SetActive(false);

    // The note that flies from the phone (or a visitor) to the requests tab when one is taken.
    GameObject* flyTo = GameObject::CreateChild(parts.room, "RequestsLanding");
    flyTo->transform()->SetLocalPosition({4.2f, 2.2f, 0.6f});
    phoneManager.bountyToFlyPosition = flyTo;
    engine::Ref<GameObject> room(parts.room);
    // A factory, not an object: each call makes a new note under the parent it is given, so
    // several can be in flight at once.
    phoneManager.physicalBountyObject = [](GameObject* parent) {
        GameObject* note = Box(parent, "RequestNote", {0, 0, 0}, {0.16f, 0.02f, 0.11f}, Color(0.96f, 0.94f, 0.86f));
        auto& slide = note->AddComponent<BasicTranslation>();
        // Eases from 0 to 1 over 0.8, with no random head start, and the note is destroyed when
        // the slide ends, so nobody has to clear it away.
        slide.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.8f, 1.0f);
        slide.randomizeStartAmount = 0.0f;
        slide.destroyOnEnd = true;
        return note;
    };
    GameObject* star = Box(parts.room, "PhoneReputationStar", {2.0f, 1.7f, 1.0f}, {0.12f, 0.12f, 0.02f}, kGold);
    star->SetActive(false);
    phoneManager.phoneReputationNotifier = star;
    phoneManager.roomManager = parts.room;
    // The phone and handset go to both PhoneManager and BountyBoard; replacing either object means
    // updating both.
    phoneManager.phone = phone;
    phoneManager.phoneHandset = handset;
    phoneManager.phoneCollider = &hover;
    phoneManager.bountyBoard = &board;
    board.phone = phone;
    board.phoneHandset = handset;
    return dot;
}

}  // namespace

ZedoRodaPhone::Built ZedoRodaPhone::Build(const Parts& parts) {
    auto& phoneManager = Find<PhoneManager>(*parts.root);
    auto& board = Find<BountyBoard>(*parts.root);
    Built built;
    built.dot = BuildPhone(parts, phoneManager, board);
    // Added to PhoneManager's own object, so the schedule lives as long as that manager and the
    // pointer given to DayEventManager stays valid with it.
    auto& calls = phoneManager.gameObject()->AddComponent<ScriptedNpcSchedule>();
    // The parsed document is a temporary that ends with this statement, so the scripts must not
    // keep references into it.
    calls.scripts = ShopCast::ReadScripts(ReadJson(kPhoneFile).at("calls"), std::string(kPhoneFile) + ".json, calls");
    Find<DayEventManager>(*parts.root).phoneCallSchedule = &calls;
    return built;
}

// Needs the state records to be in place and the dot from Build. It changes only records of type
// PhoneState and does nothing if there are none.
void ZedoRodaPhone::SetUpStates(UIStateManager& ui, const Built& built) {
    for (auto& state : ui.states)
        if (state.type == UIStateManager::UIStateType::PhoneState) {
            state.notificationObject = built.dot->GetComponent<HighlightDotHandler>();
            state.disableNotificationDot = true;
        }
}
