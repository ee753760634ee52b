/*
 * Rebuilds a tabbed booklet from its sections when the component is enabled, then moves between
 * cover and pages. OnEnable fills the sections with tabs and generated pages; afterwards
 * TabClicked and TurnPage choose a page and hand it to RenderPage or RenderCover, which replace
 * what stands under pageParent. currentlyRenderedPage is the shared position: null means the
 * cover, and SectionOf finds the section from the page pointer, so no separate index has to be
 * kept in step. The day's start separately decides whether the room's button and stack show.
 */
#include "game/market/MagazineManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/core/ShopDay.h"
#include "game/room/AudioManager.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CutsceneScheduler.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {
// A reference that is unset or whose object is gone is skipped, so callers can pass optional scene
// objects unchecked.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}

// Destroys the children from index keep onwards; keep = 1 spares a template standing as the first
// child. The loop walks the live child list by index, so it relies on Destroy leaving that list
// unchanged until the loop ends.
void DestroyChildren(engine::GameObject* parent, std::size_t keep = 0) {
    if (!parent) return;
    const auto& children = parent->children();
    for (std::size_t i = keep; i < children.size(); ++i) engine::Destroy(children[i].get());
}

// Hands its argument back so that a template call can be wrapped in place. Null passes through,
// and RenderPage tests for it.
engine::GameObject* PlaceAtOrigin(engine::GameObject* copy) {
    if (copy) {
        copy->transform()->SetLocalPosition({0, 0, 0});
        copy->SetActive(true);
    }
    return copy;
}

// Card images are shown by their parent object, which a page lays out.
void ShowImageParent(CardImageHandler& image, bool on) {
    // An image without a parent is switched on its own object instead.
    engine::GameObject* holder = image.gameObject()->parent();
    (holder ? holder : image.gameObject())->SetActive(on);
}
}  // namespace

// ---- flags and the day ----

void MagazineManager::SetMagazineUnlocked(bool value) {
    // The button follows the flag at once, without the UI-state test that ToggleMagazineButton
    // applies.
    magazineUnlocked = value;
    SetActive(magazineButton, value);
}

void MagazineManager::SetShowMagazineStack(bool value) {
    showMagazineStack = value;
    SetActive(magazineStack, value);
}

// The unlock is worked out when the timer fires, from the day captured here: day 1 gives false and
// day 2 gives true, unless all mechanics are unlocked. The stack is settled immediately.
void MagazineManager::StartNewTurn(std::int32_t currentDay) {
    // The timer may outlive this component, so the callback holds a reference it can test rather
    // than a bare this.
    const engine::Ref<MagazineManager> self(this);
    TimerUtility::AddTimer(2.5f, [self, currentDay] {
        if (MagazineManager* magazine = self.Get())
            magazine->SetMagazineUnlocked(ShopDay::UnlockAllMechanics() || currentDay >= dayToUnlockMagazine);
    });
    // The stack goes once the end credits' day is over; a schedule without end credits keeps it.
    static const std::vector<CutsceneScheduler::CutsceneScheduleEntry> none;
    const CutsceneScheduler* scheduler = ManagerUtility::FindManager<CutsceneScheduler>();
    // The static empty list gives the reference something lasting to bind to when there is no
    // scheduler; the search then finds no credits and the stack is kept.
    const auto& schedule = scheduler ? scheduler->cutsceneSchedule : none;
    const auto credits = std::find_if(schedule.begin(), schedule.end(), [](const auto& entry) {
        return entry.cutscene == CutsceneManager::Cutscene::EndCredits;
    });
    // The comparison is strict: with the credits on day 30, the stack is still there on day 30 and
    // goes on day 31.
    magazinesThrownOut = credits != schedule.end() && credits->dayNumber < currentDay;
    // The result is stored back into showMagazineStack, so once it is false later days keep it
    // false until something sets the flag again.
    SetShowMagazineStack(!magazinesThrownOut && showMagazineStack);
}

void MagazineManager::ToggleMagazineButton(bool toggle) {
    const UIStateManager* ui = ManagerUtility::FindManager<UIStateManager>();
    // The list of states is tested first because CurrentState is asked for only when there is one.
    const bool stateShowsIt = ui && !ui->states.empty() && ui->CurrentState().showDecorationAndMagazineButtons;
    SetActive(magazineButton, toggle && magazineUnlocked && stateShowsIt);
}

void MagazineManager::PopMagazineButton() {
    if (UIElementAnimate* pop = magazineButtonAnimator.Get()) {
        // The start size has to be set before the animation starts, so that the button grows from
        // nothing.
        pop->SetStartSize(engine::Vector3::zero());
        pop->StartAnimation();
    }
}

// ---- building the booklet ----

void MagazineManager::OnEnable() {
    // The order of the steps below matters. RenderSetPages empties setPageParent, which also holds
    // the ban list's prepared page, so the ban list comes after it. RenderCover comes last and
    // drops currentlyRenderedPage, which may point to a page the rebuild has just removed from its
    // section.
    if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("CalendarAppear");
    if (engine::GameObject* tab = tabTemplate.Get()) tabParent = tab->parent();
    RenderTabs();
    RenderSetPages();
    RenderBanlistPage();
    RenderCover();
}

// Counts the sections that get a tab: all of them, less a ban-list section while the ban list is
// empty. It must use the same test as the loop in RenderTabs, because the colour check there
// relies on this count.
std::size_t MagazineManager::ShownSectionCount() const {
    const bool banlistEmpty = BanlistUtility::Banlist().empty();
    return static_cast<std::size_t>(std::count_if(magazineSections.begin(), magazineSections.end(), [&](const MagazineSection& s) {
        return !(s.banlistSection && banlistEmpty);
    }));
}

void MagazineManager::RenderTabs() {
    // The n-th tab shown takes the n-th colour: a scene with too few colours is caught here, before
    // any tab is built, rather than half way through.
    if (ShownSectionCount() > tabColours.size())
        throw std::logic_error("The magazine shows " + std::to_string(ShownSectionCount()) + " tabs but has only " +
                               std::to_string(tabColours.size()) + " tab colours");
    if (!tabTemplateCopy && ShownSectionCount() > 0) throw std::logic_error("The magazine has no tab template");
    // The first child of the column is the template itself and has to survive for the next
    // rebuild.
    DestroyChildren(tabParent.Get(), 1);
    DestroyChildren(topTabParent.Get());
    renderedTabs.clear();
    const bool banlistEmpty = BanlistUtility::Banlist().empty();
    // Position among the tabs shown, as against s, the position among the sections. If section 1
    // is an empty ban list, section 2 has index 1: it sits at y = -110 and takes tabColours[1],
    // while its button still reports section 2.
    std::size_t index = 0;
    for (std::size_t s = 0; s < magazineSections.size(); ++s) {
        MagazineSection& section = magazineSections[s];
        // Cleared before the skip below, so that a section left without a tab doesn't keep
        // references from an earlier opening.
        section.tabForSection = nullptr;
        section.topTabForSection = nullptr;
        if (section.banlistSection && banlistEmpty) continue;
        const engine::Vector3 at(0, -110.0f * static_cast<float>(index), 0);
        const std::string title = LocalisationUtility::GetLocalisation(section.sectionTitle);
        const engine::Color colour = tabColours[index];
        // Dresses the side tab and its enlarged copy alike. It activates the copy itself, since
        // the template is left hidden at the end of this method.
        const auto dress = [&](engine::GameObject& tab) {
            tab.SetActive(true);
            tab.transform()->SetLocalPosition(at);
            for (auto* text : tab.GetComponentsInChildren<engine::Text>(true)) text->SetText(title);
            for (auto* image : tab.GetComponentsInChildren<engine::Image>(true)) image->color = colour;
        };
        engine::GameObject* tab = tabTemplateCopy(tabParent.Get());
        dress(*tab);
        auto* button = tab->GetComponentInChildren<MwButtons::GenericUIButton>(true);
        if (!button) throw std::logic_error("The magazine's tab template has no button");
        const engine::Ref<MagazineManager> self(this);
        // The section is captured by index, which TabClicked checks against the list again when
        // the click comes.
        button->selectEvent.AddListener([self, s] {
            if (MagazineManager* magazine = self.Get()) magazine->TabClicked(s);
        });
        renderedTabs.emplace_back(button);
        section.tabForSection = button;

        // The enlarged copy above the page shows which section is open; it is only a picture.
        engine::GameObject* top = tabTemplateCopy(topTabParent.Get());
        dress(*top);
        for (auto* b : top->GetComponentsInChildren<MwButtons::GenericUIButton>(true)) engine::DestroyImmediate(b);
        for (auto* area : top->GetComponentsInChildren<engine::BoxCollider2D>(true)) engine::DestroyImmediate(area);
        top->transform()->SetLocalScale(engine::Vector3::one() * 1.31f);
        // Stays hidden until RenderPage shows a page of this section.
        top->SetActive(false);
        section.topTabForSection = top;
        ++index;
    }
    // The tabs are linked in a second pass because a tab's lower neighbour doesn't exist yet while
    // the tab is being built. The first tab has nothing above it and the last nothing below.
    for (std::size_t i = 0; i < renderedTabs.size(); ++i) {
        MwButtons::GenericUIButton* tab = renderedTabs[i].Get();
        tab->upSelectionObject = i > 0 ? renderedTabs[i - 1].Get() : nullptr;
        tab->downSelectionObject = i + 1 < renderedTabs.size() ? renderedTabs[i + 1].Get() : nullptr;
        tab->rightSelectionObject = pageForwardButton.Get();
    }
    SetPageButtonsLeftNeighbours();
    SetActive(tabTemplate, false);
}

// Replaces the generated pages of the first section marked as the set section. Pages that came
// with the scene stay in front, and one page per released set is appended in the order the library
// gives the sets.
void MagazineManager::RenderSetPages() {
    const auto setSection = std::find_if(magazineSections.begin(), magazineSections.end(),
                                         [](const MagazineSection& s) { return s.setSection; });
    if (setSection == magazineSections.end()) return;
    auto& pages = setSection->sectionPages;
    // specificSetPage marks the pages made by an earlier run; without this removal every opening
    // would add the sets again.
    pages.erase(std::remove_if(pages.begin(), pages.end(), [](const PageRef& p) { return p->specificSetPage; }), pages.end());
    DestroyChildren(setPageParent.Get());
    const auto released = CardLibraryManager::GetReleasedSets();
    if (!setPageTemplate && !released.empty()) throw std::logic_error("The magazine has no set page template");
    for (const auto& set : released) {
        std::vector<std::shared_ptr<Types::Card>> cards = CardLibraryManager::GetCardsFromSet(set->id);
        // Stable, so cards of equal power keep the library's order: powers 3, 5, 3 become 5, 3, 3
        // with the two 3s as they were.
        std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a->power > b->power; });
        const std::string name = set->LocalisedName();
        const ObjectTemplate build = setPageTemplate;
        auto page = std::make_shared<MagazinePage>();
        page->specificSetPage = true;
        // Everything is captured by value because RenderPage calls this again long after the
        // loop's variables are gone, building a new copy each time the page is shown.
        page->pageTemplate = [build, name, cards](engine::GameObject* parent) {
            engine::GameObject* copy = build(parent);
            if (auto* title = copy->GetComponentInChildren<engine::Text>(true)) title->SetText(name);
            const auto images = copy->GetComponentsInChildren<CardImageHandler>(true);
            // The template's image count sets the limit. With 9 images and 7 cards, images 7 and 8
            // are hidden; cards beyond the last image are not shown.
            for (std::size_t i = 0; i < images.size(); ++i) {
                const bool used = i < cards.size();
                if (used) images[i]->SetCard(cards[i]);
                ShowImageParent(*images[i], used);
            }
            return copy;
        };
        engine::GameObject* prepared = page->pageTemplate(setPageParent.Get());
        prepared->SetActive(false);
        page->pageObject = prepared;
        pages.push_back(page);
    }
}

// Builds a single page from a snapshot of the ban list, in the list's own order. The section's
// pages are all generated, so they are cleared outright; with an empty ban list the section stays
// without pages, and RenderTabs gives it no tab.
void MagazineManager::RenderBanlistPage() {
    const auto section = std::find_if(magazineSections.begin(), magazineSections.end(),
                                      [](const MagazineSection& s) { return s.banlistSection; });
    if (section == magazineSections.end()) return;
    section->sectionPages.clear();
    const std::vector<std::int32_t> banlist = BanlistUtility::Banlist();
    if (banlist.empty()) return;
    if (!banlistPageTemplate) throw std::logic_error("The magazine has no ban-list page template");
    const ObjectTemplate build = banlistPageTemplate;
    auto page = std::make_shared<MagazinePage>();
    page->pageTemplate = [build, banlist](engine::GameObject* parent) {
        engine::GameObject* copy = build(parent);
        const auto images = copy->GetComponentsInChildren<CardImageHandler>(true);
        for (std::size_t j = 0; j < images.size(); ++j) {
            // Same limit as on the set pages: spare images are hidden, and ids beyond the last
            // image are left out.
            const bool used = j < banlist.size();
            if (used) images[j]->SetCard(CardLibraryManager::GetCardById(banlist[j]));
            ShowImageParent(*images[j], used);
        }
        return copy;
    };
    engine::GameObject* prepared = page->pageTemplate(setPageParent.Get());
    prepared->SetActive(false);
    page->pageObject = prepared;
    section->sectionPages.push_back(page);
}

// ---- showing ----

void MagazineManager::RenderCover() {
    DestroyChildren(pageParent.Get());
    SetActive(pageTexture, false);
    if (coverTemplate) PlaceAtOrigin(coverTemplate(pageParent.Get()));
    // A null page is how TurnPage recognises the cover.
    currentlyRenderedPage = nullptr;
    for (const auto& section : magazineSections) SetActive(section.topTabForSection, false);
}

// Pages are matched by pointer, not by content, so a page from before a rebuild is not found once
// its section has new ones.
int MagazineManager::SectionOf(const PageRef& page) const {
    if (!page) return -1;
    for (std::size_t s = 0; s < magazineSections.size(); ++s) {
        const auto& pages = magazineSections[s].sectionPages;
        if (std::find(pages.begin(), pages.end(), page) != pages.end()) return static_cast<int>(s);
    }
    return -1;
}

void MagazineManager::ShowEditorialCard(engine::GameObject& page) const {
    auto* image = page.GetComponentInChildren<CardImageHandler>(true);
    if (!image) return;
    std::shared_ptr<Types::Card> card;
    // A failed lookup is reported again with the card's number, so that the message points to the
    // magazine's own constant rather than to the catalogue call.
    try {
        card = CardLibraryManager::GetCardById(editorialCardId);
    } catch (const std::exception&) {
        throw std::runtime_error("The magazine's editorial pages show catalogue card " + std::to_string(editorialCardId) +
                                 ", which the catalogue does not hold");
    }
    image->SetCard(card);
}

// Builds the page afresh under pageParent and brings the tabs into line with it. The argument may
// refer to an entry inside a section's sectionPages, so nothing here may change those lists while
// it is in use.
void MagazineManager::RenderPage(const PageRef& page) {
    if (!page) {
        RenderCover();
        return;
    }
    DestroyChildren(pageParent.Get());
    if (engine::GameObject* paper = pageTexture.Get()) {
        paper->SetActive(true);
        // Another half turn for each page shown, so the same paper texture lies the other way
        // round from one page to the next.
        paper->transform()->Rotate({0, 0, 180});
    }
    engine::GameObject* shown = page->pageTemplate ? PlaceAtOrigin(page->pageTemplate(pageParent.Get())) : nullptr;
    currentlyRenderedPage = page;
    // This is -1 for a page of no section; then no tab is skipped and no enlarged tab shows.
    const int holding = SectionOf(page);
    for (std::size_t s = 0; s < magazineSections.size(); ++s) {
        const bool holds = static_cast<int>(s) == holding;
        // The open section's tab is passed over in controller navigation, and its enlarged copy is
        // shown instead.
        if (DirectionalSelectableForController* tab = magazineSections[s].TabForSection()) tab->skipOver = holds;
        SetActive(magazineSections[s].topTabForSection, holds);
    }
    const bool banlistPage = holding >= 0 && magazineSections[static_cast<std::size_t>(holding)].banlistSection;
    // Set pages and the ban list have filled their own images; the editorial card would overwrite
    // the first of them.
    if (shown && !page->specificSetPage && !banlistPage) ShowEditorialCard(*shown);
    // Has to follow the loop above, because it reads the skipOver flags set there.
    SetPageButtonsLeftNeighbours();
    if (UIElementAnimate* turn = magazineRotate.Get()) turn->StartAnimation();
}

// Moving left from either page button leads to the topmost tab that isn't skipped. With the first
// section open that is the second tab; if there is none, left leads nowhere.
void MagazineManager::SetPageButtonsLeftNeighbours() {
    MwButtons::GenericUIButton* first = nullptr;
    for (const auto& t : renderedTabs)
        if (MwButtons::GenericUIButton* tab = t.Get(); tab && !tab->skipOver) {
            first = tab;
            break;
        }
    if (MwButtons::GenericUIButton* b = pageForwardButton.Get()) b->leftSelectionObject = first;
    if (MwButtons::GenericUIButton* b = pageBackButton.Get()) b->leftSelectionObject = first;
}

void MagazineManager::TabClicked(std::size_t sectionIndex) {
    if (sectionIndex >= magazineSections.size()) return;
    const auto& pages = magazineSections[sectionIndex].sectionPages;
    // A section without pages leaves the current page in place.
    if (!pages.empty()) RenderPage(pages.front());
}

// Steps through the sections as one run of pages, with the cover before section 0. With 2 pages in
// section 0 and 3 in section 1, forward from the second page of section 0 finds no index 2 there
// and opens the first page of section 1; backward from that page returns to the second page of
// section 0.
void MagazineManager::TurnPage(bool forward) {
    const int a = SectionOf(currentlyRenderedPage);
    if (a < 0 && currentlyRenderedPage) return;  // a page of no section: nothing to turn from
    if (forward) {
        if (a >= 0) {
            const auto& pages = magazineSections[static_cast<std::size_t>(a)].sectionPages;
            // SectionOf has just found the page in this list, so the search succeeds and b is a
            // valid index.
            const auto b = static_cast<std::size_t>(std::find(pages.begin(), pages.end(), currentlyRenderedPage) - pages.begin());
            if (b + 1 < pages.size()) {
                RenderPage(pages[b + 1]);
                return;
            }
        }
        // On the cover a is -1, so next is 0 and the booklet opens at the first section.
        const std::size_t next = static_cast<std::size_t>(a + 1);
        if (next >= magazineSections.size()) return;  // the end of the booklet
        const auto& nextPages = magazineSections[next].sectionPages;
        if (!nextPages.empty()) RenderPage(nextPages.front());
        return;
    }
    if (a < 0) return;  // backward on the cover
    const auto& pages = magazineSections[static_cast<std::size_t>(a)].sectionPages;
    const auto b = static_cast<std::size_t>(std::find(pages.begin(), pages.end(), currentlyRenderedPage) - pages.begin());
    // Only a page after the first has a predecessor here; the test also keeps the unsigned b - 1
    // from wrapping round.
    if (b > 0) {
        RenderPage(pages[b - 1]);
        return;
    }
    // Back from a section's first page: the last page of the nearest earlier section that has
    // pages (an empty ban-list section has none to show), else the cover.
    for (int s = a - 1; s >= 0; --s) {
        const auto& earlier = magazineSections[static_cast<std::size_t>(s)].sectionPages;
        if (!earlier.empty()) {
            RenderPage(earlier.back());
            return;
        }
    }
    RenderCover();
}
