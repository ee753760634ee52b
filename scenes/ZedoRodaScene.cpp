#include "scenes/ZedoRodaScene.h"
#include "scenes/ZedoRodaMarketScreens.h"
#include "scenes/ZedoRodaRequests.h"

#include "scenes/ZedoRodaShopFloor.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/format/FormatException.h"
#include "engine/format/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/market/LaptopUIManager.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/BalanceUtility.h"
#include "game/events/CalendarManager.h"
#include "game/events/FailStateManager.h"
#include "game/flow/GameTipsManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/shop/RushHourManager.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/GoalManager.h"
#include "game/events/PhoneManager.h"
#include "game/events/TournamentManager.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/DoorClockManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/flow/ShopManagers.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/core/WeekManager.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/islandtrip/CgiLegendaryCardManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TrendManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "game/room/BeachSceneManager.h"
#include "game/room/CutsceneManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/LetterManager.h"
#include "game/room/LightingManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RenderTextureManager.h"
#include "game/room/RodedoveManager.h"
#include "game/room/RoomStateManager.h"
#include "game/room/WeatherManagers.h"
#include "devtools/DebugManager.h"
#include "devtools/DebugTextManager.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TagManager.h"
#include "game/shop/TaxManager.h"
#include "game/shop/TrashManager.h"
#include "game/ui/CancelDragIconManager.h"
#include "game/ui/ControllerManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/CursorManager.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/InputManager.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "scenes/DialogueBox.h"
#include "scenes/HoverPreviewPanel.h"
#include "scenes/IslandScreens.h"
#include "scenes/SceneParts.h"
#include "scenes/ZedoRodaCollection.h"
#include "scenes/ZedoRodaEveningAndPost.h"
#include "scenes/ZedoRodaGoals.h"
#include "scenes/ZedoRodaLaptop.h"
#include "scenes/ZedoRodaTags.h"
#include "scenes/ShopCast.h"
#include "scenes/ZedoRodaSeason.h"
#include "scenes/ZedoRodaTournament.h"
#include "scenes/ZedoRodaDecorations.h"
#include "scenes/ZedoRodaParty.h"
#include "scenes/ZedoRodaDraftTable.h"
#include "scenes/ZedoRodaMagazine.h"
#include "scenes/ZedoRodaPhone.h"
#include "scenes/ZedoRodaRoomDress.h"
#include "scenes/PauseMenuScreen.h"
#include "scenes/MenuParts.h"
#include "game/ui/ToggleOnMobile.h"
#include "game/room/CutsceneScheduler.h"
#include "game/core/EnumHelper.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using SceneParts::Box;
using SceneParts::Label;

namespace {

GameObject* managerRoot = nullptr;

std::string ReadText(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
    if (!handle.Succeeded()) throw std::runtime_error("Scene data '" + key + "' could not be loaded: " + handle.error);
    return handle.result->text();
}

// A camera rig: the UI states switch rigs on and off, the cursor casts through the child camera.
GameObject* CameraRig(const std::string& name, Vector3 position, Vector3 euler, bool main) {
    GameObject* rig = GameObject::Create(name);
    rig->transform()->SetPosition(position);
    rig->transform()->SetEulerAngles(euler);
    GameObject* cam = GameObject::CreateChild(rig, "Camera");
    if (main) cam->SetTag("MainCamera");
    auto& camera = cam->AddComponent<engine::Camera>();
    camera.backgroundColor = Color(0.08f, 0.09f, 0.13f);
    camera.fieldOfView = 55.0f;
    return rig;
}

// The cutscenes that follow given days.
void LoadCutsceneSchedule(CutsceneScheduler& scheduler) {
    const std::string source = "scenes/zedoRoda/cutscenes.json";
    const auto json = engine::Json::Parse(ReadText("scenes/zedoRoda/cutscenes"), source);
    for (const auto& entry : json.at("schedule")) {
        CutsceneScheduler::CutsceneScheduleEntry e;
        e.dayNumber = engine::Json::ToInt32(entry.at("dayNumber"), source + ", field dayNumber");
        const std::string name = entry.at("cutscene").get<std::string>();
        bool known = false;
        for (const auto cutscene : EnumHelper::GetListOfEnumValues<CutsceneManager::Cutscene>())
            if (EnumName(cutscene) == name) {
                e.cutscene = cutscene;
                known = true;
            }
        if (!known) throw std::runtime_error(source + ": no cutscene is called " + name);
        scheduler.cutsceneSchedule.push_back(e);
    }
}

void LoadWeekAsset(WeekManager& week) {
    const std::string key = "scenes/zedoRoda/week";
    ZedoRodaScene::LoadWeek(week, ReadText(key), key + ".json");
}

RoomFocusManager::FocussableObject Focussable(RoomFocusManager::FocussableObjectType type, UIStateManager::UIStateType state,
                                              GameObject* mesh, GameObject* collider, const std::string& tooltip) {
    return SceneParts::Focussable(type, state, mesh, collider, tooltip, false);
}

template <class T>
T& Manager(GameObject* root, const std::string& name) {
    return GameObject::CreateChild(root, name)->AddComponent<T>();
}

// A manager the shop's list made under the root.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

}  // namespace

GameObject* ZedoRodaScene::ManagerRoot() { return managerRoot; }

void ZedoRodaScene::LoadWeek(WeekManager& week, const std::string& json, const std::string& source) {
    using engine::Json;
    const auto data = Json::Parse(json, source);
    try {
        for (const auto& d : data.at("days")) {
            WeekManager::Day day;
            day.name = d.at("name").get<std::string>();
            day.shortName = d.at("shortName").get<std::string>();
            const std::string where = source + ", day " + day.name + ", field ";
            day.traffic = static_cast<WeekManager::DayTraffic>(
                Json::ToInt32(d.at("traffic"), where + "traffic", 0, static_cast<std::int32_t>(WeekManager::DayTraffic::High)));
            day.weekStartDay = Json::ToBool(d.at("weekStartDay"), where + "weekStartDay");
            week.days.push_back(day);
        }
        // Every day of the game is a weekday of this list and a day of one of the months.
        if (week.days.empty()) throw engine::FormatException(source + ": the week has no days");
        for (const auto& m : data.at("months")) {
            WeekManager::Month month;
            month.longName = m.at("longName").get<std::string>();
            month.shortName = m.value("shortName", std::string());
            if (const auto rain = m.find("chanceOfRain"); rain != m.end())
                month.chanceOfRain = Json::ToFloat(*rain, source + ", month " + month.longName + ", field chanceOfRain");
            week.months.push_back(month);
        }
    } catch (const nlohmann::json::exception& e) {
        throw engine::FormatException(source + ": " + e.what());
    }
    if (week.months.empty()) throw engine::FormatException(source + ": the year has no months");
}

namespace {

// The developer shortcuts of a development build: the key handler with its day menu and the HUD
// parts it hides, and the pool of debug lines (both dormant unless asked for).
void AddDebugTools(GameObject& root, GameObject& canvas, const std::vector<GameObject*>& hud) {
    GameObject* tools = GameObject::CreateChild(&root, "DebugTools");
    tools->SetActive(false);
    auto& keys = tools->AddComponent<DebugManager>();
    auto& menu = SceneParts::Panel(canvas, "DebugMenu", {0.5f, 1}, {0, -120}, {360, 90}, Color(0.1f, 0.1f, 0.12f, 0.85f));
    menu.SetPivot({0.5f, 1});
    keys.turnNumber = &SceneParts::Plain(*menu.gameObject(), "Day", {0.5f, 0.5f}, {0, 0}, {340, 80}, 40, Color::white());
    keys.debugMenu = menu.gameObject();
    menu.gameObject()->SetActive(false);
    for (GameObject* part : hud)
        if (part) keys.uiObjectsToToggle.emplace_back(part);
    auto& lines = engine::RectTransform::Create(canvas, "DebugLines");
    lines.StretchToParent();
    auto& text = tools->AddComponent<DebugTextManager>();
    // Lines stack upwards from above the bottom edge, a dozen rows repeated.
    text.makeLine = [](GameObject* parent) {
        const float row = static_cast<float>(parent->children().size() % 12);
        return SceneParts::Plain(*parent, "DebugLine", {0, 0}, {24, 200 + 40 * row}, {1200, 40}, 28, Color(1, 0.95f, 0.4f),
                                 engine::HorizontalAlignment::Left)
            .gameObject();
    };
    text.debugTextGO = text.makeLine(lines.gameObject());
    tools->SetActive(true);
}

}  // namespace

void ZedoRodaScene::Build() {
    SceneParts::InstallCoinSign();
    // The room: the shop front (door, windows and shutters) at the far wall, the counter in front
    // of it, the wall clock above the door; the shop floor (stands, table, walking graph) follows.
    const Color wall(0.78f, 0.72f, 0.62f), wood(0.45f, 0.30f, 0.18f), dark(0.15f, 0.13f, 0.12f);
    GameObject* room = GameObject::Create("Room");
    // Floors draw first: the room's objects stand on them.
    Box(room, "Floor", {0, -0.05f, 0}, {10, 0.1f, 7.9f}, Color(0.55f, 0.42f, 0.30f))->GetComponent<engine::MeshRenderer>()->sortingOrder = -1;
    // The walls draw before everything in the room (nothing stands behind them); the side walls,
    // long boxes beside the camera, would otherwise sort in front of the stands near them.
    const Color sideWall(wall.r * 0.9f, wall.g * 0.9f, wall.b * 0.9f);
    for (auto* w : {Box(room, "FarWallLeft", {-3.25f, 1.75f, 4}, {3.5f, 3.5f, 0.1f}, wall),
                    Box(room, "FarWallRight", {3.25f, 1.75f, 4}, {3.5f, 3.5f, 0.1f}, wall),
                    Box(room, "FarWallTop", {0, 3.0f, 4}, {3.0f, 1.0f, 0.1f}, wall),
                    Box(room, "LeftWall", {-5, 1.75f, 0}, {0.1f, 3.5f, 8}, sideWall),
                    Box(room, "RightWall", {5, 1.75f, 0}, {0.1f, 3.5f, 8}, sideWall)})
        w->GetComponent<engine::MeshRenderer>()->sortingOrder = -2;
    Box(room, "Counter", {2.8f, 0.5f, 1.2f}, {2.4f, 1.0f, 0.8f}, wood);
    Box(room, "Street", {0, -0.06f, 9}, {30, 0.1f, 10}, Color(0.35f, 0.36f, 0.38f))->GetComponent<engine::MeshRenderer>()->sortingOrder = -1;
    // Across the street, seen through the open door: the houses opposite.
    Box(room, "HousesOpposite", {0, 2.0f, 12}, {30, 4.0f, 0.1f}, Color(0.68f, 0.56f, 0.48f))
        ->GetComponent<engine::MeshRenderer>()->sortingOrder = -3;

    // Door leaves swing about their hinges at the sides of the opening.
    GameObject* doorPivot = GameObject::CreateChild(room, "DoorPivot");
    doorPivot->transform()->SetLocalPosition({1.5f, 0, 4});
    Box(doorPivot, "DoorLeaf", {-0.75f, 1.25f, 0}, {1.5f, 2.5f, 0.08f}, Color(0.30f, 0.45f, 0.35f));
    GameObject* leftDoorPivot = GameObject::CreateChild(room, "LeftDoorPivot");
    leftDoorPivot->transform()->SetLocalPosition({-1.5f, 0, 4});
    Box(leftDoorPivot, "DoorLeaf", {0.75f, 1.25f, 0}, {1.5f, 2.5f, 0.08f}, Color(0.30f, 0.45f, 0.35f));
    // Both leaves swing outwards over a second and stay open.
    const engine::AnimationCurve doorSwing = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    auto& doorSwingRight = doorPivot->AddComponent<AmbientRotation>();
    doorSwingRight.tiltCurve = doorSwing;
    doorSwingRight.toRotate = {0, 100, 0};
    auto& doorSwingLeft = leftDoorPivot->AddComponent<AmbientRotation>();
    doorSwingLeft.tiltCurve = doorSwing;
    doorSwingLeft.toRotate = {0, -100, 0};
    GameObject* doorCollider = GameObject::CreateChild(room, "DoorCollider");
    doorCollider->transform()->SetLocalPosition({0, 1.25f, 3.9f});
    doorCollider->transform()->SetLocalScale({3, 2.5f, 0.2f});
    doorCollider->SetTag("RoomObject");
    doorCollider->AddComponent<engine::BoxCollider>();
    doorCollider->AddComponent<FocusOnMouseHover>().focussableObject = RoomFocusManager::FocussableObjectType::Door;

    // Shutters outside the two windows of the far wall; each rolls up into a roll at the top of its
    // window's frame, so an open shutter never covers the wall above.
    std::vector<engine::Ref<WorldObjectAnimate>> shutters;
    constexpr float kWindowHeight = 1.0f, kShutterHeight = 1.02f, kRolledHeight = 0.12f;
    for (int i = 0; i < 4; ++i) {
        const float x = (i < 2 ? -3.6f : 2.9f) + 0.7f * (i % 2);
        Box(room, "Window " + std::to_string(i), {x, 1.8f, 3.94f}, {0.6f, kWindowHeight, 0.02f}, Color(0.55f, 0.75f, 0.9f));
        auto& shutter = Box(room, "Shutter " + std::to_string(i), {x, 1.8f, 4.08f}, {0.62f, kShutterHeight, 0.04f}, dark)
                            ->AddComponent<WorldObjectAnimate>();
        shutter.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.6f, 1.0f);
        shutter.animatePosition = true;
        shutter.animateScale = true;
        shutter.scaleDelta = {0, kRolledHeight - kShutterHeight, 0};
        // The roll's top stays at the window's top.
        shutter.positionDelta = {0, (kWindowHeight - kRolledHeight) / 2, 0};
        shutters.emplace_back(&shutter);
    }

    // The wall clock: the hands turn about the face's axis, which points into the room.
    GameObject* clockFace = GameObject::CreateChild(room, "WallClock");
    clockFace->transform()->SetLocalPosition({0, 3.0f, 3.9f});
    clockFace->transform()->SetLocalEulerAngles({-90, 0, 0});
    Box(clockFace, "Face", {0, 0, 0}, {0.7f, 0.04f, 0.7f}, Color(0.95f, 0.93f, 0.88f));
    GameObject* hourHand = GameObject::CreateChild(clockFace, "HourHand");
    Box(hourHand, "Mesh", {0, 0.04f, 0.12f}, {0.05f, 0.02f, 0.24f}, dark);
    GameObject* minuteHand = GameObject::CreateChild(clockFace, "MinuteHand");
    Box(minuteHand, "Mesh", {0, 0.06f, 0.16f}, {0.03f, 0.02f, 0.32f}, dark);
    GameObject* clockCollider = GameObject::CreateChild(room, "ClockCollider");
    clockCollider->transform()->SetLocalPosition({0, 3.0f, 3.85f});
    clockCollider->transform()->SetLocalScale({0.8f, 0.8f, 0.2f});
    clockCollider->SetTag("RoomObject");
    clockCollider->AddComponent<engine::BoxCollider>();
    clockCollider->AddComponent<FocusOnMouseHover>().focussableObject = RoomFocusManager::FocussableObjectType::Clock;

    // The laptop on the counter; the first day keeps it shut until the bird sends the player to it.
    GameObject* laptop = GameObject::CreateChild(room, "Laptop");
    laptop->transform()->SetLocalPosition({3.25f, 1.0f, 1.0f});
    Box(laptop, "Base", {0, 0.02f, 0}, {0.5f, 0.04f, 0.34f}, dark);
    Box(laptop, "Screen", {0, 0.19f, 0.16f}, {0.5f, 0.32f, 0.03f}, Color(0.35f, 0.55f, 0.75f));
    GameObject* laptopCollider = GameObject::CreateChild(room, "LaptopCollider");
    laptopCollider->transform()->SetLocalPosition({3.25f, 1.18f, 1.05f});
    laptopCollider->transform()->SetLocalScale({0.6f, 0.42f, 0.45f});
    laptopCollider->SetTag("RoomObject");
    laptopCollider->AddComponent<engine::BoxCollider>();
    laptopCollider->AddComponent<FocusOnMouseHover>().focussableObject = RoomFocusManager::FocussableObjectType::Laptop;

    GameObject* sun = GameObject::Create("Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>().intensity = 0.95f;

    GameObject* roomRig = CameraRig("RoomCamera", {0, 2.0f, -3.5f}, {12, 0, 0}, true);
    GameObject* exteriorRig = CameraRig("ExteriorCamera", {0, 2.2f, 11}, {8, 180, 0}, false);
    exteriorRig->SetActive(false);

    // The canvas: the phone's time, the balance and the loading blackout.
    GameObject* canvas = SceneParts::ScreenCanvas();
    auto& phoneTime = Label(*canvas, "PhoneTime", {1, 1}, {-40, -30}, {300, 70}, 48, engine::HorizontalAlignment::Right);
    // The balance, after the shop's coin (the amount itself is written without the sign).
    auto& balanceCoin = SceneParts::Panel(*canvas, "BalanceCoin", {0, 1}, {40, -37}, {56, 56}, Color::white());
    balanceCoin.gameObject()->GetComponent<engine::Image>()->sprite = SceneParts::CoinPicture();
    auto& balance = Label(*canvas, "Balance", {0, 1}, {104, -30}, {400, 70}, 44, engine::HorizontalAlignment::Left);
    auto& blackoutRect = engine::RectTransform::Create(*canvas, "Blackout");
    blackoutRect.StretchToParent();
    blackoutRect.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0);
    auto& fade = blackoutRect.gameObject()->AddComponent<UIElementAnimate>();
    fade.animateColour = true;
    // Dark from 0.8 s to 7.2 s: the day text (tomorrow, its traffic, the reputation card) shows
    // in between, and the night's work runs at the dark middle.
    fade.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.8f, 1.0f}, {7.2f, 1.0f}, {8.0f, 0.0f}});
    // The blackout shows and hides its day text as a whole: the labels' parent.
    auto& dayText = engine::RectTransform::Create(*blackoutRect.gameObject(), "DayText");
    dayText.StretchToParent();
    auto& primary = Label(*dayText.gameObject(), "PrimaryText", {0.5f, 0.5f}, {0, 170}, {1400, 90}, 64,
                          engine::HorizontalAlignment::Center);
    auto& secondary = Label(*dayText.gameObject(), "SecondaryText", {0.5f, 0.5f}, {0, 90}, {1400, 70}, 40,
                            engine::HorizontalAlignment::Center);
    auto& traffic = engine::RectTransform::Create(*dayText.gameObject(), "TrafficIcon");
    traffic.SetAnchoredPosition({0, 20});
    traffic.SetSizeDelta({96, 64});
    auto& trafficIcon = traffic.gameObject()->AddComponent<engine::Image>();
    dayText.gameObject()->SetActive(false);
    auto& loading = engine::RectTransform::Create(*canvas, "LoadingBlackout");
    loading.StretchToParent();
    loading.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 1);

    // The boot object takes its passes after every other component of the scene, so the start
    // sequence finds the managers prepared.
    engine::ExecutionOrder::Set<GameStateManager>(10000);

    // The manager root. The registry collects every behaviour under it before anything else.
    managerRoot = GameObject::Create("Managers");
    GameObject* root = managerRoot;
    GameObject::CreateChild(root, "Registry")->AddComponent<ManagerUtility>();
    Manager<BalanceUtility>(root, "Balance").LoadListsFromJson(ReadText("scenes/zedoRoda/balance"), "scenes/zedoRoda/balance.json");
    root->AddComponent<TimerUtility>();

    auto& state = root->AddComponent<GameStateManager>();
    state.textAccessor = TextAccessor::LoadFromData();
    // The catalogue is built with the scene, so that a card file it cannot read stops the shop
    // from being built, as a bad balance file does, rather than leave a shop without cards that
    // saves its slots empty; the boot object's own call then finds it built.
    CardLibraryManager::GenerateLibraryFromFile(*state.textAccessor);
    state.loadingBlackout = loading.gameObject();
    // The boot object switches the input and cursor on its own object when loading ends.
    // A held direction steps once, then repeats after 0.45 s and faster the longer it is held.
    root->AddComponent<InputManager>().directionalAutoSpeed =
        engine::AnimationCurve({{0.0f, 0.45f}, {1.0f, 0.2f}, {4.0f, 0.12f}});
    root->AddComponent<CursorManager>();
    auto& ui = root->AddComponent<UIStateManager>();
    root->AddComponent<ControllerManager>();

    // The day: the clock, the day loop and the week on one object.
    GameObject* day = GameObject::CreateChild(root, "Day");
    auto& clock = day->AddComponent<ClockAnimator>();
    clock.hours = hourHand->transform();
    clock.minutes = minuteHand->transform();
    clock.phoneTime = phoneTime.gameObject()->GetComponent<engine::Text>();
    day->AddComponent<GameTurnManager>();
    LoadWeekAsset(day->AddComponent<WeekManager>());

    PauseMenuScreen::Build(*canvas, *root, PauseMenuScreen::Host::Shop);
    // A touch screen has no pause key: the pause has a button of its own there, in the bottom
    // corner, a finger's reach away from the wall clock, the feed and the counter.
    auto& pauseButton = MenuParts::TextButton(*canvas, "PauseButton", "", {1.0f, 0.0f}, {-80, 70}, {96, 80},
                                              Color(0.1f, 0.1f, 0.14f, 0.8f), 44);
    pauseButton.gameObject()->FindChild("Label")->GetComponent<engine::Text>()->SetText("II");
    pauseButton.canBeFocussedOnPause = false;
    pauseButton.isDirectionalSelectable = false;
    const engine::Ref<GameStateManager> pauseTarget(&state);
    pauseButton.selectEvent.AddListener([pauseTarget] {
        if (GameStateManager* game = pauseTarget.Get(); game && GameStateManager::gameState == GameStateManager::GameState::Gameplay)
            game->TogglePause(true);
    });
    pauseButton.gameObject()->AddComponent<ToggleOnMobile>().EnableOnMobile = true;
    ShopManagers::AddMissing(*root);
    LoadCutsceneSchedule(Find<CutsceneScheduler>(root));
    AudioCatalogue::LoadAssetInto(Find<AudioManager>(root), "audio/catalogue");
    // The dialogue box, then the software cursor over it.
    auto& dialogueRunner = Find<DialogueRunner>(root);
    DialogueBox::Build(*canvas, dialogueRunner, nullptr);
    GameObject& cursorObject = SoftwareCursor::Build(*canvas);
    Find<CursorManager>(root).cursorObject = &cursorObject;
    dialogueRunner.GetComponent<DialogueUI>()->cursor = &cursorObject;
    // The one card hover preview, reached through the cursor, the stands and the dialogue box.
    CardHoverCloneHandler& hoverPreview = HoverPreviewPanel::Build(*canvas, &Find<RenderTextureManager>(root));
    Find<CursorManager>(root).cardHoverClone = &hoverPreview;
    Find<CardsForSaleManager>(root).hoverClone = &hoverPreview;
    dialogueRunner.GetComponent<DialogueUI>()->hoverClone = &hoverPreview;
    // Where letting go of a held card puts it back (with a controller, Back does): shown beside
    // the stand, the bargain bin or the request the card is held over.
    auto& cancelIcon = SceneParts::Panel(*canvas, "CancelDragIcon", {0, 0}, {0, 0}, {130, 38}, Color(0.1f, 0.1f, 0.14f, 0.9f));
    cancelIcon.SetPivot({0.5f, 0.5f});
    SceneParts::Words(*cancelIcon.gameObject(), "Label", "Put back", {0.5f, 0.5f}, {0, 0}, {130, 38}, 22);
    cancelIcon.gameObject()->SetActive(false);
    root->AddComponent<CancelDragIconManager>().iconParent = cancelIcon.transform();
    // In a conversation the controller's second and third face buttons pick the second and third option.
    auto& controller = Find<ControllerManager>(root);
    for (auto dialogueState : {UIStateManager::UIStateType::DialogueState, UIStateManager::UIStateType::RodedoveDialogueState}) {
        ControllerManager::StateSpecificActions actions;
        actions.uiState = dialogueState;
        engine::Ref<DialogueUI> screen(dialogueRunner.GetComponent<DialogueUI>());
        actions.altSelectEvent.AddListener([screen] { if (screen) screen->HandleControllerInput(1); });
        actions.triangleEvent.AddListener([screen] { if (screen) screen->HandleControllerInput(2); });
        controller.stateSpecificActions.push_back(std::move(actions));
    }
    auto& door = Find<DoorClockManager>(root);
    door.doorPivot = doorPivot;
    door.leftDoorPivot = &doorSwingLeft;
    door.windowRotators = shutters;
    auto& dayEvents = Find<DayEventManager>(root);
    dayEvents.rodedoveManager = &Find<RodedoveManager>(root);
    dayEvents.phoneManager = &Find<PhoneManager>(root);

    auto& focus = Find<RoomFocusManager>(root);
    // Neither the door nor the clock can be clicked before the first morning says so.
    focus.focussableObjects.push_back(Focussable(RoomFocusManager::FocussableObjectType::Door,
                                                 UIStateManager::UIStateType::ShopExteriorState, doorCollider, doorCollider,
                                                 "Shop door"));
    focus.focussableObjects.push_back(Focussable(RoomFocusManager::FocussableObjectType::Laptop,
                                                 UIStateManager::UIStateType::LaptopState, laptop, laptopCollider, "Laptop"));
    focus.focussableObjects.back().canBeFocussed = true;  // closed only on the first day
    focus.focussableObjects.push_back(Focussable(RoomFocusManager::FocussableObjectType::Clock,
                                                 UIStateManager::UIStateType::RoomState, clockFace, clockCollider,
                                                 "Speed up the morning"));

    auto& blackout = Find<ScreenBlackoutManager>(root);
    blackout.blackoutObject = blackoutRect.gameObject();
    blackout.blackoutPrimaryTextGo = primary.gameObject();
    blackout.blackoutSecondaryTextGo = secondary.gameObject();
    blackout.trafficIcon = &trafficIcon;

    Find<InventoryManager>(root).balanceUiGo = balance.gameObject();
    // The shop floor first (stands, walking graph, figures and the reputation panel of the room):
    // its stands' labels lie under the screens and side menus.
    ZedoRodaShopFloor::Build({room, canvas, roomRig->transform()->GetChild(0)->gameObject(), root});
    auto& news = Find<ChangeCardPriceManager>(root);
    news.LoadNewsFromJson(ReadText("scenes/zedoRoda/news"), "scenes/zedoRoda/news");
    ZedoRodaMarketScreens::BuildSocialFeed(*canvas, Find<NewsManager>(root));
    ZedoRodaRequests::Build({canvas, &Find<AcceptedBountiesUiManager>(root), &Find<BountyBoard>(root), &ui,
                             Find<NewsManager>(root).anchor.Get()});
    ZedoRodaMarketScreens::BuildVuriVaZuzezCrown(*canvas, Find<VuriVaZuzezManager>(root));

    ZedoRodaEveningAndPost::Parts evening;
    evening.root = root;
    evening.room = room;
    evening.canvas = canvas;
    evening.dayText = dayText.gameObject();
    evening.exteriorRig = exteriorRig;
    evening.week = &Find<WeekManager>(root);
    const auto screens = ZedoRodaEveningAndPost::Build(evening);
    ZedoRodaMarketScreens::BuildPriceReport(*Find<TurnSummaryManager>(root).priceChangesObject.Get(), news);
    const auto laptopScreens = ZedoRodaLaptop::Build({root, canvas});
    const auto tagScreens = ZedoRodaTags::Build({root, canvas, &cursorObject});
    const auto season = ZedoRodaSeason::Build({root, room, canvas, roomRig});
    const auto goalScreens = ZedoRodaGoals::Build({root, canvas});
    GameObject* magazineScreen = ZedoRodaMagazine::Build({root, room, canvas});
    const auto collection = ZedoRodaCollection::Build({root, room, canvas});
    const auto phone = ZedoRodaPhone::Build({root, room, canvas});
    GameObject* decorating = ZedoRodaDecorations::Build({root, room, canvas});
    GameObject* letterScreen = ZedoRodaRoomDress::Build({root, room, canvas});
    IslandScreens::BuildLegendaryChoice(*canvas, Find<CgiLegendaryCardManager>(root));
    // The fades cover every screen, the pointer is above them, and the loading blackout covers
    // everything.
    blackoutRect.transform()->SetAsLastSibling();
    if (engine::GameObject* pauseMenu = canvas->FindChild("PauseMenu")) pauseMenu->transform()->SetAsLastSibling();
    if (engine::GameObject* notice = canvas->FindChild("MiniNotification")) notice->transform()->SetAsLastSibling();
    hoverPreview.transform()->SetAsLastSibling();
    cancelIcon.transform()->SetAsLastSibling();
    cursorObject.transform()->SetAsLastSibling();
    loading.transform()->SetAsLastSibling();

    // In the room the controller's top face button is the continue action: the phone, the bird,
    // the visitor at the counter, the night or the morning's clock.
    ControllerManager::StateSpecificActions roomActions;
    roomActions.uiState = UIStateManager::UIStateType::RoomState;
    engine::Ref<ControllerManager> controllerRef(&controller);
    roomActions.triangleEvent.AddListener([controllerRef] {
        if (ControllerManager* c = controllerRef.Get()) c->TryGoToPhoneOrDialogue();
    });
    controller.stateSpecificActions.push_back(std::move(roomActions));
    // On the laptop the top face button is the cart's: to the checkout, where it pays.
    ControllerManager::StateSpecificActions laptopActions;
    laptopActions.uiState = UIStateManager::UIStateType::LaptopState;
    laptopActions.triangleEvent.AddListener([site = engine::Ref<engine::GameObject>(laptopScreens.laptopManager)] {
        if (site)
            if (auto* laptop = site->GetComponent<LaptopUIManager>()) laptop->GoToCheckout();
    });
    controller.stateSpecificActions.push_back(std::move(laptopActions));
    // In the room the stick moves the cursor over the room's objects, the stands and the counter.
    ControllerManager::ControllerSchemeMapping cursorOverRoom;
    cursorOverRoom.controllerScheme = ControllerManager::roomScheme;
    cursorOverRoom.uiStates = {UIStateManager::UIStateType::RoomState};
    controller.schemeMappings.push_back(std::move(cursorOverRoom));


    // One record per UI state: the room's camera for the screens of the room, the street's for
    // the two exterior screens.
    for (int i = 0; i <= static_cast<int>(UIStateManager::UIStateType::KoGTooltip); ++i) {
        UIStateManager::UIState record;
        record.type = static_cast<UIStateManager::UIStateType>(i);
        const bool exterior = record.type == UIStateManager::UIStateType::ShopExteriorState ||
                              record.type == UIStateManager::UIStateType::MorningShopExteriorState;
        record.cameraPosition = exterior ? exteriorRig : roomRig;
        record.canExitWithButton = record.type != UIStateManager::UIStateType::RoomState;
        record.pauseTime = record.type != UIStateManager::UIStateType::RoomState;
        record.hideTwitterTab = exterior;  // the feed's tab belongs to the room
        ui.states.push_back(std::move(record));
    }
    // The money and the reputation: hidden by the screens that take the whole view, and while the
    // collection's panel lies over them.
    engine::GameObject* reputationPanel = Find<ReputationManager>(root).reputationUiParent.Get();
    for (engine::GameObject* hud : {balance.gameObject(), balanceCoin.gameObject(), reputationPanel})
        if (hud) ui.statusUiElements.emplace_back(hud);
    ZedoRodaEveningAndPost::SetUpStates(ui, screens, exteriorRig);
    ZedoRodaTags::SetUpStates(ui, tagScreens);
    ZedoRodaLaptop::SetUpStates(ui, laptopScreens);
    ZedoRodaCollection::SetUpStates(ui, collection);
    ShopCast::Build(*room, *root, *canvas);
    ZedoRodaSeason::SetUpStates(ui, season, roomRig);
    ZedoRodaGoals::SetUpStates(ui, goalScreens);
    ZedoRodaMagazine::SetUpStates(ui, magazineScreen, Find<MagazineManager>(root).gameObject(), roomRig);
    ZedoRodaTournament::SetUpStates(ui, ZedoRodaTournament::Build({root, room, canvas, roomRig}), roomRig);
    ZedoRodaDraftTable::Build(*room, *root, ui);
    ZedoRodaParty::Build(*room, *root);
    ZedoRodaPhone::SetUpStates(ui, phone);
    ZedoRodaDecorations::SetUpStates(ui, decorating, roomRig);
    ZedoRodaRoomDress::SetUpStates(ui, root, letterScreen, roomRig);
    IslandScreens::SetUpLegendaryChoiceState(ui);
    if constexpr (engine::kDevelopmentBuild)
        AddDebugTools(*root, *canvas, {balance.gameObject(), balanceCoin.gameObject(), reputationPanel});
}
