#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/Types.h"
#include "game/ui/SidePanel.h"

class BasicTranslation;
class InputManager;
class PauseManager;
class ScrollContainerLogic;
class UIElementAnimate;
namespace engine {
class GameObject;
}

// The social feed: the side panel in which the running news is read, its tab at the screen edge,
// the tab's unread dot and pulse, and the flags that unlock the feed and its tournament news.
class NewsManager : public engine::Component, public SidePanel {
public:
    engine::Ref<engine::GameObject> uiParent;
    ObjectTemplate twitterNewsEvent;  // one entry, carrying a MwButtons::TwitterPriceEventHandler
    engine::Ref<engine::GameObject> anchor;
    engine::Ref<engine::GameObject> anchorToggler;
    engine::Ref<engine::GameObject> notificationDot;
    std::vector<engine::Ref<engine::GameObject>> hoverOpenSections;
    engine::Ref<ScrollContainerLogic> twitterEventsParent;
    engine::Ref<BasicTranslation> twitterAnimation;
    bool cursorInCollider = false;
    engine::Ref<UIElementAnimate> newsNotification;
    engine::Ref<PauseManager> pauseManager;
    engine::Ref<InputManager> inputManager;
    bool initialized = false;
    bool twitterOpen = false;
    bool twitterUnlocked = false;
    bool twitterTournamentEventsUnlocked = false;

    // Looks up its managers and closes the panel; a second later the dot is refreshed.
    void Start() override;
    // The right trigger opens the panel and its release closes it.
    void Update() override;

    bool TwitterUnlocked() const { return twitterUnlocked; }
    // Stores the flag and shows or hides the tab; unlocking also starts the tab's pulse.
    void SetTwitterUnlocked(bool value);
    bool TwitterTournamentEventsUnlocked() const { return twitterTournamentEventsUnlocked; }
    void SetTwitterTournamentEventsUnlocked(bool value) { twitterTournamentEventsUnlocked = value; }
    bool TwitterOpen() const { return twitterOpen; }
    void SetTwitterOpen(bool value) { twitterOpen = value; }

    // Opens the panel with one entry per running news event.
    void OpenTwitter(bool fromCollider);
    void CloseTwitter(bool fromCollider, bool forceClose);
    // The feed's hover anchors and its tab (a click opens it as not from a hover).
    Kind SidePanelKind() const override { return Kind::SocialFeed; }
    bool SidePanelOpen() const override { return twitterOpen; }
    void OpenFromAnchor(bool hovered) override { OpenTwitter(hovered); }
    void PointerOverPanel() override { cursorInCollider = true; }
    void PointerLeftPanel(bool) override {
        CloseTwitter(true, false);
        cursorInCollider = false;
    }
    // On every UI state switch: the tab shows only when asked and the feed is unlocked.
    void ToggleTwitterButton(bool toggle);
    // The dot shows exactly while some running news is unread.
    void UpdateNotification();
    void ToggleTwitterNotification(bool toggle);
    void CloseNewsFromMobileButton() { CloseTwitter(false, true); }
    void RenderGlobalEvent(std::int32_t day, const std::shared_ptr<Types::GlobalEvent>& event);
    void SlideTwitterOut();
    void Initialize();
    void ToggleHoverOpenSections(bool toggle);
    // The entries of the open panel, in feed order.
    engine::GameObject* EntryList() const;

private:
    bool ControllerActive() const;
    bool StateHidesTab() const;
    std::int32_t Today() const;
};
