#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerHandler2D.h"

class CursorManager;
class DirectionalSelectableForController;
class InputManager;
namespace MwButtons {
class GenericUIButton;
}
namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class Rigidbody2D;
class Transform;
}  // namespace engine

// The scrolling grid container of lists. It moves its scrolling section with the wheel, a touch
// drag or its scroll bar, eased and springing back past either end; works out the scroll range
// from the grid's rows; links the grid's buttons for the controller and keeps the focused one
// inside a band of the screen; and lets the elements pop in one after another.
//
// The scrolling section and the grid default to the container's own object when the scene names
// none.
class ScrollContainerLogic : public engine::Component, public engine::TriggerHandler2D {
public:
    engine::Ref<engine::GameObject> inputManagerObject;
    engine::Ref<engine::GameObject> scrollingSectionObject;
    engine::Ref<engine::GameObject> gridLayoutObject;
    bool resetToDefaultValuesOnEnable = true;
    bool mouseInside = false;
    engine::Ref<engine::RectTransform> scrollBar;
    bool animateItems = true;
    bool animateItemScales = true;
    int maxItemsToAnimateFor = 1000;
    bool animateItemChildPositions = false;
    engine::Vector3 animationPositionOffset;
    float minYScreenProportionForMask = 0.0f;
    float maxYScreenProportionForMask = 1.0f;
    float containerScrollCorrectionFactor = 1.0f;
    engine::AnimationCurve animationForAppearingItems;
    float itemTimerOffset = 0.03f;
    std::vector<float> itemTimers;
    std::vector<engine::Vector3> itemMaxSizes;
    std::vector<engine::Vector3> itemFinalPositions;
    std::vector<engine::Ref<engine::Transform>> itemsInSection;
    engine::Ref<InputManager> inputManager;
    engine::Ref<CursorManager> cursorManager;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::BoxCollider2D> collider;
    engine::Ref<engine::RectTransform> scrollingSection;
    engine::Vector3 scrollingSectionDefaultPosition;
    engine::Vector2 scrollbarPositionAtMouseDown;
    float scrollAcceleration = 800.0f;
    float currentScrollPosition = 0.0f;
    float currentScrollAmount = 0.0f;
    float scrollLerp = 1.0f;
    float goalScrollAmount = 0.0f;
    float scrollDeceleration = 70.0f;
    float scrollMax = 0.0f;
    float bottomScrollbarPosition = 0.0f;
    bool draggingScrollbar = false;
    bool initialized = false;
    float timeSinceOnScrollInvoked = 0.0f;
    static constexpr float maxTimeToInvokeOnScroll = 0.05f;
    engine::Event<> onScroll;

    // The frame length the goal's decay is tuned for: at it the goal is divided by
    // scrollDeceleration x frame time each frame; other frame lengths decay at the same rate per
    // second.
    static constexpr float kDecayReferenceFrame = 1.0f / 60.0f;
    // The touch drag's factor on the finger's movement.
    static constexpr float kTouchScrollFactor = -150.0f;
    // A step past either end keeps this share of its overshoot off.
    static constexpr float kOvershootPullBack = 0.8f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void Initialize();
    // Recomputes the scroll range after the list changed, optionally replaying the appearing animation.
    void DetermineGridValues(bool animate);
    void SetupDirectionalControllerSelection(bool focusFirstElement);
    void SetUpDirectionalForFirstRow(DirectionalSelectableForController* node);
    void SetDownDirectionalForFinalRow(DirectionalSelectableForController* node);
    void CheckIfNeedingToScrollForDirectionalSelection(DirectionalSelectableForController* node);
    void ResetToDefaultValues();
    // No scrolling: the scroll bar hidden and the range 0.
    void DisableScrolling();
    void HandleScrollbarDrag();

    int GetRowCount(bool onlyCountDirectionalSelectables) const;
    int GetElementCount() const;
    int GetColumnCount() const;
    std::vector<MwButtons::GenericUIButton*> GetDirectionalElementsInScrollingSection() const;

    // One frame of the motion (the late step's read and move), for a frame of dt seconds.
    void ReadScrollInput(float dt);
    void MoveScrollingSection(float dt);
    void AnimationStep(float dt);
    // What the goal is divided by over one reference frame, and the share of it a frame of dt keeps.
    float GoalDivisorPerReferenceFrame() const;
    float GoalKeptAfter(float dt) const;
    float SetGoalShare(float dt) const;

private:
    engine::GameObject* GridObject() const;
    engine::GridLayoutGroup* Grid() const;
    void SetUpAppearingAnimation();
    void CutOffAppearingAnimation();
    void FinishItem(std::size_t index);
    void MoveSectionTo(float scrollPosition);
};

// Makes a container's scroll bar draggable: a hold inside the bar starts a drag that lasts until
// select is let go, wherever the cursor goes meanwhile.
class ScrollbarCollider : public engine::Component, public engine::TriggerHandler2D {
public:
    engine::Ref<ScrollContainerLogic> scrollManager;
    engine::Ref<engine::Image> scrollbarImage;
    engine::Ref<InputManager> inputManager;
    bool mouseInside = false;
    bool draggingScrollbar = false;
    engine::Color defaultScrollbarColour;
    engine::Color hoverScrollbarColour;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

// An image that drifts endlessly: it moves at speed and jumps back to its start once it has gone
// resetDistance on either axis.
class ScrollingImage : public engine::Component {
public:
    engine::Vector2 resetDistance;
    engine::Vector2 speed;
    engine::Vector2 currentDistance;
    engine::Vector2 startingPosition;

    void Awake() override;
    void Update() override;
    void ResetPosition();
};

// A grid marker without behaviour.
class ScrollingGrid : public engine::Component {
public:
    void SetGridElements(const std::vector<engine::GameObject*>& elements);
};
