/*
 * Turns the island's narration data into running objects. Build reads and parses the file, passes
 * the parsed value to Fill for the hints and talks, and then creates the music source, the two
 * text plates, the two row arrows and, where none exists, a dialogue runner. Fill itself creates
 * no scene objects; it writes to the two managers it is given. Data that cannot be used ends in an
 * exception, and nothing is rolled back, so what was filled or created before the throw stays in
 * place.
 */
#include "scenes/IslandNarration.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/YarnProgram.h"
#include "game/ui/BasicScaleAnimate.h"
#include "game/room/AudioCatalogue.h"
#include "island/CardGameTutorialManager.h"
#include "island/CardGameUiManager.h"
#include "island/CgiTipsManager.h"
#include "island/IslandDialogueManager.h"
#include "island/IslandMusicManager.h"
#include "scenes/DialogueBox.h"
#include "scenes/SceneParts.h"

namespace IslandNarration {

using engine::Json;

namespace {

using Tutorial = CardGameIsland::CardGameTutorialManager;
using Condition = Tutorial::UniqueTutorialCondition;
using GameState = CardGameIsland::CardGameManager::CardGameState;
using BattleState = CardGameIsland::CardBattleManager::CardBattleUiState;

// The name shown in error texts and given to the parser; the asset itself is loaded under
// kNarrationFile, without the extension.
const std::string kFile = std::string(kNarrationFile) + ".json";

// Looks the string up in a name table by exact, case-sensitive comparison and returns the enum
// value beside it. A word that is not in the table throws with its place, such as: narration.json,
// tutorial message 3: unknown value "Main".
template <class E, std::size_t N>
E Named(const std::array<std::pair<const char*, E>, N>& names, const Json::Value& value, const std::string& where) {
    const std::string name = value.get<std::string>();
    for (const auto& [text, e] : names)
        if (name == text) return e;
    throw std::runtime_error(kFile + ", " + where + ": unknown value \"" + name + "\"");
}

// The 10 has to match the number of rows. More rows do not compile, while fewer would leave
// entries with a null name, which Named would go on to compare with a std::string.
constexpr std::array<std::pair<const char*, Condition>, 10> kConditions{{
    {"None", Condition::None},
    {"PlayFirstSupports", Condition::PlayFirstSupports},
    {"TrophyExplanation", Condition::TrophyExplanation},
    {"MangoExplanation", Condition::MangoExplanation},
    {"WarlockAbilityExplanation", Condition::WarlockAbilityExplanation},
    {"OpponentsTurn", Condition::OpponentsTurn},
    {"PlayFirstCreature", Condition::PlayFirstCreature},
    {"GoToBattlePhase", Condition::GoToBattlePhase},
    {"EndBattlePhase", Condition::EndBattlePhase},
    {"DraggingCard", Condition::DraggingCard},
}};
// A hint's gameState can be one of these three words; any other makes Fill throw. The stated size
// follows the same rule as in kConditions.
constexpr std::array<std::pair<const char*, GameState>, 3> kGameStates{{
    {"MainPhase", GameState::MainPhase}, {"Battle", GameState::Battle}, {"EndPhase", GameState::EndPhase}}};
constexpr std::array<std::pair<const char*, BattleState>, 6> kBattleStates{{
    {"WaitingForPlayerToPickAttackingCreature", BattleState::WaitingForPlayerToPickAttackingCreature},
    {"WaitingForPlayerToPickOpponentCreature", BattleState::WaitingForPlayerToPickOpponentCreature},
    {"WaitingForPlayerToPickSupport", BattleState::WaitingForPlayerToPickSupport},
    {"WaitingForOpponentToPickSupport", BattleState::WaitingForOpponentToPickSupport},
    {"WaitingForOpponentToPickAttackingCreature", BattleState::WaitingForOpponentToPickAttackingCreature},
    {"WaitingForOpponentToPickPlayerCreature", BattleState::WaitingForOpponentToPickPlayerCreature},
}};

// Makes a fresh template holding one loaded program. A program that does not load throws here,
// while the scene is being built, instead of when the talk would start; the node name is stored
// without being checked against the program.
std::shared_ptr<CastRecords::DialogueEventTemplate> Template(const Json::Value& entry, const std::string& where) {
    auto talk = std::make_shared<CastRecords::DialogueEventTemplate>();
    talk->startingNode = entry.at("node").get<std::string>();
    const std::string program = entry.at("program").get<std::string>();
    auto loaded = YarnProgram::Load(program);
    if (!loaded) throw std::runtime_error(kFile + ", " + where + ": no dialogue program \"" + program + "\"");
    talk->potentialYarnScripts.push_back(std::move(loaded));
    return talk;
}

}  // namespace

Json::Value ReadNarration() {
    auto text = engine::Assets::LoadAsset<engine::TextAsset>(kNarrationFile);
    if (!text.Succeeded()) throw std::runtime_error(kFile + " could not be read: " + text.error);
    return Json::Parse(text.result->text(), kFile);
}

// Replaces both lists rather than adding to them, so a second call does not double the hints or
// the map tutorial. The keys read with at() are required; the others are optional.
void Fill(const Json::Value& narration, Tutorial& tutorial, CardGameIsland::IslandDialogueManager& dialogue) {
    tutorial.tutorialMessages.clear();
    std::size_t i = 0;
    for (const auto& entry : narration.at("tutorialMessages")) {
        // The counter goes up before it is used, so the first entry is reported as "tutorial
        // message 1".
        const std::string where = "tutorial message " + std::to_string(++i);
        Tutorial::CardGameTutorialMessage message;
        // A key that is absent leaves the field as the new message was constructed, so the three
        // conditions are set only where the data names them.
        if (entry.contains("condition")) message.uniqueCondition = Named(kConditions, entry.at("condition"), where);
        if (entry.contains("gameState")) message.gameState = Named(kGameStates, entry.at("gameState"), where);
        if (entry.contains("battleState")) message.battleState = Named(kBattleStates, entry.at("battleState"), where);
        message.playerTurnOnly = entry.value("playerTurnOnly", false);
        message.veryFirstTurn = entry.value("veryFirstTurn", false);
        message.message = entry.at("message").get<std::string>();
        if (message.message.empty()) throw std::runtime_error(kFile + ", " + where + ": the message is empty");
        // Added after all checks on the entry, so a bad entry never reaches the list, though the
        // good ones before it do.
        tutorial.tutorialMessages.push_back(std::move(message));
    }
    dialogue.mapTutorialTemplates.clear();
    // Starts again so that the map tutorial's errors count from 1 as well.
    i = 0;
    for (const auto& entry : narration.at("mapTutorial"))
        dialogue.mapTutorialTemplates.push_back(Template(entry, "map tutorial " + std::to_string(++i)));
    // A single entry, not a list: the victory talk has one template.
    dialogue.victoryDialogueTemplate = Template(narration.at("victory"), "victory");
}

namespace {

// A dark plate in a bottom corner of the canvas (the anchor is its pivot) with a wrapped pale line on it.
engine::Text& Plate(engine::GameObject& canvas, const std::string& name, engine::GameObject*& plate,
                    engine::Vector2 anchor = {0, 0}, engine::Vector2 position = {24, 28}) {
    // The position is an offset from the anchored corner, so a plate on the right needs a negative
    // x to stay on the canvas, as the map tip's -24 shows. The text is 580 x 130 in a plate of 620
    // x 150, which leaves 20 at the sides and 10 above and below.
    auto& rect = SceneParts::Panel(canvas, name, anchor, position, {620, 150}, engine::Color(0.17f, 0.22f, 0.31f, 0.92f));
    plate = rect.gameObject();
    auto& text = SceneParts::Plain(*plate, "Text", {0.5f, 0.5f}, {0, 0}, {580, 130}, 28, engine::Color(0.96f, 0.93f, 0.82f));
    text.enableWordWrapping = true;
    // Hidden from the start. The caller gets the plate back through the reference parameter and
    // hands it to the manager that shows it.
    plate->SetActive(false);
    return text;
}

}  // namespace

void Build(engine::GameObject& root, engine::GameObject& canvas, engine::GameObject* cursor, Tutorial& tutorial,
           CardGameIsland::IslandDialogueManager& dialogue) {
    // The data is read and the managers are filled before the first object is created, so an error
    // in the hints or talks leaves no half-built music or plates behind.
    const Json::Value narration = ReadNarration();
    Fill(narration, tutorial, dialogue);

    engine::GameObject* musicObject = engine::GameObject::CreateChild(&root, "IslandMusic");
    auto& source = musicObject->AddComponent<engine::AudioSource>();
    // The source neither starts nor repeats by itself; it is handed to the music manager together
    // with the list of tracks.
    source.playOnAwake = false;
    source.loop = false;
    source.outputAudioMixerGroup = AudioCatalogue::Mixer()->FindGroup("Music");
    auto& music = musicObject->AddComponent<CardGameIsland::IslandMusicManager>();
    music.sourceToUse = &source;
    // Tracks keep the order of the file, and one that cannot be loaded stops the build rather than
    // being skipped.
    for (const auto& key : narration.at("music")) {
        const std::string name = key.get<std::string>();
        auto clip = engine::Assets::LoadAsset<engine::AudioClip>(name);
        if (!clip.Succeeded())
            throw std::runtime_error(kFile + ": the music track " + name + " could not be loaded: " + clip.error);
        music.musicTracks.push_back(clip.result);
    }
    if (music.musicTracks.empty()) throw std::runtime_error(kFile + ": the island has no music tracks");

    auto& tips = engine::GameObject::CreateChild(&root, "MapTips")->AddComponent<CardGameIsland::CgiTipsManager>();
    engine::GameObject* tipPlate = nullptr;
    // Bottom right: the map's Deck, Rules and Back buttons hold the bottom left corner, the node
    // preview the middle, and no node lies this low on that side.
    tips.nodeTextUi = &Plate(canvas, "MapTip", tipPlate, {1, 0}, {-24, 28});
    // Has to follow the Plate call, which is what fills in tipPlate.
    tips.tipParent = tipPlate;

    engine::GameObject* hintPlate = nullptr;
    tutorial.mainTutorialText = &Plate(canvas, "TutorialHint", hintPlate);
    tutorial.tutorialObjects = {hintPlate};
    auto& bounce = hintPlate->AddComponent<BasicScaleAnimate>();
    // The curve rises to 1 at 0.12 and is back at 0 by 0.3, so it ends on the value it started
    // from.
    bounce.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.12f, 1.0f}, {0.3f, 0.0f}});
    bounce.finalSize = engine::Vector3(1.06f, 1.06f, 1.0f);
    tutorial.tutorialMessageAnimate = &bounce;

    // The card table's own screen steps aside while a conversation is up.
    // The first turn's pointers to the player's creature and support rows, left of each row.
    const auto arrow = [&canvas](const std::string& name, engine::Vector2 at) {
        // Both arrows are measured from the canvas's bottom left corner and start hidden; the
        // tutorial manager receives the objects. The support arrow stands 150 units below the
        // creature arrow, 343 against 493.
        auto& rect = SceneParts::Panel(canvas, name, {0, 0}, at, {90, 58}, engine::Color(0.95f, 0.6f, 0.16f));
        auto& text = SceneParts::Plain(*rect.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {86, 54}, 40,
                                       engine::Color(0.1f, 0.07f, 0.04f));
        text.SetText("\u2192");
        rect.gameObject()->SetActive(false);
        return rect.gameObject();
    };
    tutorial.creatureArrowIndicator = arrow("CreatureArrow", {430, 493});
    tutorial.supportArrowIndicator = arrow("SupportArrow", {390, 343});

    // Lets the dialogue manager reach the card table's screen during a talk. With no card table
    // under root the field keeps the value it had.
    if (auto* table = root.GetComponentInChildren<CardGameIsland::CardGameUiManager>(true))
        dialogue.cardGameUiParent = table->gameUiParent;
    // Guards against a second runner in the scene. When one is found, dialogueUiParent is not
    // touched here.
    if (!root.GetComponentInChildren<DialogueRunner>(true)) {
        auto& runner = engine::GameObject::CreateChild(&root, "Dialogue")->AddComponent<DialogueRunner>();
        dialogue.dialogueUiParent = &DialogueBox::Build(canvas, runner, cursor);
    }
}

}  // namespace IslandNarration
