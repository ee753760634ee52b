/*
 * Builds the island scene from one JSON table and, in its first frame, starts either the island
 * run or a single match at the card table. Build creates the managers first, since the table, map
 * and screen builders take references to them, and then loads the opponents and the default deck
 * into the starter component. The starter's Awake makes sure the card library is loaded, and its
 * first Update takes one of the two paths. Which path is settled during Build: an empty tableMatch
 * means a run, with its map, narration, screens and pause menu built around the table. Data that
 * cannot be loaded or has the wrong shape throws, so the scene does not open half built.
 */
#include "scenes/CardGameIslandScene.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/format/Json.h"
#include "engine/render/ImageImporters.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/LocalisedTextUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/YarnProgram.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerFigureTemplate.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "island/CardBattleManager.h"
#include "island/CardGameAiManager.h"
#include "island/CardGameLegendaryAbilityiesManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameMatchRunner.h"
#include "island/CardGameTutorialManager.h"
#include "island/CardGameUiManager.h"
#include "island/DroneManager.h"
#include "island/IslandDialogueManager.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandNodeCollider.h"
#include "island/CampfireManager.h"
#include "island/CardGameArenaManagers.h"
#include "island/IslandRewardsManagers.h"
#include "island/IslandRulesManager.h"
#include "island/IslandVendingMachineManager.h"
#include "island/IslandViewDeckManager.h"
#include "scenes/IslandMapBuilder.h"
#include "scenes/IslandNarration.h"
#include "scenes/IslandScreens.h"
#include "scenes/PauseMenuScreen.h"
#include "scenes/CardTableBuilder.h"
#include "scenes/SceneParts.h"
#include "scenes/DialogueBox.h"
#include "scenes/ShopCast.h"

namespace {

using engine::GameObject;
using engine::Json;

constexpr const char* kTableFile = "scenes/cardGameIsland/table";

// The table is loaded and parsed again at each call, and nothing is kept between calls. The path
// with .json added is handed to the parser as the name of the text.
Json::Value ReadTable() {
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(kTableFile);
    if (!handle.Succeeded())
        throw std::runtime_error(std::string("Scene data '") + kTableFile + "' could not be loaded: " + handle.error);
    return Json::Parse(handle.result->text(), std::string(kTableFile) + ".json");
}

// Anything but an array of exactly two entries throws; the caller's text in where starts the
// message, so that a bad entry can be found in the file.
engine::Vector2 ReadPair(const Json::Value& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) throw std::runtime_error(where + " is not two numbers");
    return {Json::ToFloat(v[0], where), Json::ToFloat(v[1], where)};
}

// An opponent of the table: its portrait and its figure, whose conversations before and after a
// battle are the island's battle dialogue.
NPCUtility::NpcRef Opponent(const Json::Value& entry, GameObject& templates, const std::string& where) {
    auto npc = std::make_shared<NPCUtility::NPC>();
    npc->name = entry.at("name").get<std::string>();
    auto portrait = engine::Assets::LoadAsset<engine::Sprite>(entry.at("portrait").get<std::string>());
    if (!portrait.Succeeded()) throw std::runtime_error(where + ": its portrait could not be loaded: " + portrait.error);
    npc->portrait = portrait.result;
    // One loaded sprite serves as both portraits, so the table needs a single picture for an
    // opponent.
    npc->beachPortrait = portrait.result;
    // An entry without an offset gets 0, 0. An offset that is present still has to be two numbers,
    // so a list such as [5] throws instead of falling back to the default.
    npc->cgiPortraitOffset = ReadPair(entry.value("portraitOffset", Json::Value::array({0, 0})), where + ", portraitOffset");
    npc->cgiPortraitOffsetFinalBlow =
        ReadPair(entry.value("finalBlowOffset", Json::Value::array({0, 0})), where + ", finalBlowOffset");
    npc->animationStates = ShopCast::FramesFromFolder(entry.at("figure").get<std::string>());

    // The figure goes under the templates object, which Build has switched off before it calls
    // this. Keep that order, or the template's components would be added under an active object.
    GameObject* figure = GameObject::CreateChild(&templates, npc->name);
    figure->AddComponent<CustomerAnimation>().animationStates = npc->animationStates;
    auto& maker = figure->AddComponent<CustomerFigureTemplate>();
    maker.spriteScale = 2.6f;
    auto& dialogue = figure->AddComponent<CustomerDialogue>();
    // One program serves both conversations; they differ in the starting node alone.
    const auto program = YarnProgram::Load(entry.at("program").get<std::string>());
    // The order of this list fixes the positions in cgiBattleDialogues: the introduction is entry
    // 0 and the victory talk entry 1. Both node names are required, because at() throws on a
    // missing key.
    for (const char* node : {"intro", "victory"}) {
        auto talk = std::make_shared<CastRecords::DialogueEventTemplate>();
        talk->startingNode = entry.at(node).get<std::string>();
        talk->potentialYarnScripts.push_back(program);
        dialogue.cgiBattleDialogues.push_back(talk);
    }
    npc->figureTemplate = figure;
    return npc;
}

// Opens the table's match once every manager of the scene has started.
class CardTableMatchStarter final : public engine::Component {
public:
    // Empty while the component is being added; Build fills it afterwards and gives the same list
    // to the island manager.
    std::vector<NPCUtility::NpcRef> opponents;
    // The deck from the table's file, used when a table match names no deck of its own.
    std::vector<std::int32_t> tableDeck;
    // Built with the island run around the table (no table match asked for at the build).
    bool islandRun = false;

    // Prepares what the first Update relies on: the current scene, the card library and at least
    // one released set.
    void Awake() override {
        SceneUtility::currentScene = SceneUtility::Scene::CardGameIsland;
        // A table opened from the command line has no shop before it to have read the game's data.
        if (!CardLibraryManager::libraryLoaded) {
            // The texts are set up before the library is generated, and the sets are locked before
            // it too. When the library is already loaded the whole block is skipped, so the sets
            // released earlier stay released.
            const auto data = TextAccessor::LoadFromData();
            LocalisationUtility::Initialize(data->localisation);
            CardLibraryManager::LockAllSets();
            CardLibraryManager::GenerateLibraryFromFile(*data);
        }
        ControlUtility::SetUpInput();
        // With nothing released there would be no set to play from, so sets 0, 1 and 2 are opened.
        // One released set is enough to skip this and keep the player's own progress.
        if (CardLibraryManager::GetReleasedSets().empty())
            for (std::int32_t set : {0, 1, 2}) CardLibraryManager::ReleaseSet(set);
    }

    // In the first frame, when every manager has started.
    void Update() override {
        // The flag is set before any of the work, so the opening is tried once even if a step
        // below throws.
        if (opened_) return;
        opened_ = true;
        if (islandRun) {
            StartRun();
            return;
        }
        // The table alone, with no match asked for: it stands empty.
        if (!CardGameIslandScene::tableMatch) return;
        // A copy, so the match being set up does not change if tableMatch is assigned again.
        const CardGameIslandScene::TableMatch match = *CardGameIslandScene::tableMatch;
        NPCUtility::NpcRef opponent;
        // The search runs to the end of the list, so of two opponents with the same name the later
        // one is taken. A name that is not found leaves the pointer null and throws below.
        for (const auto& npc : opponents)
            if (npc->name == match.opponentName) opponent = npc;
        if (!opponent) throw std::runtime_error("The card table has no opponent called " + match.opponentName);

        // This is a static value of the manager, so it outlives the scene and has to be set for
        // each table match.
        CardGameIsland::CardGameManager::scoreToWin = match.scoreToWin;
        node_.nodeType = match.finalBattle ? CardGameIsland::IslandNodeCollider::IslandNodeType::FinalBattle
                                           : CardGameIsland::IslandNodeCollider::IslandNodeType::Battle;
        node_.firstBattle = match.firstBattle;
        // There is no map node behind a table match, so the starter's own node takes its place.
        // The map manager is given its address, which is why the node is a member and not a local
        // of this method.
        ManagerUtility::GetManager<CardGameIsland::IslandMapManager>()->currentNode = &node_;
        auto* island = ManagerUtility::GetManager<IslandManager>();
        island->firstIslandVisit = true;
        // Met already: the table starts without the opponent's introduction.
        island->charactersEncountered = {opponent->name};
        // The island's conversations are built with its dialogues: the table goes on without them.
        ManagerUtility::GetManager<CardGameIsland::IslandDialogueManager>()->skipDialogues = true;
        auto* inventory = ManagerUtility::GetManager<CardGameIsland::IslandInventoryManager>();
        // An empty list stands for the table's own deck. A match that names ids, say two of them,
        // is played with just those two cards.
        inventory->playerDeck =
            CardGameIsland::CardGameMatchRunner::DeckFromIds(match.playerDeck.empty() ? tableDeck : match.playerDeck);
        inventory->warlockTokens = match.warlockTokens;
        auto* legendary = ManagerUtility::GetManager<CardGameIsland::CardGameLegendaryAbilityiesManager>();
        legendary->SetCurrentLegendary(match.legendary);

        auto* game = ManagerUtility::GetManager<CardGameIsland::CardGameManager>();
        game->SetCurrentOpponent(opponent);
        // Without an ability the amount passed is 0, so the default modifierAmount of 3 has no
        // effect in a plain arena. With an ability and the default amount, the call gets that
        // ability and 3.
        game->SetGameModifier(match.modifierAbility ? CardLibraryManager::GetAbilityById(*match.modifierAbility) : nullptr,
                              match.modifierAbility ? match.modifierAmount : 0, 1.5f);
        // Starting comes last: the node, the deck, the tokens, the legendary card, the opponent
        // and the modifier are in place by now.
        game->StartNewCardGame();
    }

private:
    // The island run: the map's types drawn, its battle nodes checked against the cast and the
    // catalogue, then the saved run resumed or a new one started.
    void StartRun() {
        auto* island = ManagerUtility::GetManager<IslandManager>();
        ManagerUtility::GetManager<CardGameIsland::IslandMapManager>()->Initialize();
        // A non-empty text describes a problem with the battle nodes. It stops the scene here,
        // before StartIsland touches a saved or a new run.
        if (const std::string problem = island->CheckBattleNodes(); !problem.empty()) throw std::runtime_error(problem);
        island->StartIsland();
        // StartIsland has to run first, since the message is looked at after it. A saved run that
        // could not be resumed does not stop the scene; the player is told through the map's
        // notification, with the reason added after the translated sentence.
        if (!island->damagedRunMessage.empty()) {
            auto* map = ManagerUtility::GetManager<CardGameIsland::IslandMapManager>();
            map->saveGameNotification = LocalisationUtility::GetLocalisedString("The saved island run could not be resumed:") +
                                        " " + island->damagedRunMessage;
            map->saveGameNotificationShown = true;
        }
    }

    // The map manager's currentNode points here during a table match, so the node must live as
    // long as this component.
    CardGameIsland::IslandNodeCollider node_;
    bool opened_ = false;
};

// Gives a manager an object of its own under the root, so that it can be found, switched or
// searched for apart from the others.
template <class T>
T& Manager(GameObject* root, const std::string& name) {
    return GameObject::CreateChild(root, name)->AddComponent<T>();
}

}  // namespace

// Reads the names without building the scene or loading a portrait, in the order of the file. An
// entry without a name throws.
std::vector<std::string> CardGameIslandScene::OpponentNames() {
    std::vector<std::string> names;
    const Json::Value table = ReadTable();
    for (const auto& entry : table.at("opponents")) names.push_back(entry.at("name").get<std::string>());
    return names;
}

// Registering stores the builder and builds nothing; Build runs when the scene manager calls the
// function.
void CardGameIslandScene::Register() {
    engine::SceneManager::RegisterScene("cardGameIsland", [](engine::Scene&) { Build(); });
}

void CardGameIslandScene::Build() {
    engine::RegisterImageImporters();  // the portraits and figures load while the scene builds
    const Json::Value data = ReadTable();
    const std::string file = std::string(kTableFile) + ".json";

    GameObject* canvas = SceneParts::ScreenCanvas();

    // The order is set before the starter is added below, because its Awake loads the card library
    // that the other managers work with.
    engine::ExecutionOrder::Set<CardTableMatchStarter>(-31000);
    GameObject* root = GameObject::Create("Managers");
    GameObject::CreateChild(root, "Registry")->AddComponent<ManagerUtility>();
    auto& starter = root->AddComponent<CardTableMatchStarter>();
    root->AddComponent<TimerUtility>();
    root->AddComponent<LocalisedTextUtility>();
    root->AddComponent<InputManager>().directionalAutoSpeed =
        engine::AnimationCurve({{0.0f, 0.45f}, {1.0f, 0.2f}, {4.0f, 0.12f}});
    auto& cursor = root->AddComponent<CursorManager>();
    auto& controller = root->AddComponent<ControllerManager>();
    // The card table is played by focus hops: the island puts its scheme in place for each screen.
    controller.currentScheme = ControllerManager::ControllerSchemeType::FullyActionDriven;
    controller.defaultScheme = ControllerManager::ControllerSchemeType::FullyActionDriven;
    root->AddComponent<ScreenSizeUtility>();
    AudioCatalogue::LoadAssetInto(Manager<AudioManager>(root, "Audio"), "audio/catalogue");
    auto& island = Manager<IslandManager>(root, "Island");
    auto& map = Manager<CardGameIsland::IslandMapManager>(root, "Map");
    auto& inventory = Manager<CardGameIsland::IslandInventoryManager>(root, "Inventory");
    Manager<CardGameIsland::CampfireManager>(root, "Campfire");
    Manager<CardGameIsland::IslandVendingMachineManager>(root, "VendingMachine");
    Manager<CardGameIsland::IslandViewDeckManager>(root, "ViewDeck");
    Manager<CardGameIsland::IslandRewardsManagers>(root, "Rewards");
    Manager<CardGameIsland::IslandDialogueManager>(root, "IslandDialogue");
    Manager<CardGameIsland::DroneManager>(root, "Drone");
    GameObject* rules = GameObject::CreateChild(root, "RulesBook");
    rules->AddComponent<CardGameIsland::IslandRulesManager>();
    // The rules book stays off in a table match. An island run switches it on near the end of
    // Build, after the screens have been built.
    rules->SetActive(false);
    GameObject* cardGame = GameObject::CreateChild(root, "CardGame");
    cardGame->AddComponent<CardGameIsland::CardGameManager>();
    cardGame->AddComponent<CardGameIsland::CardGameArenaManagers>();
    cardGame->AddComponent<CardGameIsland::CardBattleManager>();
    cardGame->AddComponent<CardGameIsland::CardGameAiManager>();
    cardGame->AddComponent<CardGameIsland::CardGameTutorialManager>();
    auto& legendary = cardGame->AddComponent<CardGameIsland::CardGameLegendaryAbilityiesManager>();
    // This manager starts without its table; CardTableBuilder::Build fills its references further
    // down.
    auto& table = cardGame->AddComponent<CardGameIsland::CardGameUiManager>();

    // The legendary cards' names and what each does at the table.
    const auto& abilities = data.at("legendaryAbilities");
    // The position of a text decides its card: text 2 goes with the enum value 2. The count is
    // therefore checked exactly, and reordering the file would move the descriptions to other
    // cards.
    if (!abilities.is_array() || abilities.size() != 6) throw std::runtime_error(file + ": legendaryAbilities needs six texts");
    for (int i = 0; i < 6; ++i)
        legendary.abilityMappings.push_back({static_cast<Types::LegendaryCardUnlock>(i),
                                             abilities[static_cast<std::size_t>(i)].get<std::string>(), {}});
    auto names = engine::Assets::LoadAsset<engine::TextAsset>("scenes/zedoRoda/legendaryCards");
    if (!names.Succeeded()) throw std::runtime_error("The legendary cards could not be read: " + names.error);
    const Json::Value legendaryRows = Json::Parse(names.result->text(), "scenes/zedoRoda/legendaryCards.json");
    // The number in unlockCondition becomes the enum value directly, which is the same key the
    // ability texts above are stored under.
    for (const auto& row : legendaryRows.at("Items")) {
        auto card = std::make_shared<Types::LegendaryCard>();
        card->name = row.at("name").get<std::string>();
        card->unlockCondition = static_cast<Types::LegendaryCardUnlock>(Json::ToInt32(row.at("unlockCondition"), file));
        legendary.legendaryCards.push_back(card);
    }

    // The pointer is built before the table, because the drag follower and the card preview take a
    // reference to it.
    GameObject& cursorObject = SoftwareCursor::Build(*canvas);
    cursor.cursorObject = &cursorObject;
    CardTableBuilder::Build({root, canvas, &cursorObject, &table});
    // The preview handler is made inside CardTableBuilder::Build, so it cannot be read before that
    // call.
    cursor.cardHoverClone = table.hoverCloneHandler;

    // The opponents' figure templates wait out of sight.
    GameObject* templates = GameObject::Create("FigureTemplates");
    templates->SetActive(false);
    // The name falls back to a question mark in the message alone, so that an entry without a name
    // can still be reported; reading the name itself throws.
    for (const auto& entry : data.at("opponents"))
        starter.opponents.push_back(Opponent(entry, *templates, file + ", opponent " + entry.value("name", std::string("?"))));
    for (const auto& id : data.at("playerDeck")) starter.tableDeck.push_back(Json::ToInt32(id, file + ", playerDeck"));
    island.opponents = starter.opponents;

    // The run around the table: its map over it, the screens over the map, and the pause menu
    // over all. A table match from the command line has none of them.
    starter.islandRun = !tableMatch;
    if (starter.islandRun) {
        // The order of these calls is the order of the layers, as later children of the canvas are
        // drawn over earlier ones.
        IslandMapBuilder::Build({root, canvas, &island, &map, &inventory});
        IslandNarration::Build(*root, *canvas, &cursorObject, *cardGame->GetComponent<CardGameIsland::CardGameTutorialManager>(),
                               *root->GetComponentInChildren<CardGameIsland::IslandDialogueManager>(true));
        IslandScreens::BuildAll(*canvas, *root);
        // The map's Rules button opens the book: it must be found by the run from here on.
        rules->SetActive(true);
        PauseMenuScreen::Build(*canvas, *root, PauseMenuScreen::Host::Island);
        // The table builder had already put the pointer on top, but the run's screens were added
        // after it, so it is moved to the end again.
        cursorObject.transform()->SetAsLastSibling();
    }
}
