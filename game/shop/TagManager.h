#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/SidePanel.h"

class AudioManager;
class ControllerManager;
class InputManager;
class NotificationCircle;
class PauseManager;
class RoomFocusManager;
namespace MwButtons {
class HoverCloseAnchor;
class TagUIElement;
}  // namespace MwButtons
namespace engine {
class BoxCollider2D;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

// Price tags: the copies the player holds, and the tag menu, a side panel of the room with one
// tile per tag kind from which a tag is dragged onto a listed card. A tag kind is known by its
// id, its position in the scene's list; the saved tags depend on that order.
class TagManager : public engine::Component, public SidePanel {
public:
    using TagRef = std::shared_ptr<Types::Tag>;

    engine::Ref<engine::BoxCollider2D> hoverCloseArea;
    engine::Ref<engine::GameObject> tagAnchor;
    engine::Ref<engine::GameObject> tagMenuParent;
    engine::Ref<engine::GameObject> cardOpenCollider;
    engine::Ref<engine::GameObject> taxParent;
    engine::Ref<RoomFocusManager> roomFocusManager;
    std::vector<engine::Ref<engine::GameObject>> elementsToToggleOnUnlock;
    // One tile spot per tag kind, in the order of tags.
    std::vector<engine::Ref<engine::GameObject>> tagSpots;
    // Scene data: the tag kinds, with their pictures and colours at the same positions.
    std::vector<TagRef> tags;
    std::vector<std::shared_ptr<engine::Sprite>> tagSprites;
    std::vector<engine::Color> tagColours;
    engine::Ref<engine::GameObject> hintBox;
    engine::Ref<NotificationCircle> notiCircle;
    engine::Ref<engine::Text> tagTip;
    engine::Ref<InputManager> inputManager;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<PauseManager> pauseManager;
    engine::Ref<ControllerManager> controllerManager;
    engine::Ref<MwButtons::HoverCloseAnchor> hoverCloseAnchor;
    // The copies in the player's hand; tags on stands are not among them.
    std::vector<TagRef> ownedTags;
    float openCooldownTimer = 0.0f;
    float openCooldownTimerMax = 0.01f;
    float closeCooldownTimer = 100.0f;
    float closeCooldownTimerMax = 0.01f;
    bool tagDraggedOntoCard = false;
    bool menuOpen = false;
    bool tagsUnlocked = false;
    bool cursorInCollider = false;

    // Numbers the tag kinds and checks their pictures and colours.
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ToggleTagMenu(bool toggle, bool fromCollider, bool fromDraggingTag);
    bool TagsOpen() const { return menuOpen; }
    // Its hover anchors (the close anchor acts only in the room).
    Kind SidePanelKind() const override { return Kind::Tags; }
    bool SidePanelOpen() const override { return menuOpen; }
    void OpenFromAnchor(bool) override { ToggleTagMenu(true, true, false); }
    void PointerOverPanel() override { cursorInCollider = true; }
    void PointerLeftPanel(bool) override { ToggleTagMenu(false, true, false); }
    void RenderOwnedTags();
    // Adds the tag, or takes the first owned copy of its kind; the badge shows the count.
    void ModifyOwnedTags(const TagRef& tag, bool add);
    // A tag goes onto a stand (one copy leaves the hand) or comes back from one.
    void ToggleTagOnStand(const TagRef& tag, bool toggle);
    std::vector<TagRef>& GetOwnedTags() { return ownedTags; }
    void AddStartingTags();
    void AddDebugTags();
    void ToggleTagsUnlocked(bool unlocked);
    void UnlockTagsForFirstTime() { ToggleTagsUnlocked(true); }
    bool TagsUnlocked() const { return tagsUnlocked; }
    void PingNotification() {}
    // The menu cannot open in the frame the room comes back.
    void StartOpenCooldownTimer() { openCooldownTimer = 0.0f; }
    // The picture and colour of the kind with the tag's id; an id without a kind fails.
    std::shared_ptr<engine::Sprite> GetSpriteForTag(const Types::Tag& tag) const;
    engine::Color GetColourForTag(const Types::Tag& tag) const;
    // The kind with that id, or none.
    TagRef GetTagDefinition(std::int32_t id) const;

private:
    std::size_t KindIndex(const Types::Tag& tag) const;
    MwButtons::TagUIElement* TileAt(std::size_t spot) const;
    bool ControllerActive() const;
    bool ControllerInput() const;
    void PlaySound(const char* name) const;
};
