#include "game/ui/GenericUIButton.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/GameStateUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/FillHoldIndicator.h"
#include "game/ui/InputManager.h"

namespace MwButtons {

namespace {
bool FactorActive(float factor) { return std::fabs(factor) > 0.01f; }
}  // namespace

void GenericUIButton::Initialize() {
    TimerUtility::AddTimer(0.05f, [self = engine::Ref(this)] {
        if (!self) return;
        if (InputManager* input = self->inputManager.Get())
            input->FollowTouchMode(*self.Get(), [button = self.Get()](bool touch) { button->ApplyTouchMode(touch); });
    });
    audioManager = &ManagerUtility::GetImplementation<UiSoundPlayer>();
    inputManager = ManagerUtility::GetManager<InputManager>();
    cursorManager = ManagerUtility::GetManager<CursorManager>();
    controllerManager = ManagerUtility::GetManager<ControllerManager>();

    rb = GetComponent<engine::Rigidbody2D>();
    if (!rb) {
        auto& body = gameObject()->AddComponent<engine::Rigidbody2D>();
        body.bodyType = engine::RigidbodyType2D::Kinematic;
        rb = &body;
    }
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    collider = GetComponent<engine::BoxCollider2D>();
    if (!collider) {
        auto& box = gameObject()->AddComponent<engine::BoxCollider2D>();
        box.isTrigger = true;
        // The trigger covers the element's rectangle wherever its pivot lies.
        if (rect) {
            box.size = rect->size();
            box.offset = engine::Vector2{(0.5f - rect->pivot().x) * box.size.x, (0.5f - rect->pivot().y) * box.size.y};
        }
        collider = &box;
    }

    if (canBeFocussed) {
        if (recolourOnFocus) {
            if (const engine::Image* image = RecolourImage()) {
                defaultColour = image->color;
                focusColour = engine::Color(defaultColour.r * 1.2f, defaultColour.g * 1.2f, defaultColour.b * 1.2f,
                                            defaultColour.a);
            }
        }
        if (FactorActive(resizeOnFocus) && rect) {
            unfocusSize = rect->sizeDelta();
            focusSize = unfocusSize * resizeOnFocus;
        }
        if (FactorActive(rescaleOnFocus)) {
            unfocusScale = transform()->localScale();
            focusScale = unfocusScale * rescaleOnFocus;
        }
    }
    initialized = true;
}

void GenericUIButton::Awake() {
    if (!initialized) Initialize();
    HandleAwake();
}

void GenericUIButton::OnEnable() {
    platformSkipOverOverride.TryOverride([this](const bool& value) { skipOver = value; });
    platformButtonStateOverride.TryOverride([this](const bool& value) { gameObject()->SetActive(value); });
    if (firstEnable)
        firstEnable = false;
    else
        UnfocusSelf();
    if (isDirectionalSelectable && defaultFocusForUi) {
        TimerUtility::AddTimer(
            0.01f,
            [self = engine::Ref(this)] {
                if (!self) return;
                if (ControllerManager* controller = self->controllerManager.Get())
                    controller->SetDefaultFocusForState(self.Get());
            },
            true);
    }
    for (const auto& indicator : holdIndicators)
        if (FillHoldIndicator* i = indicator.Get()) i->ResetHoldIcon();
    HandleEnable();
}

void GenericUIButton::OnDisable() {
    UnfocusSelf();
    cursorInsideCollider = false;
}

void GenericUIButton::ApplyTouchMode(bool touch) {
    if (touch != touchSizeApplied_)
        if (engine::BoxCollider2D* box = collider.Get()) {
            box->size += touch ? MobileColliderSizeOffset : -MobileColliderSizeOffset;
            touchSizeApplied_ = touch;
        }
    if (mobileOnly) gameObject()->SetActive(touch);
}

void GenericUIButton::OnDestroy() {
    if (!blockWorldObjectFocus) return;
    if (CursorManager* cursor = cursorManager.Get()) cursor->ToggleWorldBlockingFocusObject(this, false);
}

void GenericUIButton::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject()->CompareTag("Cursor") || !canBeFocussed) return;
    FocusSelf();
    cursorInsideCollider = true;
}

void GenericUIButton::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject()->CompareTag("Cursor")) return;
    UnfocusSelf();
    cursorInsideCollider = false;
}

engine::Image* GenericUIButton::RecolourImage() const {
    if (engine::Image* image = imageToRecolour.Get()) return image;
    return GetComponent<engine::Image>();
}

void GenericUIButton::PlayNoise(const std::string& name) {
    if (name.empty()) return;
    if (UiSoundPlayer* audio = audioManager.Get()) audio->PlayUiSound(name);
}

void GenericUIButton::ApplyFocusLook(bool focus) {
    if (recolourOnFocus)
        if (engine::Image* image = RecolourImage()) image->color = focus ? focusColour : defaultColour;
    if (FactorActive(resizeOnFocus))
        if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetSizeDelta(focus ? focusSize : unfocusSize);
    if (FactorActive(rescaleOnFocus)) transform()->SetLocalScale(focus ? focusScale : unfocusScale);
}

// A manager of a scene being torn down may be gone before its buttons: every call below goes
// through a live check rather than assuming the look-ups still hold.
void GenericUIButton::FocusSelf() {
    if (!initialized) Initialize();
    CursorManager* cursor = cursorManager.Get();
    if (slowCursor && cursor) cursor->SlowLeftStickSensitivity(true);
    if (!canBeFocussedOnPause && ScenePaused()) return;
    if (blockWorldObjectFocus && cursor) cursor->ToggleWorldBlockingFocusObject(this, true);
    if (GripMobileCursor && cursor) cursor->ToggleMobileGripFocus(gameObject(), true);
    if (holdToConfirmSelection) ResetHoldIcon();
    PlayNoise(GetFocusNoise());
    focussed = true;
    focussedThisFrame = true;
    if (makeCursorPop && cursor) cursor->FocusCursor();
    ApplyFocusLook(true);
    hoverStartEvent.Invoke();
    if (canBeSelected && cursor) cursor->ToggleHoveredElement(true, this);
    if (isDirectionalSelectable)
        if (ControllerManager* controller = controllerManager.Get()) controller->SetLastFocussedSelectable(this);
    HandleFocusStart();
}

void GenericUIButton::UnfocusSelf() {
    if (!initialized) Initialize();
    CursorManager* cursor = cursorManager.Get();
    PlayNoise(GetUnfocusNoise());
    if (slowCursor && cursor) cursor->SlowLeftStickSensitivity(false);
    if (GripMobileCursor && cursor) cursor->ToggleMobileGripFocus(gameObject(), false);
    if (holdToConfirmSelection) ResetHoldIcon();
    if (blockWorldObjectFocus && cursor) cursor->ToggleWorldBlockingFocusObject(this, false);
    focussed = false;
    if (cursor && (!tooltipText.empty() || (!tooltipStatNames.empty() && !tooltipStatValues.empty())))
        cursor->HideTooltip();
    if (makeCursorPop && cursor) cursor->UnfocusCursor();
    ApplyFocusLook(false);
    hoverEndEvent.Invoke();
    if (isDirectionalSelectable)
        if (ControllerManager* controller = controllerManager.Get()) controller->DirectionSelectableUnfocussed(this, false);
    if (cursor) cursor->ToggleHoveredElement(false, this);
    HandleFocusEnd();
}

void GenericUIButton::Select() {
    if (!canBeSelected) return;
    PlayNoise(selectNoise);
    selectEvent.Invoke();
    HandleSelection();
}

void GenericUIButton::Update() {
    HandleUpdate();
    if (!focussed) return;
    if (GameStateUtility::IsPaused() && !canBeFocussedOnPause) {
        UnfocusSelf();
        return;
    }
    InputManager* input = inputManager.Get();
    if (!input) return;
    for (auto& shortcut : focussedInputEvents) {
        bool pressed = false;
        switch (shortcut.inputType) {
            case InputType::DpadLeft: pressed = input->IsSelectingDpadLeft(); break;
            case InputType::DpadRight: pressed = input->IsSelectingDpadRight(); break;
            case InputType::TopFaceButton: pressed = input->IsTriangleSelecting(); break;
            case InputType::LeftFaceButton: pressed = input->IsAltSelecting(); break;
            default:
                throw std::runtime_error("InputEvent not handled: " +
                                         std::to_string(static_cast<std::int32_t>(shortcut.inputType)));
        }
        if (pressed) shortcut.inputEvent.Invoke();
    }
    HandleFocusUpdate();
    if (!canBeSelected) return;
    // Under a wide hit area the press is left to the element nearest the point pressed.
    if (const CursorManager* cursor = cursorManager.Get();
        cursor && cursorInsideCollider && !cursor->NearestHoveredSelectable(*this))
        return;
    if (holdToConfirmSelection) {
        if (!input->GetSelectionUnpressed())
            ProgressHoldToSelectIndicator();
        else if (holdToSelectTimer != 0.0f)
            ResetHoldIcon();
        return;
    }
    if (allowForDoubleSelection && input->GetSelecting()) Select();
    if (input->IsSelecting()) Select();
    if (input->IsAltSelecting()) HandleAltSelection();
}

void GenericUIButton::ProgressHoldToSelectIndicator() {
    holdToSelectTimer += engine::Time::deltaTime();
    // A hold length of zero set in the scene means the first held frame completes it.
    const float progress = holdToSelectTimerMax > 0.0f ? holdToSelectTimer / holdToSelectTimerMax : 1.0f;
    for (const auto& indicator : holdIndicators)
        if (FillHoldIndicator* i = indicator.Get()) i->FillHoldIcon(progress);
    if (holdToSelectTimer > holdToSelectTimerMax && !hasBeenHoldSelected) {
        hasBeenHoldSelected = true;
        Select();
    }
}

void GenericUIButton::ResetHoldIcon() {
    hasBeenHoldSelected = false;
    holdToSelectTimer = 0.0f;
    for (const auto& indicator : holdIndicators)
        if (FillHoldIndicator* i = indicator.Get()) i->ResetHoldIcon();
}

void GenericUIButton::LateUpdate() {
    if (focussedThisFrame) {
        if (CursorManager* cursor = cursorManager.Get()) {
            if (!tooltipText.empty()) cursor->SetTooltipBody(tooltipText);
            if (!tooltipStatNames.empty() && !tooltipStatValues.empty())
                cursor->SetTooltipBodyAsStats(tooltipStatNames, tooltipStatValues);
        }
    }
    focussedThisFrame = false;
}

}  // namespace MwButtons
