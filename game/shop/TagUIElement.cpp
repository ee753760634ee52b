/*
 * Shows one tag kind as a tile and turns a mouse drag, a list drag or a controller selection on it
 * into a dragged tag. SetUpElement resets and fills the tile, IncrementTagCopy then adds copies
 * one at a time, and the focus hooks start a drag only from a tile that has copies. They lead to
 * StartDraggingTag, which closes the menu and gives the tag to the cursor, and with a controller
 * also starts the stand selection. The dragged copy stays in TagManager's owned list until
 * ToggleTagOnStand takes it out.
 */
#include "game/shop/TagUIElement.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/room/AudioManager.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace MwButtons {

namespace {
const engine::Color kGreyedOut(0.1f, 0.1f, 0.1f, 1.0f);
const engine::Color kAvailable(0.85f, 0.85f, 0.85f, 1.0f);
constexpr float kDragAfterEnabled = 0.2f;

TagManager* Tags() { return ManagerUtility::FindManager<TagManager>(); }

// A row's mark ends its colour: the rows are shown in one label, and a colour left open would
// run on into the next row.
std::string ClosedColour(const std::string& mark) { return mark + "</color>"; }
}  // namespace

bool TagUIElement::ControllerActive() const {
    const ControllerManager* controller = controllerManager.Get();
    return controller && controller->controllerActive;
}

void TagUIElement::SetImageColour(const engine::Color& colour) {
    if (engine::Image* image = sprite.Get()) image->color = colour;
}

// ---- hooks ----

void TagUIElement::HandleEnable() { timeSinceEnabled = 0.0f; }

void TagUIElement::OnDisable() {
    // First, so that the unfocus of the base's step cannot start a drag from a closing menu.
    timeSinceEnabled = -1.0f;
    GenericUIButton::OnDisable();
}

void TagUIElement::HandleUpdate() {
    // A negative value marks a disabled tile and is not counted up. Enabling sets it to 0, and
    // StartDraggingTag refuses anything under 0.2 s: a press 0.15 s after the menu appears does
    // nothing, one at 0.25 s drags.
    if (timeSinceEnabled >= 0.0f) timeSinceEnabled += engine::Time::deltaTime();
}

void TagUIElement::HandleFocusStart() {
    _holdToSelectTimer = 0.0f;
    ResetHoldIcon();
    if (UiSoundPlayer* audio = audioManager.Get())
        audio->PlayUiSound(RandomUtility::Range(0, 2) == 0 ? "TagHover" : "TagHover2");
    SetImageColour(engine::Color::white());
}

void TagUIElement::HandleFocusEnd() {
    _holdToSelectTimer = 0.0f;
    ResetHoldIcon();
    if (cursorDragTag) return;
    SetImageColour(unfocussedColor);
    // With the mouse, leaving the tile while the button is still held counts as pulling the tag
    // out, so the drag begins here and not in HandleFocusUpdate.
    const InputManager* input = inputManager.Get();
    if (input && input->GetInput() && input->GetInputType() == InputManager::Dto::InputType::Mouse && Available() &&
        input->GetSelectionHold())
        StartDraggingTag();
}

void TagUIElement::HandleFocusUpdate() {
    if (!Available() || skipOver) return;
    InputManager* input = inputManager.Get();
    if (!input) return;
    // A controller has no drag gesture, so selecting the tile is enough. The other inputs need a
    // drag gesture and the room state.
    if (ControllerActive()) {
        if (input->IsSelecting()) StartDraggingTag();
        return;
    }
    const auto* ui = ManagerUtility::FindManager<UIStateManager>();
    if (ui && ui->GetCurrentState() == UIStateManager::UIStateType::RoomState && input->StartingToDragElementInList())
        StartDraggingTag();
}

// ---- the tile ----

void TagUIElement::SetUpElement(const std::shared_ptr<Types::Tag>& tagToSet, std::int32_t copies) {
    tag = tagToSet;
    if (!initialized) Initialize();
    const TagManager* tags = Tags();
    const auto picture = tags && tag ? tags->GetSpriteForTag(*tag) : nullptr;
    for (const auto& image : {sprite, highlightSprite})
        if (engine::Image* i = image.Get()) i->sprite = picture;
    SetImageColour(engine::Color::white());
    if (engine::Text* label = name.Get()) label->SetText(tag ? tag->LocalisedName() : std::string());
    count = copies;
    if (engine::Text* number = countText.Get()) number->SetText(count == 0 ? std::string() : std::to_string(count));
    // The tile cannot be hit until IncrementTagCopy turns the collider on, whatever number was
    // passed as copies.
    if (engine::BoxCollider2D* box = collider.Get()) box->SetEnabled(false);
    if (engine::Text* off = discount.Get()) {
        const bool shown = tag && !tag->discountText.empty();
        off->gameObject()->SetActive(shown);
        if (shown) {
            off->SetText(tag->discountText);
            if (tags) off->color = tags->GetColourForTag(*tag);
        }
    }
    // Tiles are filled again and again, and AddTooltipStats appends, so old rows would pile up
    // without this. A tag with a description shows that text in place of the rows.
    tooltipStatNames.clear();
    tooltipStatValues.clear();
    tooltipText.clear();
    if (tag && !tag->descriptionText.empty())
        tooltipText = tag->LocalisedDescription();
    else if (tag)
        AddTooltipStats();
    if (tagUnavailable) SetImageColour(onCardColour);
}

void TagUIElement::AddTooltipStats() {
    // Needs a tag that is set, which SetUpElement checks before the call. A modifier of 1.25 gives
    // the greater-than mark in the positive colour, 0.8 the less-than mark in the negative one.
    const bool dearer = tag->priceModifier > 1.0f;
    const std::string colour = dearer ? ToTextUtilities::positiveColourHex : ToTextUtilities::negativeColourHex;
    tooltipStatNames.push_back(LocalisationUtility::GetLocalisation("Card Price"));
    tooltipStatValues.push_back(ClosedColour("<b><" + colour + ">" + (dearer ? ">" : "<") + "</b>"));
    tooltipStatNames.push_back(LocalisationUtility::GetLocalisation("Reputation"));
    tooltipStatValues.push_back(ClosedColour(tag->GetReputationString()));
}

void TagUIElement::GreyOutElement() { SetImageColour(kGreyedOut); }

void TagUIElement::IncrementTagCopy() {
    if (engine::BoxCollider2D* box = collider.Get()) box->SetEnabled(true);
    ++count;
    if (engine::Text* number = countText.Get()) number->SetText(std::to_string(count));
    // The pop and the brighter colour belong to the first copy. For three copies the count goes 1,
    // 2, 3, and only the step to 1 gets past this line.
    if (count != 1) return;
    const float offset = RandomUtility::Range(-0.15f, 0.0f);
    float popLength = 0.0f;
    if (const engine::Image* image = sprite.Get())
        if (engine::Transform* parent = image->transform()->parent())
            if (auto* pop = parent->gameObject()->GetComponent<UIElementAnimate>()) {
                pop->offsetTime = true;
                pop->timeOffsetAmount = offset;
                pop->StartAnimation();
                popLength = pop->curve.LastKeyTime();
            }
    // The offset is zero or negative, so subtracting it lengthens the wait: a pop of 0.5 s with an
    // offset of -0.1 gives 0.6 s. Without an animation only the offset remains.
    TimerUtility::AddTimer(popLength - offset, [self = engine::Ref(this)] {
        if (self) self->AnimationFinished();
    });
    // HandleFocusEnd paints the tile with this colour, so it must be stored as well as shown;
    // otherwise the tile would turn white after its first focus.
    unfocussedColor = kAvailable;
    SetImageColour(unfocussedColor);
}

// The target gets its own copies of the texts, so this has to be called again after SetUpElement
// has changed them.
void TagUIElement::PassHoverInfo() {
    GenericUIButton* target = colliderToPassHoverInfo.Get();
    if (!target) return;
    target->tooltipText = tooltipText;
    target->tooltipStatNames = tooltipStatNames;
    target->tooltipStatValues = tooltipStatValues;
}

void TagUIElement::StartDraggingTag() {
    if (timeSinceEnabled < kDragAfterEnabled) return;
    if (UiSoundPlayer* audio = audioManager.Get()) audio->PlayUiSound("MouthPop");
    // The last argument gets the close past the controller check in ToggleTagMenu and keeps the
    // state-action blocker from being released there.
    if (TagManager* tags = Tags()) tags->ToggleTagMenu(false, true, true);
    CursorManager* cursor = cursorManager.Get();
    if (!cursor) return;
    cursor->currentlyDraggingTag = tag;
    cursor->draggingTag = true;
    if (!ControllerActive()) {
        cursor->StartDraggingTag(tag);
        return;
    }
    UnfocusSelf();
    if (auto* stands = ManagerUtility::FindManager<CardsForSaleManager>()) stands->StartCardStandSelection(tag);
    cursor->RecenterCursor();
    if (auto* bin = ManagerUtility::FindManager<BargainBinManager>()) bin->ToggleDownSelectableForStands(false);
}

}  // namespace MwButtons
