#include "game/ui/CursorManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/GameStateUtility.h"
#include "game/ui/Billboard.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/DragTileView.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/WorldCollider.h"

namespace {
using Scene = SceneUtility::Scene;
using InputType = ControlUtility::InputDto::InputType;

bool InScene(Scene scene) { return SceneUtility::currentScene == scene; }


void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.Get()) o->SetActive(value);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}
}  // namespace

void CursorManager::Awake() {
    inputManager = ManagerUtility::FindManager<InputManager>();
    controllerManager = ManagerUtility::FindManager<ControllerManager>();
    if (const engine::GameObject* pad = controllerCursorObject.Get())
        if (const auto* box = pad->GetComponent<engine::BoxCollider2D>())
            defaultControllerColliderSize = box->edgeRadius;
    if (engine::GameObject* cursor = cursorObject.Get()) {
        cursorRT = cursor->GetComponent<engine::RectTransform>();
        cursorDefaultPosition = cursor->transform()->localPosition();
    }
    focusColourDelta = focussedCursorColour - unfocussedCursorColour;
    focusSizeDelta = focussedCursorSize - unfocussedCursorSize;
    focusCursorTimerMax = focusCurve.LastKeyTime();
    unfocusCursorTimerMax = unfocusCurve.LastKeyTime();
    if (engine::Image* image = mouseCursorImage.Get()) image->color = unfocussedCursorColour;
    if (engine::GameObject* cursor = cursorObject.Get())
        cursor->transform()->SetLocalScale(
            engine::Vector3(unfocussedCursorSize, unfocussedCursorSize, unfocussedCursorSize));
    if (InScene(Scene::ZedoRoda)) {
        ownedCardsUIManager = SidePanel::Find(SidePanel::Kind::OwnedCards);
        tagManager = SidePanel::Find(SidePanel::Kind::Tags);
    }
}

void CursorManager::Start() {
    const InputManager* input = inputManager.Get();
    ToggleControllerCursor(input && input->GetInput() && input->GetInputType() == InputType::Controller);
    SlowLeftStickSensitivity(false);
    if (const engine::GameObject* dolly = cameraDolly.Get()) {
        const engine::Vector3 p = dolly->transform()->position();
        mainCameraPosMin = {p.x - 0.5f, p.y, p.z - 0.5f};
        maincameraPosMax = {p.x + 0.5f, p.y, p.z + 0.5f};
        subCameraPosMin = {p.x - 0.1f, p.y, p.z - 0.1f};
        subcameraPosMax = {p.x + 0.1f, p.y, p.z + 0.1f};
    }
    if (InScene(Scene::ZedoRoda))
        roomFocusManager = ManagerUtility::FindManager<RoomFocusManager>();
    else if (!currentCamera.Get())
        currentCamera = engine::Camera::main();
    mainCamera = engine::Camera::main();
    if (const engine::GameObject* dolly = cameraDolly.Get())
        cameraDollyDefaultPosition = dolly->transform()->position();
    // A finger is coarser than a pointer: the cursor's hit area grows while a touch screen is used.
    engine::Ref<CursorManager> self(this);
    TimerUtility::AddTimer(0.3f, [self] {
        CursorManager* manager = self.Get();
        InputManager* input = manager ? manager->inputManager.Get() : nullptr;
        if (!input) return;
        input->FollowTouchMode(*manager, [manager](bool touch) { manager->ApplyTouchMode(touch); });
    });
}

void CursorManager::ApplyTouchMode(bool touch) {
    const engine::GameObject* cursor = cursorObject.Get();
    if (!cursor || cursor->transform()->childCount() < 2) return;
    auto* box = cursor->transform()->GetChild(1)->gameObject()->GetComponent<engine::BoxCollider2D>();
    if (!box) return;
    if (!pointerHitAreaSize_) pointerHitAreaSize_ = box->size;
    box->size = touch ? engine::Vector2{300.0f, 300.0f} : *pointerHitAreaSize_;
    ToggleControllerCursor(controller);
}

bool CursorManager::ControllerInput() const {
    const InputManager* input = inputManager.Get();
    return input && input->GetInput() && input->GetInputType() == InputType::Controller;
}

engine::Vector3 CursorManager::CursorScreenPosition() const {
    const engine::GameObject* cursor = cursorObject.Get();
    return cursor ? cursor->transform()->position() : engine::Vector3::zero();
}

void CursorManager::Update() {
    if (!inputEnabled) return;
    InputManager* input = inputManager.Get();
    if (!input || !input->GetInput()) return;
    const engine::Vector3 p = MoveCursor();
    bool reachedRay = false;
    if (InScene(Scene::MainMenu) || InScene(Scene::DevTools) || InScene(Scene::CardGameIsland)) {
        HandleCursorRaycast(true, p);
        reachedRay = true;
    } else if (InScene(Scene::ZedoRoda) && GameStateUtility::gameState == GameStateUtility::GameState::Gameplay) {
        MoveCameraDolly(p);
        bool allowed = true;
        if (ControllerInput()) {
            // The owned-cards panel and the tag menu take the controller's attention.
            if (const SidePanel* owned = ownedCardsUIManager.Get(); owned && owned->SidePanelOpen()) allowed = false;
            if (const SidePanel* tags = tagManager.Get(); tags && tags->SidePanelOpen()) allowed = false;
        }
        const engine::GameObject* cursor = cursorObject.Get();
        if (cursor && cursor->activeInHierarchy()) {
            if (const RoomFocusManager* room = roomFocusManager.Get(); room && !room->canFocusRoom) allowed = false;
            HandleCursorRaycast(allowed, p);
        }
        reachedRay = true;
    }
    if (reachedRay) {
        focusCursorTimer += engine::Time::deltaTime();
        unfocusCursorTimer += engine::Time::deltaTime();
    }
    CheckDragEnd();
}

engine::Vector3 CursorManager::MoveCursor() {
    InputManager& input = *inputManager.Get();
    const engine::Vector3 old = CursorScreenPosition();
    const float dt = engine::Time::deltaTime();
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    engine::Vector2 target;
    if (input.GetInputType() == InputType::Mouse) {
        if (controller) ToggleControllerCursor(false);
        const engine::Vector3 pointer = engine::Input::mousePosition();
        target = {pointer.x, pointer.y};
        if (input.OnMobile()) {
            if (engine::Input::touchCount() == 0) {
                if (noTouchTimer > 0.1f)
                    target = mobileGripObjects.empty() ? engine::Vector2(-100000.0f, -1000000.0f)
                                                       : engine::Vector2(old.x, old.y);
                noTouchTimer += dt;
            } else {
                target = engine::Input::GetTouch(0).position;
                noTouchTimer = 0.0f;
            }
        }
    } else {
        if (!controller) ToggleControllerCursor(true);
        const ControllerManager* manager = controllerManager.Get();
        if (manager && manager->CurrentScheme() != ControllerManager::ControllerSchemeType::Cursor)
            return old;
        const engine::Vector2 s = input.GetLeftStick();
        engine::Vector2 glide;
        if (s.Magnitude() > 0.03f) {
            leftStickAccelerationTimer += dt;
            leftStickDecelerationTimer = 0.0f;
        } else {
            leftStickAccelerationTimer = 0.0f;
            leftStickDecelerationTimer += dt;
            glide = movementLastFrame * leftStickDeceleration.Evaluate(leftStickDecelerationTimer);
        }
        const float acceleration = leftStickAcceleration.Evaluate(leftStickAccelerationTimer);
        const auto axis = [&](float v) {
            const float c = leftStickCurve.Evaluate(std::fabs(v));
            return (v < 0 ? -c : c) * acceleration;
        };
        const engine::Vector2 c(axis(s.x), axis(s.y));
        float k = currentLeftStickSensitivity;
        if (cursorBeingSlowed) {
            leftStickSlowdownTimer += dt;
            k *= leftStickSlowdown.Evaluate(leftStickSlowdownTimer);
        } else {
            leftStickSlowdownTimer = 0.0f;
        }
        engine::Vector2 g;
        if (InScene(Scene::ZedoRoda)) {
            g = engine::Vector2(cursorGravity.x, cursorGravity.y) * k;
            const engine::Vector2 stickDir = s.Normalized();
            const engine::Vector2 pullDir = engine::Vector2(cursorGravity.x, cursorGravity.y).Normalized();
            if (std::fabs(stickDir.x - pullDir.x) > 1.0f) g.x = 0.0f;
            if (std::fabs(stickDir.y - pullDir.y) > 1.0f) g.y = 0.0f;
        }
        const float f = InScene(Scene::CardGameIsland) ? 0.6f : 1.0f;
        const engine::Vector2 velocity =
            (g + glide + c * (k * (2.0f * static_cast<float>(currentLeftStickMultiplier)) * (sh / 1800.0f))) * f;
        movementLastFrame = velocity;
        target = engine::Vector2(old.x, old.y) + velocity * dt;
    }
    engine::Vector2 size;
    if (const engine::RectTransform* rt = cursorRT.Get()) {
        const engine::Vector3 scale = rt->transform()->localScale();
        size = {rt->size().x * scale.x, rt->size().y * scale.y};
    }
    float x = std::max(target.x, size.x / 2 - cursorBoundsFixMin.x);
    x = std::min(x, sw - size.x / 2 + cursorBoundsFixMax.x);
    float y = std::max(target.y, size.y / 2 - cursorBoundsFixMin.y);
    y = std::min(y, sh - size.y / 2 + cursorBoundsFixMax.y);
    cursorMovementThisFrame = {x - old.x, y - old.y};
    const engine::Vector3 placed(x, y, 0.0f);
    if (engine::GameObject* cursor = cursorObject.Get()) cursor->transform()->SetPosition(placed);
    return placed;
}

void CursorManager::MoveCameraDolly(const engine::Vector3& cursor) {
    engine::GameObject* dolly = cameraDolly.Get();
    if (!dolly) return;
    const engine::Vector3 remembered = dolly->transform()->localPosition();
    if (!cameraMovement) {
        dolly->transform()->SetPosition(cameraDollyDefaultPosition);
        return;
    }
    if (currentState != UIStateType::CardBinderState) {
        const bool onMain = currentCamera.Get() == mainCamera.Get();
        const engine::Vector3& min = onMain ? mainCameraPosMin : subCameraPosMin;
        const engine::Vector3& max = onMain ? maincameraPosMax : subcameraPosMax;
        const float sw = static_cast<float>(engine::Screen::width());
        const float sh = static_cast<float>(engine::Screen::height());
        const engine::Vector3 target(min.x + cursor.x / sw * (max.x - min.x), min.y,
                                     min.z + cursor.y / sh * (max.z - min.z));
        const engine::Vector3 p = dolly->transform()->position();
        dolly->transform()->SetPosition(p + (target - p) * 0.2f);
    }
    cameraMovementThisFrame = remembered - dolly->transform()->localPosition();
}

bool CursorManager::HandleCursorRaycast(bool roomFocusAllowed, const engine::Vector3& screenPoint) {
    if (WorldFocusBlockedByUiFocus()) return false;
    const engine::Camera* camera = currentCamera.Get();
    if (!camera) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit)) return false;
    engine::GameObject* object = hit.gameObject();
    WorldCollider* collider = object ? object->GetComponent<WorldCollider>() : nullptr;
    if (!collider) return false;
    if (roomFocusAllowed && object->CompareTag("RoomObject")) collider->MouseOverHit();
    if (object->CompareTag("3DMouseHover")) collider->MouseOverHit();
    return collider->canBeSelectedByRoomRadial;
}

void CursorManager::CheckDragEnd() {
    droppedCardLastFrame = false;
    droppedTagLastFrame = false;
    const InputManager* input = inputManager.Get();
    if (input->GetInputType() != InputType::Mouse || !input->GetSelectionUnpressed()) return;
    if (draggingPhysicalCard) {
        droppedCardLastFrame = true;
        StopDraggingPhysicalCard();
    }
    if (draggingTag) {
        droppedTagLastFrame = true;
        StopDraggingTag();
    }
}

void CursorManager::StartDraggingPhysicalCard(std::shared_ptr<Types::PhysicalCard> card) {
    if (draggingTag) return;
    draggingPhysicalCard = true;
    currentlyDraggingCard = std::move(card);
    SetActive(dragCardTile, true);
    if (const engine::GameObject* tile = dragCardTile.Get())
        if (auto* face = tile->GetComponentInChildren<DragTileView<Types::PhysicalCard>>(true)) face->ShowDraggedItem(currentlyDraggingCard);
    if (!InScene(Scene::ZedoRoda)) return;
    if (DropTarget* stands = ManagerUtility::FindImplementation<DropTarget>()) stands->CardDragStarted();
}

void CursorManager::StopDraggingPhysicalCard() {
    draggingPhysicalCard = false;
    SetActive(dragCardTile, false);
    if (!InScene(Scene::ZedoRoda)) return;
    if (DropTarget* stands = ManagerUtility::FindImplementation<DropTarget>()) stands->CardDragStopped();
    if (!ControllerInput()) return;
    if (ControllerManager* manager = controllerManager.Get()) {
        if (currentState == UIStateType::RoomState) manager->SwitchScheme(ControllerManager::roomScheme);
        manager->checkForStateSpecificActions = true;
    }
}

void CursorManager::StartDraggingTag(std::shared_ptr<Types::Tag> tag) {
    draggingTag = true;
    currentlyDraggingTag = std::move(tag);
    SetActive(dragTag, true);
    if (const engine::GameObject* image = dragTag.Get())
        if (auto* tile = image->GetComponentInChildren<DragTileView<Types::Tag>>(true)) tile->ShowDraggedItem(currentlyDraggingTag);
    if (DropTarget* stands = ManagerUtility::FindImplementation<DropTarget>()) stands->TagDragStarted();
}

void CursorManager::StopDraggingTag() {
    draggingTag = false;
    SetActive(dragTag, false);
    if (DropTarget* stands = ManagerUtility::FindImplementation<DropTarget>()) stands->TagDragStopped();
    if (!InScene(Scene::ZedoRoda) || !ControllerInput()) return;
    if (ControllerManager* manager = controllerManager.Get()) {
        manager->SwitchScheme(ControllerManager::roomScheme);
        manager->checkForStateSpecificActions = true;
    }
}

void CursorManager::SetCurrentState(UIStateType state, engine::GameObject* camera) {
    currentState = state;
    SwitchCamera(camera);
}

void CursorManager::SwitchCamera(engine::GameObject* cameraParent) {
    if (!cameraParent || cameraParent->transform()->childCount() == 0) return;
    engine::Camera* next = cameraParent->transform()->GetChild(0)->gameObject()->GetComponent<engine::Camera>();
    if (!next) return;
    engine::Camera* current = currentCamera.Get();
    if (current == next) return;
    if (current && current->transform()->parent()) current->transform()->parent()->gameObject()->SetActive(false);
    currentCamera = next;
    cameraParent->SetActive(true);
    onMainCamera = next == mainCamera.Get();
    for (const engine::Ref<Billboard>& billboard : billboards)
        if (Billboard* b = billboard.Get()) b->BillboardNextFrame();
}

void CursorManager::AddBillboard(Billboard* billboard) { billboards.emplace_back(billboard); }

void CursorManager::RemoveBillboard(Billboard* billboard) {
    const auto it = std::find_if(billboards.begin(), billboards.end(),
                                 [billboard](const engine::Ref<Billboard>& r) { return r.Is(billboard); });
    if (it != billboards.end()) billboards.erase(it);
}

void CursorManager::SlowLeftStickSensitivity(bool toggle) {
    cursorBeingSlowed = toggle;
    currentLeftStickSensitivity = toggle ? slowedLeftStickSensitivity : defaultLeftStickSensitivity;
}

void CursorManager::ToggleWorldBlockingFocusObject(MwButtons::GenericUIButton* focusObject, bool toggle) {
    const auto same = [focusObject](const engine::Ref<MwButtons::GenericUIButton>& r) { return r.Is(focusObject); };
    const bool present = std::any_of(worldFocusBlockingObjects.begin(), worldFocusBlockingObjects.end(), same);
    if (toggle && !present) worldFocusBlockingObjects.emplace_back(focusObject);
    if (!toggle) std::erase_if(worldFocusBlockingObjects, same);
}

void CursorManager::ToggleMobileGripFocus(engine::GameObject* toGrip, bool toggle) {
    const auto same = [toGrip](const engine::Ref<engine::GameObject>& r) { return r.Is(toGrip); };
    const bool present = std::any_of(mobileGripObjects.begin(), mobileGripObjects.end(), same);
    if (toggle && !present) mobileGripObjects.emplace_back(toGrip);
    if (!toggle) std::erase_if(mobileGripObjects, same);
}

void CursorManager::ToggleHoveredElement(bool toggle, engine::Component* element) {
    const bool hoveredBefore = !hoveredSelectables.empty();
    if (toggle)
        hoveredSelectables.emplace_back(element);
    else
        std::erase_if(hoveredSelectables, [element](const engine::Ref<engine::Component>& r) { return r.Is(element); });
    const bool hoveredNow = !hoveredSelectables.empty();
    UIElementAnimate* hovering = focussedControllerImage.Get();
    if (!hovering || !unfocussedControllerImage.Get() || !secUnfocussedControllerImage.Get() ||
        hoveredBefore == hoveredNow)
        return;
    SetActive(unfocussedControllerImage, !hoveredNow);
    SetActive(secUnfocussedControllerImage, !hoveredNow);
    hovering->gameObject()->SetActive(hoveredNow);
    if (hoveredNow) hovering->StartAnimation();
}

bool CursorManager::NearestHoveredSelectable(const MwButtons::GenericUIButton& button) const {
    const engine::GameObject* cursor = cursorObject.Get();
    if (!cursor) return true;
    const engine::Vector3 at = cursor->transform()->position();
    // How far the point is from the element's box (0 inside it), then from the box's centre.
    const auto reach = [&at](const MwButtons::GenericUIButton& element) {
        const engine::BoxCollider2D* box = element.collider.Get();
        if (!box) return std::pair(INFINITY, INFINITY);
        const engine::Rect r = box->bounds();
        const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        const float dx = std::max(std::fabs(at.x - cx) - r.width * 0.5f, 0.0f);
        const float dy = std::max(std::fabs(at.y - cy) - r.height * 0.5f, 0.0f);
        return std::pair(std::hypot(dx, dy), std::hypot(at.x - cx, at.y - cy));
    };
    const auto mine = reach(button);
    for (const engine::Ref<engine::Component>& hovered : hoveredSelectables) {
        const auto* other = dynamic_cast<const MwButtons::GenericUIButton*>(hovered.Get());
        if (!other || other == &button || !other->focussed || !other->cursorInsideCollider || !other->canBeSelected)
            continue;
        if (reach(*other) < mine) return false;
    }
    return true;
}

void CursorManager::UnfocusCursor() {
    if (!draggingPhysicalCard) unfocusCursorTimer = 0.0f;
}

// On a touch device the finger is the pointer: no picture follows it, but the mouse cursor's
// object stays on, since the cursor's hit areas that buttons and the room react to live on it.
void CursorManager::ToggleControllerCursor(bool toggle) {
    using MwUtilities::EnvironmentUtility;
    controller = toggle;
    const InputManager* input = inputManager.Get();
    if (!toggle && EnvironmentUtility::environment != EnvironmentUtility::Environment::Debug && input &&
        input->OnMobile()) {
        if (engine::Image* image = mouseCursorImage.Get()) image->SetEnabled(false);
        SetActive(controllerCursorObject, false);
        ToggleShoulderIcons(false);
        return;
    }
    if (engine::Image* image = mouseCursorImage.Get()) image->SetEnabled(true);
    SetActive(mouseCursorObject, !toggle);
    SetActive(controllerCursorObject, toggle);
    ToggleShoulderIcons(!toggle);
}

void CursorManager::TogglePreciseControllerCollider(bool toggle) {
    const engine::GameObject* pad = controllerCursorObject.Get();
    if (auto* box = pad ? pad->GetComponent<engine::BoxCollider2D>() : nullptr)
        box->edgeRadius = toggle ? defaultControllerColliderSize / 10.0f : defaultControllerColliderSize;
}

void CursorManager::ToggleMouseImage(bool toggle) {
    const InputManager* input = inputManager.Get();
    if (input && input->OnMobile()) {
        SetActive(mouseImage, false);
        return;
    }
    if (ControllerInput()) {
        SetActive(controllerCursorObject, toggle);
        return;
    }
    SetActive(mouseImage, toggle);
}

void CursorManager::ToggleHandImage(bool toggle) {
    SetActive(handImage, toggle);
    if (ControllerInput()) SetActive(controllerCursorObject, !toggle);
}

void CursorManager::ToggleShoulderIcons(bool toggle) {
    for (const auto* list : {&leftShoulderIcons, &rightShoulderIcons, &rightTriggerIcons, &leftTriggerIcons})
        for (const engine::Ref<engine::Text>& hint : *list)
            if (const engine::Text* text = hint.Get())
                if (engine::Transform* parent = text->transform()->parent()) parent->gameObject()->SetActive(toggle);
}

void CursorManager::RecenterCursor() {
    if (engine::GameObject* cursor = cursorObject.Get()) cursor->transform()->SetLocalPosition(cursorDefaultPosition);
}

void CursorManager::SetCursorPos(const engine::Vector3& position) {
    if (engine::GameObject* cursor = cursorObject.Get()) cursor->transform()->SetPosition(position);
}

engine::Vector2 CursorManager::GetCursorPosition() const {
    const engine::GameObject* cursor = cursorObject.Get();
    if (!cursor) return {};
    const engine::Vector3 p = cursor->transform()->localPosition();
    return {p.x, p.y};
}

engine::Vector2 CursorManager::GetCursorMovement() const {
    if (ControllerInput()) return inputManager.Get()->GetLeftStick();
    return cursorMovementThisFrame;
}

void CursorManager::SetTooltipTitle(const std::string& text, const engine::Color& colour) {
    if (text.empty() || draggingPhysicalCard) return;
    SetActive(tooltipTitleContainerObject, true);
    if (engine::Text* title = tooltipTitleText.Get()) {
        title->SetText(text);
        title->color = colour;
    }
}

void CursorManager::SetTooltipBody(const std::string& text) {
    if (draggingPhysicalCard) return;
    SetActive(tooltipBodyContainerObject, true);
    if (engine::Text* names = tooltipStatsNames.Get()) names->gameObject()->SetActive(false);
    if (engine::Text* values = tooltipStatsValues.Get()) values->gameObject()->SetActive(false);
    engine::Text* body = tooltipBodyText.Get();
    if (!body) return;
    body->gameObject()->SetActive(true);
    body->SetText(text);
    SetBodyHeight(*body, tooltipHeightFactorText, bottomPaddingText);
}

void CursorManager::SetTooltipBodyAsStats(const std::vector<std::string>& names,
                                          const std::vector<std::string>& values) {
    if (draggingPhysicalCard) return;
    SetActive(tooltipBodyContainerObject, true);
    if (engine::Text* body = tooltipBodyText.Get()) body->gameObject()->SetActive(false);
    engine::Text* namesText = tooltipStatsNames.Get();
    engine::Text* valuesText = tooltipStatsValues.Get();
    if (!namesText || !valuesText) return;
    namesText->gameObject()->SetActive(true);
    valuesText->gameObject()->SetActive(true);
    namesText->SetText(Joined(names));
    valuesText->SetText(Joined(values));
    // A value with an inline picture needs the larger row layout.
    const bool pictures = !values.empty() && values.front().find('<') != std::string::npos;
    valuesText->fontSize = pictures ? arrowValuesFontSize : defaultValuesFontSize;
    valuesText->lineSpacing = pictures ? arrowValuesLineSpacing : defaultValuesLineSpacing;
    engine::Vector3 p = valuesText->transform()->localPosition();
    p.y = pictures ? arrowValuesPosY : defaultValuesPosY;
    valuesText->transform()->SetLocalPosition(p);
    SetBodyHeight(*namesText, tooltipHeightFactorStats, bottomPaddingStats);
}

void CursorManager::SetBodyHeight(engine::Text& text, float heightFactor, float padding) {
    engine::RectTransform* rect = toolTipRect.Get();
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                    text.preferredHeight() * heightFactor + padding);
}

void CursorManager::SetTooltipPosition(const engine::Vector3& position) {
    if (engine::GameObject* container = tooltipContainer.Get()) container->transform()->SetPosition(position);
}

void CursorManager::HideTooltip() {
    if (InScene(Scene::MainMenu)) return;
    SetActive(tooltipBodyContainerObject, false);
    SetActive(tooltipTitleContainerObject, false);
}

void CursorManager::LateUpdate() {
    if (!inputEnabled) return;
    if (InScene(Scene::CardGameIsland) || InScene(Scene::DevTools) ||
        (InScene(Scene::ZedoRoda) && GameStateUtility::gameState == GameStateUtility::GameState::Gameplay))
        PlaceTooltip();
}

void CursorManager::PlaceTooltip() {
    engine::GameObject* container = tooltipContainer.Get();
    const InputManager* input = inputManager.Get();
    if (!container || !input || !input->GetInput()) return;
    engine::Vector3 anchor = CursorScreenPosition();
    const bool withController = ControllerInput();
    if (const ControllerManager* manager = controllerManager.Get();
        withController && manager && manager->CurrentScheme() != ControllerManager::ControllerSchemeType::Cursor)
        if (const DirectionalSelectableForController* node = manager->CurrentlyFocussedSelectable())
            anchor = node->transform()->position() + node->tooltipOffset;
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    engine::Vector2 size;
    if (const engine::RectTransform* rect = toolTipRect.Get()) size = rect->size();
    currentTooltipOffsetY = sh - anchor.y + size.y - tooltipOffsetY * sh > sh ? -tooltipOffsetY : tooltipOffsetY;
    currentTooltipOffsetX = anchor.x + size.x + tooltipOffsetX * sw > sw ? -tooltipOffsetX : tooltipOffsetX;
    const engine::Vector3 target(anchor.x + currentTooltipOffsetX * sw, anchor.y + currentTooltipOffsetY * sh,
                                 anchor.z);
    const float k = withController || input->OnMobile() ? 1.0f : engine::Mathf::Clamp01(tooltipLerpAmount);
    const engine::Vector3 p = container->transform()->position();
    container->transform()->SetPosition(p + (target - p) * k);
}
