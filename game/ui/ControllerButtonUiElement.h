#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "qblib/Log/QBLog.h"

namespace engine {
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class ControllerManager;

// A glyph that shows which controller button does something, on the UI or placed in the room.
// It shows only while a controller is in use, with the sprite of the current controller type.
class ControllerButtonUiElement : public engine::Component {
public:
    enum class ControllerButton : std::int32_t {
        TopFace = 0,
        LeftFace = 1,
        RightFace = 2,
        BottomFace = 3,
        DpadUp = 4,
        DpadDown = 5,
        DpadLeft = 6,
        DpadRight = 7,
        LeftTrigger = 8,
        RightTrigger = 9,
        LeftBumper = 10,
        RightBumper = 11,
    };
    enum class ControllerType : std::int32_t { Xbox = 0, Switch = 1, Playstation = 2 };
    enum class RenderStateType : std::int32_t { UI = 0, World = 1 };
    struct ControllerButtonImageMapping {
        ControllerButton controllerButton = ControllerButton::BottomFace;
        std::shared_ptr<engine::Sprite> icon;
    };
    struct ControllerButtonSetMapping {
        ControllerType controllerType = ControllerType::Xbox;
        std::vector<ControllerButtonImageMapping> mappings;
    };

    static inline QBLog<ControllerButtonUiElement> Log;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> holdIcon;
    engine::Ref<engine::SpriteRenderer> threeDIcon;
    ControllerButton controllerButton = ControllerButton::BottomFace;
    RenderStateType renderStateType = RenderStateType::UI;
    bool DoNotChangeSprite = false;
    engine::Ref<ControllerManager> controllerManager;
    ControllerType currentType = ControllerType::Xbox;

    ControllerButton actualControllerButton() const { return controllerButton; }

    // Registers with the scene's controller manager before the first enable, which may switch the
    // glyph off until a controller takes over.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ToggleIcon(bool on);
    void FillHoldIcon(float amount);
    std::string ToString() const;

    // The enumerators' names for log and debug text; the number for a value outside the list.
    static std::string ButtonName(ControllerButton button);
    static std::string TypeName(ControllerType type);
};
