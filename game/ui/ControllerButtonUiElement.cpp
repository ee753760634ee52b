#include "game/ui/ControllerButtonUiElement.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/ControllerManager.h"

namespace {
ControllerManager* SceneControllerManager() { return ManagerUtility::FindManager<ControllerManager>(); }
}  // namespace

std::string ControllerButtonUiElement::ButtonName(ControllerButton button) {
    static constexpr std::array<const char*, 12> names = {"TopFace",     "LeftFace",     "RightFace",  "BottomFace",
                                                          "DpadUp",      "DpadDown",     "DpadLeft",   "DpadRight",
                                                          "LeftTrigger", "RightTrigger", "LeftBumper", "RightBumper"};
    const auto i = static_cast<std::size_t>(button);
    return i < names.size() ? names[i] : std::to_string(static_cast<std::int32_t>(button));
}

std::string ControllerButtonUiElement::TypeName(ControllerType type) {
    static constexpr std::array<const char*, 3> names = {"Xbox", "Switch", "Playstation"};
    const auto i = static_cast<std::size_t>(type);
    return i < names.size() ? names[i] : std::to_string(static_cast<std::int32_t>(type));
}

void ControllerButtonUiElement::Awake() {
    if (!controllerManager.Get()) controllerManager = SceneControllerManager();
    if (ControllerManager* manager = controllerManager.Get()) manager->ToggleControllerButtonUiRegistration(this, true);
}

void ControllerButtonUiElement::OnDestroy() {
    if (ControllerManager* manager = controllerManager.Get())
        manager->ToggleControllerButtonUiRegistration(this, false);
}

void ControllerButtonUiElement::OnEnable() {
    ControllerManager* manager = controllerManager.Get();
    if (!manager) manager = SceneControllerManager();
    if (!manager) return;
    if (!manager->controllerActive) gameObject()->SetActive(false);
    if (DoNotChangeSprite) return;
    const auto& sets = manager->controllerSets;
    const auto set = std::find_if(sets.begin(), sets.end(), [this](const ControllerButtonSetMapping& s) {
        return s.controllerType == currentType;
    });
    if (set == sets.end()) {
        QB_DEV_LOG(Log.Error, "No glyph set for controller type " + TypeName(currentType), this);
        return;
    }
    const auto mapping =
        std::find_if(set->mappings.begin(), set->mappings.end(),
                     [this](const ControllerButtonImageMapping& m) { return m.controllerButton == controllerButton; });
    if (mapping == set->mappings.end()) {
        QB_DEV_LOG(Log.Error, "No glyph for button " + ButtonName(controllerButton), this);
        return;
    }
    if (renderStateType == RenderStateType::World) {
        if (engine::SpriteRenderer* renderer = threeDIcon.Get()) renderer->sprite = mapping->icon;
        return;
    }
    if (engine::Image* image = icon.Get()) image->sprite = mapping->icon;
    if (engine::Image* hold = holdIcon.Get()) hold->fillAmount = 0.0f;
}

void ControllerButtonUiElement::ToggleIcon(bool on) {
    if (engine::SpriteRenderer* renderer = threeDIcon.Get()) renderer->gameObject()->SetActive(on);
    if (engine::Image* image = icon.Get()) image->gameObject()->SetActive(on);
}

void ControllerButtonUiElement::FillHoldIcon(float amount) {
    if (renderStateType != RenderStateType::UI) return;
    if (engine::Image* hold = holdIcon.Get()) hold->fillAmount = amount;
}

std::string ControllerButtonUiElement::ToString() const {
    const engine::Image* image = icon.Get();
    const engine::SpriteRenderer* renderer = threeDIcon.Get();
    const std::string iconName = image && image->sprite ? image->sprite->name : "";
    const std::string threeDName = renderer && renderer->sprite ? renderer->sprite->name : "";
    return gameObject()->name() + " (ControllerButtonUiElement)" +
           " DoNotChangeSprite:" + (DoNotChangeSprite ? "True" : "False") +
           " controllerButton:" + ButtonName(controllerButton) + "  IconName:" + iconName +
           " threeDIcon.sprite:" + threeDName;
}
