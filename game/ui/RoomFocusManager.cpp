#include "game/ui/RoomFocusManager.h"

#include <array>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/CursorManager.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/HighlightDotHandler.h"
#include "game/ui/InputManager.h"

std::string RoomFocusManager::TypeName(FocussableObjectType type) {
    static constexpr std::array<const char*, 8> names = {"Laptop", "Phone",  "CardList", "Door",
                                                         "Radio",  "Binder", "Calendar", "Clock"};
    const auto i = static_cast<std::size_t>(type);
    return i < names.size() ? names[i] : std::to_string(static_cast<std::int32_t>(type));
}

RoomFocusManager::FocussableObject& RoomFocusManager::ObjectOfType(FocussableObjectType type) {
    for (FocussableObject& object : focussableObjects)
        if (object.type == type) return object;
    throw std::runtime_error("Focussable object not found for " + TypeName(type));
}

RoomFocusManager::FocussableObject* RoomFocusManager::CurrentlyFocussedObject() {
    if (currentlyFocussedObject < 0 || currentlyFocussedObject >= static_cast<int>(focussableObjects.size()))
        return nullptr;
    return &focussableObjects[static_cast<std::size_t>(currentlyFocussedObject)];
}

void RoomFocusManager::Start() {
    for (FocussableObject& object : focussableObjects)
        if (engine::GameObject* mesh = object.objectMesh.Get())
            object.defaultMeshRotation = mesh->transform()->localEulerAngles();
    if (engine::GameObject* parent = gameObject()->parent()) {
        cursorManager = parent->GetComponent<CursorManager>();
        inputManager = parent->GetComponent<InputManager>();
        stateManager = parent->GetComponent<UIStateManager>();
    }
    audioManager = &ManagerUtility::GetImplementation<UiSoundPlayer>();
}

void RoomFocusManager::OnEnable() { UnfocusAll(true); }

void RoomFocusManager::FocusNewObject(FocussableObjectType toFocus, bool lateUpdate) {
    if (!canFocusRoom) return;
    if (!lateUpdate) focussedThisFrame = true;
    lastFocussed = toFocus;
    tiltTimer = 0.0f;
    FocussableObject& object = ObjectOfType(toFocus);
    currentlyFocussedObject = static_cast<int>(&object - focussableObjects.data());
    if (CursorManager* cursor = cursorManager.Get()) {
        cursor->SetTooltipBody(LocalisationUtility::GetLocalisation(object.tooltipText));
        cursor->FocusCursor();
    }
}

void RoomFocusManager::UnfocusAll(bool) {
    if (FocussableObject* object = CurrentlyFocussedObject())
        if (engine::GameObject* mesh = object->objectMesh.Get())
            mesh->transform()->SetLocalEulerAngles(object->defaultMeshRotation);
    currentlyFocussedObject = -1;
    if (CursorManager* cursor = cursorManager.Get()) {
        cursor->HideTooltip();
        cursor->UnfocusCursor();
    }
}

void RoomFocusManager::Update() {
    FocussableObject* object = CurrentlyFocussedObject();
    if (!canFocusRoom || !object || !object->canBeFocussed) return;
    tiltTimer += engine::Time::deltaTime();
    if (engine::GameObject* mesh = object->objectMesh.Get())
        mesh->transform()->SetLocalEulerAngles(object->defaultMeshRotation +
                                               object->meshRotation * tiltCurve.Evaluate(tiltTimer) * tiltAmount);
    if (InputManager* input = inputManager.Get(); input && input->IsSelecting()) Select(*object);
}

void RoomFocusManager::Select(FocussableObject& object) {
    engine::GameObject* mesh = object.objectMesh.Get();
    if (!object.stateSwitchSound.empty() && mesh) {
        auto* source = mesh->GetComponent<engine::AudioSource>();
        if (!source) source = &mesh->AddComponent<engine::AudioSource>();
        if (UiSoundPlayer* audio = audioManager.Get()) audio->PlayUiSound(object.stateSwitchSound, source);
    }
    if (CursorManager* cursor = cursorManager.Get())
        if (engine::GameObject* highlight = cursor->controllerCursorHighlight.Get()) highlight->SetActive(true);
    const FocussableObjectType type = object.type;
    if (SelectionHandler* handler = ManagerUtility::FindImplementation<SelectionHandler>(
            [type](const SelectionHandler& h) { return h.HandlesRoomObject(type); }))
        handler->RoomObjectSelected(type, object.uiStateType);
    else
        stateManager->SwitchState(object.uiStateType);
}

void RoomFocusManager::LateUpdate() {
    // The tooltip shown is the one of the object focused last in the frame, after any unfocus of
    // the one before it.
    if (focussedThisFrame) FocusNewObject(lastFocussed, true);
    focussedThisFrame = false;
}

void RoomFocusManager::ToggleFocussableObject(bool toggle, FocussableObjectType type) {
    FocussableObject& object = ObjectOfType(type);
    object.canBeFocussed = toggle;
    if (UIStateManager* states = stateManager.Get()) {
        if (HighlightDotHandler* dot = states->GetUIStateObjectFromState(object.uiStateType).notificationObject.Get()) {
            if (engine::GameObject* dotMesh = dot->dotMesh.Get()) dotMesh->SetActive(toggle);
            if (engine::MeshRenderer* shadow = dot->shadowMesh.Get()) shadow->SetEnabled(toggle);
        }
    }
    if (engine::GameObject* colliderObject = object.colliderObject.Get())
        if (auto* hover = colliderObject->GetComponent<FocusOnMouseHover>()) hover->SetInactive(!toggle);
}

void RoomFocusManager::SetTooltipTextForObject(FocussableObjectType objectType, const std::string& tooltipText) {
    ObjectOfType(objectType).tooltipText = tooltipText;
}
