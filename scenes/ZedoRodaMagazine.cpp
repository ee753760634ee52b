/*
 * Builds the magazine's objects in code and hands them to the MagazineManager found under the
 * manager root. Build reads the JSON first, then makes the counter stack, the room button and the
 * screen, and stores pointers to them in the manager together with functions that make a page or a
 * tab under a given parent. Those functions hold their own copies of the JSON, so they still work
 * after Build has returned. SetUpStates then ties the screen and button to the UI states; it reads
 * the button from the manager, so it has to run after Build.
 */
#include "scenes/ZedoRodaMagazine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/format/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/LocalisedText.h"
#include "game/core/ManagerUtility.h"
#include "game/market/MagazineManager.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardViews.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Json = engine::Json::Value;
using SceneParts::Box;
using SceneParts::Panel;
using SceneParts::Plain;

namespace {

// kInk is for text on the pale paper; kCoverInk is for text on coloured grounds, meaning the
// cover, the tabs and the room button.
const Color kPaper(0.97f, 0.95f, 0.9f), kInk(0.16f, 0.13f, 0.11f), kCoverInk(0.98f, 0.96f, 0.9f);
// The pages, the booklet, the tab columns and the page buttons take their size or place from this,
// but the positions inside a page are plain numbers that do not follow it.
const Vector2 kPageSize(1100, 860);

// The lookup runs once, when a page is built, and its result is set as ordinary text.
std::string Loc(const std::string& english) { return LocalisationUtility::GetLocalisation(english); }

// The key has no extension; ".json" is added just for the name given to the parser. A failed load
// throws here instead of passing an empty document on.
Json ReadJson(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
    if (!handle.Succeeded()) throw std::runtime_error("Scene data '" + key + "' could not be loaded: " + handle.error);
    return engine::Json::Parse(handle.result->text(), key + ".json");
}

// Names the file in error messages and does not drive the load, which uses the key written in
// Build; if the file moves, both must change.
constexpr const char* kMagazineFile = "scenes/zedoRoda/magazine.json";
// Reads the first three entries as red, green and blue, so alpha stays at Color's default.
Color ReadColour(const Json& c) {
    const std::string where = std::string(kMagazineFile) + ", field tabColours";
    return Color(engine::Json::ToFloat(c.at(0), where), engine::Json::ToFloat(c.at(1), where), engine::Json::ToFloat(c.at(2), where));
}
// A page's card faces, laid out one by one in its grid.
int CardImages(const Json& spec) {
    // A count of 0 is a page without cards, since CardGrid's loop then makes nothing.
    return engine::Json::ToInt32(spec.at("cardImages"), std::string(kMagazineFile) + ", field cardImages", 0, 200);
}

// A page-sized object under the parent, centred on it.
engine::RectTransform& PageRoot(GameObject* parent, const std::string& name) {
    // The page functions are called later with a parent chosen by the caller, so a null one is
    // stopped here before it is dereferenced.
    if (!parent) throw std::logic_error("A magazine page needs a parent");
    auto& rect = engine::RectTransform::Create(*parent, name);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(kPageSize);
    return rect;
}

// Positions count from the middle of the page's top edge: x is 0 at the centre and y grows more
// negative down the page.
engine::Text& Words(GameObject& page, const std::string& name, Vector2 position, Vector2 size, int fontSize, const Color& colour,
                    const std::string& text, engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    engine::Text& words = Plain(page, name, {0.5f, 1}, position, size, fontSize, colour, align);
    words.SetText(text);
    return words;
}

// A grid of card faces: each face sits in a holder, which a page shows or hides.
void CardGrid(GameObject& page, int count, int columns, Vector2 topLeft, Vector2 cardSize, Vector2 gap) {
    // Fills row by row from the left. columns is a divisor and must be above zero; the callers
    // pass 1, 4 and 6.
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        auto& holder = engine::RectTransform::Create(page, "Card " + std::to_string(i));
        holder.SetAnchors({0.5f, 1}, {0.5f, 1});
        holder.SetPivot({0, 1});
        // The holder's pivot is its top-left corner while its anchor is the page's top centre, so
        // a negative x starts left of the middle. On the set page, card 7 of a 6-column grid is
        // row 1, column 1: x = -485 + 164 = -321 and y = -170 - 216 = -386.
        holder.SetAnchoredPosition({topLeft.x + static_cast<float>(column) * (cardSize.x + gap.x),
                                    topLeft.y - static_cast<float>(row) * (cardSize.y + gap.y)});
        holder.SetSizeDelta(cardSize);
        auto& face = Panel(*holder.gameObject(), "Face", {0, 1}, {0, 0}, cardSize, Color(0.3f, 0.32f, 0.4f));
        CardViews::CardFace(*face.gameObject());
    }
}

// Unlike the other pages, the cover puts an Image on its root, so its blue hides the booklet's
// paper.
GameObject* Cover(GameObject* parent, const Json& cover) {
    auto& rect = PageRoot(parent, "Cover");
    GameObject& page = *rect.gameObject();
    page.AddComponent<engine::Image>().color = Color(0.2f, 0.27f, 0.45f);
    Panel(page, "Band", {0.5f, 1}, {0, -40}, {1020, 210}, Color(0.86f, 0.33f, 0.29f));
    Words(page, "Title", {0, -60}, {1000, 130}, 96, kCoverInk, Loc(cover.at("title").get<std::string>()));
    Words(page, "Subtitle", {0, -185}, {1000, 50}, 34, kCoverInk, Loc(cover.at("subtitle").get<std::string>()));
    auto& art = Panel(page, "Art", {0.5f, 0.5f}, {0, -20}, {420, 420}, Color(0.95f, 0.78f, 0.35f));
    art.SetPivot({0.5f, 0.5f});
    // Both squares pivot on their centres and so share one middle: 300 inside 420 leaves a frame
    // of 60 on each side.
    Panel(*art.gameObject(), "Inner", {0.5f, 0.5f}, {0, 0}, {300, 300}, Color(0.36f, 0.66f, 0.38f)).SetPivot({0.5f, 0.5f});
    Words(page, "Contents", {0, -740}, {1000, 90}, 34, kCoverInk, Loc(cover.at("contents").get<std::string>()));
    return &page;
}

// One layout serves two kinds of page: the presence of cardCaption in the JSON decides whether the
// text shares the page with a card.
GameObject* EditorialPage(GameObject* parent, const Json& spec) {
    auto& rect = PageRoot(parent, "EditorialPage");
    GameObject& page = *rect.gameObject();
    Words(page, "Title", {0, -50}, {1000, 80}, 56, kInk, Loc(spec.at("title").get<std::string>()));
    const bool withCard = spec.contains("cardCaption");
    const float bodyWidth = withCard ? 560.0f : 960.0f;
    // With a card the body is 560 wide and moved 200 left to free the right side; without one it
    // is 960 wide and centred.
    engine::Text& body = Words(page, "Body", {withCard ? -200.0f : 0.0f, -170}, {bodyWidth, 560}, 32, kInk,
                               Loc(spec.at("body").get<std::string>()), engine::HorizontalAlignment::Left);
    // Short text then starts at the top of its 560-high box, near the title, instead of floating
    // in the middle.
    body.verticalAlignment = engine::VerticalAlignment::Top;
    if (withCard) {
        // A grid of one. The card runs from x 170 to 470 and down to y -620, so the caption at x
        // 320, y -640 is centred just under it.
        CardGrid(page, 1, 1, {170, -200}, {300, 420}, {0, 0});
        Words(page, "Caption", {320, -640}, {340, 50}, 28, kInk, Loc(spec.at("cardCaption").get<std::string>()));
    }
    return &page;
}

// Made as a blank to be filled: the card faces are created up front, cardImages of them, and the
// name is left empty.
GameObject* SetPage(GameObject* parent, const Json& spec) {
    auto& rect = PageRoot(parent, "SetPage");
    GameObject& page = *rect.gameObject();
    Words(page, "SetName", {0, -40}, {1000, 80}, 56, kInk, "");  // the set's name, filled in per set
    Words(page, "Subtitle", {0, -115}, {1000, 44}, 28, Color(0.45f, 0.4f, 0.35f), Loc(spec.at("subtitle").get<std::string>()));
    // Six cards of 150 with five gaps of 14 take 970, so starting at -485 centres the grid. A row
    // step is 216: three rows end at y -802, within the 860-high page, and a fourth would end at
    // -1018, so 18 cards is the most that fits. CardGrid itself does not check this.
    CardGrid(page, CardImages(spec), 6, {-485, -170}, {150, 200}, {14, 16});
    return &page;
}

GameObject* BanlistPage(GameObject* parent, const Json& spec) {
    auto& rect = PageRoot(parent, "BanlistPage");
    GameObject& page = *rect.gameObject();
    Words(page, "Title", {0, -40}, {1000, 80}, 56, Color(0.7f, 0.15f, 0.12f), Loc(spec.at("title").get<std::string>()));
    Words(page, "Body", {0, -120}, {1000, 60}, 30, kInk, Loc(spec.at("body").get<std::string>()));
    // Four cards of 185 with three gaps of 20 take 800, centred from -400. Two rows end at y -760
    // and a third would end at -1050, below the page, so cardImages above 8 does not fit this
    // layout.
    CardGrid(page, CardImages(spec), 4, {-400, -210}, {185, 260}, {20, 30});
    return &page;
}

// A side tab: a coloured strip with its title, a touch area and its button.
GameObject* Tab(GameObject* column) {
    // Called once by Build for the template and again through tabTemplateCopy for further tabs, so
    // a null column can come from either caller.
    if (!column) throw std::logic_error("A magazine tab needs its column");
    auto& rect = engine::RectTransform::Create(*column, "Tab");
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({220, 96});
    rect.gameObject()->AddComponent<engine::Image>().color = Color(0.5f, 0.5f, 0.5f);
    rect.gameObject()->AddComponent<engine::BoxCollider2D>().size = {220, 96};
    auto& button = rect.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    button.isDirectionalSelectable = true;
    // The title is left without words because this function is not told which section the tab
    // stands for.
    Plain(*rect.gameObject(), "Title", {0.5f, 0.5f}, {0, 0}, {200, 80}, 28, kCoverInk);
    return rect.gameObject();
}

// Makes the look and the touch area; the action and the links to the neighbouring button are added
// by Build, which has both buttons at hand.
MwButtons::GenericUIButton& PageButton(GameObject& parent, const std::string& name, Vector2 position, const std::string& arrow) {
    auto& rect = Panel(parent, name, {0.5f, 0.5f}, position, {120, 90}, Color(0.95f, 0.78f, 0.35f));
    // The collider is centred on the pivot, so the pivot must be the middle for the 120 by 90 box
    // to cover the drawn button.
    rect.SetPivot({0.5f, 0.5f});
    rect.gameObject()->AddComponent<engine::BoxCollider2D>().size = {120, 90};
    auto& button = rect.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    button.isDirectionalSelectable = true;
    button.recolourOnFocus = true;
    // Same colour as the panel above, so the button does not change colour when focus first leaves
    // it; change the two together.
    button.defaultColour = Color(0.95f, 0.78f, 0.35f);
    button.focusColour = Color(1.0f, 0.9f, 0.55f);
    Plain(*rect.gameObject(), "Arrow", {0.5f, 0.5f}, {0, 0}, {120, 90}, 56, kInk).SetText(arrow);
    return button;
}

}  // namespace

namespace ZedoRodaMagazine {

// Needs the manager list to stand under the root already, and throws if a part or the manager is
// missing. Returns the screen switched off.
GameObject* Build(const Parts& parts) {
    if (!parts.root || !parts.room || !parts.canvas) throw std::logic_error("The magazine needs the managers, room and canvas");
    auto* magazine = parts.root->GetComponentInChildren<MagazineManager>(true);
    if (!magazine) throw std::logic_error("The shop's manager list has no magazine");
    // Read before the first object is made, so a file that does not load leaves the scene and the
    // manager as they were.
    const Json data = ReadJson("scenes/zedoRoda/magazine");

    // The stack on the counter and the room's button.
    GameObject* stack = GameObject::CreateChild(parts.room, "MagazineStack");
    stack->transform()->SetLocalPosition({2.1f, 1.0f, 1.05f});
    const Color covers[] = {Color(0.86f, 0.33f, 0.29f), Color(0.2f, 0.27f, 0.45f), Color(0.91f, 0.67f, 0.22f)};
    // The step of 0.024 is a little more than the thickness of 0.022, which leaves 0.002 between
    // neighbours so their faces do not coincide. Each one is also shifted 0.01 sideways, so the
    // pile looks less even.
    for (int i = 0; i < 3; ++i)
        Box(stack, "Magazine " + std::to_string(i), {0.01f * static_cast<float>(i), 0.012f + 0.024f * static_cast<float>(i), 0},
            {0.3f, 0.022f, 0.4f}, covers[i]);
    magazine->magazineStack = stack;

    auto& buttonRect = Panel(*parts.canvas, "MagazineButton", {1, 0.5f}, {-40, -120}, {200, 90}, Color(0.86f, 0.33f, 0.29f));
    buttonRect.gameObject()->GetComponent<engine::Image>()->sprite = SceneParts::MagazineCoverPicture();
    buttonRect.gameObject()->AddComponent<engine::BoxCollider2D>().size = {200, 90};
    // The pivot moves to the centre so that the pop grows evenly and the collider covers the
    // button. The position is then set again: centre at -140 with a half width of 100 puts the
    // right edge 40 from the canvas edge.
    buttonRect.SetPivot({0.5f, 0.5f});
    buttonRect.SetAnchoredPosition({-140, -120});
    auto& button = buttonRect.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    button.recolourOnFocus = true;
    button.defaultColour = Color(0.86f, 0.33f, 0.29f);
    button.focusColour = Color(0.95f, 0.45f, 0.4f);
    // The UI state manager is looked up at the press, so it need not exist yet while this runs.
    button.selectEvent.AddListener([] { ManagerUtility::GetManager<UIStateManager>()->SwitchToMagazine(); });
    engine::Text& label = Plain(*buttonRect.gameObject(), "Label", {0.5f, 0.5f}, {30, -8}, {128, 60}, 26, kCoverInk);
    label.SetText("Magazine");
    // Page words are translated once through Loc; this label lives as long as the scene and so
    // carries its English source in a LocalisedText.
    label.gameObject()->AddComponent<LocalisedText>().englishText = "Magazine";
    auto& pop = buttonRect.gameObject()->AddComponent<UIElementAnimate>();
    pop.animateScale = true;
    pop.finalSize = Vector3::one();
    // The curve passes its end value of 1, reaching 1.15 at 0.2, and settles at 0.3, which gives
    // the bounce.
    pop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 1.15f}, {0.3f, 1.0f}});
    magazine->magazineButton = buttonRect.gameObject();
    magazine->magazineButtonAnimator = &pop;
    // Starts hidden; SetUpStates sets the flag on the room state that has it shown.
    buttonRect.gameObject()->SetActive(false);

    // The screen: the booklet, the tab column to its left and the page buttons under it.
    auto& screen = engine::RectTransform::Create(*parts.canvas, "MagazineScreen");
    screen.StretchToParent();
    // An alpha of 0.6 dims the room behind the booklet without hiding it.
    screen.gameObject()->AddComponent<engine::Image>().color = Color(0.05f, 0.04f, 0.03f, 0.6f);
    GameObject& s = *screen.gameObject();
    auto& booklet = engine::RectTransform::Create(s, "Booklet");
    booklet.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    booklet.SetPivot({0.5f, 0.5f});
    // The 80 and 30 appear again in the positions of the tab columns and page buttons below, which
    // hang from the screen and not from the booklet. Moving the booklet means changing them all.
    booklet.SetAnchoredPosition({80, 30});
    booklet.SetSizeDelta(kPageSize);
    auto& paper = Panel(*booklet.gameObject(), "PageTexture", {0.5f, 0.5f}, {0, 0}, kPageSize, kPaper);
    paper.SetPivot({0.5f, 0.5f});
    Panel(*paper.gameObject(), "Fold", {0, 0.5f}, {0, 0}, {14, kPageSize.y}, Color(0.86f, 0.83f, 0.76f)).SetPivot({0, 0.5f});
    // Pages go here, beside the paper and not inside it, so a page can be replaced while the paper
    // stays. Pages without a background of their own let the paper show through.
    auto& pageParent = engine::RectTransform::Create(*booklet.gameObject(), "Page");
    pageParent.StretchToParent();
    // Sits on the booklet, so paper and page scale together from 0.97 to 1 in 0.2 seconds while
    // the tabs and page buttons stay still.
    auto& turn = booklet.gameObject()->AddComponent<UIElementAnimate>();
    turn.animateScale = true;
    turn.startSize = Vector3(0.97f, 0.97f, 1.0f);
    turn.finalSize = Vector3::one();
    turn.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.2f, 1.0f);

    auto& column = engine::RectTransform::Create(s, "Tabs");
    column.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    column.SetPivot({0, 1});
    // Works out to (-700, 440). With a width of 230 the column ends at -470, exactly the booklet's
    // left edge (80 - 550), and it starts 20 below the booklet's top at 460.
    column.SetAnchoredPosition({80 - kPageSize.x / 2 - 230, 30 + kPageSize.y / 2 - 20});
    column.SetSizeDelta({230, kPageSize.y});
    GameObject* tabTemplate = Tab(column.gameObject());
    auto& topTabs = engine::RectTransform::Create(s, "TopTabs");
    topTabs.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    topTabs.SetPivot({0, 1});
    // Level with the other column but 60 further left, at x -760.
    topTabs.SetAnchoredPosition({80 - kPageSize.x / 2 - 290, 30 + kPageSize.y / 2 - 20});
    topTabs.SetSizeDelta({230, kPageSize.y});

    auto& waiting = engine::RectTransform::Create(s, "PreparedPages");
    waiting.StretchToParent();
    // Being inactive, this holder keeps whatever is parented to it out of sight until it is moved
    // elsewhere.
    waiting.gameObject()->SetActive(false);

    // The centres lie at y -470, 70 below the booklet's bottom edge at -400; at 90 high the
    // buttons start 25 under it.
    MwButtons::GenericUIButton& back = PageButton(s, "PageBack", {80 - 420, 30 - kPageSize.y / 2 - 70}, "<");
    MwButtons::GenericUIButton& forward = PageButton(s, "PageForward", {80 + 420, 30 - kPageSize.y / 2 - 70}, ">");
    forward.defaultFocusForUi = true;
    // The links can be set only once both buttons exist, which is why PageButton leaves them out.
    back.rightSelectionObject = &forward;
    forward.leftSelectionObject = &back;
    // The listeners hold this reference and test it at each press, so a press after the manager is
    // gone does nothing instead of using a dead pointer.
    const engine::Ref<MagazineManager> self(magazine);
    back.selectEvent.AddListener([self] { if (MagazineManager* m = self.Get()) m->TurnPage(false); });
    forward.selectEvent.AddListener([self] { if (MagazineManager* m = self.Get()) m->TurnPage(true); });

    magazine->pageTexture = paper.gameObject();
    magazine->pageParent = pageParent.gameObject();
    magazine->setPageParent = waiting.gameObject();
    magazine->tabTemplate = tabTemplate;
    // Makes a new tab by the same code as the template instead of cloning an object, so the two
    // look alike.
    magazine->tabTemplateCopy = [](GameObject* parent) { return Tab(parent); };
    magazine->topTabParent = topTabs.gameObject();
    magazine->tabParent = column.gameObject();
    magazine->magazineRotate = &turn;
    magazine->pageForwardButton = &forward;
    magazine->pageBackButton = &back;

    // Copied out of the document, and copied again into the functions below, because data is
    // destroyed when Build returns and pages are made later.
    const Json cover = data.at("cover"), setPage = data.at("setPage"), banlistPage = data.at("banlistPage");
    magazine->coverTemplate = [cover](GameObject* parent) { return Cover(parent, cover); };
    magazine->setPageTemplate = [setPage](GameObject* parent) { return SetPage(parent, setPage); };
    magazine->banlistPageTemplate = [banlistPage](GameObject* parent) { return BanlistPage(parent, banlistPage); };
    // Cleared first, as are the sections below, so entries the manager already holds are replaced
    // and not added to.
    magazine->tabColours.clear();
    for (const auto& c : data.at("tabColours")) magazine->tabColours.push_back(ReadColour(c));
    magazine->magazineSections.clear();
    for (const auto& sec : data.at("sections")) {
        MagazineManager::MagazineSection section;
        // Stored as the untranslated source text, unlike the page texts, which go through Loc.
        section.sectionTitle = sec.at("title").get<std::string>();
        // A missing flag means false, so an ordinary section needs just a title and its pages. The
        // pages list is read for flagged sections too, so it must be present there, even if empty.
        section.setSection = sec.value("setSection", false);
        section.banlistSection = sec.value("banlistSection", false);
        for (const auto& p : sec.at("pages")) {
            auto page = std::make_shared<MagazineManager::MagazinePage>();
            // p is a reference into data, but capturing it by value copies the page's JSON; a
            // capture by reference would dangle once Build returns.
            page->pageTemplate = [p](GameObject* parent) { return EditorialPage(parent, p); };
            section.sectionPages.push_back(page);
        }
        magazine->magazineSections.push_back(std::move(section));
    }
    s.SetActive(false);
    return &s;
}

// managerObject must itself carry the MagazineManager, since the lookup here does not search
// children as Build does.
void SetUpStates(UIStateManager& ui, GameObject* screen, GameObject* managerObject, GameObject* roomRig) {
    // Bound by reference so that the settings below land in the UI manager's own entry and not in
    // a copy.
    UIStateManager::UIState& state = ui.GetUIStateObjectFromState(UIStateManager::UIStateType::MagazineState);
    state.cameraPosition = roomRig;
    state.UIObject = screen;
    state.ManagerObject = managerObject;
    state.hideCardCollection = true;
    state.hideRequests = true;
    state.hideWeeklyGoal = true;
    state.hideTwitterTab = true;
    // Set on the room state, not the magazine state, because the button belongs to the room view.
    ui.GetUIStateObjectFromState(UIStateManager::UIStateType::RoomState).showDecorationAndMagazineButtons = true;
    // A null object, or one without the manager, leaves ui.magazineButton unchanged and raises no
    // error.
    if (const auto* magazine = managerObject ? managerObject->GetComponent<MagazineManager>() : nullptr)
        ui.magazineButton = magazine->magazineButton;
}

}  // namespace ZedoRodaMagazine
