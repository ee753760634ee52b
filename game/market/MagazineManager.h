#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/ObjectTemplate.h"

namespace engine {
class GameObject;
}
namespace MwButtons {
class GenericUIButton;
}
class DirectionalSelectableForController;
class UIElementAnimate;

// The card magazine in the room. It opens as a booklet on its cover; coloured tabs down the side
// lead to its sections, one of which holds a page per released set (the set's cards from
// strongest to weakest), another the cards on the ban list. The booklet is built afresh each
// time the magazine screen opens.
class MagazineManager : public engine::Component {
public:
    // One page. Its template builds the page's object under a parent; a generated set page's
    // template fills in its set.
    class MagazinePage {
    public:
        ObjectTemplate pageTemplate;
        // The prepared copy waiting, hidden, under the set pages' parent (generated pages).
        engine::Ref<engine::GameObject> pageObject;
        bool specificSetPage = false;
        bool SpecificSetPage() const { return specificSetPage; }
    };
    using PageRef = std::shared_ptr<MagazinePage>;

    class MagazineSection {
    public:
        std::string sectionTitle;  // English source text of the tab
        std::vector<PageRef> sectionPages;
        bool setSection = false;
        bool banlistSection = false;
        engine::Ref<DirectionalSelectableForController> tabForSection;
        engine::Ref<engine::GameObject> topTabForSection;
        DirectionalSelectableForController* TabForSection() const { return tabForSection.Get(); }
        engine::GameObject* TopTabForSection() const { return topTabForSection.Get(); }
    };

    // Scene data.
    std::vector<MagazineSection> magazineSections;
    ObjectTemplate coverTemplate, setPageTemplate, banlistPageTemplate;
    engine::Ref<engine::GameObject> pageTexture;
    engine::Ref<engine::GameObject> pageParent;
    engine::Ref<engine::GameObject> setPageParent;
    // The side tab, first child of the tab column, and how the scene makes a copy of it (with its
    // button and touch area).
    engine::Ref<engine::GameObject> tabTemplate;
    ObjectTemplate tabTemplateCopy;
    std::vector<engine::Color> tabColours;
    engine::Ref<engine::GameObject> topTabParent;
    engine::Ref<engine::GameObject> magazineButton;
    engine::Ref<engine::GameObject> magazineStack;
    engine::Ref<UIElementAnimate> magazineButtonAnimator, magazineRotate;
    engine::Ref<MwButtons::GenericUIButton> pageForwardButton, pageBackButton;
    std::vector<engine::Ref<MwButtons::GenericUIButton>> renderedTabs;
    engine::Ref<engine::GameObject> tabParent;
    PageRef currentlyRenderedPage;  // none on the cover
    bool magazineUnlocked = false;
    bool showMagazineStack = false;
    bool magazinesThrownOut = false;
    static constexpr std::int32_t dayToUnlockMagazine = 2;
    // The editorial pages show this catalogue card in their first card image.
    static constexpr std::int32_t editorialCardId = 3;

    // Opening the magazine: the booklet is rebuilt and shown on its cover.
    void OnEnable() override;

    bool MagazineUnlocked() const { return magazineUnlocked; }
    // Stores the flag; the magazine button is shown or hidden with it.
    void SetMagazineUnlocked(bool value);
    bool ShowMagazineStack() const { return showMagazineStack; }
    // Stores the flag; the magazine stack in the room is shown or hidden with it.
    void SetShowMagazineStack(bool value);
    // The day's unlock (a moment after the day starts) and, once the end credits' day has
    // passed, the stack thrown out for good.
    void StartNewTurn(std::int32_t currentDay);
    // The button shows only when asked, unlocked and the current UI state shows it.
    void ToggleMagazineButton(bool toggle);
    void PopMagazineButton();
    void TryOpenMagazineFromDpad() {}
    // Shows the section's first page.
    void TabClicked(std::size_t sectionIndex);
    void TurnPage(bool forward);
    void RenderPage(const PageRef& page);
    void RenderCover();

    // The index of the section holding the page; -1 when none does.
    int SectionOf(const PageRef& page) const;

private:
    void RenderTabs();
    void RenderSetPages();
    void RenderBanlistPage();
    void SetPageButtonsLeftNeighbours();
    void ShowEditorialCard(engine::GameObject& page) const;
    std::size_t ShownSectionCount() const;
};
