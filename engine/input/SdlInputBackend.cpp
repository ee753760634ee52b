#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputFrame.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Held state of a set of buttons in which a press is never lost: a button pressed and released
// between two frames is reported held for one frame and released in the next.
template <std::size_t N>
struct Latch {
    std::bitset<N> held;
    std::bitset<N> pressedThisFrame;
    std::bitset<N> releasePending;

    void Press(std::size_t i) {
        held[i] = true;
        pressedThisFrame[i] = true;
        releasePending[i] = false;
    }
    void Release(std::size_t i) {
        if (pressedThisFrame[i])
            releasePending[i] = true;
        else
            held[i] = false;
    }
    void ReleaseAll() {
        for (std::size_t i = 0; i < N; ++i)
            if (held[i]) Release(i);
    }
    std::bitset<N> Take() {
        const auto out = held;
        held &= ~releasePending;
        releasePending.reset();
        pressedThisFrame.reset();
        return out;
    }
};

std::optional<KeyCode> ToKeyCode(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

std::optional<ActionButton> ToAction(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return ActionButton::SelectButton;
        case SDL_CONTROLLER_BUTTON_B: return ActionButton::BackButton;
        case SDL_CONTROLLER_BUTTON_X: return ActionButton::AltSelect;
        case SDL_CONTROLLER_BUTTON_Y: return ActionButton::TopFaceButton;
        case SDL_CONTROLLER_BUTTON_START: return ActionButton::PauseButton;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ActionButton::LeftShoulderButton;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ActionButton::RightShoulderButton;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return ActionButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ActionButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ActionButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ActionButton::DPadRight;
        default: return std::nullopt;
    }
}

ControllerFamily FamilyOf(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return ControllerFamily::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return ControllerFamily::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return ControllerFamily::Switch;
        default: return ControllerFamily::Unknown;
    }
}

constexpr float kTriggerPressed = 0.5f;

}  // namespace

struct SdlInputBackend::Impl {
    struct Pad {
        SDL_GameController* handle = nullptr;
        SDL_JoystickID instance = -1;
        ControllerStatus status;
        Latch<kActionButtonCount> buttons;
        std::array<float, kActionAxisCount> axes{};
    };
    struct Finger {
        int64_t id;
        Vector2 position;
        bool downThisFrame;
        bool liftPending;
    };

    std::optional<SdlSubsystem> controllers;
    float deadZone = 0.15f;

    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scrollDelta;
    bool mouseFromTouch = false;
    Latch<kMouseButtonCount> mouseButtons;
    Latch<kKeyCodeCount> keys;
    std::string text;
    std::vector<Finger> fingers;
    std::vector<Pad> pads;
    std::vector<ControllerEvent> controllerEvents;
    int windowWidth = 0;
    int windowHeight = 0;

    std::optional<bool> appliedVisible;
    std::optional<CursorLockMode> appliedLock;

    void MeasureWindow(Uint32 windowId) {
        SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
        if (!window) window = SDL_GetMouseFocus();
        if (!window) {
            // No window (an offscreen run draws into memory): positions are on the drawing surface.
            windowWidth = Screen::width();
            windowHeight = Screen::height();
            return;
        }
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    }
    Vector2 Pointer(Uint32 windowId, int x, int y) {
        MeasureWindow(windowId);
        return {static_cast<float>(x), static_cast<float>(windowHeight - y)};
    }

    float Stick(Sint16 raw, bool invert) const {
        float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
        if (invert) v = -v;
        const float magnitude = std::fabs(v);
        if (magnitude <= deadZone) return 0.0f;
        return std::copysign((magnitude - deadZone) / (1.0f - deadZone), v);
    }

    Pad* FindPad(SDL_JoystickID instance) {
        for (auto& p : pads)
            if (p.instance == instance) return &p;
        return nullptr;
    }

    void OpenController(int deviceIndex) {
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        if (instance >= 0 && FindPad(instance)) return;  // already open
        SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
        if (!handle) {
            Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
            return;
        }
        Pad pad;
        pad.handle = handle;
        pad.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
        const char* name = SDL_GameControllerName(handle);
        pad.status = {static_cast<int32_t>(pad.instance), name ? name : "Game controller", FamilyOf(handle)};
        controllerEvents.push_back({ControllerEventKind::Connected, pad.status});
        pads.push_back(std::move(pad));
    }

    void CloseController(SDL_JoystickID instance) {
        auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.instance == instance; });
        if (it == pads.end()) return;
        controllerEvents.push_back({ControllerEventKind::Disconnected, it->status});
        SDL_GameControllerClose(it->handle);
        pads.erase(it);
    }

    void SetTrigger(Pad& pad, ActionButton button, Sint16 raw) {
        const auto i = static_cast<std::size_t>(button);
        const bool down = static_cast<float>(raw) / 32767.0f > kTriggerPressed;
        if (down && !pad.buttons.held[i])
            pad.buttons.Press(i);
        else if (!down && pad.buttons.held[i])
            pad.buttons.Release(i);
    }

    void OnControllerAxis(const SDL_ControllerAxisEvent& e) {
        Pad* pad = FindPad(e.which);
        if (!pad) return;
        auto set = [&](ActionAxis a, float v) { pad->axes[static_cast<std::size_t>(a)] = v; };
        switch (e.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: set(ActionAxis::LeftStickHorizontal, Stick(e.value, false)); break;
            case SDL_CONTROLLER_AXIS_LEFTY: set(ActionAxis::LeftStickVertical, Stick(e.value, true)); break;
            case SDL_CONTROLLER_AXIS_RIGHTY: set(ActionAxis::VerticalScroll, Stick(e.value, true)); break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: SetTrigger(*pad, ActionButton::LeftTrigger, e.value); break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: SetTrigger(*pad, ActionButton::RightTrigger, e.value); break;
            default: break;
        }
    }

    void OnFinger(const SDL_TouchFingerEvent& e) {
        if (e.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's own copy of the mouse
        // A touch pad's fingers are not on the screen: its positions are the pad's own, and
        // the pointer it moves already arrives as the mouse.
        const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(e.touchId);
        if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;
        const int64_t id = static_cast<int64_t>(e.fingerId) ^ (static_cast<int64_t>(e.touchId) << 32);
        MeasureWindow(e.windowID);
        const Vector2 position{e.x * static_cast<float>(windowWidth), (1.0f - e.y) * static_cast<float>(windowHeight)};
        auto it = std::find_if(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; });
        if (e.type == SDL_FINGERDOWN) {
            if (it == fingers.end())
                fingers.push_back({id, position, true, false});
            else
                *it = {id, position, true, false};
        } else if (it != fingers.end()) {
            it->position = position;
            if (e.type == SDL_FINGERUP) {
                if (it->downThisFrame)
                    it->liftPending = true;
                else
                    fingers.erase(it);
            }
        }
    }

    void OnEvent(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                mouseFromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                mousePosition = Pointer(e.motion.windowID, e.motion.x, e.motion.y);
                mouseDelta += Vector2{static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)};
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                mouseFromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                mousePosition = Pointer(e.button.windowID, e.button.x, e.button.y);
                int index = -1;
                if (e.button.button == SDL_BUTTON_LEFT) index = 0;
                if (e.button.button == SDL_BUTTON_RIGHT) index = 1;
                if (e.button.button == SDL_BUTTON_MIDDLE) index = 2;
                if (index < 0) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    mouseButtons.Press(static_cast<std::size_t>(index));
                else
                    mouseButtons.Release(static_cast<std::size_t>(index));
                break;
            }
            case SDL_MOUSEWHEEL: {
                mouseFromTouch = e.wheel.which == SDL_TOUCH_MOUSEID;
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                scrollDelta += Vector2{e.wheel.preciseX * flip, e.wheel.preciseY * flip};
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const auto key = ToKeyCode(e.key.keysym.sym);
                if (!key) break;
                const auto i = static_cast<std::size_t>(*key);
                if (e.type == SDL_KEYDOWN)
                    keys.Press(i);
                else
                    keys.Release(i);
                break;
            }
            case SDL_TEXTINPUT: text += e.text.text; break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: OnFinger(e.tfinger); break;
            case SDL_WINDOWEVENT:
                // Keys and buttons let go while another window has the focus never arrive.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    keys.ReleaseAll();
                    mouseButtons.ReleaseAll();
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (controllers) OpenController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                Pad* pad = FindPad(e.cbutton.which);
                const auto action = ToAction(e.cbutton.button);
                if (!pad || !action) break;
                const auto i = static_cast<std::size_t>(*action);
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    pad->buttons.Press(i);
                else
                    pad->buttons.Release(i);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: OnControllerAxis(e.caxis); break;
            default: break;
        }
    }

    void ApplyCursor() {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
        if (appliedVisible != Cursor::visible()) {
            SDL_ShowCursor(Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
            appliedVisible = Cursor::visible();
        }
        if (appliedLock != Cursor::lockState()) {
            const auto mode = Cursor::lockState();
            SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
            if (SDL_Window* window = SDL_GetMouseFocus())
                SDL_SetWindowGrab(window, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
            appliedLock = mode;
        }
    }

    void Fill(InputFrame& frame) {
        frame.mousePresent = true;
        frame.mousePosition = mousePosition;
        frame.mouseDelta = mouseDelta;
        frame.scrollDelta = scrollDelta;
        frame.mouseFromTouch = mouseFromTouch;
        frame.mouseButtons = mouseButtons.Take();
        frame.keys = keys.Take();
        frame.text = std::move(text);
        text.clear();
        frame.fingers.clear();
        for (const auto& f : fingers) frame.fingers.push_back({f.id, f.position});
        std::erase_if(fingers, [](const Finger& f) { return f.liftPending; });
        for (auto& f : fingers) f.downThisFrame = false;
        frame.controller = ControllerFrame{};
        for (std::size_t i = 0; i < pads.size(); ++i) {
            const auto held = pads[i].buttons.Take();
            if (i != 0) continue;
            frame.controller.connected = true;
            frame.controller.status = pads[i].status;
            frame.controller.axes = pads[i].axes;
            frame.controller.buttons = held;
        }
        frame.controllerEvents = std::move(controllerEvents);
        controllerEvents.clear();
        mouseDelta = Vector2::zero();
        scrollDelta = Vector2::zero();
    }
};

SdlInputBackend::SdlInputBackend(SdlEvents& events) : events_(events), impl_(std::make_unique<Impl>()) {
    try {
        impl_->controllers.emplace(SDL_INIT_GAMECONTROLLER);
    } catch (const std::runtime_error& e) {
        Log::Warning(std::string("Game controllers are not available: ") + e.what());
    }
    // Controllers plugged in before now may have announced themselves to an earlier reader.
    if (impl_->controllers) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i)) impl_->OpenController(i);
    }
    listener_ = events_.AddListener([impl = impl_.get()](const SDL_Event& e) { impl->OnEvent(e); });
}

SdlInputBackend::~SdlInputBackend() {
    events_.RemoveListener(listener_);
    for (auto& pad : impl_->pads) SDL_GameControllerClose(pad.handle);
    impl_->pads.clear();
}

void SdlInputBackend::Collect(InputFrame& frame) {
    impl_->ApplyCursor();
    impl_->Fill(frame);
}

void SdlInputBackend::SetStickDeadZone(float value) { impl_->deadZone = std::clamp(value, 0.0f, 0.95f); }

float SdlInputBackend::stickDeadZone() const { return impl_->deadZone; }

bool SdlInputBackend::controllersAvailable() const { return impl_->controllers.has_value(); }

}  // namespace engine
