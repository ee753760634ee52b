/*
 * Builds the card binder's view and the owned-cards panel as scene objects and connects them to
 * managers that must already stand under parts.root. Build comes first: it creates the objects,
 * writes their references into the managers' fields and returns handles to the main ones.
 * SetUpStates then uses those handles to fill the binder's UI state. Binder pages and card tiles
 * are not laid out up front: the managers receive template functions for them and run these later,
 * when the card catalogue can be read.
 */
#include "scenes/ZedoRodaCollection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/format/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/BinderPageHandler.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/CardInBinderHandler.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/CardOwnedButton.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/LocalisedText.h"
#include "game/core/TextAccessor.h"
#include "game/room/BasicTranslation.h"
#include "game/room/CardImageHandler.h"
#include "game/room/DecorationManager.h"
#include "game/room/FovAnimator.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/ui/ExitToRoomButton.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/HoverCloseAnchor.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneParts3D.h"

namespace ZedoRodaCollection {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using SceneParts::CardFace;
using SceneParts::Quad;
using SceneParts::Unlit;
using UIStateType = UIStateManager::UIStateType;

const Color kPaper(0.93f, 0.9f, 0.82f), kLeather(0.32f, 0.16f, 0.14f), kGold(1.0f, 0.86f, 0.4f);
const Color kPanel(0.08f, 0.08f, 0.12f, 0.97f);
// In world units. Set pockets stand 0.2 apart, so a card 0.16 wide leaves 0.04 to its neighbour,
// and the pocket behind it, 0.02 wider, still leaves 0.02.
const Vector2 kSlotCard{0.16f, 0.224f};
// Six set pockets to a row reach 0.5 + 0.08 + 0.01 = 0.59 from the middle, inside the page's half
// width of 0.67. Check this sum when changing the page, the card or the spacing.
constexpr float kPageWidth = 1.34f, kPageHeight = 0.98f;
// The binder lies before its camera with its pages facing it; a page's own up is towards the camera.
constexpr float kBinderDistance = 2.0f;

// Throws when the manager is missing, so an incomplete manager list stops the build with the
// type's name and callers can use the result without a null check.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

// The pivot is not a parameter. Callers that need a certain one set it right afterwards, and
// position then refers to that point of the rectangle.
engine::RectTransform& Rect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    return SceneParts::Rect(parent, name, anchor, position, size);
}

engine::Image& Fill(engine::RectTransform& rect, const Color& colour) {
    auto& image = rect.gameObject()->AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

// Sets the English text at once and attaches LocalisedText only when the string contains a letter.
engine::Text& Words(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize, const Color& colour = Color::white(),
                    engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    auto& text = SceneParts::Plain(parent, name, anchor, position, size, fontSize, colour, align);
    // The cast to unsigned char below is needed because isalpha is undefined for negative values,
    // which the bytes of a sign such as "×" can be where char is signed.
    text.SetText(english);
    // Marks and arrows are the same in every language.
    const bool words = std::any_of(english.begin(), english.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    // An empty string has no letter either, so a label created blank gets no LocalisedText here.
    // Code that later gives such a label a fixed text must add the component itself, as
    // MakeLegendaryPage does.
    if (words) text.gameObject()->AddComponent<LocalisedText>().englishText = english;
    return text;
}

// A trigger box over a rectangle whose pivot is its centre.
engine::BoxCollider2D& Trigger(GameObject& object, Vector2 size, Vector2 offset = {0, 0}) {
    // The offset is for rectangles that hang from an edge: the scroll view has its pivot at the
    // top, so its box, 940 high, is moved down by 470 to cover it.
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = size;
    box.offset = offset;
    return box;
}

// Button can be any component with canBeSelected and recolourOnFocus. It is returned so that the
// caller can add listeners or change these defaults.
template <class Button>
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                   Vector2 position, Vector2 size, int fontSize) {
    auto& rect = Rect(parent, name, anchor, position, size);
    // The trigger box below has no offset, so it matches the rectangle only with a centred pivot.
    // The position therefore means the button's centre: "Back" at x -110 with width 180 spans 200
    // to 20 units left of the screen's right edge.
    rect.SetPivot({0.5f, 0.5f});
    Fill(rect, Color(0.2f, 0.2f, 0.28f, 0.95f));
    Words(*rect.gameObject(), "Label", english, {0.5f, 0.5f}, {0, 0}, size, fontSize, kGold);
    Trigger(*rect.gameObject(), size);
    auto& button = rect.gameObject()->template AddComponent<Button>();
    button.canBeSelected = true;
    button.recolourOnFocus = true;
    return button;
}

// ---- the binder's pages ----

// Pages higher in the binder draw over those below them: the page's renderers take their order
// from its height once the binder has placed it.
class PageDrawOrder final : public engine::Component {
public:
    // Must be set before Start runs, since it is read there once.
    int baseOrder = 1;
    void Start() override {
        // One order step for each 0.01 of height: a page at local y 0.02 with base 1 gets 1 + 2 =
        // 3. Rounding keeps a product just below a whole number from losing a step. The height is
        // relative to the page's parent, so a raised parent does not count.
        const int order = baseOrder + static_cast<int>(std::lround(transform()->localPosition().y * 100.0f));
        // A page's renderers all receive the same order, so it does not separate the layers within
        // one page; those differ by their small z offsets. Renderers added after Start keep their
        // own order.
        for (auto* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
            renderer->sortingOrder = order;
    }
};

// Handles passed from MakePage to its callers while they finish a page; the struct owns nothing.
struct PageParts {
    GameObject* page = nullptr;
    BinderPageHandler* handler = nullptr;
    GameObject* face = nullptr;  // the page's plane, facing the camera
};

// A page: the turning pivot at its spine and the face on it; the page's labels on the screen.
PageParts MakePage(GameObject* parent, GameObject& screen, const std::string& name, const Color& paper) {
    PageParts parts;
    parts.page = GameObject::CreateChild(parent, name);
    parts.handler = &parts.page->AddComponent<BinderPageHandler>();
    parts.page->AddComponent<PageDrawOrder>();
    GameObject* spine = GameObject::CreateChild(parts.page, "Spine");
    // The spine sits half a page to the left and the face half a page back to the right, so the
    // face is centred on the page's origin but swings about its left edge when the spine turns.
    spine->transform()->SetLocalPosition({-kPageWidth / 2, 0, 0});
    auto& turn = spine->AddComponent<WorldObjectAnimate>();
    turn.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.45f, 1.0f);
    turn.animateRotation = true;
    // The page's z axis runs along the spine, because the binder's base is tilted by -90 degrees.
    // The turn ends two degrees short of a full half circle.
    turn.rotationDelta = {0, 0, 178};
    parts.handler->rotationPoints.emplace_back(&turn);
    parts.face = GameObject::CreateChild(spine, "Face");
    parts.face->transform()->SetLocalPosition({kPageWidth / 2, 0, 0});
    // Cancels the base's -90 degree tilt. On the face x is right, y is up and z points away from
    // the camera, so a negative z lies nearer the viewer: the paper at 0.004 is behind the pockets
    // and the sparkle at -0.006 in front.
    parts.face->transform()->SetLocalEulerAngles({90, 0, 0});
    Quad(parts.face, "Paper", {0, 0, 0.004f}, {kPageWidth, kPageHeight}, Unlit(paper));

    // These labels are children of the screen, not of the page, so they stay upright and still
    // while the page turns. The handler reaches the whole group through pageTexts.
    auto& texts = Rect(screen, name + " Texts", {0.5f, 1.0f}, {120, -16}, {1300, 150});
    texts.SetPivot({0.5f, 1.0f});
    GameObject& t = *texts.gameObject();
    parts.handler->pageTexts = &t;
    parts.handler->setLetter = &Words(t, "Letter", "", {0.0f, 1.0f}, {0, 0}, {90, 90}, 64, kGold);
    parts.handler->setName = &Words(t, "Name", "", {0.0f, 1.0f}, {100, -6}, {700, 60}, 44, Color::white(),
                                    engine::HorizontalAlignment::Left);
    parts.handler->setCollected = &Words(t, "Collected", "", {0.0f, 1.0f}, {100, -70}, {500, 40}, 28,
                                         Color(0.85f, 0.9f, 1.0f), engine::HorizontalAlignment::Left);
    parts.handler->setDiscovered = &Words(t, "Discovered", "", {0.0f, 1.0f}, {100, -108}, {500, 40}, 28,
                                          Color(0.75f, 0.8f, 0.9f), engine::HorizontalAlignment::Left);
    auto& icon = Rect(t, "Icon", {1.0f, 1.0f}, {-20, -10}, {90, 90});
    parts.handler->setIcon = &Fill(icon, Color::white());
    auto& tick = Rect(t, "Complete", {1.0f, 1.0f}, {-130, -30}, {260, 50});
    Fill(tick, Color(0.2f, 0.55f, 0.3f, 0.95f));
    Words(*tick.gameObject(), "Label", "Complete!", {0.5f, 0.5f}, {0, 0}, {260, 50}, 30, Color::white());
    tick.gameObject()->SetActive(false);
    parts.handler->pageCompleteTick = tick.gameObject();
    GameObject* sparkle = Quad(parts.face, "Sparkle", {0, kPageHeight / 2 - 0.05f, -0.006f}, {kPageWidth * 0.9f, 0.05f},
                               Unlit(Color(1.0f, 0.9f, 0.5f)));
    sparkle->SetActive(false);
    parts.handler->pageCompleteParticles = sparkle;
    t.SetActive(false);
    return parts;
}

// Builds one pocket as a stack of thin layers ordered by z, from the pocket at 0.002 through the
// legendary picture at -0.005 and its glow at -0.006 to the two whiteouts at -0.008 and -0.009 and
// the victory mark at -0.01. A new layer needs its own z in this order.
GameObject* MakeSlot(GameObject* face, BinderPageHandler& page, const std::string& name, Vector3 at, bool legendary) {
    GameObject* slot = GameObject::CreateChild(face, name);
    slot->transform()->SetLocalPosition(at);
    slot->SetTag("3DMouseHover");
    // A pocket lies in the 3D world, so it takes a 3D box and worldColliderSelection, where the
    // screen's buttons take 2D triggers. The box has the card's size, slightly less than the
    // pocket drawn behind it.
    slot->AddComponent<engine::BoxCollider>().size = {kSlotCard.x, kSlotCard.y, 0.02f};
    auto& handler = slot->AddComponent<CardInBinderHandler>();
    handler.worldColliderSelection = true;
    handler.binderPageHandler = &page;
    // The slot carries two components of this same type, so looking one up by type would not tell
    // them apart. The handler gets a reference to each instead.
    auto& shake = slot->AddComponent<BasicTranslation>();
    // Swings to both sides and ends at the value it began with, so the shake leaves no lasting
    // shift.
    shake.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.08f, 1.0f}, {0.16f, -1.0f}, {0.24f, 0.0f}});
    shake.startingOffset = {0.015f, 0, 0};
    shake.randomizeStartAmount = 0.0f;
    auto& placing = slot->AddComponent<BasicTranslation>();
    placing.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.25f, 1.0f);
    placing.startingOffset = {0, 0, -0.06f};
    placing.randomizeStartAmount = 0.0f;
    handler.shakeTranslation = &shake;
    handler.placingTranslation = &placing;
    Quad(slot, "Pocket", {0, 0, 0.002f}, {kSlotCard.x + 0.02f, kSlotCard.y + 0.02f}, Unlit(Color(0.78f, 0.74f, 0.66f)));
    // A legendary's face is its own: the card front of a set's card stays hidden on that page.
    GameObject* front = GameObject::CreateChild(slot, "CardFront");
    WorldCardHandler& view = CardFace(legendary ? slot : front, kSlotCard);
    if (legendary) {
        view.legendaryCardBackground =
            Quad(view.gameObject(), "Legendary", {0, 0, -0.005f}, kSlotCard, Unlit(Color::white()))
                ->GetComponent<engine::MeshRenderer>();
        view.legendaryCardOverlay = Quad(view.gameObject(), "Glow", {0, 0, -0.006f}, {kSlotCard.x + 0.01f, kSlotCard.y + 0.01f},
                                         Unlit(Color(1.0f, 0.86f, 0.4f, 0.35f)));
    }
    // For a legendary this object is empty, since its face was built on the slot itself. Switching
    // it on or off therefore leaves the legendary's picture untouched.
    handler.cardFront = front;
    handler.whiteout = Quad(slot, "Whiteout", {0, 0, -0.008f}, kSlotCard, Unlit(Color(1, 1, 1, 0.62f)));
    handler.heavyWhiteout = Quad(slot, "HeavyWhiteout", {0, 0, -0.009f}, kSlotCard, Unlit(Color(0.86f, 0.84f, 0.8f)));
    GameObject* victory = Quad(slot, "IslandVictory", {kSlotCard.x * 0.35f, -kSlotCard.y * 0.4f, -0.01f}, {0.04f, 0.04f},
                               Unlit(Color(0.3f, 0.8f, 0.5f)));
    victory->SetActive(false);
    handler.cgiVictoryIndicator = victory;
    return slot;
}

// A set page: the Rare and Uncommon pockets on the top row, the Commons in the two rows below.
GameObject* MakeSetPage(GameObject* parent, GameObject& screen, std::size_t rares, std::size_t uncommons,
                        std::size_t commons) {
    PageParts parts = MakePage(parent, screen, "SetPage", kPaper);
    const std::size_t perRow = 6;
    // Counts on across the three kinds, so each kind starts where the last one ended. The commons
    // begin on a fresh row only if the rares and uncommons together fill whole rows of six.
    std::size_t index = 0;
    const auto place = [&](std::vector<engine::Ref<GameObject>>& list, std::size_t count, const std::string& kind) {
        for (std::size_t i = 0; i < count; ++i, ++index) {
            // Slot 7 is column 1 of row 1: x = (1 - 2.5) * 0.2 = -0.3 and y = 0.31 - 0.3 = 0.01.
            // Three rows hold 18 slots; a 19th would land at y -0.59, below the page's edge at
            // -0.49.
            const float x = (static_cast<float>(index % perRow) - 2.5f) * 0.2f;
            const float y = 0.31f - static_cast<float>(index / perRow) * 0.3f;
            list.emplace_back(MakeSlot(parts.face, *parts.handler, kind + " " + std::to_string(i), {x, y, 0}, false));
        }
    };
    // The order of these calls decides the layout, because they share the running index.
    place(parts.handler->rareCards, rares, "Rare");
    place(parts.handler->uncommonCards, uncommons, "Uncommon");
    place(parts.handler->commonCards, commons, "Common");
    return parts.page;
}

GameObject* MakeLegendaryPage(GameObject* parent, GameObject& screen) {
    PageParts parts = MakePage(parent, screen, "LegendaryPage", Color(0.22f, 0.18f, 0.3f));
    parts.handler->setIcon->gameObject()->SetActive(false);
    parts.handler->setName->SetText("Legendary Cards");
    // MakePage created this label blank and so without a LocalisedText; the fixed title needs one
    // added by hand.
    parts.handler->setName->gameObject()->AddComponent<LocalisedText>().englishText = "Legendary Cards";
    for (int i = 0; i < 6; ++i) {
        // Two rows of three. Slot 3 has column 0 and row 1, which gives x = -0.3 and y = 0.17 -
        // 0.34 = -0.17. The division i / 3 has to stay an integer division.
        const float x = (static_cast<float>(i % 3) - 1.0f) * 0.3f, y = 0.17f - static_cast<float>(i / 3) * 0.34f;
        parts.handler->legendaryCards.emplace_back(
            MakeSlot(parts.face, *parts.handler, "Legendary " + std::to_string(i), {x, y, 0}, true));
    }
    return parts.page;
}

// ---- the binder: its view, the one on the counter and its cards on the wall ----

void BuildBinder(const Parts& parts, Screens& screens) {
    auto& binder = Find<CardBinderManager>(parts.root);
    screens.binderObject = binder.gameObject();

    // The rig is a root object with a camera of its own, placed away from the origin. Everything
    // in the binder's view hangs under it, so a child's local z is its distance from the camera.
    GameObject* rig = GameObject::Create("BinderCamera");
    rig->transform()->SetPosition({60, 30, 0});
    GameObject* cam = GameObject::CreateChild(rig, "Camera");
    auto& camera = cam->AddComponent<engine::Camera>();
    camera.backgroundColor = Color(0.12f, 0.1f, 0.1f);
    // Equal to the first value of the animator's curve below, so the view does not jump when the
    // animation starts. Change both together.
    camera.fieldOfView = 55.0f;
    auto& fov = cam->AddComponent<FovAnimator>();
    // The cover seen from a little further away.
    fov.curve = engine::AnimationCurve::EaseInOut(0.0f, 55.0f, 0.4f, 62.0f);
    binder.fovAnimator = &fov;
    screens.binderRig = rig;
    Quad(rig, "Table", {0, 0, kBinderDistance + 0.3f}, {6, 4}, Unlit(Color(0.3f, 0.2f, 0.14f)));

    // The binder drops in from above; its base turns the pages' up towards the camera.
    GameObject* drop = GameObject::CreateChild(rig, "Binder");
    drop->transform()->SetLocalPosition({0.25f, -0.12f, kBinderDistance});
    auto& fall = drop->AddComponent<WorldObjectAnimate>();
    // The curve falls from 1 to 0 and scales positionDelta, so the binder starts 0.8 above its
    // place and arrives there after 0.35 seconds.
    fall.curve = engine::AnimationCurve({{0.0f, 1.0f}, {0.35f, 0.0f}});
    fall.animatePosition = true;
    fall.positionDelta = {0, 0.8f, 0};
    binder.binderDrop = &fall;
    Quad(drop, "Back", {0, 0, 0.03f}, {kPageWidth * 2 + 0.1f, kPageHeight + 0.1f}, Unlit(kLeather));
    GameObject* base = GameObject::CreateChild(drop, "Pages");
    // After this tilt a page's local y points at the camera. Raising a page in y brings it nearer
    // the viewer, and PageDrawOrder reads that same height.
    base->transform()->SetLocalEulerAngles({-90, 0, 0});
    GameObject* spawn = GameObject::CreateChild(base, "PageSpawnPoint");
    // Half a page to the right puts the page's spine at x = 0.67 - 0.67 = 0, the middle of the
    // binder, so a turned page comes to lie on the left half.
    spawn->transform()->SetLocalPosition({kPageWidth / 2, 0, 0});
    binder.binderPageSpawnPoint = spawn;

    GameObject* screen = engine::RectTransform::Create(*parts.canvas, "BinderScreen").gameObject();
    screen->GetComponent<engine::RectTransform>()->StretchToParent();
    screens.binderScreen = screen;

    // The cover, over the pages.
    GameObject* coverParent = GameObject::CreateChild(base, "CoverPoint");
    // The 0.02 lift belongs to this parent, so the cover's own local height is 0 and adds nothing
    // to its draw order. That is why the cover gets a high base order below.
    coverParent->transform()->SetLocalPosition({kPageWidth / 2, 0.02f, 0});
    PageParts cover = MakePage(coverParent, *screen, "Cover", kLeather);
    cover.page->GetComponent<PageDrawOrder>()->baseOrder = 100;  // over every page
    cover.handler->setIcon->gameObject()->SetActive(false);
    // Added to the cover's text group, so it appears and disappears together with the cover's
    // other labels.
    Words(*cover.handler->pageTexts.Get(), "Title", "Binder", {0.5f, 1.0f}, {0, 0}, {600, 80}, 56, kGold);
    Quad(cover.face, "Emblem", {0, 0.05f, -0.002f}, {0.42f, 0.42f}, Unlit(kGold));
    binder.binderFront = cover.page;

    // The pockets of a page follow the first set's rarities; every set has the same (the content
    // check holds them to it). The catalogue is read after the scene is built.
    const engine::Ref<GameObject> screenRef(screen);
    // The function keeps a Ref to the screen and uses it without a test, so the screen must still
    // exist whenever a page is made.
    binder.pageTemplate = [screenRef](GameObject* parent) {
        std::size_t rares = 0, uncommons = 0, commons = 0;
        const auto& sets = CardLibraryManager::setList;
        // With no sets loaded the three counts stay 0 and the page comes out without pockets,
        // where front() on an empty list would be undefined.
        if (!sets.empty())
            for (const std::int32_t id : sets.front()->cards) {
                // The result is used at once, so each id in the first set must have a card in the
                // library. A rarity other than Rare or Uncommon is counted as common.
                const auto rarity = CardLibraryManager::GetCardById(id)->rarity;
                (rarity == Types::CardRarity::Rare ? rares : rarity == Types::CardRarity::Uncommon ? uncommons : commons)++;
            }
        return MakeSetPage(parent, *screenRef.Get(), rares, uncommons, commons);
    };
    binder.legendaryPageTemplate = [screenRef](GameObject* parent) { return MakeLegendaryPage(parent, *screenRef.Get()); };

    auto& hint = Rect(*screen, "Hint", {0.5f, 0.0f}, {120, 40}, {900, 60});
    hint.SetPivot({0.5f, 0.0f});
    Fill(hint, kPanel);
    Words(*hint.gameObject(), "Text", "Open the collection and drag a Mint card onto its pocket", {0.5f, 0.5f}, {0, 0},
          {880, 60}, 26, Color(0.9f, 0.9f, 1.0f));
    hint.gameObject()->SetActive(false);
    binder.hint = hint.gameObject();

    // The centre at 520 with width 90 puts the button's left edge at 475, to the right of the 440
    // that the owned-cards panel takes up when open.
    auto& previous = MakeButton<MwButtons::GenericUIButton>(*screen, "PreviousPage", "<", {0.0f, 0.5f}, {520, 0},
                                                            {90, 140}, 64);
    auto& next = MakeButton<MwButtons::GenericUIButton>(*screen, "NextPage", ">", {1.0f, 0.5f}, {-70, 0}, {90, 140}, 64);
    // The listeners keep a Ref and test it, so a press does nothing when no manager is behind it.
    const engine::Ref<CardBinderManager> binderRef(&binder);
    previous.selectEvent.AddListener([binderRef] {
        if (binderRef) binderRef->SwitchSet(false);
    });
    next.selectEvent.AddListener([binderRef] {
        if (binderRef) binderRef->SwitchSet(true);
    });
    binder.previousSetButton = previous.gameObject();
    binder.nextSetButton = next.gameObject();
    MakeButton<MwButtons::ExitToRoomButton>(*screen, "Back", "Back", {1.0f, 0.0f}, {-110, 70}, {180, 80}, 34);
    // Both halves of the view start switched off. SetUpStates hands them to the binder's UI state.
    screen->SetActive(false);
    rig->SetActive(false);

    // On the counter between the phone and the laptop, there once it is unlocked: clear of the
    // visitor at the checkout, whom a tap over the counter must still reach.
    GameObject* mesh = GameObject::CreateChild(parts.room, "RoomBinder");
    mesh->transform()->SetLocalPosition({2.75f, 1.03f, 1.15f});
    SceneParts::Box(mesh, "Cover", {0, 0, 0}, {0.42f, 0.06f, 0.32f}, kLeather);
    SceneParts::Box(mesh, "Pages", {0.01f, 0, 0}, {0.4f, 0.045f, 0.3f}, kPaper);
    GameObject* collider = GameObject::CreateChild(mesh, "Collider");
    // Scaled larger than the cover, 0.5 by 0.4 against 0.42 by 0.32, to make the small book easier
    // to hit. It is a child of the mesh, so while the mesh is inactive it cannot be hit either.
    collider->transform()->SetLocalScale({0.5f, 0.2f, 0.4f});
    collider->SetTag("RoomObject");
    collider->AddComponent<engine::BoxCollider>();
    collider->AddComponent<FocusOnMouseHover>().focussableObject = RoomFocusManager::FocussableObjectType::Binder;
    mesh->SetActive(false);
    binder.binderMesh = mesh;
    RoomFocusManager::FocussableObject focus;
    focus.type = RoomFocusManager::FocussableObjectType::Binder;
    // Names the state that SetUpStates fills; focusing the book and showing the binder's screen
    // meet through this value.
    focus.uiStateType = UIStateType::CardBinderState;
    focus.objectMesh = mesh;
    focus.colliderObject = collider;
    focus.tooltipText = "Binder";
    // The list stores a copy, so all fields must be set before this call.
    Find<RoomFocusManager>(parts.root).focussableObjects.push_back(focus);

    // The wall above the waiting table shows the binder's first cards, as they are placed.
    GameObject* wall = GameObject::CreateChild(parts.room, "BinderWall");
    wall->transform()->SetLocalPosition({-3.4f, 2.7f, 3.93f});
    for (int i = 0; i < 18; ++i) {
        GameObject* spot = GameObject::CreateChild(wall, "WallCard " + std::to_string(i));
        // Two rows of nine. Spot 10 has column 1, so x = (1 - 4) * 0.2 = -0.6, and it belongs to
        // the lower row at -0.16.
        spot->transform()->SetLocalPosition({(static_cast<float>(i % 9) - 4.0f) * 0.2f, i < 9 ? 0.16f : -0.16f, 0});
        WorldCardHandler& view = CardFace(spot, {0.16f, 0.224f});
        // The view's object appears and grows into place when its copy has been placed.
        auto& arrive = view.gameObject()->AddComponent<WorldObjectAnimate>();
        arrive.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.3f, 1.0f);
        arrive.animateScale = true;
        arrive.startScale = {0.2f, 0.2f, 0.2f};
        // Added to the start scale it gives 0.2 + 0.8 = 1, the full size, once the curve reaches
        // 1.
        arrive.scaleDelta = {0.8f, 0.8f, 0.8f};
        arrive.initialized = true;
        // The position in this list is the spot's number, so the order of the loop decides which
        // place on the wall each entry stands for.
        binder.binderCardsInStore.emplace_back(&view);
        view.gameObject()->SetActive(false);
    }
}

// ---- the owned-cards panel ----

constexpr float kPanelWidth = 440.0f;
// Used for the tile and for the grid's cell, which must agree. It leaves 40 of the panel's width
// free.
const Vector2 kTileSize{400.0f, 104.0f};

// Anchor and pivot are both at the right middle, so the position gives the distance between the
// mark's right edge and the tile's. At -8 a mark 100 wide ends 108 from the edge, and the second
// column at -112 leaves a gap of 4. Marks start hidden.
GameObject* Mark(GameObject& parent, const std::string& name, const std::string& english, Vector2 position,
                 Vector2 size, const Color& colour) {
    auto& rect = Rect(parent, name, {1.0f, 0.5f}, position, size);
    rect.SetPivot({1.0f, 0.5f});
    Fill(rect, colour);
    Words(*rect.gameObject(), "Label", english, {0.5f, 0.5f}, {0, 0}, size, 18, Color::white());
    rect.gameObject()->SetActive(false);
    return rect.gameObject();
}

// The root object carries the body, the colliders and the button, while what is drawn sits in a
// child. The focus animation can then enlarge the picture without changing the area that reacts to
// the pointer.
GameObject* MakeTile(GameObject* section) {
    auto& rect = engine::RectTransform::Create(*section, "CardTile");
    rect.SetSizeDelta(kTileSize);
    GameObject* object = rect.gameObject();
    // A kinematic body is not moved by gravity or collisions, so the tile stays where the grid and
    // the scrolling put it.
    auto& body = object->AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    // 96 high in a row pitch of 104 + 8 = 112, which leaves 16 between the boxes of neighbouring
    // tiles.
    auto& small = Trigger(*object, {kTileSize.x, kTileSize.y - 8});
    // 164 high and centred 30 lower, the box runs from 52 above the tile's centre, its top edge,
    // to 112 below it, 60 past its bottom edge.
    auto& big = Trigger(*object, {kTileSize.x, kTileSize.y + 60}, {0, -30});
    big.SetEnabled(false);
    auto& tile = object->AddComponent<CardOwnedButton>();
    tile.smallCollider = &small;
    tile.bigCollider = &big;
    // Names the box in use at the start, so it has to match the one left enabled above.
    tile.collider = &small;
    tile.canBeSelected = true;
    tile.isDirectionalSelectable = true;

    auto& visible = Rect(*object, "Tile", {0.5f, 0.5f}, {0, 0}, kTileSize);
    visible.SetPivot({0.5f, 0.5f});
    Fill(visible, Color(0.3f, 0.3f, 0.35f, 0.6f));
    GameObject& v = *visible.gameObject();
    tile.tile = &v;
    auto& gradient = Rect(v, "Gradient", {0.5f, 0.5f}, {0, 0}, kTileSize);
    gradient.SetPivot({0.5f, 0.5f});
    Fill(gradient, Color(0, 0, 0, 0.25f));
    tile.gradientTexture = gradient.gameObject();
    auto& picture = Rect(v, "Card", {0.0f, 0.5f}, {10, 0}, {280, 90});
    picture.SetPivot({0.0f, 0.5f});
    picture.gameObject()->AddComponent<CardImageHandler>();
    SceneParts::Plain(*picture.gameObject(), "Name", {0.0f, 0.5f}, {0, 0}, {280, 90}, 24, Color::white(),
                      engine::HorizontalAlignment::Left);
    tile.cardUiElement = picture.gameObject();
    tile.forSaleIndicator = Mark(v, "ForSale", "On sale", {-8, 30}, {100, 30}, Color(0.2f, 0.5f, 0.3f));
    tile.newIndicator = Mark(v, "New", "New", {-8, -4}, {100, 30}, Color(0.75f, 0.25f, 0.3f));
    tile.chartIndicator = Mark(v, "Trending", "Trending", {-8, -36}, {100, 30}, Color(0.8f, 0.5f, 0.1f));
    tile.soldInClearanceSaleIndicator = Mark(v, "Clearance", "Clearance", {-112, 30}, {100, 30}, Color(0.45f, 0.3f, 0.6f));
    tile.favouriteIndicator = Mark(v, "Favourite", "*", {-112, -36}, {34, 30}, Color(0.85f, 0.7f, 0.1f));
    // The same star one step higher: it stands beside the New mark, the other one beside Trending.
    tile.offsetFavouriteIndicator = Mark(v, "FavouriteBeside", "*", {-112, -4}, {34, 30}, Color(0.85f, 0.7f, 0.1f));
    // Focused, the tile grows a little.
    auto& glow = v.AddComponent<UIElementAnimate>();
    glow.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.15f, 1.0f);
    glow.animateScale = true;
    glow.startSize = Vector3::one();
    glow.finalSize = {1.04f, 1.04f, 1.0f};
    tile.focusAnimation = &glow;
    return object;
}

// Everything hangs under one full-screen anchor, so hiding that hides handle, panel and hover area
// together. The panel has two nested parts: the body, which the manager gets as ownedCardsOffset,
// and the content within it, which has its own short slide.
GameObject* BuildPanel(const Parts& parts) {
    auto& panel = Find<OwnedCardsUIManager>(parts.root);
    GameObject* anchorObject = engine::RectTransform::Create(*parts.canvas, "Collection").gameObject();
    anchorObject->GetComponent<engine::RectTransform>()->StretchToParent();
    panel.collectionAnchor = anchorObject;

    // The handle on the left edge, shown while the panel is shut.
    // Low on the edge: a touch device lifts the owned cards' strip.
    auto& handle = Rect(*anchorObject, "CollectionHandle", {0.0f, 0.5f}, {0, -330}, {64, 300});
    Fill(handle, kPanel);
    // The label is laid out 300 wide and then turned by 90 degrees, so it runs along the handle's
    // height of 300.
    Words(*handle.gameObject(), "Label", "Collection", {0.5f, 0.5f}, {0, 0}, {300, 60}, 26, kGold)
        .transform()
        ->SetLocalEulerAngles({0, 0, 90});
    Trigger(*handle.gameObject(), {64, 300}, {32, 0});
    handle.gameObject()->AddComponent<MwButtons::HoverOpenAnchor>().cardInventory = true;
    panel.toggleOnOwnedCardsOpen.emplace_back(handle.gameObject());

    // Starts at x -800. With a width of 440 its right edge is at -360, well outside the screen.
    auto& body = Rect(*anchorObject, "OwnedCards", {0.0f, 0.0f}, {-800, 0}, {kPanelWidth, 1080});
    body.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // Once the anchors stretch from bottom to top, the height in the size delta is added to the
    // parent's height. It has to be reset to 0 here, or the 1080 given above would come on top of
    // the full height.
    body.SetSizeDelta({kPanelWidth, 0});
    panel.ownedCardsOffset = &body;
    // The area over the open panel, a little wider than it: leaving it shuts the panel.
    auto& closeArea = Rect(*anchorObject, "HoverCloseArea", {0.0f, 0.5f}, {0, 0}, {kPanelWidth + 40, 1080});
    auto& area = Trigger(*closeArea.gameObject(), {kPanelWidth + 40, 1080}, {(kPanelWidth + 40) / 2, 0});
    // Off at the start because the panel is shut; the manager holds the box through
    // hoverCloseArea.
    area.SetEnabled(false);
    closeArea.gameObject()->AddComponent<MwButtons::HoverCloseAnchor>().cardInventory = true;
    panel.hoverCloseArea = &area;
    // The contents slide in from the edge as the panel opens.
    auto& content = engine::RectTransform::Create(*body.gameObject(), "Content");
    content.StretchToParent();
    Fill(content, kPanel);
    GameObject& b = *content.gameObject();
    // Placed on the content and not on the body, so the slide and the body's own position do not
    // overwrite each other.
    auto& slide = b.AddComponent<BasicTranslation>();
    slide.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.18f, 1.0f);
    slide.startingOffset = {60, 0, 0};
    slide.randomizeStartAmount = 0.0f;
    panel.ownedCardsOpenAnimation = &slide;

    Words(b, "Title", "Collection", {0.5f, 1.0f}, {0, -16}, {kPanelWidth - 20, 50}, 34, kGold);
    auto& sort = MakeButton<MwButtons::GenericUIButton>(b, "SortButton", "", {0.0f, 1.0f}, {150, -92},
                                                        {280, 50}, 22);
    // Overrides MakeButton's default: hovering is reported to the manager through the listeners
    // below, and the manager holds this button's image.
    sort.recolourOnFocus = false;
    const engine::Ref<OwnedCardsUIManager> panelRef(&panel);
    sort.selectEvent.AddListener([panelRef] {
        if (panelRef) panelRef->ChangeCardSorting();
    });
    sort.hoverStartEvent.AddListener([panelRef] {
        if (panelRef) panelRef->ToggleHoverSortButton(true);
    });
    sort.hoverEndEvent.AddListener([panelRef] {
        if (panelRef) panelRef->ToggleHoverSortButton(false);
    });
    panel.sortButtonImage = sort.GetComponent<engine::Image>();
    // Relies on MakeButton naming its text child "Label"; renaming it there would leave this
    // lookup without a result.
    panel.currentSortText = sort.gameObject()->FindChild("Label")->GetComponent<engine::Text>();
    // No listener is added, unlike the sort button: what a press does comes from the button's
    // type.
    auto& close = MakeButton<MwButtons::CloseOwnedCardsButton>(b, "Close", "×", {1.0f, 1.0f}, {-40, -92}, {60, 50}, 30);
    (void)close;

    auto& view = Rect(b, "Scroll", {0.5f, 1.0f}, {0, -126}, {kTileSize.x + 16, 0});
    view.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    view.SetPivot({0.5f, 1.0f});
    // With stretched anchors the height is the parent's less 140. The top is 126 below the panel's
    // top, which leaves 14 free at the bottom.
    view.SetSizeDelta({kTileSize.x + 16, -140});
    // The mask cuts the tiles to the shape of the Image on this same object. Fill supplies that
    // Image fully transparent, so it gives a shape without being seen.
    view.gameObject()->AddComponent<engine::Mask>().showMaskGraphic = false;
    Fill(view, Color(0, 0, 0, 0));
    // A collider does not stretch with the rectangle. 940 is the view's height on a canvas 1080
    // high, 1080 - 140, and the offset is half of it downwards.
    Trigger(*view.gameObject(), {kTileSize.x + 16, 940}, {0, -470});
    auto& scroll = view.gameObject()->AddComponent<ScrollContainerLogic>();
    panel.ownedCardsScrollContainer = &scroll;
    auto& section = Rect(*view.gameObject(), "Tiles", {0.5f, 1.0f}, {0, 0}, {kTileSize.x, 0});
    // One object is both the part that scrolls and the part that holds the grid, so its position
    // and its layout belong together.
    scroll.scrollingSectionObject = section.gameObject();
    scroll.gridLayoutObject = section.gameObject();
    section.SetPivot({0.5f, 1.0f});
    auto& grid = section.gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kTileSize;
    grid.spacing = {0, 8};
    grid.constraintCount = 1;
    panel.cardScrollingSection = section.gameObject();
    // Needs no captured state: a tile is built from its parent alone, and the manager fills it in
    // afterwards.
    panel.cardTileTemplate = [](GameObject* parent) { return MakeTile(parent); };
    // A child of the view and not of the scrolling section, so it marks the view's middle however
    // far the tiles have moved.
    auto& midpoint = Rect(*view.gameObject(), "Midpoint", {0.5f, 0.5f}, {0, 0}, {1, 1});
    panel.ownedCardsScrollMidpoint = midpoint.gameObject();

    auto& leftArea = Rect(*anchorObject, "CloseFocussedAreaLeft", {0.0f, 0.0f}, {0, 0}, {8, 8});
    panel.closeFocussedAreaLeft = leftArea.gameObject();
    anchorObject->SetActive(false);
    return anchorObject;
}

}  // namespace

// Needs the managers in place under parts.root, since a missing one throws. BuildBinder fills the
// binder's handles in screens, and the panel's handle is its return value.
Screens Build(const Parts& parts) {
    Screens screens;
    BuildBinder(parts, screens);
    screens.collection = BuildPanel(parts);
    return screens;
}

// Call after Build with the handles it returned.
void SetUpStates(UIStateManager& ui, const Screens& screens) {
    // Taken by reference so that the assignments below change the manager's own state and not a
    // copy.
    UIStateManager::UIState& state = ui.GetUIStateObjectFromState(UIStateType::CardBinderState);
    state.cameraPosition = screens.binderRig;
    state.UIObject = screens.binderScreen;
    state.ManagerObject = screens.binderObject;
    state.hideRequests = true;
    state.hideWeeklyGoal = true;
    state.hideTwitterTab = true;
    // Set on the UI manager itself and not on the binder's state, so the collection panel is not
    // tied to that one state.
    ui.cardCollection = screens.collection;
}

}  // namespace ZedoRodaCollection
