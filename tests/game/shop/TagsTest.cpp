/*
 * Exercises price tags in a small shop scene, from the hand, through the menu or a drop onto a
 * card, to the sale or return of that card. The fixture builds a canvas of tiles and wires it into
 * the shop's tag manager and selection screen before the scene runs. Its tests then act on
 * tags->ownedTags, the shared list of tags in hand, and read the results back from tiles, listings
 * and the day's schedule. Two tests go without that flow: one starts a scene with mismatched data
 * and reads the log, the other renders tags in the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/ToTextUtilities.h"
#include "game/flow/DayEventManager.h"
#include "game/room/DecorationManager.h"
#include "game/shop/SelectTagUi.h"
#include "game/shop/TagUIElement.h"
#include "game/shop/WorldTagHandler.h"
#include "game/ui/NotificationCircle.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIElementAnimate.h"

namespace {

using engine::Color;
using TagRef = std::shared_ptr<Types::Tag>;
using Effect = Types::TagEffect;

// One tile as the menu and the selection screen make it: the picture under a pop animation, the
// name, the count and the discount.
MwButtons::TagUIElement& AddTile(engine::GameObject& parent, const std::string& name) {
    auto& tile = engine::RectTransform::Create(parent, name);
    tile.SetSizeDelta({100, 120});
    auto& element = tile.gameObject()->AddComponent<MwButtons::TagUIElement>();
    auto& pop = engine::RectTransform::Create(*tile.gameObject(), "Pop");
    // The pop animation sits on its own object between the tile and the picture, so its scale
    // reaches the picture but not the name, count or discount, which hang directly under the tile.
    auto& grow = pop.gameObject()->AddComponent<UIElementAnimate>();
    grow.animateScale = true;
    grow.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.2f, 0.0f}});
    element.sprite =
        &engine::RectTransform::Create(*pop.gameObject(), "Sprite").gameObject()->AddComponent<engine::Image>();
    element.name =
        &engine::RectTransform::Create(*tile.gameObject(), "Name").gameObject()->AddComponent<engine::Text>();
    element.countText =
        &engine::RectTransform::Create(*tile.gameObject(), "Count").gameObject()->AddComponent<engine::Text>();
    element.discount =
        &engine::RectTransform::Create(*tile.gameObject(), "Off").gameObject()->AddComponent<engine::Text>();
    return element;
}

// The small shop with five tag kinds, a tag menu with a tile per kind and a three-pack selection
// screen, in the room with the shop open.
struct TagFixture : ShopFloorFixture {
    // tiles[i] belongs to the kind at tags->tags[i]. These are plain pointers to components that
    // live on scene objects, valid as long as the game is.
    std::vector<MwButtons::TagUIElement*> tiles;
    SelectTagUi* selection = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* handle = nullptr;

    // Leaves the id unset. The first test checks that a tag's id equals its place in tags->tags,
    // so the order of the list in SetUp decides which number means which kind.
    static TagRef Kind(const std::string& name, float priceModifier, int reputation, Effect effect, int pack) {
        auto t = std::make_shared<Types::Tag>();
        t->name = name;
        t->priceModifier = priceModifier;
        t->reputationAmount = reputation;
        t->effect = effect;
        t->numberOfCopiesInPack = pack;
        return t;
    }
    void SetUp() override {
        ShopFloorFixture::SetUp();
        // Only stored here and run later, so the canvas, tiles and lists are in place before the
        // calls after Open() use them. Everything the tag manager and the selection screen point
        // to is made in this one step.
        beforeStart = [this] {
            auto& canvas = game.Spawn("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            menu = engine::RectTransform::Create(canvas, "TagMenu").gameObject();
            handle = engine::RectTransform::Create(canvas, "TagAnchor").gameObject();
            auto& area = menu->AddComponent<engine::BoxCollider2D>();
            // Each kind covers a different case: a price below, above and at 1.0, a reputation
            // gain, loss and zero, and two special effects. The tests address them by position: 0
            // Cheap, 1 Dear, 2 Plain, 3 Creator, 4 Magnet.
            tags->tags = {Kind("Cheap", 0.5f, 2, Effect::None, 4), Kind("Dear", 1.5f, -1, Effect::None, 3),
                          Kind("Plain", 1.0f, 0, Effect::None, 5), Kind("Creator", 1.0f, 0, Effect::CustomerCreator, 2),
                          Kind("Magnet", 1.0f, 0, Effect::CustomerAttractor, 2)};
            tags->tags[4]->descriptionText = "Customers looking for a card go to this one first";
            // Only Cheap gets a discount text, which lets the menu test expect a visible discount
            // on tile 0 and a hidden one on tile 1.
            tags->tags[0]->discountText = "-50%";
            // Pictures, colours and spots are parallel to the kinds and must have one entry for
            // each. The red part grows by 0.1 per kind, from 0.0 for kind 0 to 0.4 for kind 4, so
            // a colour taken from the wrong index would show.
            for (std::size_t i = 0; i < tags->tags.size(); ++i) {
                tags->tagSprites.push_back(engine::Sprite::Create(engine::Texture2D::Create(4, 4)));
                tags->tagColours.push_back(Color(0.1f * static_cast<float>(i), 0.5f, 0.5f));
                auto& spot = engine::RectTransform::Create(*menu, "Spot " + std::to_string(i));
                tiles.push_back(&AddTile(*spot.gameObject(), "Tile"));
                // The manager gets the spot, not the tile; the tile is the spot's child.
                tags->tagSpots.emplace_back(spot.gameObject());
            }
            tags->hoverCloseArea = &area;
            tags->tagMenuParent = menu;
            tags->tagAnchor = handle;
            auto& badge = engine::RectTransform::Create(*handle, "Badge");
            tags->notiCircle = &badge.gameObject()->AddComponent<NotificationCircle>();
            tags->tagTip = &engine::RectTransform::Create(*menu, "Tip").gameObject()->AddComponent<engine::Text>();
            selection = root->GetComponentInChildren<SelectTagUi>(true);
            // Three packs out of five kinds leaves enough kinds for every pack to differ. The
            // scene data test further down shows what is logged when there are fewer kinds than
            // packs.
            for (int i = 0; i < 3; ++i) {
                selection->tagElements.emplace_back(&AddTile(canvas, "Pack " + std::to_string(i)));
                selection->highlightElements.emplace_back(&game.Spawn("Highlight " + std::to_string(i)));
            }
            selection->ConfirmButton = &game.Spawn("Confirm").AddComponent<MwButtons::GenericUIButton>();
            selection->confirmButtonDisabledIndicator = &game.Spawn("ConfirmDisabled");
        };
        Open();
        tags->ToggleTagsUnlocked(true);
        // The room state has to allow tags before the switch into it, or the menu would stay shut
        // in the tests.
        ui->GetUIStateObjectFromState(UIStateManager::UIStateType::RoomState).showTags = true;
        ui->SwitchState(UIStateManager::UIStateType::RoomState);
        // The menu does not open in the same frame in which the room comes back, so one frame
        // passes before a test starts.
        game.Step();
    }
    // Gives the shared tag object itself, not a copy, so comparing with it tests for the same
    // object. It says nothing about being in hand: Owned(2) is valid even when Held(2) is 0.
    TagRef Owned(int id) const { return tags->tags[static_cast<std::size_t>(id)]; }
    int Held(int id) const {
        int n = 0;
        // The comparison adds 1 for each match, so several copies of one kind are counted
        // separately.
        for (const auto& t : tags->ownedTags) n += t->Id() == id;
        return n;
    }
    // The tag the cursor drags, dropped onto the stand.
    void DropOn(int stand, int id) {
        // Puts the cursor into the dragging state by hand instead of simulating the mouse, then
        // lets the stand take the tag. The hand is not touched here, so any change in Held() after
        // a drop comes from the shop's own code.
        auto* cursor = root->GetComponent<CursorManager>();
        cursor->draggingTag = true;
        cursor->currentlyDraggingTag = Owned(id);
        standComponents[static_cast<std::size_t>(stand)]->AddTagToStand();
    }
    int ArrivalsAt(float hour) const {
        int n = 0;
        // Times are floats, so an event counts when it lies within 0.0001 of the hour. Other event
        // types at the same hour are left out.
        for (const auto& e : root->GetComponentInChildren<DayEventManager>(true)->dayEventSchedule)
            n += e.type == DayEventManager::DayEventType::CustomerEntering && std::abs(e.timeOccurring - hour) < 1e-4f;
        return n;
    }
};

// The copies in hand and the colour of each mark of a tooltip row, as the cursor's label shows
// the rows: one under the other in one text.
std::vector<Color> MarkColours(const MwButtons::TagUIElement& tile) {
    std::string joined;
    // The rows are joined before parsing because a colour left open in one row would run on into
    // the next. Parsing each row alone would hide that.
    for (const auto& v : tile.tooltipStatValues) joined += (joined.empty() ? "" : "\n") + v;
    std::vector<Color> colours;
    // White is the base colour, so a mark without a colour of its own comes back white. Line
    // breaks are dropped, which leaves one entry per visible character.
    for (const auto& c : engine::RichText::Parse(joined, Color::white(), 20.0f).characters)
        if (!c.isLineBreak()) colours.push_back(c.color);
    return colours;
}

}  // namespace

TEST_F(TagFixture, TheMenuShowsEachKindsCopiesAndGreysOutAndSkipsTheRest) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tags->tags[static_cast<std::size_t>(i)]->Id(), i) << "the id is the place";
    // Added out of order on purpose: 3, 0, 3 has to read 0, 3, 3 once the menu is open.
    for (int id : {3, 0, 3}) tags->ModifyOwnedTags(Owned(id), true);
    EXPECT_EQ(tags->notiCircle->gameObject()->activeSelf(), true) << "the badge counts the tags in hand";

    tags->ToggleTagMenu(true, false, false);
    ASSERT_TRUE(tags->TagsOpen());
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(handle->activeSelf());
    EXPECT_FALSE(root->GetComponentInChildren<RoomFocusManager>(true)->canFocusRoom)
        << "the room waits while it is open";
    EXPECT_EQ(tags->ownedTags, (std::vector<TagRef>{Owned(0), Owned(3), Owned(3)})) << "sorted by kind";
    // One entry per kind, from the three tags added above: one Cheap, two Creator. A zero means an
    // empty count text, a skipped tile, a disabled collider and the dark picture.
    const std::vector<int> counts = {1, 0, 0, 2, 0};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        EXPECT_EQ(tiles[i]->count, counts[i]);
        EXPECT_EQ(tiles[i]->countText->text(), counts[i] ? std::to_string(counts[i]) : "");
        EXPECT_EQ(tiles[i]->skipOver, counts[i] == 0);
        EXPECT_EQ(tiles[i]->collider->enabled(), counts[i] > 0) << "a tile without copies cannot be hovered";
        EXPECT_EQ(tiles[i]->sprite->color, counts[i] ? Color(0.85f, 0.85f, 0.85f, 1) : Color(0.1f, 0.1f, 0.1f, 1));
    }
    EXPECT_TRUE(tiles[0]->discount->gameObject()->activeSelf());
    EXPECT_EQ(tiles[0]->discount->color, tags->tagColours[0]);
    EXPECT_FALSE(tiles[1]->discount->gameObject()->activeSelf());
    EXPECT_EQ(tags->tagTip->text(), "Drag onto a card for sale");
    // Gives the open menu some frames in which it could have focused a tile, so the null focus
    // below means something.
    game.StepSeconds(0.05f);
    EXPECT_EQ(root->GetComponent<ControllerManager>()->currentlyFocussedSelectable.Get(), nullptr)
        << "no controller, no focus";

    // Closing within a hundredth of a second of opening is refused; a frame later it closes.
    tags->ToggleTagMenu(true, false, false);
    // With the timer at zero the close is still refused in the frame of the opening. The step
    // after it is what lets the same call succeed.
    tags->closeCooldownTimer = 0.0f;
    tags->ToggleTagMenu(false, false, false);
    EXPECT_TRUE(tags->TagsOpen());
    game.Step();
    tags->ToggleTagMenu(false, false, false);
    EXPECT_FALSE(tags->TagsOpen());
    EXPECT_TRUE(handle->activeSelf());
    EXPECT_FALSE(tags->hoverCloseArea->enabled());

    // Not in a screen that hides the tags, and not in the frame the room comes back.
    ui->SwitchState(UIStateManager::UIStateType::LaptopState);
    // The frame passes first so that the refusal is owed to the laptop screen and not to the
    // switch having just happened. After the return to the room the order is reversed: no step,
    // refused; one step, opened.
    game.Step();
    tags->ToggleTagMenu(true, false, false);
    EXPECT_FALSE(tags->TagsOpen());
    ui->SwitchState(UIStateManager::UIStateType::RoomState);
    tags->ToggleTagMenu(true, false, false);
    EXPECT_FALSE(tags->TagsOpen());
    game.Step();
    tags->ToggleTagMenu(true, false, false);
    EXPECT_TRUE(tags->TagsOpen());

    // No Plain tag was ever added, so the hand must keep its three tags.
    tags->ModifyOwnedTags(Owned(2), false);
    EXPECT_EQ(tags->ownedTags.size(), 3u) << "a tag not in hand is not taken";
}

// The rows' marks keep their own colours: the reputation of a tag of no reputation is plain even
// under a coloured price row.
TEST_F(TagFixture, TheTooltipRowsMarkPriceAndReputationEachInItsOwnColour) {
    // The price mark follows the modifier and the reputation mark the sign of the amount. Cheap at
    // 0.5 and Plain at exactly 1.0 both give the negative price colour, Dear at 1.5 the positive
    // one. Plain's reputation of 0 must come out white, which fails if the price row's colour
    // leaks into it.
    const Color positive = ToTextUtilities::GetPositiveColour(), negative = ToTextUtilities::GetNegativeColour();
    struct Case {
        int id;
        std::vector<Color> marks;  // the price mark, then the reputation mark
    } const cases[] = {
        {0, {negative, positive}},
        {1, {positive, negative}},
        {2, {negative, Color::white()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Owned(c.id)->name);
        auto* tile = tiles[static_cast<std::size_t>(c.id)];
        tile->SetUpElement(Owned(c.id), 1);
        EXPECT_EQ(tile->tooltipStatNames, (std::vector<std::string>{"Card Price", "Reputation"}));
        EXPECT_TRUE(tile->tooltipText.empty());
        // Comparing whole vectors also fixes the number of marks: each of the two rows must show
        // exactly one visible character.
        EXPECT_EQ(MarkColours(*tile), c.marks);
    }
    // A kind with a description shows that text in place of the price and reputation rows.
    tiles[4]->SetUpElement(Owned(4), 1);
    EXPECT_EQ(tiles[4]->tooltipText, "Customers looking for a card go to this one first");
    EXPECT_TRUE(tiles[4]->tooltipStatNames.empty());
}

// The dragged tag goes onto the card and takes its price; the tag it replaces comes back, and a
// CustomerCreator tag stays until its card sells.
TEST_F(TagFixture, ADroppedTagPricesTheCardAndTheTagItReplacesComesBack) {
    List(0, 3);  // at 4.00
    for (int id : {0, 1, 3, 3}) tags->ModifyOwnedTags(Owned(id), true);
    DropOn(0, 0);
    // A reference to the slot's pointer, so the checks below follow whatever the stand's listing
    // holds after each drop.
    const auto& listing = stands->listings[0].second;
    EXPECT_EQ(listing->GetTag(), Owned(0));
    // 4.00 times Cheap's 0.5 is 2.00.
    EXPECT_EQ(listing->price, Price("2.00"));
    EXPECT_TRUE(tags->tagDraggedOntoCard);
    EXPECT_TRUE(standComponents[0]->tagParent->activeSelf());
    EXPECT_EQ(Held(0), 0);

    // The new tag works from the price before any tag: 4.00 times 1.5 is 6.00. Working from the
    // already halved 2.00 would give 3.00.
    DropOn(0, 1);
    EXPECT_EQ(listing->GetTag(), Owned(1));
    EXPECT_EQ(listing->price, Price("6.00"));
    EXPECT_EQ(Held(0), 1) << "the replaced tag is back in hand";
    EXPECT_EQ(Held(1), 0);

    // The Creator tag replaces Dear, which returns to the hand, and one of the two Creator copies
    // is used. The Cheap tag dropped next is refused and must stay in hand, so each of the three
    // kinds ends with one copy held.
    DropOn(0, 3);
    DropOn(0, 0);
    EXPECT_EQ(listing->GetTag(), Owned(3)) << "a CustomerCreator tag is not replaced";
    EXPECT_EQ(Held(0), 1);
    EXPECT_EQ(Held(3), 1);
    EXPECT_EQ(Held(1), 1);

    // A sale uses the tag up; a card taken back brings its tag back to the hand.
    const auto sold = List(1, 1), kept = List(2, 2);
    // Both drops take the last copy of their kind out of the hand. The flag on removal then
    // decides the rest: false, as for a sale, leaves Cheap at 0, and true brings Dear back to 1.
    DropOn(1, 0);
    DropOn(2, 1);
    stands->RemoveCardFromSale(sold, false);
    stands->RemoveCardFromSale(kept, true);
    EXPECT_EQ(Held(0), 0) << "sold with its card";
    EXPECT_EQ(Held(1), 1) << "back with its card";
}

TEST_F(TagFixture, ACustomerCreatorTagBringsABuyerAtTheOpeningOrAtOnceButNotInTheEvening) {
    using TS = GameTurnManager::TurnState;
    struct Case {
        TS state;
        float hour;
        int arrivals;
    } const cases[] = {{TS::Morning, 9.2f, 1}, {TS::OpenShop, 0.0f, 1}, {TS::Evening, 0.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        List(1, 0);
        // Each case uses up the one Creator tag it adds, since the card leaves at the end without
        // returning it. The next case therefore starts with none in hand.
        tags->ModifyOwnedTags(Owned(3), true);
        turns->turnState = c.state;
        // Counted just before the drop, because the schedule carries over between cases and may
        // hold arrivals already. Despite its name, evening is the sum for both hours, the two
        // places where a buyer could have been added.
        const int before = ArrivalsAt(c.hour), evening = ArrivalsAt(9.2f) + ArrivalsAt(0.0f);
        DropOn(1, 3);
        EXPECT_EQ(stands->listings[1].second->GetTag(), Owned(3));
        if (c.arrivals)
            EXPECT_EQ(ArrivalsAt(c.hour), before + 1);
        else
            EXPECT_EQ(ArrivalsAt(9.2f) + ArrivalsAt(0.0f), evening);
        // The card leaves with its tag, as a sale takes it.
        stands->RemoveCardFromSale(stands->listings[1].second->card, false);
    }
}

TEST_F(TagFixture, APackPickedOnTheSelectionScreenAddsItsCopies) {
    selection->PopulateTagsForSelection();
    std::vector<int> offered;
    for (const auto& element : selection->tagElements) {
        // An assertion that ends the test, since the next lines read through this pointer.
        ASSERT_NE(element->GetTag(), nullptr);
        offered.push_back(element->GetTag()->Id());
        EXPECT_EQ(element->count, element->GetTag()->numberOfCopiesInPack);
    }
    // A set drops duplicates, so its size reaches 3 only if no kind is offered twice. Which kinds
    // are offered is left open.
    EXPECT_EQ(std::set<int>(offered.begin(), offered.end()).size(), 3u) << "three different kinds";
    EXPECT_FALSE(selection->ConfirmButton->canBeSelected);
    EXPECT_TRUE(selection->confirmButtonDisabledIndicator->activeSelf());

    selection->SelectTagElement(1);
    EXPECT_TRUE(selection->ConfirmButton->canBeSelected);
    EXPECT_FALSE(selection->confirmButtonDisabledIndicator->activeSelf());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(selection->highlightElements[static_cast<std::size_t>(i)]->activeSelf(), i == 1);
    // Keeps the picked tag itself, so the checks after confirming do not depend on what the tile
    // shows by then. The expected count comes from the tag because the kind is not fixed: a Cheap
    // pack gives 4 copies, a Creator pack 2.
    const auto picked = selection->tagElements[1]->GetTag();
    selection->ConfirmTagSelection();
    EXPECT_EQ(Held(picked->Id()), picked->numberOfCopiesInPack);
    // The hand was empty before, so the total equals the pack size only if the other two packs
    // added nothing.
    EXPECT_EQ(tags->ownedTags.size(), static_cast<std::size_t>(picked->numberOfCopiesInPack));
    EXPECT_TRUE(root->GetComponentInChildren<DecorationManager>(true)->decorationsUnlocked);
}

// More packs on the selection screen than kinds, or a kind without its picture or colour, is
// scene data the shop cannot start with.
TEST(TagSceneData, MoreSelectionPacksThanKindsOrAKindWithoutAPictureIsRefusedAtSceneStart) {
    // The error check and the log capture are created before the game, so they are in place when
    // the scene starts and outlive it.
    testsupport::LoggedErrorCheck loggedErrors;
    engine::LogCapture log;
    engine::test::HeadlessGame game;
    auto& root = game.Spawn("Managers");
    game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
    auto& tags = game.SpawnChild(root, "Tags").AddComponent<TagManager>();
    // Two kinds with two pictures and one colour break the first rule, and three packs against two
    // kinds break the second. Both messages are expected from a single start. The pictures are
    // null, yet still count as two entries in the message.
    tags.tags = {std::make_shared<Types::Tag>(), std::make_shared<Types::Tag>()};
    tags.tagSprites = {nullptr, nullptr};
    tags.tagColours = {Color::white()};
    auto& selection = game.SpawnChild(root, "Selection").AddComponent<SelectTagUi>();
    auto& screen = game.Spawn("Screen");  // hidden until its state
    screen.SetActive(false);
    for (int i = 0; i < 3; ++i) selection.tagElements.emplace_back(&AddTile(screen, "Pack"));
    game.Start();
    EXPECT_TRUE(log.Contains("TagManager.Awake: The shop defines 2 tag kinds but 2 tag pictures and 1 tag colours"));
    EXPECT_TRUE(log.Contains(
        "SelectTagUi.Awake: The tag selection screen offers 3 packs of different kinds but the shop has 2 tag kinds"));
    loggedErrors.Verify();
}

TEST_F(TagFixture, AWholePackFansOutAlongTheTagsOwnAxes) {
    auto& holder = game.Spawn("MailTag");
    // Away from the origin, so copies placed without regard to the tag's position would be
    // noticed.
    holder.transform()->SetPosition({1, 2, 3});
    auto& tag = game.SpawnChild(holder, "Tag");
    // Keeps the sprite from turning towards a camera. With nothing rotated, the tag's own axes
    // match the world's, and the offsets can be added to its world position below.
    tag.AddComponent<engine::SpriteRenderer>().faceCamera = false;
    auto& view = holder.AddComponent<WorldTagHandler>();
    view.worldTag = &tag;
    view.RenderTag(Owned(1), false);
    EXPECT_EQ(holder.transform()->childCount(), 1) << "a single tag";
    EXPECT_EQ(tag.GetComponent<engine::SpriteRenderer>()->sprite, tags->tagSprites[1]);
    view.RenderTag(Owned(1), true);
    // Dear's pack of 3 includes the existing tag, so only two copies are added. The test stops
    // here on a wrong count, because the loop reads children 1 and 2.
    ASSERT_EQ(holder.transform()->childCount(), 3) << "the pack's three copies";
    for (int i = 1; i < 3; ++i) {
        const auto* copy = holder.transform()->GetChild(i);
        // Copy 1 is expected 0.06 away on each axis and copy 2 at 0.12. Child 0 is the original
        // tag, which is why the loop starts at 1.
        const float step = 0.06f * static_cast<float>(i);
        EXPECT_EQ(copy->position(), tag.transform()->position() + engine::Vector3(step, step, step));
        EXPECT_EQ(copy->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite, tags->tagSprites[1]);
    }
}
