#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/UIStateManager.h"
#include "game/ui/UiSoundPlayer.h"

class CursorManager;
class InputManager;
namespace engine {
class Camera;
}

// The room hub: the fixed objects from which screens are entered. It keeps which one the cursor
// points at, tilts it while focused, shows its tooltip, and on select opens its screen or hands
// the click to the phone, door or clock.
class RoomFocusManager : public engine::Component {
public:
    enum class FocussableObjectType : std::int32_t {
        Laptop = 0,
        Phone = 1,
        CardList = 2,
        Door = 3,
        Radio = 4,
        Binder = 5,
        Calendar = 6,
        Clock = 7,
    };

    // A manager that takes the selection of a room object itself (the phone's; the door's and the
    // clock's); every other object opens its UI state. The subsystems implement this and the
    // framework finds them through the registry.
    class SelectionHandler {
    public:
        virtual ~SelectionHandler() = default;
        virtual bool HandlesRoomObject(FocussableObjectType type) const = 0;
        virtual void RoomObjectSelected(FocussableObjectType type, UIStateManager::UIStateType uiStateType) = 0;
    };

    class FocussableObject {
    public:
        FocussableObjectType type = FocussableObjectType::Laptop;
        UIStateManager::UIStateType uiStateType = UIStateManager::UIStateType::RoomState;
        engine::Ref<engine::GameObject> objectMesh;
        engine::Ref<engine::GameObject> colliderObject;
        engine::Vector3 meshRotation;
        std::string tooltipText;
        bool canBeFocussed = true;
        std::string stateSwitchSound;
        engine::Vector3 defaultMeshRotation;

        engine::Vector3 GetDefaultMeshRotation() const { return defaultMeshRotation; }
    };

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> cursorObject;
    engine::AnimationCurve tiltCurve;
    float tiltAmount = 1.0f;
    engine::Ref<engine::Component> marketplaceManager;
    engine::Ref<engine::Component> notificationManager;
    engine::Ref<engine::GameObject> sceneSettingsObject;
    float mouseDeadzone = 0.0f;
    float tiltTimer = 0.0f;
    engine::Vector3 defaultFocusPosition;
    std::vector<FocussableObject> focussableObjects;
    engine::Ref<CursorManager> cursorManager;
    engine::Ref<InputManager> inputManager;
    engine::Ref<UIStateManager> stateManager;
    bool canFocusRoom = true;
    FocussableObjectType lastFocussed = FocussableObjectType::Laptop;
    bool focussedThisFrame = false;
    ManagerUtility::ImplementationRef<UiSoundPlayer> audioManager;
    // Index into focussableObjects; none when negative.
    int currentlyFocussedObject = -1;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    void FocusNewObject(FocussableObjectType toFocus, bool lateUpdate);
    void UnfocusAll(bool resettingOnEnable);
    void ToggleFocussableObject(bool toggle, FocussableObjectType type);
    void SetTooltipTextForObject(FocussableObjectType objectType, const std::string& tooltipText);
    FocussableObject* CurrentlyFocussedObject();

    static std::string TypeName(FocussableObjectType type);

private:
    FocussableObject& ObjectOfType(FocussableObjectType type);
    void Select(FocussableObject& object);
};
