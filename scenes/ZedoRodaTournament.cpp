/*
 * Builds the tournament's screens, table, room objects and effects in code and hands them to the
 * managers that run the event. Build looks up four managers under the root, links three of them
 * together, then creates each piece and stores a pointer or reference to it in the manager that
 * will use it. Pieces meant for one moment of the night, such as plates, words, emitters and room
 * buttons, are created inactive, and the stored reference is the way to switch them on.
 * SetUpStates needs the Screens value that Build returns, so Build has to run first.
 */
#include "scenes/ZedoRodaTournament.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisedText.h"
#include "game/events/CardBattleAnimator.h"
#include "game/events/DeckComparisonManager.h"
#include "game/events/SelectDeckToWinButton.h"
#include "game/events/TournamentManager.h"
#include "game/room/RoomStateManager.h"
#include "game/shop/ShopFloorObjects.h"
#include "game/ui/UIStateManager.h"
#include "game/ui/WorldCollider.h"
#include "scenes/SceneParts.h"

namespace ZedoRodaTournament {
namespace {

using SceneParts::Panel;
using SceneParts::Plain;

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

const Color kFelt(0.12f, 0.3f, 0.22f, 0.92f), kInk(0.95f, 0.93f, 0.86f), kGold(0.95f, 0.78f, 0.35f);
// Both colours do double duty: besides the panels, kPick tints the first seat's card emitters and
// kBanner the second's, so changing either one recolours the battle too.
const Color kBanner(0.78f, 0.2f, 0.18f), kPick(0.2f, 0.55f, 0.85f);

// Turns a missing manager into an exception while the scene is being built, which is why Build can
// keep plain references and never tests them for null. The root itself is dereferenced unchecked
// and must not be null.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop scene has no manager for the tournament's pieces");
    return *found;
}

// Makes a label whose words are fixed: the English text is shown at once and also kept on a
// LocalisedText component. Text that a manager fills in later, such as deck names and power, is
// made with Plain alone and carries no LocalisedText.
engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                      Vector2 position, Vector2 size, int fontSize, const Color& colour) {
    engine::Text& text = Plain(parent, name, anchor, position, size, fontSize, colour);
    text.SetText(english);
    text.gameObject()->AddComponent<LocalisedText>().englishText = english;
    return text;
}

// A room object the player points at and selects.
WorldCollider& RoomButton(GameObject* parent, const std::string& name, Vector3 position, Vector3 size, const Color& colour,
                          const std::string& tooltip) {
    GameObject* box = ShopFloorObjects::Cube(parent, name, position, size, colour);
    box->AddComponent<engine::BoxCollider>();
    auto& collider = box->AddComponent<WorldCollider>();
    collider.tooltipText = tooltip;
    // The tooltip arrives in English, so callers pass the English words and leave translation to
    // this flag. The action is not set here either: the caller adds its own listener to
    // selectEvent on the returned collider.
    collider.localiseTooltipText = true;
    return collider;
}

// One deck's half of the comparison screen; the card fans stand in front of the room camera.
DeckComparisonManager::DeckSide BuildSide(GameObject& screen, GameObject* fanParent, DeckComparisonManager& comparison,
                                          int deckNumber, MwButtons::SelectDeckToWinButton*& pickButton) {
    // The side is filled piece by piece and returned by value, while the pick button goes back
    // through the reference parameter, because Build has to link the two buttons to each other
    // once both sides exist.
    DeckComparisonManager::DeckSide side;
    // Deck 1 goes left and any other number goes right. Each panel multiplies this sign by 320, so
    // the two halves mirror each other around the screen's middle at -320 and 320.
    const float x = deckNumber == 1 ? -1.0f : 1.0f;
    const std::string tag = "Deck" + std::to_string(deckNumber);
    auto& header = Panel(screen, tag + "Header", {0.5f, 1.0f}, {x * 320.0f, -20.0f}, {560, 150}, kFelt);
    GameObject* h = header.gameObject();
    side.name = Plain(*h, "Name", {0.5f, 1.0f}, {0, -8}, {540, 40}, 30, kInk).gameObject();
    side.power = Plain(*h, "Power", {0.0f, 0.0f}, {20, 14}, {200, 60}, 44, kGold).gameObject();
    auto& type = Panel(*h, "Type", {1.0f, 0.0f}, {-20, 20}, {300, 50}, Color(0, 0, 0, 0.35f));
    Plain(*type.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {290, 46}, 26, Color::white());
    // The collider repeats the panel's own 300 by 50 size; if the panel is resized, this has to
    // change with it or the pointer area no longer matches what is drawn. The pick button below
    // follows the same rule.
    type.gameObject()->AddComponent<engine::BoxCollider2D>().size = {300, 50};
    auto& typeButton = type.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    typeButton.canBeSelected = false;
    // The side keeps the whole type panel here, not its label, whereas name and power are the text
    // objects themselves. Code that writes the type has to reach the label through the panel's
    // children.
    side.type = type.gameObject();

    auto& pick = Panel(screen, tag + "Pick", {0.5f, 0.0f}, {x * 320.0f, 30.0f}, {360, 80}, kPick);
    // The pivot moves to the button's middle and the position is then set again, replacing the one
    // given to Panel. With y at 110 and a height of 80, the button covers 70 to 150 units above
    // the screen's bottom edge.
    pick.SetPivot({0.5f, 0.5f});
    pick.SetAnchoredPosition({x * 320.0f, 110.0f});
    Caption(*pick.gameObject(), "Label", "Pick this deck", {0.5f, 0.5f}, {0, 0}, {350, 70}, 30, Color::white());
    pick.gameObject()->AddComponent<engine::BoxCollider2D>().size = {360, 80};
    // The highlight is 380 by 96 against the button's 360 by 80, so it stands out by 10 units left
    // and right and 8 above and below. It starts hidden, and the button gets the reference to it.
    auto& highlight = Panel(*pick.gameObject(), "Highlight", {0.5f, 0.5f}, {0, 0}, {380, 96}, Color(1.0f, 0.85f, 0.3f, 0.45f));
    highlight.gameObject()->SetActive(false);
    auto& button = pick.gameObject()->AddComponent<MwButtons::SelectDeckToWinButton>();
    button.canBeSelected = true;
    button.isDirectionalSelectable = true;
    // Deck numbers count from 1, and the button carries its own number together with the manager,
    // so both buttons can share one class.
    button.deckNumber = deckNumber;
    button.deckHighlight = highlight.gameObject();
    button.deckComparisonManager = &comparison;
    pickButton = &button;

    auto& yourPick = Panel(screen, tag + "YourPick", {0.5f, 0.0f}, {x * 320.0f, 175.0f}, {220, 44}, kGold);
    yourPick.SetPivot({0.5f, 0.5f});
    Caption(*yourPick.gameObject(), "Label", "Your pick", {0.5f, 0.5f}, {0, 0}, {210, 40}, 24, Color(0.1f, 0.1f, 0.1f));
    side.yourPick = yourPick.gameObject();
    auto& banner = Panel(screen, tag + "Banner", {0.5f, 0.5f}, {x * 320.0f, 40.0f}, {520, 260}, kBanner);
    banner.SetPivot({0.5f, 0.5f});
    Caption(*banner.gameObject(), "Title", "Winner!", {0.5f, 1.0f}, {0, -10}, {500, 50}, 36, Color::white());
    side.winningText = Plain(*banner.gameObject(), "Margin", {0.5f, 1.0f}, {0, -60}, {500, 40}, 24, kGold).gameObject();
    side.explanation = Plain(*banner.gameObject(), "Reasons", {0.5f, 0.0f}, {0, 10}, {500, 140}, 20, Color::white()).gameObject();
    side.winningBanner = banner.gameObject();

    // Five colour spots in a column under the deck's header, each fanning its group to the right
    // and towards the camera. The fans stand far enough from the camera that a long group grows
    // little as it comes closer; each column starts left of its header's middle, so the first
    // deck's fan stays clear of the screen's left edge and of the second deck's half.
    const float column = deckNumber == 1 ? -0.72f : 0.36f;
    for (int i = 0; i < 5; ++i) {
        GameObject* spot = GameObject::CreateChild(fanParent, tag + "Spot" + std::to_string(i));
        // The spots step down by 0.2, from 0.40 for index 0 through 0 for index 2 to -0.40 for
        // index 4, so the column is centred on its parent's height. The list keeps this top to
        // bottom order.
        spot->transform()->SetLocalPosition({column, 0.40f - 0.2f * static_cast<float>(i), 2.0f});
        side.cardColourSpots.emplace_back(spot);
    }
    return side;
}

// The story's final battle on the same table: a board of tiles standing between the two seats,
// each side's creatures on its half, the glow, summoning plate and strike of each side, and the
// veil that lifts when the view opens out for the last exchange.
void BuildFinalBattle(GameObject* table, CardBattleAnimator& animator) {
    const Color kFirst(0.25f, 0.55f, 0.95f), kSecond(0.9f, 0.3f, 0.3f);
    const auto shade = [](const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f); };
    // Everything in the final battle hangs under this one object, so switching the grid off hides
    // the board, creatures, plates and emitters together, whatever their own flags say.
    GameObject* grid = ShopFloorObjects::Child(table, "FinalBattleGrid", {0, 1.45f, 0.95f});
    ShopFloorObjects::Cube(grid, "Board", {0, 0, 0.05f}, {2.2f, 1.0f, 0.04f}, Color(0.12f, 0.12f, 0.2f));
    // The column centres are -0.78, -0.26, 0.26 and 0.78, and the 0.48 wide tiles leave gaps of
    // 0.04. Columns 0 and 1 are the first side's blue half, 2 and 3 the second's red half. The
    // creatures' x of 0.52 either way is the middle of a half.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            ShopFloorObjects::Cube(grid, "Tile" + std::to_string(row) + std::to_string(col),
                                   {-0.78f + 0.52f * static_cast<float>(col), -0.22f + 0.44f * static_cast<float>(row), 0.02f},
                                   {0.48f, 0.4f, 0.01f}, col < 2 ? Color(0.16f, 0.22f, 0.36f) : Color(0.34f, 0.16f, 0.18f));
    GameObject* veil = ShopFloorObjects::Cube(grid, "Veil", {0, 0.1f, 0.09f}, {3.6f, 1.9f, 0.02f}, Color(0.03f, 0.02f, 0.06f));
    // The glow lies just behind the veil and is slightly larger, 3.8 by 2.0 against 3.6 by 1.9, so
    // it shows as a rim of 0.1 at the sides and 0.05 above and below.
    GameObject* glow = ShopFloorObjects::Cube(grid, "Glow", {0, 0.1f, 0.1f}, {3.8f, 2.0f, 0.02f}, Color(0.95f, 0.85f, 0.55f));
    glow->SetActive(false);
    grid->SetActive(false);
    animator.battleGrid = grid;
    animator.backgroundFadeOut = veil;
    animator.finalBattleZoomOut = glow;
    auto& attack = ShopFloorObjects::Particles(grid, "Clash", {0, 0, -0.1f}, Color(1.0f, 0.95f, 0.7f));
    // A rate of zero stops the emitter from streaming on its own, so particles appear only when
    // something asks for them. The death emitters below are set up the same way.
    attack.emissionRate = 0.0f;
    animator.attackParticles = &attack;

    // Each side's creatures take its spot in turn (the one before has fallen when the next comes).
    const auto side = [&](const std::string& name, float x, const Color& colour, int creatures,
                          std::vector<engine::Ref<GameObject>>& list) {
        for (int i = 0; i < creatures; ++i) {
            // Later creatures are larger and brighter: 0.26, 0.31 and 0.36 in size, with shades of
            // 0.75, 0.87 and 0.99, which stay below full colour. Adding half the size to -0.05 in
            // the position keeps every creature's lower edge on the same line.
            const float size = 0.26f + 0.05f * static_cast<float>(i);
            GameObject* creature = ShopFloorObjects::Cube(grid, name + "Creature" + std::to_string(i), {x, -0.05f + size * 0.5f, -0.08f},
                                                          {size, size, 0.12f}, shade(colour, 0.75f + 0.12f * static_cast<float>(i)));
            for (float eye : {-0.22f, 0.22f})
                ShopFloorObjects::Cube(creature, "Eye", {eye, 0.18f, -0.55f}, {0.18f, 0.18f, 0.1f}, Color::white());
            creature->SetActive(false);
            list.emplace_back(creature);
        }
        CardBattleAnimator::FinalBattleCreatureElements elements;
        GameObject* aura = ShopFloorObjects::Cube(grid, name + "Aura", {x, 0.1f, 0.0f}, {0.5f, 0.84f, 0.01f}, shade(colour, 0.6f));
        aura->SetActive(false);
        GameObject* plate = ShopFloorObjects::Cube(grid, name + "Summon", {x, -0.3f, -0.05f}, {0.46f, 0.05f, 0.2f}, Color(0.95f, 0.9f, 0.6f));
        plate->SetActive(false);
        // The strike is pulled from the side's own spot towards the middle: 0.52 times 0.45 gives
        // 0.234, so with its width of 0.36 it reaches from 0.054 to 0.414 and stays on its side's
        // half.
        GameObject* strike = ShopFloorObjects::Cube(grid, name + "Strike", {x * 0.45f, 0.12f, -0.12f}, {0.36f, 0.05f, 0.05f}, colour);
        strike->SetActive(false);
        auto& death = ShopFloorObjects::Particles(grid, name + "Fall", {x, 0.1f, -0.15f}, colour);
        death.emissionRate = 0.0f;
        elements.creatureSpriteRenderer = aura;
        elements.creatureAppearAnimate = plate;
        elements.creatureAttackAnimate = strike;
        elements.creatureDeathParticles = &death;
        animator.finalBattleCreatureElements.push_back(elements);
    };
    // The order of these two calls matters: each appends one element set, so index 0 belongs to
    // the first side and index 1 to the second. The first side brings three creatures and the
    // second two, each into its own list.
    side("First", -0.52f, kFirst, 3, animator.vadevevCreatures);
    side("Second", 0.52f, kSecond, 2, animator.zivuruvCreatures);
}

}  // namespace

Screens Build(const Parts& parts) {
    // The managers are looked up before any object is created, so a missing one throws without
    // leaving half a scene behind. All four pointers in parts are used without a check. Several
    // lists are appended to, so a second call would add a second set of pieces.
    auto& tournament = Find<TournamentManager>(parts.root);
    auto& comparison = Find<DeckComparisonManager>(parts.root);
    auto& animator = Find<CardBattleAnimator>(parts.root);
    auto& room = Find<RoomStateManager>(parts.root);
    tournament.deckComparisonManager = &comparison;
    tournament.cardBattleAnimator = &animator;
    comparison.tournamentManager = &tournament;
    animator.tournamentManager = &tournament;

    // The comparison screen: a clear band over the room, the fans seen through it.
    auto& screen = engine::RectTransform::Create(*parts.canvas, "DeckComparisonScreen");
    // Anchors from corner to corner with a size delta of zero make the screen stretch with the
    // canvas.
    screen.SetAnchors({0, 0}, {1, 1});
    screen.SetSizeDelta({0, 0});
    GameObject* camera = parts.roomRig->FindChild("Camera");
    // The fans hang from the camera so that they keep their place in the view when it moves. If
    // the rig has no child called Camera, the rig itself carries them and the spots are measured
    // from there.
    GameObject* fans = GameObject::CreateChild(camera ? camera : parts.roomRig, "DeckComparisonFans");
    Panel(*screen.gameObject(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {1400, 640}, Color(0.05f, 0.12f, 0.09f, 0.3f))
        .SetPivot({0.5f, 0.5f});
    Caption(*screen.gameObject(), "Title", "Which deck will win?", {0.5f, 1.0f}, {0, -180}, {600, 50}, 34, kGold);
    MwButtons::SelectDeckToWinButton *pick1 = nullptr, *pick2 = nullptr;
    comparison.side1 = BuildSide(*screen.gameObject(), fans, comparison, 1, pick1);
    comparison.side2 = BuildSide(*screen.gameObject(), fans, comparison, 2, pick2);
    // A controller lands on the first deck's pick and steps across to the other.
    pick1->defaultFocusForUi = true;
    // The links run only inwards, right from the first button and left from the second, so there
    // is no wrapping round at the outer edges.
    pick1->rightSelectionObject = pick2;
    pick2->leftSelectionObject = pick1;
    // This is a factory, not a finished object: each call makes a new card under the parent it is
    // given, so the comparison manager can fill a fan of whatever length the deck needs.
    comparison.physicalCardPrefab = [](GameObject* parent) {
        return ShopFloorObjects::CardView(parent, "ComparedCard", {0, 0, 0}, {0, 0, 0}, 4.5f);
    };
    // The fans are not children of this screen, so switching it off or on leaves them alone. They
    // can stay active because they hold nothing but empty spots until cards are added.
    screen.gameObject()->SetActive(false);
    fans->SetActive(true);

    // The table: the start seats, the game seats (two players, then the watchers), the name plates.
    GameObject* table = GameObject::CreateChild(parts.room, "TournamentTable");
    table->transform()->SetLocalPosition({0.0f, 0.0f, 2.2f});
    ShopFloorObjects::Cube(table, "Top", {0, 0.4f, 0}, {1.6f, 0.8f, 0.9f}, Color(0.3f, 0.2f, 0.14f));
    // Makes an empty marker object under the table, so seat positions are relative to the table
    // and move with it.
    const auto point = [&](const std::string& name, Vector3 at) {
        GameObject* p = GameObject::CreateChild(table, name);
        p->transform()->SetLocalPosition(at);
        return engine::Ref<GameObject>(p);
    };
    // The four start seats stand in a row at x -1.2, -0.4, 0.4 and 1.2.
    for (int i = 0; i < 4; ++i)
        room.tournamentStartPoints.push_back(point("StartSeat" + std::to_string(i), {-1.2f + 0.8f * static_cast<float>(i), 0, 0.9f}));
    // The order is part of the contract: the name plates and markers below attach to indices 0 and
    // 1, which must therefore stay the two players, with the watchers after them.
    room.tournamentGamePoints = {point("PlayerSeat1", {-1.1f, 0, 0.1f}), point("PlayerSeat2", {1.1f, 0, 0.1f}),
                                 point("Watcher1", {-0.5f, 0, 1.0f}), point("Watcher2", {0.5f, 0, 1.0f})};
    room.finalBattleContestantPoints = {point("FinalSeat1", {-1.1f, 0, 0.1f}), point("FinalSeat2", {1.1f, 0, 0.1f})};

    const auto plate = [&](const std::string& name, engine::Transform* anchor, const Color& background) {
        engine::Text& text = ShopFloorObjects::AnchoredLabel(*parts.canvas, name, anchor, {260, 48}, 26.0f, background);
        text.color = kInk;
        // The label's parent is the background panel, so switching off the parent hides both.
        // Whoever shows the name has to activate that parent, since activating the text alone
        // would not bring it up.
        text.gameObject()->parent()->SetActive(false);
        return &text;
    };
    GameObject* seat1Top = GameObject::CreateChild(room.tournamentGamePoints[0].Get(), "PlateAnchor");
    seat1Top->transform()->SetLocalPosition({0, 2.0f, 0});
    GameObject* seat2Top = GameObject::CreateChild(room.tournamentGamePoints[1].Get(), "PlateAnchor");
    seat2Top->transform()->SetLocalPosition({0, 2.0f, 0});
    tournament.contestant1Name = plate("Contestant1Plate", seat1Top->transform(), Color(0.1f, 0.1f, 0.12f, 0.85f));
    tournament.contestant2Name = plate("Contestant2Plate", seat2Top->transform(), Color(0.1f, 0.1f, 0.12f, 0.85f));
    const auto marker = [&](const std::string& name, engine::Transform* anchor, const std::string& english, const Color& background) {
        engine::Text& text = ShopFloorObjects::AnchoredLabel(*parts.canvas, name, anchor, {180, 40}, 22.0f, background);
        text.SetText(english);
        // The reputation markers are written when shown; the others are fixed words.
        if (!english.empty()) text.gameObject()->AddComponent<LocalisedText>().englishText = english;
        // Unlike plate, this returns the background object and not the text, since its words are
        // fixed and the tournament manager mainly needs something to switch on and off.
        GameObject* holder = text.gameObject()->parent();
        holder->SetActive(false);
        return holder;
    };
    GameObject* seat1Low = GameObject::CreateChild(room.tournamentGamePoints[0].Get(), "MarkerAnchor");
    // The marker anchor is 0.4 higher than the plate anchor at 2.0, which keeps the name and the
    // marker apart. A seat's pick marker and reputation marker follow this same anchor.
    seat1Low->transform()->SetLocalPosition({0, 2.4f, 0});
    GameObject* seat2Low = GameObject::CreateChild(room.tournamentGamePoints[1].Get(), "MarkerAnchor");
    seat2Low->transform()->SetLocalPosition({0, 2.4f, 0});
    tournament.contestant1PickText = marker("Contestant1Pick", seat1Low->transform(), "Your pick", kPick);
    tournament.contestant2PickText = marker("Contestant2Pick", seat2Low->transform(), "Your pick", kPick);
    tournament.contestant1RepText = marker("Contestant1Rep", seat1Low->transform(), "", kGold);
    tournament.contestant2RepText = marker("Contestant2Rep", seat2Low->transform(), "", kGold);
    GameObject* middle = GameObject::CreateChild(table, "VersusAnchor");
    middle->transform()->SetLocalPosition({0, 1.6f, 0});
    tournament.vsText = marker("Versus", middle->transform(), "VS", kBanner);

    // The pre-battle words, the battle's backdrop and the life counters.
    engine::Text& battle = Caption(*parts.canvas, "BattleWord", "BATTLE", {0.5f, 0.5f}, {0, 60}, {700, 120}, 96, kGold);
    // The two words sit 120 units apart and each box is 120 high, so BATTLE and START! stack
    // without overlapping when both are shown.
    engine::Text& start = Caption(*parts.canvas, "StartWord", "START!", {0.5f, 0.5f}, {0, -60}, {700, 120}, 96, Color::white());
    battle.gameObject()->SetActive(false);
    start.gameObject()->SetActive(false);
    tournament.battleText = battle.gameObject();
    tournament.startText = start.gameObject();
    GameObject* backdrop = ShopFloorObjects::Cube(table, "BattleBackdrop", {0, 1.6f, 1.8f}, {5.0f, 3.2f, 0.05f}, Color(0.25f, 0.1f, 0.35f));
    backdrop->SetActive(false);
    tournament.battleBackground = backdrop;

    // The decks on the table and the host's spot: the night's two room objects.
    WorldCollider& decks = RoomButton(table, "ViewDecks", {0, 0.85f, -0.1f}, {0.5f, 0.08f, 0.35f}, Color(0.85f, 0.75f, 0.4f), "View decks");
    // The listeners below hold this reference instead of a raw pointer and test it on each
    // selection, so selecting the object after the manager is gone does nothing.
    const engine::Ref<TournamentManager> host(&tournament);
    decks.selectEvent.AddListener([host] {
        if (TournamentManager* t = host.Get()) t->ViewCompetitorsDecks();
    });
    decks.gameObject()->SetActive(false);
    tournament.viewDecksCollider = decks.gameObject();
    WorldCollider& talk = RoomButton(table, "HostBell", {0.0f, 0.9f, 0.3f}, {0.2f, 0.2f, 0.2f}, kGold, "Start the next round");
    talk.selectEvent.AddListener([host] {
        if (TournamentManager* t = host.Get()) t->StartNextTournamentDialogue();
    });
    talk.gameObject()->SetActive(false);
    // The bell goes into a list of dialogue objects, while the decks object has a field of its
    // own, so the manager can switch the two separately.
    tournament.dialogueColliderObjects.emplace_back(talk.gameObject());

    // Cards fly from both seats; the winner's side sparkles at the end.
    for (int seat = 0; seat < 2; ++seat) {
        auto& spawns = seat == 0 ? animator.contestant1CardSpawns : animator.contestant2CardSpawns;
        for (int i = 0; i < 3; ++i) {
            const float x = (seat == 0 ? -0.9f : 0.9f);
            // Each seat's three emitters stand above one another at heights 1.0, 1.2 and 1.4, at x
            // -0.9 for the first seat and 0.9 for the second.
            auto& p = ShopFloorObjects::Particles(table, "CardSpawn" + std::to_string(seat + 1) + "_" + std::to_string(i),
                                                  {x, 1.0f + 0.2f * static_cast<float>(i), 0.1f}, seat == 0 ? kPick : kBanner);
            p.emissionRate = 0.0f;
            p.startSize = 0.18f;
            p.gameObject()->SetActive(false);
            spawns.emplace_back(&p);
        }
    }
    // Only the inactive flag holds this emitter back; its rate is left as created, so unlike the
    // card emitters it can stream as soon as it is activated.
    auto& ending = ShopFloorObjects::Particles(table, "BattleEnd", {0, 1.2f, 0}, kGold);
    ending.gameObject()->SetActive(false);
    animator.endingParticles = &ending;
    // The backdrop is reachable in two ways, through battleBackground and through this list, so a
    // change to how it is switched has to consider both.
    tournament.objectsToEnableForBattleAnimation.emplace_back(backdrop);

    BuildFinalBattle(table, animator);

    Screens screens;
    screens.comparisonScreen = screen.gameObject();
    screens.comparisonManagerObject = comparison.gameObject();
    return screens;
}

void SetUpStates(UIStateManager& ui, const Screens& screens, GameObject* roomRig) {
    // This is a reference into the UI manager's own record, so the assignments take effect
    // directly. The screen pointers are stored unchecked, so pass the value that Build returned
    // and not a default one.
    UIStateManager::UIState& comparison = ui.GetUIStateObjectFromState(UIStateManager::UIStateType::DeckComparisonState);
    comparison.cameraPosition = roomRig;
    comparison.UIObject = screens.comparisonScreen;
    comparison.ManagerObject = screens.comparisonManagerObject;
    comparison.canExitWithButton = false;
    comparison.hideCardCollection = true;
    comparison.hideRequests = true;
    comparison.hideWeeklyGoal = true;
    // The two tournament states receive only these three flags. They get no screen, manager or
    // camera here, and hideWeeklyGoal is left as it was.
    for (auto state : {UIStateManager::UIStateType::TournamentState, UIStateManager::UIStateType::TournamentBattleState}) {
        UIStateManager::UIState& record = ui.GetUIStateObjectFromState(state);
        record.canExitWithButton = false;
        record.hideCardCollection = true;
        record.hideRequests = true;
    }
}

}  // namespace ZedoRodaTournament
