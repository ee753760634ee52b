/*
 * Builds the island's full-screen panels in code and keeps each in step with its manager. The
 * build function of a screen lays out the widgets once and gives a ScreenFollower small functions
 * that copy the manager's public fields onto them every frame, while button presses call the
 * manager's methods; the screens hold little beyond display state of their own. Managers are held
 * through engine::Ref and tested in `shown`, so `opened` and `refresh` may use them directly.
 * BuildAll creates the five screens of the island scene, loading the data they need first; the
 * legendary choice is built by a separate call and also follows the UI state.
 */
#include "scenes/IslandScreens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/format/Json.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BalanceUtility.h"
#include "game/core/EnumHelper.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/core/types/CardTypes.h"
#include "game/islandtrip/CgiLegendaryCardManager.h"
#include "game/room/CardImageHandler.h"
#include "game/market/CardPriceManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"
#include "island/CampfireManager.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandRewardsManagers.h"
#include "island/IslandRulesManager.h"
#include "island/IslandVendingMachineManager.h"
#include "island/IslandViewDeckManager.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"

namespace IslandScreens {
namespace {

using CardGameIsland::CampfireManager;
using CardGameIsland::IslandInventoryManager;
using CardGameIsland::IslandMapManager;
using CardGameIsland::IslandRewardsManagers;
using CardGameIsland::IslandRulesManager;
using CardGameIsland::IslandVendingMachineManager;
using CardGameIsland::IslandViewDeckManager;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Button = MwButtons::GenericUIButton;
using CardCopy = std::shared_ptr<Types::PhysicalCard>;

const Color kInk = MenuParts::kInk;
const Color kAccent = MenuParts::kAccent;
const Color kDark(0.08f, 0.09f, 0.14f, 0.97f);
const Color kCardInk(0.1f, 0.1f, 0.14f);
const Color kSold(0.55f, 0.2f, 0.2f);
// Height is 1.4 times width, the proportion LayOutCards uses too.
constexpr Vector2 kCardSize{220, 308};

// A screen that follows its manager: `shown` says each frame whether it is up, `refresh` brings
// it up to date while it is, and `opened` and `closed` run on the frames it comes up and goes.
class ScreenFollower final : public engine::Component {
public:
    // Must be a different object from the one carrying this component, because the follower has to
    // keep updating while the screen is inactive.
    engine::Ref<GameObject> screen;
    // Left empty, it counts as false and the screen stays hidden.
    std::function<bool()> shown;
    std::function<void()> refresh;
    std::function<void()> opened;
    std::function<void()> closed;

    // On the frame a screen comes up the order is activate, `opened`, `refresh`, so its first
    // frame already has current content. If the screen object is gone nothing runs, not even
    // `closed`.
    void Update() override {
        GameObject* s = screen.Get();
        if (!s) return;
        // This call is also the guard for the other functions: `opened` and `refresh` run only
        // after it returned true in the same Update, which is why they dereference the manager
        // without testing it.
        const bool up = shown && shown();
        if (up != s->activeSelf()) s->SetActive(up);
        if (!up) {
            // Without the wasUp_ test, `closed` would run on every hidden frame. It can also run
            // because the manager itself has gone, so a `closed` function has to test its Ref.
            if (wasUp_ && closed) closed();
            wasUp_ = false;
            return;
        }
        if (!wasUp_ && opened) opened();
        wasUp_ = true;
        if (refresh) refresh();
    }

private:
    // Kept apart from the panel's own active flag, so something else switching the panel does not
    // trigger `opened` or `closed`.
    bool wasUp_ = false;
};

// The holder of one screen under the canvas, always active, and the screen itself (a full-screen
// backdrop), hidden until its manager shows it.
struct Screen {
    // Both pointers are for use while building; the objects belong to the canvas's hierarchy and
    // this struct can be dropped afterwards.
    ScreenFollower* follower = nullptr;
    GameObject* panel = nullptr;
};
// Makes two nested objects: the stretched holder with the follower, and under it the panel the
// follower switches. The caller still has to set the follower's functions, since without `shown`
// the panel never appears.
Screen MakeScreen(GameObject& canvas, const std::string& name, const Color& backdrop) {
    auto& holder = engine::RectTransform::Create(canvas, name);
    holder.StretchToParent();
    Screen s;
    s.follower = &holder.gameObject()->AddComponent<ScreenFollower>();
    s.panel = MenuParts::Backdrop(*holder.gameObject(), "Screen", backdrop).gameObject();
    s.panel->SetActive(false);
    s.follower->screen = s.panel;
    return s;
}

// Accepts null and does nothing when the state already matches, so the refresh functions can call
// it every frame without switching an object again.
void SetActive(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

// A button with a label, its press sent to `action`.
Button& LabelButton(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                    Vector2 position, Vector2 size, std::function<void()> action, const Color& fill = MenuParts::kButton,
                    int fontSize = 36) {
    // The action is moved into the button's select event, so it has to own or copy all it uses; it
    // runs long after the build function has returned.
    auto& button = MenuParts::TextButton(parent, name, english, anchor, position, size, fill, fontSize);
    button.canBeFocussedOnPause = false;
    button.selectEvent.AddListener(std::move(action));
    return button;
}

// A button showing a symbol rather than words.
Button& SymbolButton(GameObject& parent, const std::string& name, const std::string& symbol, Vector2 anchor,
                     Vector2 position, Vector2 size, std::function<void()> action) {
    Button& button = LabelButton(parent, name, "", anchor, position, size, std::move(action), MenuParts::kButton, 64);
    // Relies on MenuParts::TextButton naming its text child "Label"; under another name this chain
    // would run into a null pointer. The symbol is written straight to the text, with an empty
    // string given as the English words.
    button.gameObject()->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->SetText(symbol);
    return button;
}

// A count of island coins: the coin with "x{0}" beside it.
engine::Text& CoinCount(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, int fontSize) {
    // Returns the number's text, not the box. To hide the coin as well, a caller has to switch the
    // text's parent, as the rewards screen does with its costs.
    auto& box = SceneParts::Rect(parent, name, anchor, position, {300, 90});
    auto& coin = SceneParts::Rect(*box.gameObject(), "Coin", {0, 0.5f}, {0, 0.5f}, {0, 0}, {70, 70});
    coin.gameObject()->AddComponent<engine::Image>().sprite = SceneParts::CoinPicture();
    return SceneParts::Plain(*box.gameObject(), "Count", {0, 0.5f}, {80, 0}, {220, 90}, fontSize, kAccent,
                             engine::HorizontalAlignment::Left);
}

// A name the localisation table may not know: its translation, else the name as it stands.
std::string Localised(const std::string& name) {
    // An empty result is taken to mean that the table has no entry.
    const std::string localised = LocalisationUtility::GetLocalisedString(name);
    return localised.empty() ? name : localised;
}

// Gives the controller its first focus on a screen that just opened.
void FocusFirst(DirectionalSelectableForController* first) {
    // The default is recorded even when no controller is in use, so that one picked up later has a
    // place to start; the focus itself moves only while a controller is active. Null is accepted
    // and ignored.
    auto* controller = ManagerUtility::FindManager<ControllerManager>();
    if (!controller || !first) return;
    controller->SetDefaultFocusForState(first);
    if (controller->controllerActive) controller->SetFocusForDirectionalEvents(first);
}

// When the controller's focus is on nothing that shows (or on what can no longer be focused), it moves to the first of the nodes that does.
void KeepFocusOnScreen(const std::vector<DirectionalSelectableForController*>& nodes) {
    auto* controller = ManagerUtility::FindManager<ControllerManager>();
    if (!controller || !controller->controllerActive) return;
    auto* at = controller->CurrentlyFocussedSelectable();
    // A focused selectable that is not a Button has no canBeFocussed to ask, so being visible is
    // enough for it to keep the focus.
    const auto* button = dynamic_cast<const Button*>(at);
    if (at && at->gameObject()->activeInHierarchy() && (!button || button->canBeFocussed)) return;
    // The order of the list is the order of preference, and its pointers must not be null. If none
    // of the nodes shows, the focus stays where it was.
    for (auto* node : nodes)
        if (node->gameObject()->activeInHierarchy()) {
            controller->SetFocusForDirectionalEvents(node);
            return;
        }
}

// The input the screens read for themselves (a controller's browsing, shoulders and back): none
// while the island is paused, so that closing the pause menu does not act on the screen below.
InputManager* Input() {
    // Null means either a paused island or no input manager, so callers have to test the result. A
    // scene without an island manager counts as not paused.
    if (const auto* island = ManagerUtility::FindManager<IslandManager>(); island && island->IslandPaused()) return nullptr;
    return ManagerUtility::FindManager<InputManager>();
}

Color CardColourOf(Types::CardColour colour) {
    switch (colour) {
    case Types::CardColour::Green: return {0.56f, 0.8f, 0.5f};
    case Types::CardColour::Blue: return {0.5f, 0.68f, 0.92f};
    case Types::CardColour::Yellow: return {0.95f, 0.85f, 0.45f};
    case Types::CardColour::Purple: return {0.72f, 0.56f, 0.88f};
    case Types::CardColour::Black: return {0.45f, 0.45f, 0.5f};
    }
    // Reached by a value that none of the cases names; the card is then plain white.
    return Color::white();
}

// A card on a screen: its colour, its name (through the card picture) and its power.
struct CardTile {
    // Plain pointers into the scene: copying a tile into a lambda copies the pointers, and both
    // copies work on the same widgets.
    GameObject* face = nullptr;
    CardImageHandler* image = nullptr;
    engine::Text* power = nullptr;

    // Null hides the tile. A copy without a card definition leaves the tile visible but with its
    // former contents, since there is nothing to read the colour, name or power from.
    void Show(const CardCopy& copy) const {
        SetActive(face, copy != nullptr);
        if (!copy || !copy->card) return;
        image->SetPhysicalCard(copy);
        face->GetComponent<engine::Image>()->color = CardColourOf(copy->card->colour);
        power->SetText(std::to_string(copy->card->power));
    }
};
// Everything on the tile is scaled from its size. A 200 x 280 tile gets a title area of 184 x 140
// at font size 23 (200 / 8.5, cut to a whole number) and a 60-unit power badge at font size 36.
CardTile MakeCardTile(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    CardTile tile;
    auto& face = SceneParts::Panel(parent, name, anchor, position, size, Color::white());
    // With the pivot in the centre, the positions LayOutCards computes are card centres, and a
    // card that changes size grows evenly on all sides.
    face.SetPivot({0.5f, 0.5f});
    tile.face = face.gameObject();
    tile.image = &tile.face->AddComponent<CardImageHandler>();
    engine::Text& title = SceneParts::Plain(*tile.face, "Title", {0.5f, 0.5f}, {0, -size.y * 0.12f},
                                            {size.x - 16, size.y * 0.5f}, static_cast<int>(size.x / 8.5f), kCardInk);
    title.enableWordWrapping = true;
    // Has to be set before the first Show, because the card's name reaches the tile through this
    // handler and not through the tile itself.
    tile.image->titleGO = &title;
    const float badge = size.x * 0.3f;
    // The badge's centre lies 0.6 of its width in from the top left corner, which leaves a margin
    // of a tenth of the badge.
    auto& power = SceneParts::Panel(*tile.face, "Power", {0, 1}, {badge * 0.6f, -badge * 0.6f}, {badge, badge},
                                    Color(0.95f, 0.3f, 0.25f));
    power.SetPivot({0.5f, 0.5f});
    tile.power = &SceneParts::Plain(*power.gameObject(), "Amount", {0.5f, 0.5f}, {0, 0}, {badge, badge},
                                    static_cast<int>(badge * 0.6f), Color::white());
    return tile;
}

// Lays the cards out in the rows that fit the area with the largest cards (at least eight to a
// row), each a button when `choose` is given; the controller moves through them by rows
// and columns and starts on the first. The tiles are returned for the next rebuild to destroy.
std::vector<GameObject*> LayOutCards(GameObject& area, const std::vector<CardCopy>& cards, Vector2 areaSize, float maxWidth,
                                     const std::function<void(const CardCopy&)>& choose,
                                     const std::function<void(GameObject&, Vector2, const CardCopy&)>& decorate = {}) {
    // Space kept between neighbouring cards, in canvas units.
    constexpr float kGap = 14.0f;
    const int n = static_cast<int>(cards.size());
    // The number of rows that gives the largest cards.
    int columns = 8, rows = 1;
    float width = 0.0f;
    // Tries one to eight rows and keeps the widest card. With 20 cards in 1790 x 790 and a limit
    // of 200: one row gives 20 columns and a width of 75.5, two rows give 10 columns and 165,
    // three rows give 8 columns and about 178, and four rows fall to about 131. The result is
    // three rows of eight.
    for (int r = 1; r <= 8; ++r) {
        const int c = std::max(8, (n + r - 1) / r);
        if ((n + c - 1) / c > r) continue;
        // The width is held by three limits: the caller's maximum, the column's share of the area
        // less the gap, and the row's share of the height less the gap, turned into a width by the
        // 1.4 proportion.
        const float w = std::min({maxWidth, areaSize.x / static_cast<float>(c) - kGap,
                                  (areaSize.y / static_cast<float>(r) - kGap) / 1.4f});
        // Strictly greater, so a tie keeps the smaller number of rows: eight cards that reach the
        // limit of 200 in one row are not spread over two.
        if (w > width) {
            width = w;
            columns = c;
            // Counted again from the columns, because the minimum of eight columns can need fewer
            // rows than were tried, and the vertical centring below has to use the real number.
            rows = std::max(1, (n + c - 1) / c);
        }
    }
    const Vector2 size{width, width * 1.4f};
    std::vector<GameObject*> tiles;
    std::vector<DirectionalSelectableForController*> buttons;
    for (int i = 0; i < n; ++i) {
        const int column = i % columns, row = i / columns;
        // Offsets are taken from the middle of the area. With 8 columns of width 178 the first
        // card stands 3.5 steps to the left, at about -672, and the eighth at +672. A last row
        // that is not full keeps these columns, so it begins at the left and is not centred.
        const float x = (static_cast<float>(column) - (static_cast<float>(columns) - 1) / 2.0f) * (size.x + kGap);
        // Row 0 is the top one, hence the subtraction: with three rows the steps are +1, 0 and -1.
        const float y = ((static_cast<float>(rows) - 1) / 2.0f - static_cast<float>(row)) * (size.y + kGap);
        const CardCopy& card = cards[static_cast<std::size_t>(i)];
        CardTile tile = MakeCardTile(area, "Card " + std::to_string(i), {0.5f, 0.5f}, {x, y}, size);
        tile.Show(card);
        tiles.push_back(tile.face);
        if (decorate) decorate(*tile.face, size, card);
        // With no `choose` the tiles are pictures only: they get no button, and neither the links
        // nor the focus below apply.
        if (!choose) continue;
        auto& button = tile.face->AddComponent<Button>();
        button.canBeSelected = true;
        button.isDirectionalSelectable = true;
        button.resizeOnFocus = 1.0f;
        button.unfocusSize = size;
        // A tile of 200 x 280 has a focus size of 216 x 302.4. That is 8 more on each side and
        // about 11 above and below, less than the gap of 14, so it does not cover its neighbours.
        button.focusSize = size * 1.08f;
        // Both are captured by value: `choose` and `card` are references here that end with this
        // call, and the copied pointer keeps the card alive as long as the button can be pressed.
        button.selectEvent.AddListener([choose, card] { choose(card); });
        buttons.push_back(&button);
    }
    const auto c = static_cast<std::size_t>(columns);
    // Index arithmetic on the flat list. With 20 cards in 8 columns, card 7 has no right neighbour
    // and card 8 no left one, card 8 goes up to card 0, and card 15 has nothing below because 23
    // is past the end.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i % c > 0) buttons[i]->leftSelectionObject = buttons[i - 1];
        if (i % c + 1 < c && i + 1 < buttons.size()) buttons[i]->rightSelectionObject = buttons[i + 1];
        if (i >= c) buttons[i]->upSelectionObject = buttons[i - c];
        if (i + c < buttons.size()) buttons[i]->downSelectionObject = buttons[i + c];
    }
    // Runs on every rebuild, so the focus returns to the first card whenever the grid changes,
    // unless the caller moves it afterwards.
    if (!buttons.empty()) FocusFirst(buttons.front());
    return tiles;
}

// A flame drawn by code, for the campfire.
std::shared_ptr<engine::Sprite> FlamePicture() {
    // Draws the flame from a width that depends on height: the square root narrows it to nothing
    // at v = 1 and the sine gives it a belly. At v = 0.5 the width is about 0.64 of the half
    // picture. Pixels outside it, and the strip below v = 0.05, are transparent.
    return SceneParts::Drawn(64, 96, [](float u, float v) {
        const float x = (u - 0.5f) * 2.0f;
        const float width = 0.9f * std::sqrt(std::max(0.0f, 1.0f - v)) * (0.6f + 0.4f * std::sin(v * 3.1f));
        if (std::fabs(x) > width || v < 0.05f) return Color(0, 0, 0, 0);
        // Heat is 1 on the centre line and 0 at the edge, and it shifts the colour from orange
        // towards yellow. The lower limit of 0.01 avoids dividing by zero at the tip, where the
        // width is 0.
        const float heat = 1.0f - std::fabs(x) / std::max(width, 0.01f);
        return Color(1.0f, 0.45f + 0.5f * heat * (1.0f - v), 0.1f + 0.3f * heat * (1.0f - v));
    });
}

}  // namespace

// ---- The campfire ----

void BuildCampfire(GameObject& canvas, CampfireManager& campfireManager) {
    // The listeners and follower functions below copy this Ref, so each can find out whether the
    // manager still exists when it runs.
    const engine::Ref<CampfireManager> campfire(&campfireManager);
    Screen s = MakeScreen(canvas, "CampfireScreen", Color(0.05f, 0.06f, 0.12f, 0.97f));
    SceneParts::Words(*s.panel, "Title", "Campfire", {0.5f, 1}, {0, -80}, {1200, 90}, 64, kAccent);
    SceneParts::Words(*s.panel, "Hint", "Choose one", {0.5f, 1}, {0, -160}, {1200, 60}, 34, kInk);
    auto& fire = SceneParts::Rect(*s.panel, "Fire", {0.5f, 0}, {0.5f, 0}, {0, 40}, {160, 240});
    fire.gameObject()->AddComponent<engine::Image>().sprite = FlamePicture();

    // The two member pointers let one loop build and refresh all three options: shownFlag names
    // the manager's flag to read, choose the method a press calls.
    struct Option {
        const char* name;
        const char* english;
        float x;
        bool CampfireManager::*shownFlag;
        bool (CampfireManager::*choose)();
    };
    // The order is fixed: the offered card, the X and the coin are put into slots 0, 1 and 2
    // further down, and the first and last entries become the targets of the navigation links.
    const Option options[] = {
        {"TakeCard", "Take two copies", -520, &CampfireManager::cardSlotShown, &CampfireManager::SelectCardButton},
        {"RemoveCard", "Remove a card from your deck", 0, &CampfireManager::removeSlotShown,
         &CampfireManager::SelectRemoveCardFromDeckButton},
        {"TakeCoin", "Take one coin", 520, &CampfireManager::coinSlotShown, &CampfireManager::SelectCoinButton},
    };
    std::vector<GameObject*> slots;
    std::vector<DirectionalSelectableForController*> row;
    for (const auto& o : options) {
        auto& slot = SceneParts::Panel(*s.panel, o.name, {0.5f, 0.5f}, {o.x, 10}, {440, 520}, Color(0.2f, 0.17f, 0.14f));
        slot.SetPivot({0.5f, 0.5f});
        // A copy, since `o` refers to a local array that is gone by the time the button is
        // pressed.
        const auto choose = o.choose;
        auto& button = slot.gameObject()->AddComponent<Button>();
        button.canBeSelected = true;
        button.recolourOnFocus = true;
        button.isDirectionalSelectable = true;
        button.selectEvent.AddListener([campfire, choose] {
            // Calls the option's method on the live manager; the returned bool is not used here.
            if (auto* c = campfire.Get()) (c->*choose)();
        });
        SceneParts::Words(*slot.gameObject(), "Label", o.english, {0.5f, 0}, {0, 60}, {400, 100}, 32, kInk);
        slots.push_back(slot.gameObject());
        row.push_back(&button);
    }
    const CardTile offer = MakeCardTile(*slots[0], "OfferedCard", {0.5f, 0.5f}, {0, 50}, kCardSize);
    auto& scissors = SceneParts::Words(*slots[1], "Mark", "", {0.5f, 0.5f}, {0, 50}, {300, 300}, 180, kSold);
    scissors.SetText("X");
    auto& coin = SceneParts::Plain(*slots[2], "Coin", {0.5f, 0.5f}, {0, 50}, {300, 200}, 110, kAccent);
    coin.SetText("@1");
    // The covers stand where the options will appear while they are revealed.
    std::vector<GameObject*> covers;
    for (const auto& o : options) {
        auto& cover = SceneParts::Panel(*s.panel, std::string(o.name) + "Cover", {0.5f, 0.5f}, {o.x, 10}, {440, 520},
                                        Color(0.12f, 0.1f, 0.1f));
        cover.SetPivot({0.5f, 0.5f});
        // Moves the cover to the front of the sibling order, so it comes before the option panels
        // and texts instead of over them.
        cover.gameObject()->transform()->SetSiblingIndex(0);
        covers.push_back(cover.gameObject());
    }
    std::vector<GameObject*> navigation;
    // The press is ignored unless navigationButtonsShown is set, the same flag that shows the
    // button. The current state has to be stored before the switch, or the map itself would be
    // what is stored, and the map is put into preview mode before it comes up.
    auto& viewMap = LabelButton(*s.panel, "ViewMap", "View map", {0, 0}, {200, 70}, {300, 90}, [campfire] {
        auto* island = ManagerUtility::FindManager<IslandManager>();
        auto* map = ManagerUtility::FindManager<IslandMapManager>();
        if (!island || !map || !campfire.Get() || !campfire.Get()->navigationButtonsShown) return;
        island->StoreCurrentState();
        map->currentState = IslandMapManager::MapState::PreviewMap;
        island->SwitchState(IslandManager::CardGameIslandState::Map, false);
    });
    auto& viewDeck = LabelButton(*s.panel, "ViewDeck", "View deck", {1, 0}, {-200, 70}, {300, 90}, [campfire] {
        auto* island = ManagerUtility::FindManager<IslandManager>();
        if (island && campfire.Get() && campfire.Get()->navigationButtonsShown) island->ViewDeckState();
    });
    navigation = {viewMap.gameObject(), viewDeck.gameObject()};
    MenuParts::LinkRow(row);
    // All three options lead down to the deck button; the map button is reached from there with
    // left. Going up, the map button leads to the first option and the deck button to the last.
    for (auto* option : row) option->downSelectionObject = &viewDeck;
    viewMap.upSelectionObject = row.front();
    viewDeck.upSelectionObject = row.back();
    viewMap.rightSelectionObject = &viewDeck;
    viewDeck.leftSelectionObject = &viewMap;

    s.follower->shown = [campfire] { return campfire.Get() && campfire.Get()->shown; };
    // The options are copied into a vector because the array ends with this function. The offered
    // card's tile and the object lists are copied as pointers to widgets that stay.
    s.follower->refresh = [campfire, slots, covers, navigation, offer, row, options = std::vector<Option>(std::begin(options), std::end(options))] {
        const CampfireManager& c = *campfire.Get();
        // The chosen option beats like the fire until the screen goes.
        const float beat = c.choiceMade ? 1.0f + 0.05f * std::sin(engine::Time::time() * 9.0f) : 1.0f;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            SetActive(slots[i], c.*(options[i].shownFlag));
            // A cover gives way to its own option: it shows while covers are on and that option
            // has not appeared yet.
            SetActive(covers[i], c.optionCoversShown && !(c.*(options[i].shownFlag)));
            slots[i]->transform()->SetLocalScale({beat, beat, 1.0f});
        }
        for (auto* n : navigation) SetActive(n, c.navigationButtonsShown);
        // Compares pointers, so the picture is not set again each frame for the same copy.
        if (offer.image->physicalCard != c.cardToGain) offer.Show(c.cardToGain);
        // The options appear one by one: the controller takes the first one there when its focus
        // is on nothing that shows.
        KeepFocusOnScreen(row);
    };
}

// ---- The vending machine ----

void BuildVendingMachine(GameObject& canvas, IslandVendingMachineManager& machineManager) {
    // Tested in `shown` and in the button actions; the refresh below relies on the first of these
    // tests.
    const engine::Ref<IslandVendingMachineManager> machine(&machineManager);
    Screen s = MakeScreen(canvas, "VendingMachineScreen", Color(0.07f, 0.1f, 0.12f, 0.97f));
    auto& body = SceneParts::Panel(*s.panel, "Machine", {0.5f, 0.5f}, {0, 0}, {760, 960}, Color(0.78f, 0.2f, 0.24f));
    SceneParts::Words(*body.gameObject(), "Title", "Vending machine", {0.5f, 1}, {0, -60}, {700, 80}, 52, kInk);
    auto& window = SceneParts::Panel(*body.gameObject(), "Window", {0.5f, 0.5f}, {0, 60}, {520, 560}, Color(0.15f, 0.2f, 0.25f));
    const CardTile item = MakeCardTile(*window.gameObject(), "Item", {0.5f, 0.5f}, {0, 0}, {300, 420});
    // Created after the item's tile and under the same window, so the sold sign lies over the
    // card.
    auto& soldPanel = SceneParts::Panel(*window.gameObject(), "Sold", {0.5f, 0.5f}, {0, 0}, {380, 160}, kSold);
    SceneParts::Words(*soldPanel.gameObject(), "Label", "SOLD", {0.5f, 0.5f}, {0, 0}, {380, 160}, 80, kInk);
    auto& pricePanel = SceneParts::Panel(*body.gameObject(), "Price", {0.5f, 0}, {0, 195}, {260, 80}, Color(0.1f, 0.1f, 0.12f));
    engine::Text& price = CoinCount(*pricePanel.gameObject(), "PriceAmount", {0.5f, 0.5f}, {20, 0}, 48);
    engine::Text& coins = CoinCount(*s.panel, "Coins", {1, 1}, {-200, -70}, 52);
    engine::Text& notEnough = SceneParts::Words(*s.panel, "NotEnoughCoins", "Not enough coins", {0.5f, 0}, {0, 40},
                                                {800, 60}, 40, Color(1.0f, 0.45f, 0.4f));

    auto& left = SymbolButton(*s.panel, "Previous", "<", {0.5f, 0.5f}, {-500, 60}, {120, 160}, [machine] {
        if (auto* m = machine.Get()) m->SwitchViewingItem(false);
    });
    auto& right = SymbolButton(*s.panel, "Next", ">", {0.5f, 0.5f}, {500, 60}, {120, 160}, [machine] {
        if (auto* m = machine.Get()) m->SwitchViewingItem(true);
    });
    auto& buy = LabelButton(*body.gameObject(), "Buy", "Buy", {0.5f, 0}, {0, 90}, {300, 100}, [machine] {
        if (auto* m = machine.Get()) m->TryBuyCurrentItem();
    }, Color(0.2f, 0.55f, 0.3f), 44);
    auto& back = LabelButton(*s.panel, "Back", "Back to the map", {0, 0}, {230, 70}, {380, 90}, [] {
        if (auto* map = ManagerUtility::FindManager<IslandMapManager>()) map->ReturnToMap();
    });
    // A controller leaves by holding back: the bar under the button fills while it is held.
    auto& holdBar = SceneParts::Panel(*back.gameObject(), "HoldBar", {0, 0}, {0, -14}, {0, 10}, kAccent);
    holdBar.SetPivot({0, 0.5f});
    // A controller browses with left and right (below) rather than by moving to the arrows.
    left.isDirectionalSelectable = right.isDirectionalSelectable = false;
    // Buy and Back are the only two stops for the controller here. Back lies to the lower left of
    // Buy, so both up and right lead from it to Buy.
    buy.downSelectionObject = &back;
    back.upSelectionObject = &buy;
    back.rightSelectionObject = &buy;

    // A controller's left and right browse (the arrow lights up for 0.2 s) and its select buys.
    // The arrows lit by a controller until a moment, and the intro: the machine drops into place
    // the first time a restocked machine shows.
    struct Arrows {
        // The lit values are moments in game time until which an arrow stays bright, not
        // durations. A negative introStart means that no intro has run yet.
        float leftLit = 0, rightLit = 0;
        std::int32_t introsSeen = 0;
        float introStart = -1.0f;
    };
    // Shared because the refresh function changes it from frame to frame, and any copy of that
    // function must see the same values.
    auto lit = std::make_shared<Arrows>();
    s.follower->shown = [machine] { return machine.Get() && machine.Get()->shown; };
    s.follower->opened = [first = &buy] { FocusFirst(first); };
    // price, coins and notEnough are references to components in the scene, so capturing them by
    // reference stays valid after this function returns; a plain local captured the same way would
    // not.
    s.follower->refresh = [machine, item, soldPanel = soldPanel.gameObject(), pricePanel = pricePanel.gameObject(), &price,
                           &coins, &notEnough, leftImage = left.GetComponent<engine::Image>(),
                           rightImage = right.GetComponent<engine::Image>(), lit, back = &back, holdBar = &holdBar,
                           body = &body] {
        IslandVendingMachineManager& m = *machine.Get();
        constexpr float kIntro = 0.6f;
        // The manager counts its intros and the screen remembers the last count it saw. A
        // difference starts the drop once, with no flag to be cleared in the manager.
        if (m.introsPlayed != lit->introsSeen) {
            lit->introsSeen = m.introsPlayed;
            lit->introStart = engine::Time::time();
        }
        // Progress runs from 0 to 1 over 0.6 seconds and is 1 when no intro has started, so the
        // machine then simply stands in place.
        const float t = lit->introStart < 0 ? 1.0f : std::clamp((engine::Time::time() - lit->introStart) / kIntro, 0.0f, 1.0f);
        // The square makes the drop slow down as it lands: 900 units up at the start, 225 after
        // 0.3 seconds and 0 at the end.
        body->SetAnchoredPosition({0, 900.0f * (1.0f - t) * (1.0f - t)});
        auto* controller = ManagerUtility::FindManager<ControllerManager>();
        auto* input = Input();
        // Browsing by controller needs an active controller and an island that is not paused. With
        // a pointer, the arrows' own buttons do the same through their listeners.
        if (controller && controller->controllerActive && input) {
            const float now = engine::Time::time();
            if (input->IsSelectingDpadLeft()) {
                lit->leftLit = now + 0.2f;
                m.SwitchViewingItem(false);
            } else if (input->IsSelectingDpadRight()) {
                lit->rightLit = now + 0.2f;
                m.SwitchViewingItem(true);
            }
            // Every frame with back held moves the hold forward, and letting go resets it. The
            // test against 0 avoids a reset on each idle frame.
            if (!input->GetBackUnpressed()) back->ProgressHoldToSelectIndicator();
            else if (back->holdToSelectTimer != 0.0f) back->ResetHoldIcon();
            // Each arrow turns back to the button colour by itself once its moment has passed,
            // with nothing else to switch it off.
            leftImage->color = now < lit->leftLit ? Color::white() : MenuParts::kButton;
            rightImage->color = now < lit->rightLit ? Color::white() : MenuParts::kButton;
        }
        // The share of the hold that is done, as a part of the back button's width of 380: half
        // the time gives 190. The limit of 1 keeps the bar from growing past the button.
        holdBar->SetSizeDelta({380.0f * std::min(1.0f, back->holdToSelectTimer / back->holdToSelectTimerMax), 10});
        if (m.shownCard) {
            if (item.image->physicalCard != m.shownCard) item.Show(m.shownCard);
        } else {
            SetActive(item.face, false);
        }
        SetActive(soldPanel, m.soldShown);
        SetActive(pricePanel, m.priceShown);
        price.SetText(m.priceUi);
        // Without an inventory manager the coin count and the warning keep what they last showed.
        if (auto* inventory = ManagerUtility::FindManager<IslandInventoryManager>()) {
            coins.SetText(inventory->coinCount);
            SetActive(notEnough.gameObject(), inventory->notEnoughCoinsShown);
        }
    };
}

// ---- The deck view ----

namespace {

// The cards of the deck view, laid out in rows that fit the screen; rebuilt when the deck or the
// mode changes.
struct DeckGrid {
    engine::Ref<GameObject> area;
    // `shown` and `removal` are a record of what the tiles were built from; the refresh compares
    // them with the manager to decide on a rebuild. `tiles` are the objects the next rebuild has
    // to destroy.
    std::vector<CardCopy> shown;
    bool removal = false;
    std::vector<GameObject*> tiles;

    // Throws away all tiles and builds new ones, taking the record of cards and mode at the same
    // moment so that the two match. The manager and the area must both exist.
    void Rebuild(const engine::Ref<IslandViewDeckManager>& deck) {
        for (GameObject* t : tiles) engine::Destroy(t);
        const IslandViewDeckManager& d = *deck.Get();
        shown.assign(d.shownCards.begin(), d.shownCards.end());
        removal = d.removalMode;
        std::function<void(const CardCopy&)> choose;
        // Outside removal mode `choose` stays empty, and LayOutCards then makes cards that cannot
        // be pressed.
        if (removal)
            choose = [deck](const CardCopy& card) {
                if (auto* view = deck.Get()) view->RemoveCardFromDeck(card);
            };
        // Lays the cards out in 10 units less than the area's 1800 x 800, which leaves a margin of
        // 5 on each side.
        tiles = LayOutCards(*area.Get(), shown, {1790, 790}, 200.0f, choose);
    }
};

}  // namespace

void BuildDeckView(GameObject& canvas, IslandViewDeckManager& deckManager) {
    const engine::Ref<IslandViewDeckManager> deck(&deckManager);
    Screen s = MakeScreen(canvas, "DeckViewScreen", kDark);
    engine::Text& title = SceneParts::Plain(*s.panel, "Title", {0.5f, 1}, {0, -60}, {1400, 80}, 52, kAccent);
    engine::Text& count = SceneParts::Plain(*s.panel, "Count", {1, 1}, {-180, -60}, {300, 80}, 40, kInk);
    auto& area = SceneParts::Rect(*s.panel, "Cards", {0.5f, 0.5f}, {0, -10}, {1800, 800});
    auto& back = LabelButton(*s.panel, "Back", "Back", {0, 0}, {170, 60}, {260, 90}, [deck] {
        // The same flag that hides the button also blocks its action, so a state that must not be
        // left with Back cannot be left by a late press.
        if (!deck.Get() || !deck.Get()->backButtonShown) return;
        if (auto* island = ManagerUtility::FindManager<IslandManager>()) island->ReturnToStoredState();
    });
    // Shared by `opened` and `refresh`, which have to work on the same tiles and the same record.
    auto grid = std::make_shared<DeckGrid>();
    grid->area = area.gameObject();
    s.follower->shown = [deck] { return deck.Get() && deck.Get()->shown; };
    // Rebuilds even if the deck has not changed since last time. The layout puts the focus on the
    // first card in removal mode; when Back is available it takes the focus instead, so this call
    // has to come after the rebuild.
    s.follower->opened = [grid, deck, back = &back] {
        grid->shown.clear();
        grid->Rebuild(deck);
        if (deck.Get()->backButtonShown) FocusFirst(back);
    };
    s.follower->refresh = [deck, grid, &title, &count, back = &back] {
        const IslandViewDeckManager& d = *deck.Get();
        // The sizes are compared before std::equal, which is told only where the second list
        // begins and would read past its end if that list were shorter. Cards are compared as
        // pointers, so swapping one copy for another counts as a change.
        const bool same = d.removalMode == grid->removal && d.shownCards.size() == grid->shown.size() &&
                          std::equal(d.shownCards.begin(), d.shownCards.end(), grid->shown.begin());
        if (!same) grid->Rebuild(deck);
        title.SetText(LocalisationUtility::GetLocalisedString(d.removalMode ? "Choose a card to remove" : "Your deck"));
        count.SetText(std::to_string(d.shownCards.size()) + " " + LocalisationUtility::GetLocalisedString("cards"));
        SetActive(back->gameObject(), d.backButtonShown);
        auto* input = Input();
        // Back on the controller presses the button rather than calling the island manager, so it
        // follows the same rule as a click, and it counts only while the button is there.
        if (d.backButtonShown && input && InputManager::GetButtonDown(input->input->backState)) back->Select();
    };
}

// ---- The rules book ----

std::vector<std::string> ReadRulePages() {
    // The name without its extension is used for loading; ".json" is added for the error texts.
    constexpr const char* kFile = "scenes/cardGameIsland/rules";
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(kFile);
    if (!handle.Succeeded())
        throw std::runtime_error(std::string("The rules book '") + kFile + "' could not be loaded: " + handle.error);
    const auto data = engine::Json::Parse(handle.result->text(), std::string(kFile) + ".json");
    std::vector<std::string> pages;
    for (const auto& page : data.at("pages")) pages.push_back(page.get<std::string>());
    // Guarantees the caller at least one page, so the book cannot be built empty from the file.
    if (pages.empty()) throw std::runtime_error(std::string(kFile) + ".json has no pages");
    return pages;
}

// Builds every page at once as its own text and shows one at a time. Turning a page changes the
// manager's currentIndex, and the next refresh switches the texts.
void BuildRulesBook(GameObject& canvas, IslandRulesManager& rulesManager, const std::vector<std::string>& pages) {
    const engine::Ref<IslandRulesManager> rules(&rulesManager);
    // Takes the count from the same list the page texts are made from, so the manager's idea of
    // the number of pages and the objects here agree.
    rulesManager.pageCount = static_cast<std::int32_t>(pages.size());
    Screen s = MakeScreen(canvas, "RulesBookScreen", Color(0.1f, 0.16f, 0.2f, 0.97f));
    auto& book = SceneParts::Panel(*s.panel, "Book", {0.5f, 0.5f}, {160, 30}, {1240, 820}, Color(0.95f, 0.91f, 0.8f));
    SceneParts::Words(*book.gameObject(), "Title", "Rules of the island", {0.5f, 1}, {0, -60}, {1100, 80}, 50, kCardInk);
    std::vector<GameObject*> pageObjects;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        engine::Text& text = SceneParts::Words(*book.gameObject(), "Page " + std::to_string(i + 1), pages[i], {0.5f, 0.5f},
                                               {0, -10}, {1080, 560}, 36, kCardInk, engine::HorizontalAlignment::Left);
        text.enableWordWrapping = true;
        pageObjects.push_back(text.gameObject());
    }
    engine::Text& pageCount = SceneParts::Plain(*book.gameObject(), "PageCount", {0.5f, 0}, {0, 60}, {300, 60}, 36, kCardInk);
    // The presenter: a small figure with a speech bubble as the book closes.
    auto& presenter = SceneParts::Panel(*s.panel, "Presenter", {0, 0}, {200, 240}, {220, 340}, Color(0.35f, 0.6f, 0.45f));
    SceneParts::Panel(*presenter.gameObject(), "Face", {0.5f, 1}, {0, -80}, {150, 110}, Color(0.95f, 0.82f, 0.66f));
    auto& bubble = SceneParts::Panel(*s.panel, "SpeechBubble", {0, 0}, {250, 500}, {320, 120}, Color::white());
    SceneParts::Words(*bubble.gameObject(), "Words", "Good luck out there!", {0.5f, 0.5f}, {0, 0}, {300, 110}, 30, kCardInk);

    auto& previous = LabelButton(*book.gameObject(), "PreviousPage", "Previous", {0, 0}, {170, 60}, {240, 80}, [rules] {
        // Page turns are dropped while the manager is not taking input. The Close button has no
        // such test and always reaches QuitRulesState while the manager exists.
        if (auto* r = rules.Get(); r && r->checkForInputs) r->TogglePage(false);
    });
    auto& next = LabelButton(*book.gameObject(), "NextPage", "Next", {1, 0}, {-170, 60}, {240, 80}, [rules] {
        if (auto* r = rules.Get(); r && r->checkForInputs) r->TogglePage(true);
    });
    auto& close = LabelButton(*s.panel, "Close", "Close", {1, 1}, {-150, -60}, {220, 80}, [rules] {
        if (auto* r = rules.Get()) r->QuitRulesState();
    }, Color(0.86f, 0.22f, 0.25f));
    // The two page buttons form the lower row and Close stands above both; down from Close goes to
    // Next.
    MenuParts::LinkRow({&previous, &next});
    previous.upSelectionObject = next.upSelectionObject = &close;
    close.downSelectionObject = &next;

    s.follower->shown = [rules] { return rules.Get() && rules.Get()->uiShown; };
    s.follower->opened = [next = &next, close = &close, rules] {
        // A book whose current page has no next one starts on Close, because Next would be hidden
        // and could not hold the focus.
        FocusFirst(rules.Get()->nextButtonShown ? static_cast<DirectionalSelectableForController*>(next) : close);
    };
    s.follower->refresh = [rules, pageObjects, &pageCount, buttons = book.gameObject(), previous = &previous, next = &next,
                           bubble = bubble.gameObject()] {
        IslandRulesManager& r = *rules.Get();
        auto* input = Input();
        // One action a frame at most, with the left shoulder first, then the right, then back. The
        // shoulders press the page buttons, so they pass through the same listeners, and they
        // count only where that page button is available.
        if (r.checkForInputs && input) {
            if (input->GetLeftShoulderDown() && r.previousButtonShown) previous->Select();
            else if (input->GetRightShoulderDown() && r.nextButtonShown) next->Select();
            else if (InputManager::GetButtonDown(input->input->backState)) r.QuitRulesState();
        }
        // Shows the page whose position equals currentIndex, counted from 0. An index outside the
        // list would leave the book blank.
        for (std::size_t i = 0; i < pageObjects.size(); ++i)
            SetActive(pageObjects[i], static_cast<std::int32_t>(i) == r.currentIndex);
        // A page button needs two flags: pageButtonsShown for both together and its own one for
        // whether there is a page on that side.
        SetActive(previous->gameObject(), r.pageButtonsShown && r.previousButtonShown);
        SetActive(next->gameObject(), r.pageButtonsShown && r.nextButtonShown);
        SetActive(bubble, r.speechBubbleShown);
        pageCount.SetText(r.pageCountText);
        (void)buttons;
    };
}

// ---- The rewards ----

namespace {

// The widgets of one reward panel that change while the screen is up. It holds pointers only, so
// the copies in the refresh function still reach the same widgets.
struct RewardSlot {
    Button* button = nullptr;
    engine::Text* title = nullptr;
    engine::Text* detail = nullptr;
    engine::Text* cost = nullptr;
    GameObject* free = nullptr;
    GameObject* sold = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* wildcardMark = nullptr;
};

// The wildcard's card choice: the viewed set's cards, each a button that takes it.
struct WildcardGrid {
    engine::Ref<GameObject> area;
    // The set the tiles were built for. The value -2 stands for none, and the refresh puts it back
    // when the card choice opens or closes, so that the next comparison with the manager's index
    // forces a rebuild.
    std::int32_t setIndex = -2;
    std::vector<GameObject*> tiles;

    // Destroys the old tiles, notes the set being viewed and lays out the cards the manager
    // returns for it. The manager and the area must exist when it is called.
    void Rebuild(const engine::Ref<IslandRewardsManagers>& rewards) {
        for (GameObject* t : tiles) engine::Destroy(t);
        setIndex = rewards.Get()->currentlyViewingSetIndex;
        // Each card with its market price, and a mark when the binder holds a copy (gold: a shiny one).
        const auto marks = [rewards](GameObject& face, Vector2 size, const CardCopy& card) {
            // The marks take their sizes from the card as laid out. A card of 180 x 252 gets a
            // price band about 40 high with font size 28, and smaller cards get smaller marks.
            const float h = size.y * 0.16f;
            // A card the price table does not know shows no price rather than the table's marker.
            if (card->purchasedAt != CardPriceManager::kNoPrice) {
                auto& price = SceneParts::Panel(face, "Price", {0.5f, 0}, {0, h * 0.5f}, {size.x, h}, Color(0.1f, 0.1f, 0.14f, 0.85f));
                SceneParts::Plain(*price.gameObject(), "Amount", {0.5f, 0.5f}, {0, 0}, {size.x, h}, static_cast<int>(h * 0.7f), kInk)
                    .SetText(ToTextUtilities::GetMoneyToString(card->purchasedAt));
            }
            const IslandRewardsManagers& r = *rewards.Get();
            // The shiny copy is asked for first, so a binder with both kinds shows the gold mark.
            // With neither, the card keeps its price and gets no mark.
            const bool shinyInBinder = r.BinderHolds(card->card->id, true);
            if (!shinyInBinder && !r.BinderHolds(card->card->id, false)) return;
            const float m = size.x * 0.22f;
            auto& mark = SceneParts::Panel(face, shinyInBinder ? "ShinyInBinder" : "InBinder", {1, 1}, {-m * 0.6f, -m * 0.6f},
                                           {m, m}, shinyInBinder ? kAccent : Color(0.3f, 0.6f, 0.9f));
            mark.SetPivot({0.5f, 0.5f});
        };
        tiles = LayOutCards(*area.Get(), rewards.Get()->RenderWildcardScreen(), {1714, 704}, 180.0f,
                            [rewards](const CardCopy& card) {
                                // A press hands the card to the manager and leaves it to change
                                // renderingCardSelection; the refresh notices that change and
                                // swaps the panels.
                                if (auto* r = rewards.Get()) r->SelectCardForReward(card);
                            },
                            marks);
    }
};

}  // namespace

void BuildRewards(GameObject& canvas, IslandRewardsManagers& rewardsManager) {
    // Held by the button actions as well as by the follower; each action tests it again, since a
    // press does not pass through `shown`.
    const engine::Ref<IslandRewardsManagers> rewards(&rewardsManager);
    Screen s = MakeScreen(canvas, "RewardsScreen", Color(0.12f, 0.42f, 0.55f, 0.98f));
    // The beach: sand along the bottom.
    SceneParts::Panel(*s.panel, "Sand", {0.5f, 0}, {0, 0}, {1920, 220}, Color(0.93f, 0.84f, 0.6f)).SetPivot({0.5f, 0});
    // Gathers all the widgets of the reward choice under one object, so that a single switch hides
    // them while the wildcard's cards are up. The coins and the messages sit on the panel beside
    // it and are not switched with it.
    auto& choice = SceneParts::Rect(*s.panel, "Rewards", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    SceneParts::Words(*choice.gameObject(), "Title", "Victory! Choose your rewards", {0.5f, 1}, {0, -80}, {1400, 90}, 60, kAccent);
    engine::Text& coins = CoinCount(*s.panel, "Coins", {0, 1}, {200, -70}, 52);
    engine::Text& error = SceneParts::Plain(*s.panel, "Error", {0.5f, 0}, {0, 260}, {1600, 60}, 32, Color(1.0f, 0.5f, 0.45f));
    engine::Text& notEnough = SceneParts::Words(*s.panel, "NotEnoughCoins", "Not enough coins", {0.5f, 0}, {0, 320},
                                                {800, 60}, 40, Color(1.0f, 0.5f, 0.45f));

    std::vector<RewardSlot> slots;
    std::vector<DirectionalSelectableForController*> row;
    // The first reward is placed at x = -520, the second at 0 and the third at +520, which leaves
    // 80 between panels 440 wide. The offset of 1 centres three rewards and has to change with
    // kRewardCount.
    for (int i = 0; i < IslandRewardsManagers::kRewardCount; ++i) {
        auto& panel = SceneParts::Panel(*choice.gameObject(), "Reward " + std::to_string(i + 1), {0.5f, 0.5f},
                                        {(static_cast<float>(i) - 1.0f) * 520.0f, 40}, {440, 520}, Color(0.96f, 0.93f, 0.85f));
        panel.SetPivot({0.5f, 0.5f});
        RewardSlot slot;
        slot.button = &panel.gameObject()->AddComponent<Button>();
        slot.button->canBeSelected = true;
        slot.button->recolourOnFocus = true;
        slot.button->isDirectionalSelectable = true;
        // Keeps the index and looks the reward up at the moment of the press, because the
        // manager's list can change or be shorter than the row of panels.
        slot.button->selectEvent.AddListener([rewards, i] {
            auto* r = rewards.Get();
            if (r && static_cast<std::size_t>(i) < r->currentRewards.size())
                r->SelectReward(r->currentRewards[static_cast<std::size_t>(i)]);
        });
        slot.title = &SceneParts::Plain(*panel.gameObject(), "Title", {0.5f, 1}, {0, -50}, {420, 70}, 40, kCardInk);
        auto& picture = SceneParts::Panel(*panel.gameObject(), "Picture", {0.5f, 0.5f}, {0, 50}, {200, 200}, Color::white());
        slot.picture = picture.gameObject()->GetComponent<engine::Image>();
        // The wildcard's picture: a card back with a question mark.
        slot.wildcardMark = &SceneParts::Plain(*picture.gameObject(), "Wildcard", {0.5f, 0.5f}, {0, 0}, {200, 200}, 140, kAccent);
        slot.wildcardMark->SetText("?");
        slot.detail = &SceneParts::Plain(*panel.gameObject(), "Detail", {0.5f, 0}, {0, 130}, {420, 60}, 30, kCardInk);
        auto& free = SceneParts::Panel(*panel.gameObject(), "Free", {0.5f, 0}, {0, 55}, {200, 70}, Color(0.2f, 0.6f, 0.3f));
        SceneParts::Words(*free.gameObject(), "Label", "Free", {0.5f, 0.5f}, {0, 0}, {200, 70}, 40, kInk);
        slot.free = free.gameObject();
        slot.cost = &CoinCount(*panel.gameObject(), "Cost", {0.5f, 0}, {20, 55}, 44);
        slot.cost->color = Color(0.7f, 0.5f, 0.05f);
        // The same size as the panel and created last in it, so it dims everything else in the
        // slot.
        auto& sold = SceneParts::Panel(*panel.gameObject(), "Sold", {0.5f, 0.5f}, {0, 0}, {440, 520}, Color(0.1f, 0.1f, 0.1f, 0.75f));
        SceneParts::Words(*sold.gameObject(), "Label", "Taken", {0.5f, 0.5f}, {0, 0}, {440, 120}, 60, kInk);
        slot.sold = sold.gameObject();
        slots.push_back(slot);
        row.push_back(slot.button);
    }
    // Links the full row once. The refresh replaces these links each frame with ones that leave
    // out the sold rewards.
    MenuParts::LinkRow(row);
    auto& continueButton = LabelButton(*choice.gameObject(), "Continue", "Back to the shop", {0.5f, 0}, {0, 140}, {440, 100},
                                       [rewards] {
                                           if (auto* r = rewards.Get()) r->ContinueButtonClicked();
                                       }, Color(0.2f, 0.55f, 0.3f), 40);
    for (auto* r : row) r->downSelectionObject = &continueButton;

    // The wildcard's card choice, over the rewards.
    auto& wildcard = MenuParts::Backdrop(*s.panel, "Wildcard", Color(0.08f, 0.09f, 0.14f));
    engine::Text& setTitle = SceneParts::Plain(*wildcard.gameObject(), "SetTitle", {0.5f, 1}, {0, -60}, {1000, 80}, 48, kAccent);
    SceneParts::Words(*wildcard.gameObject(), "Hint", "Choose a shiny card for the mail", {0.5f, 1}, {0, -130}, {1200, 50}, 32, kInk);
    auto& cardArea = SceneParts::Rect(*wildcard.gameObject(), "Cards", {0.5f, 0.5f}, {0, -20}, {1800, 720});
    // The argument means backwards: true goes to the previous set, false to the next. The shoulder
    // buttons in the refresh follow the same rule.
    auto& previousSet = SymbolButton(*wildcard.gameObject(), "PreviousSet", "<", {0.5f, 1}, {-560, -65}, {110, 90}, [rewards] {
        if (auto* r = rewards.Get()) r->ToggleViewedSet(true);
    });
    auto& nextSet = SymbolButton(*wildcard.gameObject(), "NextSet", ">", {0.5f, 1}, {560, -65}, {110, 90}, [rewards] {
        if (auto* r = rewards.Get()) r->ToggleViewedSet(false);
    });
    auto& closeWildcard = LabelButton(*wildcard.gameObject(), "Close", "Close", {0, 0}, {170, 60}, {260, 90}, [rewards] {
        if (auto* r = rewards.Get()) r->CloseWildcardScreenWithoutPick();
    }, Color(0.86f, 0.22f, 0.25f));
    // Starts hidden. The refresh compares its active flag with the manager's
    // renderingCardSelection to notice the card choice opening or closing.
    wildcard.gameObject()->SetActive(false);
    auto grid = std::make_shared<WildcardGrid>();
    grid->area = cardArea.gameObject();

    // Follows the island's state instead of a flag of the rewards manager. currentState is stored
    // as an integer, hence the cast of the enum value.
    s.follower->shown = [rewards] {
        auto* island = ManagerUtility::FindManager<IslandManager>();
        return rewards.Get() && island && island->currentState == static_cast<std::int32_t>(IslandManager::CardGameIslandState::RewardsScreen);
    };
    // The manager is told first, so the first refresh in the same Update already sees the rewards
    // it has set up.
    s.follower->opened = [rewards, first = row.front()] {
        rewards.Get()->ToggleRewardsState(true);
        FocusFirst(first);
    };
    // Tests the manager because this can run when the screen goes away for the very reason that
    // the manager no longer exists.
    s.follower->closed = [rewards] {
        if (auto* r = rewards.Get()) r->ToggleRewardsState(false);
    };
    s.follower->refresh = [rewards, slots, grid, &coins, &error, &notEnough, &setTitle, choice = choice.gameObject(),
                           wildcard = wildcard.gameObject(), continueButton = &continueButton, row,
                           previousSet = previousSet.gameObject(), nextSet = nextSet.gameObject(),
                           closeWildcard = &closeWildcard] {
        IslandRewardsManagers& r = *rewards.Get();
        const bool choosing = r.renderingCardSelection;
        // True only on the frame the card choice opens or closes. On opening, the reset index
        // causes a rebuild just below, and the layout then gives the focus to the first card; on
        // closing, the focus is placed here.
        if (choosing != wildcard->activeSelf()) {
            SetActive(wildcard, choosing);
            SetActive(choice, !choosing);
            grid->setIndex = -2;
            if (!choosing) FocusFirst(continueButton->gameObject()->activeSelf() ? static_cast<DirectionalSelectableForController*>(continueButton) : row.front());
        }
        if (choosing) {
            // Cards are laid out again only when another set is viewed, not on every frame.
            if (grid->setIndex != r.currentlyViewingSetIndex) grid->Rebuild(rewards);
            // A negative index is raised to 0 before it is turned into an unsigned number;
            // otherwise it would become a huge one. An empty list or an empty set entry gives a
            // blank title.
            const auto index = static_cast<std::size_t>(std::max(r.currentlyViewingSetIndex, 0));
            setTitle.SetText(index < r.releasedSets.size() && r.releasedSets[index] ? r.releasedSets[index]->LocalisedName() : "");
            // The arrows disappear at the ends. With five sets, Previous is hidden at index 0 and
            // Next at index 4.
            SetActive(previousSet, r.currentlyViewingSetIndex > 0);
            SetActive(nextSet, r.currentlyViewingSetIndex + 1 < static_cast<std::int32_t>(r.releasedSets.size()));
            auto* input = Input();
            // Left shoulder, right shoulder and back are tried in that order, one of them a frame.
            // Back presses the Close button and so ends the choice without a pick.
            if (input) {
                if (input->GetLeftShoulderDown()) r.ToggleViewedSet(true);
                else if (input->GetRightShoulderDown()) r.ToggleViewedSet(false);
                else if (InputManager::GetButtonDown(input->input->backState)) closeWildcard->Select();
            }
        }
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const RewardSlot& slot = slots[i];
            const auto reward = i < r.currentRewards.size() ? r.currentRewards[i] : nullptr;
            // A panel needs both a reward at its index and an open rewards state; a panel without
            // a reward is hidden and its contents are left alone.
            SetActive(slot.button->gameObject(), reward != nullptr && r.rewardsOpen);
            if (!reward) continue;
            const bool decoration = reward->rewardType == IslandRewardsManagers::IslandRewardType::Decoration;
            slot.title->SetText(LocalisationUtility::GetLocalisedString(decoration ? "Decoration" : "Wildcard Shiny"));
            slot.detail->SetText(decoration && reward->decoration ? Localised(reward->decoration->name)
                                                                  : LocalisationUtility::GetLocalisedString("Any card of a set"));
            // Stays null for a wildcard and for a decoration without an image. The panel is then a
            // plain coloured square, greenish for a decoration and purple for a wildcard.
            const auto picture = decoration && reward->decoration ? reward->decoration->image : nullptr;
            slot.picture->sprite = picture;
            slot.picture->color = picture ? Color::white() : decoration ? Color(0.6f, 0.8f, 0.7f) : Color(0.55f, 0.35f, 0.75f);
            SetActive(slot.wildcardMark->gameObject(), !decoration);
            // An unsold reward shows either the Free sign or its cost, and a sold one shows
            // neither, only the cover: price 0 gives Free, price 3 gives "x3".
            SetActive(slot.free, !reward->sold && reward->price == 0);
            // Switches the box around the text, because the coin's picture is a sibling of the
            // number and would otherwise stay.
            SetActive(slot.cost->transform()->parent()->gameObject(), !reward->sold && reward->price > 0);
            slot.cost->SetText("x" + std::to_string(reward->price));
            SetActive(slot.sold, reward->sold);
            // A sold reward can be neither pressed nor focused, so KeepFocusOnScreen moves a
            // controller off it.
            slot.button->canBeFocussed = slot.button->canBeSelected = !reward->sold;
            slot.button->isDirectionalSelectable = !reward->sold;
        }
        SetActive(continueButton->gameObject(), r.continueButtonShown && r.rewardsOpen);
        // The controller moves between the unsold rewards only; up from the continue button is the
        // last of them.
        std::vector<DirectionalSelectableForController*> unsold;
        for (std::size_t i = 0; i < slots.size() && i < r.currentRewards.size(); ++i) {
            // Cleared before linking, because only the unsold panels are passed on and a sold one
            // would keep its old neighbours. If the middle of three is sold, the first and third
            // are linked to each other.
            slots[i].button->leftSelectionObject = slots[i].button->rightSelectionObject = nullptr;
            if (!r.currentRewards[i]->sold) unsold.push_back(slots[i].button);
        }
        MenuParts::LinkRow(unsold);
        // Set anew each frame, so it never points to a reward that has just been taken; with none
        // left, up leads nowhere.
        continueButton->upSelectionObject = unsold.empty() ? nullptr : unsold.back();
        // The focus goes to the last unsold reward, or to the continue button once all are taken.
        if (!choosing)
            KeepFocusOnScreen(unsold.empty() ? std::vector<DirectionalSelectableForController*>{continueButton}
                                             : std::vector<DirectionalSelectableForController*>(unsold.rbegin(), unsold.rend()));
        if (auto* inventory = ManagerUtility::FindManager<IslandInventoryManager>()) {
            coins.SetText(inventory->coinCount);
            SetActive(notEnough.gameObject(), inventory->notEnoughCoinsShown);
        }
        // An empty lastError also clears the line, so the message goes away as soon as the manager
        // drops the error.
        error.SetText(r.lastError.empty() ? "" : Localised("Game not saved:") + " " + r.lastError);
    };
}

// Fills the rewards manager's list of decorations from the data, replacing what was there. An
// unreadable file, an unknown category or a picture that cannot be loaded throws, with the
// decoration named in the last two cases.
void LoadIslandDecorations(IslandRewardsManagers& rewards) {
    constexpr const char* kFile = "scenes/zedoRoda/decorations";
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(kFile);
    if (!handle.Succeeded())
        throw std::runtime_error(std::string("The island's decorations '") + kFile + "' could not be loaded: " + handle.error);
    const std::string where = std::string(kFile) + ".json";
    const auto data = engine::Json::Parse(handle.result->text(), where);
    // Joined directly to each image name with nothing in between, so the data has to include the
    // final separator.
    const std::string folder = data.at("pictures").get<std::string>();
    // Cleared after the file has been parsed, so an unreadable file leaves the old list standing.
    // An error in a later entry leaves the entries before it in the new list.
    rewards.islandDecorations.clear();
    for (const auto& entry : data.at("islandDecorations")) {
        auto d = std::make_shared<Types::Decoration>();
        d->name = entry.at("name").get<std::string>();
        const std::string category = entry.at("category").get<std::string>();
        bool known = false;
        // Finds the category by comparing the text with the name of each enum value, so a category
        // added to the enum is accepted without a change here.
        for (const auto c : EnumHelper::GetListOfEnumValues<Types::DecorationCategory>())
            if (Types::EnumName(c) == category) {
                d->category = c;
                known = true;
            }
        if (!known) throw std::runtime_error(where + ": the island decoration '" + d->name + "' has the unknown category '" + category + "'");
        // The three flags may be left out of the data and then count as false.
        d->islandOnly = entry.value("islandOnly", false);
        d->islandTrophy = entry.value("islandTrophy", false);
        d->islandFinalTrophy = entry.value("islandFinalTrophy", false);
        // The data has no text of its own for this, so the name serves as the description too.
        d->description = d->name;
        // The picture is optional; without one the reward panel falls back to its plain colour.
        if (const auto image = entry.find("image"); image != entry.end()) {
            auto picture = engine::Assets::LoadAsset<engine::Texture2D>(folder + image->get<std::string>());
            if (!picture.Succeeded())
                throw std::runtime_error(where + ": the picture of '" + d->name + "' could not be loaded: " + picture.error);
            d->image = engine::Sprite::Create(picture.result);
        }
        rewards.islandDecorations.push_back(d);
    }
}

namespace {
template <class T>
T& ManagerUnder(engine::GameObject& root, const char* what) {
    // Finds the manager a screen depends on, or throws with its description. A scene put together
    // without it fails while it is being built, not when a screen first opens.
    T* found = root.GetComponentInChildren<T>(true);
    if (!found) throw std::runtime_error(std::string("The island scene has no ") + what + " for its screen");
    return *found;
}
}  // namespace

void BuildAll(GameObject& canvas, GameObject& managerRoot) {
    // The wildcards' prices need the shop's balance values, which a run resumed in a new game
    // process has not read yet.
    if (!BalanceUtility::floatEntries.count("shinyPriceModifier") && !managerRoot.GetComponentInChildren<BalanceUtility>(true)) {
        // Reached when neither the price modifier has been loaded nor a balance component exists
        // under the manager root; with either of them the file is not read a second time.
        constexpr const char* kBalance = "scenes/zedoRoda/balance";
        auto handle = engine::Assets::LoadAsset<engine::TextAsset>(kBalance);
        if (!handle.Succeeded())
            throw std::runtime_error(std::string("The shop's balance values '") + kBalance + "' could not be loaded: " + handle.error);
        engine::GameObject::CreateChild(&managerRoot, "Balance")
            ->AddComponent<BalanceUtility>()
            .LoadListsFromJson(handle.result->text(), std::string(kBalance) + ".json");
    }
    // Each screen gets its manager from under managerRoot, so the managers have to be in place
    // before this runs. A missing one stops the build, with the screens before it already on the
    // canvas.
    BuildCampfire(canvas, ManagerUnder<CampfireManager>(managerRoot, "campfire"));
    BuildVendingMachine(canvas, ManagerUnder<IslandVendingMachineManager>(managerRoot, "vending machine"));
    BuildDeckView(canvas, ManagerUnder<IslandViewDeckManager>(managerRoot, "deck view"));
    BuildRulesBook(canvas, ManagerUnder<IslandRulesManager>(managerRoot, "rules book"), ReadRulePages());
    auto& rewards = ManagerUnder<IslandRewardsManagers>(managerRoot, "rewards");
    // Loaded before the screen is built, so the manager has its decorations by the time the
    // rewards can first open.
    LoadIslandDecorations(rewards);
    BuildRewards(canvas, rewards);
}

// ---- The legendary choice ----

void BuildLegendaryChoice(GameObject& canvas, CgiLegendaryCardManager& chooserManager) {
    // The cards below read the manager's own list of selectors by index, so panel 1 always stands
    // for its first entry.
    const engine::Ref<CgiLegendaryCardManager> chooser(&chooserManager);
    Screen s = MakeScreen(canvas, "LegendaryChoiceScreen", Color(0.1f, 0.12f, 0.22f));
    SceneParts::Words(*s.panel, "Title", "Choose a legendary card to take to the island", {0.5f, 1}, {0, -80}, {1700, 90},
                      54, kAccent);
    constexpr int kCards = 6;
    // The widgets of one card, not to be confused with the manager's selectors, which hold the
    // card, its text and whether it can be taken. The two lists are matched by index.
    struct Selector {
        Button* button = nullptr;
        engine::Text* name = nullptr;
        engine::Text* description = nullptr;
        GameObject* greyOut = nullptr;
        GameObject* trophy = nullptr;
    };
    std::vector<Selector> selectors;
    std::vector<DirectionalSelectableForController*> row;
    // Six cards 270 wide stand 300 apart from x = -750 to +750, leaving gaps of 30. Subtracting
    // 2.5 centres exactly six and has to follow kCards.
    for (int i = 0; i < kCards; ++i) {
        auto& card = SceneParts::Panel(*s.panel, "Legendary " + std::to_string(i + 1), {0.5f, 0.5f},
                                       {(static_cast<float>(i) - 2.5f) * 300.0f, 0}, {270, 560}, Color(0.98f, 0.84f, 0.42f));
        card.SetPivot({0.5f, 0.5f});
        Selector sel;
        sel.button = &card.gameObject()->AddComponent<Button>();
        sel.button->canBeSelected = true;
        sel.button->recolourOnFocus = true;
        sel.button->isDirectionalSelectable = true;
        // Looks the entry up at the moment of the press and checks again that it may be taken, so
        // the action does not depend on the refresh having blocked the button already.
        sel.button->selectEvent.AddListener([chooser, i] {
            auto* c = chooser.Get();
            if (!c || static_cast<std::size_t>(i) >= c->selectors.size()) return;
            const auto& selector = c->selectors[static_cast<std::size_t>(i)];
            if (selector.selectable) c->SelectLegendaryCardForCgi(selector.card);
        });
        sel.name = &SceneParts::Plain(*card.gameObject(), "Name", {0.5f, 1}, {0, -70}, {250, 110}, 34, kCardInk);
        sel.name->enableWordWrapping = true;
        auto& star = SceneParts::Plain(*card.gameObject(), "Star", {0.5f, 0.5f}, {0, 30}, {200, 120}, 110, Color(0.85f, 0.4f, 0.1f));
        star.SetText("*");
        sel.description = &SceneParts::Plain(*card.gameObject(), "Description", {0.5f, 0}, {0, 95}, {250, 150}, 28, kCardInk);
        sel.description->enableWordWrapping = true;
        auto& trophy = SceneParts::Panel(*card.gameObject(), "Trophy", {1, 1}, {-30, -30}, {60, 60}, Color(0.9f, 0.7f, 0.1f));
        trophy.SetPivot({0.5f, 0.5f});
        SceneParts::Plain(*trophy.gameObject(), "Cup", {0.5f, 0.5f}, {0, 0}, {60, 60}, 36, kCardInk).SetText("1");
        sel.trophy = trophy.gameObject();
        // Covers the whole card and is created last in it, so it dims the name and the star of a
        // card that cannot be taken.
        auto& grey = SceneParts::Panel(*card.gameObject(), "Locked", {0.5f, 0.5f}, {0, 0}, {270, 560}, Color(0.2f, 0.2f, 0.22f, 0.85f));
        SceneParts::Words(*grey.gameObject(), "Label", "Locked", {0.5f, 0.5f}, {0, -120}, {260, 80}, 40, kInk);
        sel.greyOut = grey.gameObject();
        selectors.push_back(sel);
        row.push_back(sel.button);
    }
    // Needs the UI to be in this state and the manager to have filled its selectors, so six empty
    // cards never come up while the list is still empty.
    s.follower->shown = [chooser] {
        auto* ui = ManagerUtility::FindManager<UIStateManager>();
        return chooser.Get() && ui && !chooser.Get()->selectors.empty() &&
               ui->GetCurrentState() == UIStateManager::UIStateType::LegendaryCardForCgiState;
    };
    // Starts on the first card that can be taken, which need not be the first in the row. If none
    // can, the focus is left alone.
    s.follower->opened = [chooser, row] {
        const auto& all = chooser.Get()->selectors;
        for (std::size_t i = 0; i < all.size() && i < row.size(); ++i)
            if (all[i].selectable) {
                FocusFirst(row[i]);
                return;
            }
    };
    s.follower->refresh = [chooser, selectors] {
        const auto& all = chooser.Get()->selectors;
        // The controller moves between the cards that can be taken only.
        std::vector<DirectionalSelectableForController*> open;
        for (std::size_t i = 0; i < selectors.size(); ++i) {
            // All six are cleared, including cards past the end of the list, so no link from an
            // earlier frame leads to a locked or hidden card.
            selectors[i].button->leftSelectionObject = selectors[i].button->rightSelectionObject = nullptr;
            if (i < all.size() && all[i].selectable) open.push_back(selectors[i].button);
        }
        MenuParts::LinkRow(open);
        // Comes before the loop that updates the cards, so it goes by the visibility and focus
        // flags of the frame before; a card locked in this frame loses the focus in the next.
        KeepFocusOnScreen(open);
        for (std::size_t i = 0; i < selectors.size(); ++i) {
            const Selector& sel = selectors[i];
            // With four entries the fifth and sixth cards are hidden and the others keep their
            // places. Entries beyond the sixth have no card to show them.
            SetActive(sel.button->gameObject(), i < all.size());
            if (i >= all.size()) continue;
            const auto& one = all[i];
            sel.name->SetText(one.card ? one.card->LocalisedName() : "");
            sel.description->SetText(one.descriptionText);
            // A locked card shows its cover and hides its description; the name and the trophy do
            // not depend on the lock.
            SetActive(sel.description->gameObject(), one.selectable);
            SetActive(sel.greyOut, !one.selectable);
            SetActive(sel.trophy, one.trophy);
            sel.button->canBeFocussed = sel.button->canBeSelected = one.selectable;
            sel.button->isDirectionalSelectable = one.selectable;
        }
    };
}

// Changes the registered state in place through the reference, so the UI state manager must
// already have an object for it. Turning canExitWithButton off keeps the exit button from skipping
// the choice, and the other flags hide interface parts that have no use in it.
void SetUpLegendaryChoiceState(UIStateManager& ui) {
    UIStateManager::UIState& state = ui.GetUIStateObjectFromState(UIStateManager::UIStateType::LegendaryCardForCgiState);
    state.canExitWithButton = false;
    state.hideCardCollection = true;
    state.hideRequests = true;
    state.hideTwitterTab = true;
    state.hideWeeklyGoal = true;
}

}  // namespace IslandScreens
