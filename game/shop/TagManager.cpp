/*
 * Runs the price tag menu and keeps the list of tag copies in the player's hand. Awake numbers the
 * kinds by position, and those ids then link copies, tiles, pictures and colours. The shoulder
 * button, the hover anchors and a tile being dragged all go through ToggleTagMenu, which applies
 * the cooldowns, switches the scene objects and, on opening, has RenderOwnedTags count the copies
 * onto the tiles. ModifyOwnedTags changes the list and the badge but not the tiles, so the tiles
 * show the counts of the last rendering.
 */
#include "game/shop/TagManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/SaveUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/GameStateUtility.h"
#include "game/room/AudioManager.h"
#include "game/shop/TagUIElement.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/HoverCloseAnchor.h"
#include "game/ui/InputManager.h"
#include "game/ui/NotificationCircle.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}

// The shop whose tag kinds the save file's check follows: a scene being unloaded after the next
// one started must not clear the next one's.
const TagManager* definingShop = nullptr;
}  // namespace

void TagManager::Awake() {
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i]) tags[i]->SetId(static_cast<std::int32_t>(i));
    if (const engine::BoxCollider2D* area = hoverCloseArea.Get())
        hoverCloseAnchor = area->gameObject()->GetComponent<MwButtons::HoverCloseAnchor>();
    inputManager = ManagerUtility::FindManager<InputManager>();
    audioManager = ManagerUtility::FindManager<AudioManager>();
    controllerManager = ManagerUtility::FindManager<ControllerManager>();
    if (!roomFocusManager) roomFocusManager = ManagerUtility::FindManager<RoomFocusManager>();
    SaveUtility::definedTagKinds = static_cast<std::int32_t>(tags.size());
    definingShop = this;
    // Pictures and colours are looked up by a tag's position among the kinds.
    if (tagSprites.size() < tags.size() || tagColours.size() < tags.size())
        throw std::length_error("The shop defines " + std::to_string(tags.size()) + " tag kinds but " +
                                std::to_string(tagSprites.size()) + " tag pictures and " +
                                std::to_string(tagColours.size()) + " tag colours");
}

void TagManager::Start() {
    pauseManager = ManagerUtility::FindManager<PauseManager>();
    // Closing a menu that was never open puts the scene objects into their closed state without a
    // sound. The cooldown lets this through because closeCooldownTimer starts at 100, far over its
    // limit of 0.01.
    ToggleTagMenu(false, false, false);
}

void TagManager::OnDestroy() {
    if (definingShop != this) return;
    SaveUtility::definedTagKinds.reset();
    definingShop = nullptr;
}

bool TagManager::ControllerActive() const {
    const ControllerManager* controller = controllerManager.Get();
    return controller && controller->controllerActive;
}

bool TagManager::ControllerInput() const {
    const InputManager* input = inputManager.Get();
    return input && input->GetInput() && input->GetInputType() == InputManager::Dto::InputType::Controller;
}

void TagManager::PlaySound(const char* name) const {
    if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound(name);
}

// ---- the menu ----

void TagManager::Update() {
    if (GameStateUtility::IsPaused() || !tagsUnlocked) return;
    const auto* ui = ManagerUtility::FindManager<UIStateManager>();
    InputManager* input = inputManager.Get();
    if (!ui || !input || !input->GetInput() || !ui->CurrentState().showTags || !ui->CanOpenSideMenus()) return;
    // The menu stays open while the button is held. If no controller is active and the pointer is
    // over the panel, the release is ignored, and the menu closes later through PointerLeftPanel.
    if (input->GetLeftShoulderDown())
        ToggleTagMenu(true, false, false);
    else if (input->GetLeftShoulderUp() && (!cursorInCollider || ControllerActive()))
        ToggleTagMenu(false, false, false);
}

void TagManager::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    openCooldownTimer += dt;
    closeCooldownTimer += dt;
}

void TagManager::ToggleTagMenu(bool toggle, bool fromCollider, bool fromDraggingTag) {
    const bool controllerActive = ControllerActive();
    // Hover anchors do nothing while a controller is active. A drag also closes the menu with
    // fromCollider set, so fromDraggingTag has to let that call past.
    if (fromCollider && controllerActive && !fromDraggingTag) return;
    InputManager* input = inputManager.Get();
    // Except on mobile, a held selection or a starting drag that passes over the anchor does not
    // open the menu.
    if (toggle && input && input->GetInput() && !input->OnMobile() &&
        (input->GetSelectionHold() || input->GetDragStart()))
        return;
    if (toggle) {
        const auto* ui = ManagerUtility::FindManager<UIStateManager>();
        if (!ui || !ui->CurrentState().showTags || openCooldownTimer < openCooldownTimerMax) return;
    } else if (closeCooldownTimer < closeCooldownTimerMax) {
        return;
    }
    // Set only after the guards above, so a refused call leaves the flag as it was.
    if (fromCollider) cursorInCollider = toggle;

    SetActive(tagAnchor, !toggle);
    SetActive(cardOpenCollider, !toggle);
    SetActive(taxParent, !toggle);
    SetActive(tagMenuParent, toggle);
    if (RoomFocusManager* room = roomFocusManager.Get()) room->canFocusRoom = !toggle;
    ControllerManager* controller = controllerManager.Get();
    auto* ui = ManagerUtility::FindManager<UIStateManager>();

    if (toggle) {
        // Opening a menu that is already open skips these steps: the copies are not rendered again
        // and the stored selectable is not overwritten. Only the close area and the open cooldown
        // are renewed.
        if (!menuOpen) {
            SetActive(hintBox, !tagDraggedOntoCard);
            PlaySound("SideBarOpen");
            // Refuses a close for the next 0.01 s. The timers advance in LateUpdate, so an open
            // and a close cannot both happen between two of its runs.
            closeCooldownTimer = 0.0f;
            menuOpen = true;
            RenderOwnedTags();
            if (ControllerInput() && ui) ui->ToggleBlockerForHighlightDots(this, true);
            if (controllerActive && controller) {
                controller->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
                controller->ToggleBlockerForStateActions(this, true);
            }
            if (controller) controller->StoreCurrentSelectable();
        }
        if (engine::BoxCollider2D* area = hoverCloseArea.Get()) area->SetEnabled(true);
        openCooldownTimer = 0.0f;
        return;
    }
    if (menuOpen) {
        menuOpen = false;
        PlaySound("SideBarClose");
        if (ControllerInput()) {
            if (ui) ui->ToggleBlockerForHighlightDots(this, false);
            if (CursorManager* cursor = ManagerUtility::FindManager<CursorManager>()) cursor->HideTooltip();
        }
        if (controllerActive && !fromDraggingTag && controller) controller->ToggleBlockerForStateActions(this, false);
        // Gives the focus back to what StoreCurrentSelectable kept at the opening. Both calls
        // depend on menuOpen really changing, which keeps them paired.
        if (controller) controller->RefocusStoredSelectable(false);
    }
    if (engine::BoxCollider2D* area = hoverCloseArea.Get()) area->SetEnabled(false);
    // Puts the anchor back to focussed with no unfocussed time, so that nothing counted during
    // this opening carries over into the next.
    if (MwButtons::HoverCloseAnchor* anchor = hoverCloseAnchor.Get()) {
        anchor->checkUnfocussedTimer = 0.0f;
        anchor->focussed = true;
    }
    closeCooldownTimer = 0.0f;
}

MwButtons::TagUIElement* TagManager::TileAt(std::size_t spot) const {
    if (spot >= tagSpots.size()) return nullptr;
    const engine::GameObject* go = tagSpots[spot].Get();
    return go ? go->GetComponentInChildren<MwButtons::TagUIElement>(true) : nullptr;
}

// Rebuilds the counts from zero: the tiles are reset first, then each copy adds one to its kind's
// tile. Owned ids 2, 0, 2 are sorted to 0, 2, 2, which gives tile 0 one copy and tile 2 two
// copies, with the default focus on tile 0.
void TagManager::RenderOwnedTags() {
    std::stable_sort(ownedTags.begin(), ownedTags.end(),
                     [](const TagRef& a, const TagRef& b) { return a->Id() < b->Id(); });
    for (std::size_t i = 0; i < tags.size(); ++i) {
        MwButtons::TagUIElement* tile = TileAt(i);
        if (!tile) continue;
        // SetUpElement repaints the picture, so the grey must come after it. It also turns the
        // collider off; IncrementTagCopy turns it on again for the kinds that are owned.
        tile->SetUpElement(tags[i], 0);
        tile->GreyOutElement();
        tile->skipOver = true;
    }
    const auto tileOf = [this](std::int32_t id) -> MwButtons::TagUIElement* {
        for (std::size_t i = 0; i < tagSpots.size(); ++i)
            if (MwButtons::TagUIElement* tile = TileAt(i); tile && tile->GetTag() && tile->GetTag()->Id() == id)
                return tile;
        return nullptr;
    };
    for (const auto& copy : ownedTags)
        if (MwButtons::TagUIElement* tile = tileOf(copy->Id())) tile->IncrementTagCopy();
    bool first = true;
    for (std::size_t i = 0; i < ownedTags.size(); ++i) {
        // Equal ids are neighbours after the sort, so comparing with the previous copy is enough
        // to handle each kind once.
        if (i > 0 && ownedTags[i - 1]->Id() == ownedTags[i]->Id()) continue;
        MwButtons::TagUIElement* tile = tileOf(ownedTags[i]->Id());
        if (!tile) continue;
        tile->skipOver = false;
        if (!first) continue;
        first = false;
        // The tile may be gone when the timer fires, so the lambda holds a Ref and tests it first.
        TimerUtility::AddTimer(0.01f, [tile = engine::Ref(tile)] {
            if (!tile) return;
            if (ControllerManager* controller = ManagerUtility::FindManager<ControllerManager>())
                controller->SetDefaultFocusForState(tile.Get());
        });
    }
    if (engine::Text* tip = tagTip.Get())
        tip->SetText(LocalisationUtility::GetLocalisation(ControllerActive() ? "Place onto a card for sale"
                                                                             : "Drag onto a card for sale"));
}

// ---- copies ----

void TagManager::ModifyOwnedTags(const TagRef& tag, bool add) {
    if (add) {
        if (tag) ownedTags.push_back(tag);
    } else if (tag) {
        // Copies are matched by id, so the object passed in need not be the one in the list. Of
        // three copies of a kind two remain, and a kind that is not in the hand leaves the list
        // unchanged.
        const auto it =
            std::find_if(ownedTags.begin(), ownedTags.end(), [&tag](const TagRef& t) { return t->Id() == tag->Id(); });
        if (it != ownedTags.end()) ownedTags.erase(it);
    }
    if (NotificationCircle* badge = notiCircle.Get()) badge->SetNumber(static_cast<std::int32_t>(ownedTags.size()));
}

void TagManager::ToggleTagOnStand(const TagRef& tag, bool toggle) {
    if (toggle) tagDraggedOntoCard = true;
    // The flag is inverted because the stand and the hand are opposites: a tag put onto a stand
    // leaves the owned list, and one taken off joins it again.
    ModifyOwnedTags(tag, !toggle);
}

// The list receives the kind's own object, not a new one, so copies added here share one Tag with
// the definition.
void TagManager::AddStartingTags() {
    for (const auto& tag : tags)
        if (tag && tag->startingTag) ModifyOwnedTags(tag, true);
}

void TagManager::AddDebugTags() {
    for (const auto& tag : tags)
        for (int i = 0; i < 10; ++i) ModifyOwnedTags(tag, true);
}

void TagManager::ToggleTagsUnlocked(bool unlocked) {
    for (const auto& element : elementsToToggleOnUnlock) SetActive(element, unlocked);
    tagsUnlocked = unlocked;
}

// ---- kinds ----

std::size_t TagManager::KindIndex(const Types::Tag& tag) const {
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] && tags[i]->Id() == tag.Id()) return i;
    // The picture and colour lookups use the result as an index, so an unknown id has to stop
    // here. GetTagDefinition answers the same case with null.
    throw std::out_of_range("No tag kind has the id " + std::to_string(tag.Id()) + " ('" + tag.name + "')");
}

TagManager::TagRef TagManager::GetTagDefinition(std::int32_t id) const {
    for (const auto& t : tags)
        if (t && t->Id() == id) return t;
    return nullptr;
}

std::shared_ptr<engine::Sprite> TagManager::GetSpriteForTag(const Types::Tag& tag) const {
    const std::size_t i = KindIndex(tag);
    if (i >= tagSprites.size()) throw std::out_of_range("The tag kind '" + tag.name + "' has no picture");
    return tagSprites[i];
}

engine::Color TagManager::GetColourForTag(const Types::Tag& tag) const {
    const std::size_t i = KindIndex(tag);
    if (i >= tagColours.size()) throw std::out_of_range("The tag kind '" + tag.name + "' has no colour");
    return tagColours[i];
}
