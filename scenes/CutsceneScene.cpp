/*
 * Builds the whole cutscene scene in code: a menu-style canvas, three painted places, the credits
 * roll, the dialogue box and a manager component that plays the timelines. Build runs once from
 * top to bottom. The helpers draw the places first, their objects are handed to the manager, and
 * each cutscene is then packed as a list of timed events. Those events and the button listeners
 * run long after Build has returned, so they hold Ref handles or shared pointers by value and test
 * the handles before use. Missing dialogue or cast data stops the build with an exception.
 */
#include "scenes/CutsceneScene.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/format/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/ImageImporters.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TextAccessor.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/flow/CreditsManager.h"
#include "game/room/AudioManager.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CutsceneManager.h"
#include "game/room/NPCUtility.h"
#include "game/shop/ClearanceNightAnimationManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/UIElementAnimate.h"
#include "scenes/DialogueBox.h"
#include "scenes/MenuParts.h"
#include "scenes/MenuScene.h"
#include "scenes/PauseMenuScreen.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using MenuParts::kAccent;
using MenuParts::kInk;
using Cutscene = CutsceneManager::Cutscene;
using Place = CutsceneManager::CutsceneLocation;

namespace {

// The one program holding every conversation here. The cutscenes share it and differ only in the
// node they start from.
constexpr const char* kProgram = "Cutscenes";

// Draws a plain coloured rectangle, the brick that the places, figures and flying pieces are made
// of. Position is measured from the anchor point in the parent, which is the parent's centre
// unless another is passed.
engine::RectTransform& Block(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                             const Color& colour, Vector2 anchor = {0.5f, 0.5f}) {
    // With the pivot moved to the centre, position means the block's middle. A 240 high block at y
    // 120 on a bottom anchor therefore spans 0 to 240 and stands exactly on the parent's lower
    // edge.
    auto& rect = SceneParts::Panel(parent, name, anchor, position, size, colour);
    rect.SetPivot({0.5f, 0.5f});
    return rect;
}

// A standing figure: body, head, and a name under it.
GameObject& Figure(GameObject& parent, const std::string& name, Vector2 at, const Color& clothes, float height = 1.0f) {
    // The pivot is at the bottom centre, so the given point is where the feet stand, and height
    // scales the figure upwards from there. At height 1 the body spans 0 to 240 and the head 255
    // to 345; at 0.6 the head ends at 207.
    auto& figure = SceneParts::Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.0f}, at, {200, 420 * height});
    Block(*figure.gameObject(), "Body", {0, 120 * height}, {120 * height, 240 * height}, clothes, {0.5f, 0.0f});
    Block(*figure.gameObject(), "Head", {0, 300 * height}, {90 * height, 90 * height}, Color(0.93f, 0.78f, 0.63f),
          {0.5f, 0.0f});
    return *figure.gameObject();
}

// Makes the root object of one place, stretched over the canvas. Centre-anchored children thus
// share the same coordinates in every place, and switching this one object on or off takes the
// whole picture with it.
GameObject& Location(GameObject& canvas, const std::string& name) {
    auto& rect = engine::RectTransform::Create(canvas, name);
    rect.StretchToParent();
    return *rect.gameObject();
}

// The Warlock Company's top floor at night: the city's lights in the window, the desk, Zivuruv.
GameObject& WarlockOffice(GameObject& canvas) {
    GameObject& office = Location(canvas, "WarlockOffice");
    MenuParts::Backdrop(office, "Wall", Color(0.12f, 0.08f, 0.16f));
    auto& window = Block(office, "Window", {0, 140}, {1300, 560}, Color(0.05f, 0.07f, 0.16f));
    // Scatters the lights without random numbers, so the window looks the same on every run. x
    // goes from -560 to 562 in steps of 66, inside the 1300 wide window. (i * 7) % 5 gives 0, 2,
    // 4, 1, 3 and repeats, so the first lights sit at y -120, -46, 28, -83 and -9, while heights
    // cycle through 40, 58 and 76.
    for (int i = 0; i < 18; ++i)
        Block(*window.gameObject(), "Light " + std::to_string(i),
              {-560.0f + 66.0f * static_cast<float>(i), -120.0f + 37.0f * static_cast<float>((i * 7) % 5)},
              {26, 40 + 18.0f * static_cast<float>(i % 3)}, Color(0.98f, 0.84f, 0.4f, 0.8f));
    Block(office, "Floor", {0, -360}, {1920, 440}, Color(0.2f, 0.14f, 0.2f));
    Figure(office, "Zivuruv", {-560, -260}, Color(0.42f, 0.18f, 0.52f), 1.1f);
    Block(office, "Desk", {160, -110}, {760, 200}, Color(0.3f, 0.18f, 0.12f));
    Block(office, "DeskCards", {300, -2}, {180, 30}, kAccent);
    return office;
}

// A beach at dusk: the sea, the sand, the fire and the night's meal.
GameObject& Beach(GameObject& canvas) {
    GameObject& beach = Location(canvas, "Beach");
    MenuParts::Backdrop(beach, "Sky", Color(0.98f, 0.62f, 0.42f));
    // The sun spans y 210 to 450 and the sea, added after it, 50 to 250. The sea overlaps the
    // sun's lowest 40 units, which makes it look half set; the order of these two lines matters
    // for that.
    Block(beach, "Sun", {0, 330}, {240, 240}, Color(1.0f, 0.86f, 0.5f));
    Block(beach, "Sea", {0, 150}, {1920, 200}, Color(0.2f, 0.42f, 0.62f));
    Block(beach, "Sand", {0, -300}, {1920, 700}, Color(0.93f, 0.82f, 0.58f));
    Block(beach, "Fire", {0, -60}, {120, 80}, Color(0.95f, 0.45f, 0.15f));
    return beach;
}

// The shop at night: the cards of the clearance fly from the stands, money comes back.
GameObject& ClearanceShop(GameObject& canvas) {
    GameObject& shop = Location(canvas, "ClearanceNight");
    MenuParts::Backdrop(shop, "Wall", Color(0.16f, 0.13f, 0.18f));
    Block(shop, "Floor", {0, -430}, {1920, 220}, Color(0.34f, 0.25f, 0.18f));
    // Four stands at x -690, -230, 230 and 690, symmetric about the centre. Another count needs a
    // new start and step to stay centred.
    for (int i = 0; i < 4; ++i)
        Block(shop, "Stand " + std::to_string(i), {-690.0f + 460.0f * static_cast<float>(i), -250}, {260, 160},
              Color(0.45f, 0.3f, 0.2f));
    // Nine shoppers from x -860 to 860, added after the stands so that they stand in front of
    // them. Red cycles every four and blue every three, a pattern that repeats only after twelve,
    // so no two of the nine wear the same colour.
    for (int i = 0; i < 9; ++i)
        Figure(shop, "Shopper " + std::to_string(i), {-860.0f + 215.0f * static_cast<float>(i), -470},
               Color(0.2f + 0.07f * static_cast<float>(i % 4), 0.25f, 0.5f - 0.05f * static_cast<float>(i % 3)), 0.6f);
    return shop;
}

// Turns a failed load into an exception that names the program, so the code after it can use the
// pointer without a null test.
std::shared_ptr<YarnProgram> LoadProgram() {
    auto program = YarnProgram::Load(kProgram);
    if (!program) throw std::runtime_error(std::string("The cutscenes' dialogue program '") + kProgram + "' could not be loaded");
    return program;
}

// The talking characters of the roster, by name and portrait: the beach guest when the shop
// hands over none.
void ReadTalkingCharacters(NPCUtility& roster) {
    const std::string key = "scenes/zedoRoda/cast";
    auto text = engine::Assets::LoadAsset<engine::TextAsset>(key);
    // The cast list itself is required, so failing to load it ends the build with the key and the
    // loader's error in the message.
    if (!text.Succeeded()) throw std::runtime_error("Scene data '" + key + "' could not be loaded: " + text.error);
    const auto cast = engine::Json::Parse(text.result->text(), key + ".json");
    for (const auto& entry : cast.at("talkingNpcs")) {
        auto npc = std::make_shared<NPCUtility::NPC>();
        npc->name = entry.at("name").get<std::string>();
        npc->customerType = NPCUtility::CustomerType::DynamicCustomer;
        // A picture that fails to load is tolerated: the character still joins the roster, with
        // its portrait left at the default.
        auto portrait = engine::Assets::LoadAsset<engine::Sprite>(entry.at("portrait").get<std::string>());
        if (portrait.Succeeded()) npc->portrait = portrait.result;
        roster.talkingNpcs.push_back(std::move(npc));
    }
}

}  // namespace

void CutsceneScene::Build() {
    // Set ahead of the AddComponent below, so the order is already in place when the manager is
    // created.
    engine::ExecutionOrder::Set<CutsceneManager>(-10000);
    engine::RegisterImageImporters();
    MenuScene::Parts parts = MenuScene::Build("Canvas", true);
    GameObject* root = parts.root;
    GameObject& canvas = *parts.canvas;
    MenuScene::BackgroundCamera(Color(0, 0, 0));

    auto& manager = GameObject::CreateChild(root, "Cutscenes")->AddComponent<CutsceneManager>();
    manager.textAccessor = TextAccessor::LoadFromData();
    ReadTalkingCharacters(GameObject::CreateChild(root, "Cast")->AddComponent<NPCUtility>());

    GameObject& office = WarlockOffice(canvas);
    GameObject& beach = Beach(canvas);
    GameObject& clearance = ClearanceShop(canvas);
    // Each place maps to a list of objects, so a place can be made of several roots. A cutscene
    // names its place by the same enum value, so a new place needs an entry here as well.
    manager.cutsceneLocations = {{Place::WarlockOffice, {&office}},
                                 {Place::Beach, {&beach}},
                                 {Place::ClearanceNight, {&clearance}}};

    // The beach night's cast: Zeridoda as a person or as the bird, the guest, the meal.
    manager.humanZeridodaBeach = &Figure(beach, "ZeridodaHuman", {-460, -140}, Color(0.2f, 0.55f, 0.45f));
    auto& bird = Block(beach, "ZeridodaBird", {-460, -40}, {110, 90}, Color(0.22f, 0.6f, 0.5f));
    // The bird's right edge is at 55 and the beak spans 42 to 78, so it sticks out by 23 units
    // towards the meal.
    Block(*bird.gameObject(), "Beak", {60, 10}, {36, 20}, kAccent);
    manager.birdZeridodaBeach = bird.gameObject();
    manager.pizzaParentBeach = Block(beach, "Pizza", {-200, -50}, {150, 150}, Color(0.92f, 0.6f, 0.25f)).gameObject();
    manager.chippyParentBeach = Block(beach, "Chippy", {-200, -60}, {170, 110}, Color(0.95f, 0.9f, 0.7f)).gameObject();
    auto& guestPlace = SceneParts::Rect(beach, "Guest", {0.5f, 0.5f}, {0.5f, 0.0f}, {400, -140}, {260, 460});
    manager.beachNpcGuestParent = guestPlace.transform();
    // Stands in for a prefab: each call builds a new guest under the given parent. The body spans
    // y -60 to 140 and the portrait 140 to 340, so the picture sits on the shoulders like a head.
    // It is white so that the colour does not tint a sprite put there.
    manager.beachGuestTemplate = [](GameObject* parent) {
        auto& figure = SceneParts::Rect(*parent, "GuestFigure", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {260, 460});
        Block(*figure.gameObject(), "Body", {0, 40}, {130, 200}, Color(0.62f, 0.3f, 0.3f), {0.5f, 0.0f});
        Block(*figure.gameObject(), "Portrait", {0, 240}, {200, 200}, Color::white(), {0.5f, 0.0f});
        SceneParts::Plain(*figure.gameObject(), "Name", {0.5f, 0.0f}, {0, 60}, {300, 60}, 34, kInk);
        auto& heart = SceneParts::Plain(*figure.gameObject(), "Heart", {0.5f, 0.0f}, {120, 380}, {120, 100}, 80,
                                        Color(0.92f, 0.2f, 0.35f));
        heart.SetText("\xE2\x99\xA5");
        return figure.gameObject();
    };

    // The clearance night's counters, and the card and money that fly.
    auto& night = GameObject::CreateChild(root, "ClearanceNight")->AddComponent<ClearanceNightAnimationManager>();
    // Cards and money start from this same point; their opposite position deltas then part them,
    // cards going up and money down.
    auto& spawn = SceneParts::Rect(clearance, "CardSpawn", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {10, 10});
    night.cardSpawn = spawn.gameObject();
    night.moneySpawn = spawn.gameObject();
    night.maxRandomSpawnPoint = 300.0f;
    night.moneyCount = &SceneParts::Plain(clearance, "Money", {0.5f, 1.0f}, {-300, -160}, {600, 100}, 64, kAccent);
    night.repCount = &SceneParts::Plain(clearance, "Reputation", {0.5f, 1.0f}, {300, -160}, {600, 100}, 64,
                                        Color(0.6f, 0.85f, 1.0f));
    night.cardPrefab = [](GameObject* parent) {
        auto& card = Block(*parent, "Card", {0, 0}, {140, 196}, Color(0.93f, 0.88f, 0.76f));
        card.gameObject()->AddComponent<CardImageHandler>();
        SceneParts::Plain(*card.gameObject(), "Name", {0.5f, 0.5f}, {0, 0}, {130, 180}, 22, Color(0.1f, 0.1f, 0.14f));
        auto& flight = card.gameObject()->AddComponent<UIElementAnimate>();
        flight.animatePosition = true;
        flight.positionDelta = {0, 700, 0};
        // The curve rises from 0 to 1 in 0.9 seconds, and ClampForever holds it at 1 afterwards,
        // so a late frame cannot carry the card beyond its 700 units. The money's curve below
        // works alike over 0.7 seconds and 300 units downwards.
        flight.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.9f, 1.0f);
        flight.curve.SetPostWrapMode(engine::WrapMode::ClampForever);
        flight.disableOnEnd = true;
        return card.gameObject();
    };
    night.moneyPrefab = [](GameObject* parent) {
        auto& coin = Block(*parent, "Money", {0, 0}, {40, 40}, kAccent);
        auto& drop = coin.gameObject()->AddComponent<UIElementAnimate>();
        drop.animatePosition = true;
        drop.positionDelta = {0, -300, 0};
        drop.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.7f, 1.0f);
        drop.curve.SetPostWrapMode(engine::WrapMode::ClampForever);
        drop.disableOnEnd = true;
        return coin.gameObject();
    };

    // The end credits, with the ways on.
    GameObject& creditsRoll = Location(canvas, "EndCredits");
    MenuParts::Backdrop(creditsRoll, "Backdrop", Color(0.03f, 0.03f, 0.07f));
    SceneParts::Words(creditsRoll, "Title", "Thank you for playing", {0.5f, 1.0f}, {0, -110}, {1600, 110},
                      72, kAccent);
    // Kept outside the roll, which starts switched off, so the credits component's own object
    // stays active while the roll is hidden.
    auto& credits = GameObject::CreateChild(root, "Credits")->AddComponent<CreditsManager>();
    credits.creditsText = &SceneParts::Plain(creditsRoll, "Text", {0.5f, 0.5f}, {0, 40}, {1400, 600}, 40, kInk);
    credits.creditsEntries = {{"Made by", {"The Card Shop team"}},
                              {"Pictures and sounds", {"Drawn and played by our own tools"}},
                              {"With thanks to", {"Everyone who played it first"}}};
    // The listeners below outlive this function, so they copy this handle instead of capturing the
    // local reference. When the manager is gone, Get gives null and a press does nothing.
    engine::Ref<CutsceneManager> self(&manager);
    auto& toShop = MenuParts::TextButton(creditsRoll, "BackToGame", "Back to the shop", {0.5f, 0.0f},
                                         {-520, 110}, {460, 90});
    toShop.selectEvent.AddListener([self] { if (CutsceneManager* m = self.Get()) m->BackToGame(); });
    toShop.defaultFocusForUi = true;
    auto& kog = MenuParts::TextButton(creditsRoll, "BackToGameKog", "Play on in Vuri va Zuzez",
                                      {0.5f, 0.0f}, {0, 110}, {500, 90}, Color(0.55f, 0.3f, 0.12f));
    kog.selectEvent.AddListener([self] { if (CutsceneManager* m = self.Get()) m->BackToGameKog(); });
    credits.continueKogButton = kog.gameObject();
    auto& toMenu = MenuParts::TextButton(creditsRoll, "BackToMenu", "Main menu", {0.5f, 0.0f}, {520, 110},
                                         {460, 90});
    toMenu.selectEvent.AddListener([self] { if (CutsceneManager* m = self.Get()) m->BackToMenu(); });
    MenuParts::LinkRow({&toShop, &kog, &toMenu});
    // Hidden until the EndCredits cutscene, which lists this object among those to enable. It was
    // added to the canvas after the three places, so its backdrop covers the office used as that
    // cutscene's location.
    creditsRoll.SetActive(false);

    // The conversation box and what picks the second and third option with a controller.
    auto& runner = GameObject::CreateChild(root, "Dialogue")->AddComponent<DialogueRunner>();
    GameObject& box = DialogueBox::Build(canvas, runner, parts.cursor);
    manager.dialogueUi = &box;
    // Without a controller manager under the root this step is skipped and the rest of the scene
    // is still built. The search includes inactive objects.
    if (auto* controller = root->GetComponentInChildren<ControllerManager>(true)) {
        ControllerManager::StateSpecificActions actions;
        actions.uiState = UIStateManager::UIStateType::DialogueState;
        // Looked up on the runner's object after DialogueBox::Build has been given that runner, so
        // keep this order. The option numbers count from zero: 1 is the second option and 2 the
        // third.
        engine::Ref<DialogueUI> screen(runner.GetComponent<DialogueUI>());
        actions.altSelectEvent.AddListener([screen] { if (screen) screen->HandleControllerInput(1); });
        actions.triangleEvent.AddListener([screen] { if (screen) screen->HandleControllerInput(2); });
        controller->stateSpecificActions.push_back(std::move(actions));
    }

    const auto program = LoadProgram();
    // All three fields share one loaded program; the node names that follow decide which beach
    // conversation is played.
    manager.beachLegendaryScript = manager.beachReputationScript = manager.beachCardsScript = program;
    manager.beachLegendaryScriptNode = "BeachLegendary";
    manager.beachReputationScriptNode = "BeachReputation";
    manager.beachCardsScriptNode = "BeachCards";

    // The timelines: each event waits its time after the one before.
    const engine::Ref<DialogueRunner> runnerRef(&runner);
    const engine::Ref<GameObject> boxRef(&box);
    // Wraps a plain function as a timeline event. The time is a wait in seconds relative to the
    // previous event, not a point on the whole timeline.
    const auto event = [](float time, std::function<void()> action) {
        CutsceneManager::CutsceneEvent e;
        e.timeBeforeEvent = time;
        e.cutsceneEvent.AddListener(std::move(action));
        return e;
    };
    // Builds the common timeline of a talking cutscene. The lambda captures by reference because
    // it is called only within Build, but the events it makes copy what they need, and their copy
    // of the program keeps it loaded.
    const auto conversation = [&](float after, const std::string& node, const std::string& speaker) {
        std::vector<CutsceneManager::CutsceneEvent> events;
        events.push_back(event(after, [runnerRef, program] {
            if (DialogueRunner* r = runnerRef.Get())
                if (auto* screen = r->GetComponent<DialogueUI>()) screen->AnalyseNodes(*program);
        }));
        // The node must be added before the next event starts it by the same name. Both wait zero
        // seconds, so only their place in the list keeps them in order.
        events.push_back(event(0.0f, [runnerRef, program, node] {
            if (DialogueRunner* r = runnerRef.Get()) r->Add(program, node, nullptr, nullptr);
        }));
        events.push_back(event(0.0f, [runnerRef, node, speaker] {
            if (DialogueRunner* r = runnerRef.Get()) r->StartDialogue(node, speaker, UIStateManager::UIStateType::RoomState);
        }));
        // Going by the waits alone, a conversation with after 2.5 is prepared and started at 2.5,
        // its box is switched off at 2.5001 and the cutscene finishes at 3.5001.
        events.push_back(event(0.0001f, [boxRef] { if (GameObject* b = boxRef.Get()) b->SetActive(false); }));
        events.push_back(event(1.0f, [self] { if (CutsceneManager* m = self.Get()) m->FinishCutscene(); }));
        return events;
    };
    // Packs one cutscene's record. The event and object lists are taken by value and moved in, so
    // a caller that passes its list with std::move must not use it again.
    const auto data = [](Cutscene cutscene, Place location, std::vector<CutsceneManager::CutsceneEvent> events,
                         const std::string& primary, const std::string& secondary,
                         std::vector<engine::Ref<GameObject>> objects) {
        CutsceneManager::CutsceneData d;
        d.cutscene = cutscene;
        d.location = location;
        d.cutsceneEvents = std::move(events);
        d.cutsceneIntroPrimaryText = primary;
        d.cutsceneIntroSecondaryText = secondary;
        d.objectsToEnable = std::move(objects);
        return d;
    };
    const engine::Ref<ClearanceNightAnimationManager> nightRef(&night);
    std::vector<CutsceneManager::CutsceneEvent> clearanceEvents;
    // Setup has to come before the animation. The waits add up: setup at 1.0, start at 1.5, finish
    // at 10.5 seconds, which leaves nine seconds for cards and money to fly.
    clearanceEvents.push_back(event(1.0f, [nightRef] { if (auto* n = nightRef.Get()) n->SetupClearanceNight(); }));
    clearanceEvents.push_back(event(0.5f, [nightRef] { if (auto* n = nightRef.Get()) n->StartAnimating(); }));
    clearanceEvents.push_back(event(9.0f, [self] { if (CutsceneManager* m = self.Get()) m->FinishCutscene(); }));
    std::vector<CutsceneManager::CutsceneEvent> beachEvents;
    // Only the sound is started from this list. It has no FinishCutscene event, unlike the
    // clearance and the conversations, and the beach scripts reach the manager through its own
    // fields.
    beachEvents.push_back(event(1.5f, [] { if (AudioManager* a = AudioManager::Instance()) a->PlayGlobalSound("Waves"); }));
    const engine::Ref<CreditsManager> creditsRef(&credits);
    std::vector<CutsceneManager::CutsceneEvent> creditsEvents;
    // Half a second in, the credits are told to show. No event ends this cutscene by time; the
    // three buttons on the roll are wired to the ways out.
    creditsEvents.push_back(event(0.5f, [creditsRef] { if (CreditsManager* c = creditsRef.Get()) c->showingCredits = true; }));

    manager.cutscenes.push_back(data(Cutscene::IntroWarlockCompany, Place::WarlockOffice,
                                     conversation(2.5f, "IntroWarlockCompany", "Zivuruv"), "Meanwhile",
                                     "at the Warlock Company", {}));
    manager.cutscenes.push_back(data(Cutscene::ClearanceNight, Place::ClearanceNight, std::move(clearanceEvents),
                                     "Clearance Night", "Everything must go", {}));
    manager.cutscenes.push_back(data(Cutscene::ZivuruvPhantomMaskMeeting, Place::WarlockOffice,
                                     conversation(2.5f, "ZivuruvPhantomMaskMeeting", "Zivuruv"), "That night",
                                     "a visitor from the Warlock Company", {}));
    manager.cutscenes.push_back(data(Cutscene::ZivuruvCeoMeeting, Place::WarlockOffice,
                                     conversation(2.5f, "ZivuruvCeoMeeting", "Zivuruv"), "That night",
                                     "the Warlock Company makes its move", {}));
    manager.cutscenes.push_back(data(Cutscene::BeachScene, Place::Beach, std::move(beachEvents), "After closing",
                                     "a night at the beach", {}));
    manager.cutscenes.push_back(data(Cutscene::EndCredits, Place::WarlockOffice, std::move(creditsEvents), "The End",
                                     "", {&creditsRoll}));

    // Built hidden and handed to the manager as its loading screen, so it costs nothing to look at
    // until it is switched on.
    auto& loading = MenuParts::Backdrop(canvas, "Loading", Color(0, 0, 0, 1));
    SceneParts::Words(*loading.gameObject(), "Text", "Loading", {0.5f, 0.5f}, {0, 0}, {800, 100}, 56, kInk);
    loading.gameObject()->SetActive(false);
    manager.loadingScreenParent = loading.gameObject();

    PauseMenuScreen::Build(canvas, *root, PauseMenuScreen::Host::Cutscene);
    MenuScene::AddBlackout(parts);
    // The pause menu and the blackout were added to the scene after the loading screen, so it is
    // moved to the end of its siblings to be drawn over them. The pointer is raised last, since
    // raising it earlier would leave the loading screen on top of it.
    loading.transform()->SetAsLastSibling();
    MenuScene::RaisePointer(parts);
}
