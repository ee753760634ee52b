#include "game/ui/ScrollContainerLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"

namespace {
bool IsCursor(const engine::Collider2D& other) { return other.gameObject()->CompareTag("Cursor"); }

engine::Transform* FirstChild(engine::Transform* t) { return t && t->childCount() > 0 ? t->GetChild(0) : nullptr; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void ScrollContainerLogic::Awake() {
    if (!rb) {
        rb = GetComponent<engine::Rigidbody2D>();
        if (!rb) {
            auto& body = gameObject()->AddComponent<engine::Rigidbody2D>();
            body.bodyType = engine::RigidbodyType2D::Kinematic;
            rb = &body;
        }
    }
    if (!collider) {
        collider = GetComponent<engine::BoxCollider2D>();
        if (!collider) {
            auto& box = gameObject()->AddComponent<engine::BoxCollider2D>();
            box.isTrigger = true;
            // Around the rectangle, wherever its pivot sits.
            if (const auto* rect = GetComponent<engine::RectTransform>()) {
                box.size = rect->size();
                box.offset = rect->rect().center();
            }
            collider = &box;
        }
    }
    if (containerScrollCorrectionFactor == 0.0f) containerScrollCorrectionFactor = 1.0f;
}

void ScrollContainerLogic::Initialize() {
    if (initialized) return;
    initialized = true;
    if (!inputManager) inputManager = ManagerUtility::FindManager<InputManager>();
    cursorManager = ManagerUtility::FindManager<CursorManager>();
    if (scrollingSection) {
        if (resetToDefaultValuesOnEnable) ResetToDefaultValues();
        return;
    }
    engine::GameObject* sectionObject = scrollingSectionObject.Get();
    if (!sectionObject) sectionObject = gameObject();
    scrollingSection = sectionObject->GetComponent<engine::RectTransform>();
    engine::RectTransform* section = scrollingSection.Get();
    if (!section) return;
    scrollingSectionDefaultPosition = section->transform()->localPosition();
    if (const engine::RectTransform* bar = scrollBar.Get())
        bottomScrollbarPosition = section->rect().height - bar->rect().width;
}

void ScrollContainerLogic::OnEnable() {
    Initialize();
    DetermineGridValues(true);
}

void ScrollContainerLogic::OnDisable() {
    for (float& timer : itemTimers) timer = std::numeric_limits<float>::max();
    AnimationStep(0.0f);
}

// ---------------------------------------------------------------------------------------------
// Grid queries

engine::GameObject* ScrollContainerLogic::GridObject() const {
    if (engine::GameObject* grid = gridLayoutObject.Get()) return grid;
    return gameObject();
}

engine::GridLayoutGroup* ScrollContainerLogic::Grid() const { return GridObject()->GetComponent<engine::GridLayoutGroup>(); }

int ScrollContainerLogic::GetColumnCount() const {
    const engine::GridLayoutGroup* grid = Grid();
    return grid ? grid->constraintCount : 0;
}

int ScrollContainerLogic::GetElementCount() const {
    int count = 0;
    for (const auto& child : GridObject()->children())
        if (child->activeSelf()) ++count;
    return count;
}

std::vector<MwButtons::GenericUIButton*> ScrollContainerLogic::GetDirectionalElementsInScrollingSection() const {
    std::vector<MwButtons::GenericUIButton*> elements;
    for (const auto& child : GridObject()->children()) {
        for (MwButtons::GenericUIButton* button : child->GetComponentsInChildren<MwButtons::GenericUIButton>()) {
            if (button->isDirectionalSelectable && button->canBeFocussed) {
                elements.push_back(button);
                break;
            }
        }
    }
    return elements;
}

int ScrollContainerLogic::GetRowCount(bool onlyCountDirectionalSelectables) const {
    const int columns = GetColumnCount();
    if (columns <= 0) return 0;
    const int count = onlyCountDirectionalSelectables ? static_cast<int>(GetDirectionalElementsInScrollingSection().size())
                                                      : GetElementCount();
    return (count + columns - 1) / columns;
}

// ---------------------------------------------------------------------------------------------
// Range

void ScrollContainerLogic::DetermineGridValues(bool animate) {
    Initialize();
    if (animate) SetUpAppearingAnimation();
    const engine::GridLayoutGroup* grid = Grid();
    if (!grid || grid->constraintCount < 1) throw std::runtime_error("Grid layout should be constrained by column count");
    const float sectionHeight = scrollingSection ? scrollingSection.Get()->sizeDelta().y : 0.0f;
    scrollMax = grid->cellSize.y * static_cast<float>(GetRowCount(false)) + std::fabs(grid->padding.bottom) - sectionHeight;
    if (scrollMax < 0.0f) {
        scrollMax = 0.0f;
        ResetToDefaultValues();
    }
    if (engine::RectTransform* bar = scrollBar.Get()) bar->gameObject()->SetActive(scrollMax != 0.0f);
    if (animate) AnimationStep(engine::Time::deltaTime());
}

void ScrollContainerLogic::ResetToDefaultValues() {
    if (engine::RectTransform* section = scrollingSection.Get())
        section->transform()->SetLocalPosition(scrollingSectionDefaultPosition);
    currentScrollPosition = 0.0f;
    goalScrollAmount = 0.0f;
}

void ScrollContainerLogic::DisableScrolling() {
    if (engine::RectTransform* bar = scrollBar.Get()) bar->gameObject()->SetActive(false);
    scrollMax = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Motion

void ScrollContainerLogic::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    timeSinceOnScrollInvoked += dt;
    if (!draggingScrollbar) {
        ReadScrollInput(dt);
        MoveScrollingSection(dt);
    }
    draggingScrollbar = false;
    AnimationStep(dt);
}

void ScrollContainerLogic::ReadScrollInput(float dt) {
    if (!mouseInside) return;
    InputManager* input = inputManager.Get();
    if (!input || !input->GetInput()) return;
    if (input->OnMobile()) {
        if (input->GetSelectionHold()) goalScrollAmount += input->GetLeftStick().y * dt * kTouchScrollFactor;
    } else if (const float scroll = input->GetScrollAmount(); scroll != 0.0f) {
        goalScrollAmount += scroll * dt * scrollAcceleration;
    }
}

void ScrollContainerLogic::MoveScrollingSection(float dt) {
    if (scrollMax == 0.0f) return;
    currentScrollAmount += (goalScrollAmount - currentScrollAmount) * std::clamp(scrollLerp, 0.0f, 1.0f);
    const float reached = currentScrollPosition - currentScrollAmount;
    if (reached < 0.0f)
        currentScrollAmount += kOvershootPullBack * reached;
    else if (reached > scrollMax)
        currentScrollAmount += kOvershootPullBack * (reached - scrollMax);
    currentScrollPosition -= currentScrollAmount;
    if (timeSinceOnScrollInvoked > maxTimeToInvokeOnScroll && currentScrollAmount != 0.0f) {
        onScroll.Invoke();
        timeSinceOnScrollInvoked = 0.0f;
    }

    goalScrollAmount *= GoalKeptAfter(dt);

    if (engine::RectTransform* section = scrollingSection.Get()) {
        engine::Vector3 p = section->transform()->localPosition();
        p.y -= currentScrollAmount;
        section->transform()->SetLocalPosition(p);
    }
    if (engine::RectTransform* bar = scrollBar.Get()) {
        engine::Vector2 a = bar->anchoredPosition();
        a.y = -bottomScrollbarPosition * (currentScrollPosition / scrollMax);
        bar->SetAnchoredPosition(a);
    }
}

float ScrollContainerLogic::GoalDivisorPerReferenceFrame() const {
    const InputManager* input = inputManager.Get();
    const float deceleration = scrollDeceleration * (input && input->OnMobile() ? 1.2f : 1.0f);
    // A divisor below 1 would make the goal grow frame after frame.
    return std::max(1.0f, deceleration * kDecayReferenceFrame);
}

// The goal loses the same share per second at any frame rate: at the reference frame it is
// divided by deceleration x frame time, a shorter frame by the matching root of that, and a frame
// of no length keeps it whole.
float ScrollContainerLogic::GoalKeptAfter(float dt) const {
    if (!(dt > 0.0f)) return 1.0f;
    return std::pow(GoalDivisorPerReferenceFrame(), -dt / kDecayReferenceFrame);
}

// A goal set once (not added up over the frames) carries the content as far at any frame rate:
// its share of the whole glide is the same as at the reference frame.
float ScrollContainerLogic::SetGoalShare(float dt) const {
    if (!(dt > 0.0f)) dt = kDecayReferenceFrame;
    const float atReference = 1.0f - GoalKeptAfter(kDecayReferenceFrame);
    if (atReference <= 0.0f) return 1.0f;
    return (1.0f - GoalKeptAfter(dt)) / atReference;
}

void ScrollContainerLogic::MoveSectionTo(float scrollPosition) {
    if (engine::RectTransform* section = scrollingSection.Get()) {
        engine::Vector3 p = section->transform()->localPosition();
        p.y = scrollingSectionDefaultPosition.y + scrollPosition;
        section->transform()->SetLocalPosition(p);
    }
}

void ScrollContainerLogic::HandleScrollbarDrag() {
    draggingScrollbar = true;
    engine::RectTransform* bar = scrollBar.Get();
    if (!bar) return;
    engine::Vector2 a = bar->anchoredPosition();
    const InputManager* input = inputManager.Get();
    const CursorManager* cursor = cursorManager.Get();
    if (input && input->GetInput() && input->GetSelectionHold() && cursor) a.y += cursor->GetCursorMovement().y;
    onScroll.Invoke();
    // A bar with no travel cannot say how far the content is scrolled.
    if (bottomScrollbarPosition <= 0.0f) return;
    a.y = std::clamp(a.y, -bottomScrollbarPosition, 0.0f);
    bar->SetAnchoredPosition(a);
    currentScrollPosition = std::fabs(a.y / bottomScrollbarPosition) * scrollMax;
    MoveSectionTo(currentScrollPosition);
}

void ScrollContainerLogic::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsCursor(other)) mouseInside = true;
}

void ScrollContainerLogic::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsCursor(other)) mouseInside = false;
}

// ---------------------------------------------------------------------------------------------
// Controller

void ScrollContainerLogic::CheckIfNeedingToScrollForDirectionalSelection(DirectionalSelectableForController* node) {
    if (!node) return;
    const float height = ScreenSizeUtility::GetScreenSize().y;
    // No screen measured yet: nothing to keep the node inside.
    if (!(height > 0.0f)) return;
    const float p = node->transform()->position().y / height;
    const float share = SetGoalShare(engine::Time::deltaTime());
    if (p < minYScreenProportionForMask)
        goalScrollAmount = -std::fabs(minYScreenProportionForMask - p) * containerScrollCorrectionFactor * share;
    else if (p > maxYScreenProportionForMask)
        goalScrollAmount = std::fabs(maxYScreenProportionForMask - p) * containerScrollCorrectionFactor * share;
}

void ScrollContainerLogic::SetupDirectionalControllerSelection(bool focusFirstElement) {
    const std::vector<MwButtons::GenericUIButton*> e = GetDirectionalElementsInScrollingSection();
    const int n = static_cast<int>(e.size());
    const int c = GetColumnCount();
    if (c < 1) return;
    for (int i = 0; i < n; ++i) {
        MwButtons::GenericUIButton& node = *e[static_cast<std::size_t>(i)];
        const int k = i + 1;
        const int r = k % c;
        node.leftSelectionObject = nullptr;
        node.rightSelectionObject = nullptr;
        node.upSelectionObject = nullptr;
        node.downSelectionObject = nullptr;
        auto at = [&](int index) { return e[static_cast<std::size_t>(index)]; };
        if (r != 1 && c != 1) node.leftSelectionObject = at(i - 1);
        if (c != 1 && k != n && r != 0) node.rightSelectionObject = at(i + 1);
        if (k - c > 0) node.upSelectionObject = at(i - c);
        if (k + c <= n) node.downSelectionObject = at(i + c);
        node.SetScrollManager(this);
    }
    if (focusFirstElement && n > 0) {
        TimerUtility::AddTimer(0.01f, [first = engine::Ref<MwButtons::GenericUIButton>(e.front())] {
            if (!first) return;
            if (ControllerManager* controller = ManagerUtility::FindManager<ControllerManager>())
                controller->SetDefaultFocusForState(first.Get());
        });
    }
}

void ScrollContainerLogic::SetUpDirectionalForFirstRow(DirectionalSelectableForController* node) {
    const std::vector<MwButtons::GenericUIButton*> e = GetDirectionalElementsInScrollingSection();
    if (e.empty() || !node) return;
    node->downSelectionObject = e.front();
    const std::size_t firstRow = std::min(e.size(), static_cast<std::size_t>(std::max(1, GetColumnCount())));
    for (std::size_t i = 0; i < firstRow; ++i) e[i]->upSelectionObject = node;
}

void ScrollContainerLogic::SetDownDirectionalForFinalRow(DirectionalSelectableForController* node) {
    const std::vector<MwButtons::GenericUIButton*> e = GetDirectionalElementsInScrollingSection();
    if (e.empty() || !node) return;
    const int c = std::max(1, GetColumnCount());
    const int rows = static_cast<int>((e.size() + static_cast<std::size_t>(c) - 1) / static_cast<std::size_t>(c));
    const std::size_t first = static_cast<std::size_t>(c * (rows - 1));
    node->upSelectionObject = e[first];
    for (std::size_t i = first; i < e.size(); ++i) e[i]->downSelectionObject = node;
}

// ---------------------------------------------------------------------------------------------
// Appearing animation

void ScrollContainerLogic::SetUpAppearingAnimation() {
    // An element still growing from an earlier start stands at part of its size: it keeps the
    // full size and final position recorded then, or it would settle at the part.
    struct Recorded {
        engine::Vector3 scale;
        std::optional<engine::Vector3> position;
    };
    std::map<const engine::Transform*, Recorded> running;
    for (std::size_t i = 0; i < itemsInSection.size(); ++i) {
        if (const engine::Transform* t = itemsInSection[i].Get())
            running[t] = {itemMaxSizes[i], i < itemFinalPositions.size() ? std::optional(itemFinalPositions[i]) : std::nullopt};
    }
    itemTimers.clear();
    itemMaxSizes.clear();
    itemFinalPositions.clear();
    itemsInSection.clear();
    int b = 0;
    for (const auto& child : GridObject()->children()) {
        if (!child->activeSelf()) continue;
        ++b;
        if (!animateItems) continue;
        engine::Transform* t = child->transform();
        const auto earlier = running.find(t);
        itemTimers.push_back(-itemTimerOffset * static_cast<float>(b));
        itemMaxSizes.push_back(earlier != running.end() ? earlier->second.scale : t->localScale());
        if (animateItemChildPositions) {
            const engine::Transform* first = FirstChild(t);
            if (earlier != running.end() && earlier->second.position)
                itemFinalPositions.push_back(*earlier->second.position);
            else
                itemFinalPositions.push_back(first ? first->localPosition() : engine::Vector3());
        }
        itemsInSection.emplace_back(t);
    }
    TimerUtility::AddTimer(0.001f, [self = engine::Ref<ScrollContainerLogic>(this)] {
        if (self && self->GetElementCount() > self->maxItemsToAnimateFor) self->CutOffAppearingAnimation();
    });
}

void ScrollContainerLogic::FinishItem(std::size_t i) {
    engine::Transform* t = itemsInSection[i].Get();
    if (!t) return;
    if (animateItemScales) t->SetLocalScale(itemMaxSizes[i]);
    if (animateItemChildPositions && i < itemFinalPositions.size())
        if (engine::Transform* first = FirstChild(t)) first->SetLocalPosition(itemFinalPositions[i]);
}

void ScrollContainerLogic::CutOffAppearingAnimation() {
    for (std::size_t i = 0; i < itemsInSection.size(); ++i) FinishItem(i);
    itemTimers.clear();
    itemMaxSizes.clear();
    itemFinalPositions.clear();
    itemsInSection.clear();
}

void ScrollContainerLogic::AnimationStep(float dt) {
    if (itemsInSection.empty() || animationForAppearingItems.length() == 0) return;
    const float lastKey = animationForAppearingItems.LastKeyTime();
    std::vector<bool> finished(itemsInSection.size(), false);
    for (std::size_t i = 0; i < itemsInSection.size(); ++i) {
        itemTimers[i] += dt;
        engine::Transform* t = itemsInSection[i].Get();
        if (!t) {
            finished[i] = true;
            continue;
        }
        const float v = animationForAppearingItems.Evaluate(itemTimers[i]);
        if (animateItemScales) t->SetLocalScale(itemMaxSizes[i] * v);
        if (animateItemChildPositions && i < itemFinalPositions.size())
            if (engine::Transform* first = FirstChild(t))
                first->SetLocalPosition(animationPositionOffset + (itemFinalPositions[i] - animationPositionOffset) * v);
        if (itemTimers[i] > lastKey) {
            FinishItem(i);
            finished[i] = true;
        }
    }
    for (std::size_t i = itemsInSection.size(); i-- > 0;) {
        if (!finished[i]) continue;
        const auto at = static_cast<std::ptrdiff_t>(i);
        itemTimers.erase(itemTimers.begin() + at);
        itemMaxSizes.erase(itemMaxSizes.begin() + at);
        if (i < itemFinalPositions.size()) itemFinalPositions.erase(itemFinalPositions.begin() + at);
        itemsInSection.erase(itemsInSection.begin() + at);
    }
}

// ---------------------------------------------------------------------------------------------
// Scroll bar

void ScrollbarCollider::Awake() {
    inputManager = ManagerUtility::FindManager<InputManager>();
    if (const engine::Image* image = scrollbarImage.Get()) {
        defaultScrollbarColour = image->color;
        hoverScrollbarColour = defaultScrollbarColour;
        hoverScrollbarColour.a = 1.0f;
    }
}

void ScrollbarCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsCursor(other)) return;
    mouseInside = true;
    if (engine::Image* image = scrollbarImage.Get()) image->color = hoverScrollbarColour;
}

void ScrollbarCollider::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsCursor(other)) return;
    mouseInside = false;
    if (engine::Image* image = scrollbarImage.Get()) image->color = defaultScrollbarColour;
}

void ScrollbarCollider::Update() {
    InputManager* input = inputManager.Get();
    if (!input || !input->GetInput()) return;
    if (mouseInside && input->GetSelectionHold()) draggingScrollbar = true;
    if (input->GetSelectionUnpressed())
        draggingScrollbar = false;
    else if (draggingScrollbar)
        if (ScrollContainerLogic* container = scrollManager.Get()) container->HandleScrollbarDrag();
}

// ---------------------------------------------------------------------------------------------
// Drifting image and grid marker

void ScrollingImage::Awake() {
    const engine::Vector3 p = transform()->localPosition();
    startingPosition = engine::Vector2(p.x, p.y);
    ResetPosition();
}

void ScrollingImage::ResetPosition() {
    transform()->SetLocalPosition({startingPosition.x, startingPosition.y, 0.0f});
    currentDistance = engine::Vector2();
}

void ScrollingImage::Update() {
    currentDistance += speed * engine::Time::deltaTime();
    if (std::fabs(currentDistance.x) > resetDistance.x || std::fabs(currentDistance.y) > resetDistance.y) {
        ResetPosition();
        return;
    }
    transform()->SetLocalPosition({startingPosition.x + currentDistance.x, startingPosition.y + currentDistance.y, 0.0f});
}

void ScrollingGrid::SetGridElements(const std::vector<engine::GameObject*>& elements) { (void)elements; }
