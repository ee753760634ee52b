/*
 * Turns the JSON cast data and its picture folders into the shop's people: the roster of named
 * characters, the bird with his human forms, and Ziver. The code creates few managers' fields of
 * its own accord; it finds managers already standing under one root object and fills them in
 * place, while new figures go into the room or under a hidden template object. Conversations pass
 * through one reader, which turns a JSON entry into a script holding a dialogue event, and
 * pictures pass through one loader. Data that is missing or misnamed throws with the place it came
 * from, and objects made up to then are not taken back.
 */
#include "scenes/ShopCast.h"
#include "scenes/SceneParts.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/format/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ImageImporters.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/core/EnumHelper.h"
#include "game/dialogue/YarnProgram.h"
#include "game/ui/BasicScaleAnimate.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/room/RodedoveAnimator.h"
#include "game/room/RodedoveCollider.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/ZeridodaTransformationManager.h"
#include "game/room/ZiverManager.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerFigureTemplate.h"
#include "game/shop/NpcSpeechBubbleHandler.h"
#include "game/shop/ShopFloorObjects.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/HighlightDotHandler.h"
#include "game/ui/UIStateManager.h"

using engine::GameObject;
using engine::Json;
using engine::Vector3;
using Events = CastRecords::DialogueEndSpecialEvent;

namespace {

// Asset keys carry no extension; ".json" is added only to the names used in messages and handed to
// the parser.
const char* const kCastFile = "scenes/zedoRoda/cast";
const char* const kZeridodaFile = "scenes/zedoRoda/zeridoda";
const char* const kZiverFile = "scenes/zedoRoda/ziver";

// The asset loader reports failure in its handle, not by throwing, so the handle is tested before
// its result is touched.
Json::Value ReadJson(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
    if (!handle.Succeeded()) throw std::runtime_error("Scene data '" + key + "' could not be loaded: " + handle.error);
    return Json::Parse(handle.result->text(), key + ".json");
}

// T picks the form the asset is loaded in: Sprite for portraits, Texture2D for frames and standing
// figures. A failed load throws, so callers store the result without testing it.
template <class T>
std::shared_ptr<T> Picture(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<T>(key);
    if (!handle.Succeeded()) throw std::runtime_error("The cast's picture '" + key + "' could not be loaded: " + handle.error);
    return handle.result;
}

// A missing manager is a logic_error, which sets a scene put together without it apart from the
// runtime_error thrown for bad data. The reference points at the component on its own object;
// nothing is handed over to the caller.
template <class T>
T& Find(GameObject& root) {
    T* found = root.GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

// The size is checked before the elements are read, so two or four numbers are refused alike. The
// caller's text in where leads the message.
Vector3 ReadVector3(const Json::Value& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) throw std::runtime_error(where + " is not three numbers");
    return {Json::ToFloat(v[0], where), Json::ToFloat(v[1], where), Json::ToFloat(v[2], where)};
}

}  // namespace

// Builds animation states from file names of the form type_number. A file called X_2 is frame 2 of
// type X. The result has one state for each type found, in the order of the enum's values, and is
// empty when the folder holds no such files.
std::vector<CastRecords::CustomerAnimationState> ShopCast::FramesFromFolder(const std::string& folder) {
    const auto locations = engine::Assets::LoadResourceLocations<engine::Texture2D>(folder);
    if (!locations.Succeeded()) throw std::runtime_error("The figure folder '" + folder + "' could not be read: " + locations.error);
    // Both maps sort by key, so the order in which the loader lists the files does not matter. The
    // inner key is a number and not text, which puts frame 10 after frame 2.
    std::map<CastRecords::CustomerAnimationType, std::map<int, std::shared_ptr<engine::Texture>>> frames;
    for (const auto& location : locations.result) {
        // With no slash in the key, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
        // key is taken as the file name.
        const std::string file = location.key.substr(location.key.find_last_of('/') + 1);
        // The last underscore splits the name, so a type's own name may contain underscores.
        const auto underscore = file.rfind('_');
        if (underscore == std::string::npos) continue;  // not a frame (the phone figure, say)
        const std::string type = file.substr(0, underscore);
        bool known = false;
        for (auto t : EnumHelper::GetListOfEnumValues<CastRecords::CustomerAnimationType>())
            if (CastRecords::EnumName(t) == type) {
                // stoi reads the leading digits and throws if there are none. "2" and "02" give
                // the same number, and the later file then replaces the earlier one.
                frames[t][std::stoi(file.substr(underscore + 1))] = Picture<engine::Texture2D>(location.key);
                known = true;
            }
        // A name with an underscore counts as a frame, so an unknown type stops the load here,
        // while a name without one was passed over above.
        if (!known) throw std::runtime_error("The figure frame '" + location.key + "' names no animation type");
    }
    std::vector<CastRecords::CustomerAnimationState> states;
    for (auto& [type, numbered] : frames) {
        CastRecords::CustomerAnimationState state;
        state.type = type;
        // The numbers serve only to order the frames. Files numbered 1, 2 and 5 become three
        // frames in a row, with no gap kept.
        for (auto& [n, texture] : numbered) state.frames.push_back(texture);
        states.push_back(std::move(state));
    }
    return states;
}

namespace {

// A flat figure standing in the room: a quad facing the room's camera, feet on the floor.
GameObject* Standee(GameObject* parent, const std::string& name, Vector3 position, float height,
                    const std::shared_ptr<engine::Texture>& texture) {
    GameObject* go = GameObject::CreateChild(parent, name);
    go->transform()->SetLocalPosition(position);
    // The figure is half as wide as it is high: a height of 1.8 gives a quad of 0.9 by 1.8. A
    // picture of another shape needs its scale set again afterwards, as the bird's is.
    go->transform()->SetLocalScale({height * 0.5f, height, 1.0f});
    auto& mesh = go->AddComponent<engine::MeshRenderer>();
    mesh.mesh = engine::PrimitiveMesh::Quad;
    mesh.twoSided = true;
    // Unlit, so the picture keeps its drawn colours whatever the room's lights do.
    mesh.material()->unlit = true;
    mesh.material()->SetTexture(engine::Material::kBaseMap, texture);
    return go;
}

// A state of the right type but without frames is passed over. The result is null when nothing
// matches, and callers hand that on as the texture.
std::shared_ptr<engine::Texture> FirstFrame(const std::vector<CastRecords::CustomerAnimationState>& states,
                                            CastRecords::CustomerAnimationType type) {
    for (const auto& s : states)
        if (s.type == type && !s.frames.empty()) return s.frames.front();
    return nullptr;
}

// Matches the exact spelling, capitals included. EnumName is found through the type of its
// argument, so a new E needs both an EnumName reachable that way and a list of values in
// EnumHelper.
template <class E>
E EnumByName(const std::string& name, const std::string& where, const char* what) {
    for (auto e : EnumHelper::GetListOfEnumValues<E>())
        if (EnumName(e) == name) return e;
    throw std::runtime_error(where + ": no " + what + " is called " + name);
}

// A variable of a conversation: what it holds and how its value is chosen.
std::shared_ptr<CastRecords::DialogueVariableTemplates> Variable(const Json::Value& j, const std::string& where) {
    // Only the name and the type are required. Fields left out become false, zero, an empty text
    // or an empty list, apart from cardId.
    auto v = std::make_shared<CastRecords::DialogueVariableTemplates>();
    v->variableName = j.at("name").get<std::string>();
    // From here on messages name the variable too, since one conversation may have several.
    const std::string at = where + ", variable " + v->variableName;
    v->variableType =
        EnumByName<CastRecords::DialogueVariableType>(j.at("type").get<std::string>(), at, "variable type");
    v->relativeVariable = j.value("relativeTo", std::string());
    v->randomReleasedCard = j.value("randomReleasedCard", false);
    // A missing cardId becomes -1 and not 0, so it can be told from an entry that gives card 0.
    v->cardId = Json::ToInt32(j.value("cardId", Json::Value(-1)), at + ", field cardId");
    v->cardFromPlayersInventory = j.value("cardFromPlayersInventory", false);
    v->mostExpensiveCardFromPlayersInventory = j.value("mostExpensiveCardFromPlayersInventory", false);
    v->shinyCard = j.value("shiny", false);
    for (const auto& r : j.value("rarities", Json::Value::array()))
        v->potentialCardRarities.push_back(EnumByName<Types::CardRarity>(r.get<std::string>(), at, "rarity"));
    v->fixedAmount = Json::ToFloat(j.value("amount", Json::Value(0)), at + ", field amount");
    v->rangeMin = Json::ToFloat(j.value("rangeMin", Json::Value(0)), at + ", field rangeMin");
    v->rangeMax = Json::ToFloat(j.value("rangeMax", Json::Value(0)), at + ", field rangeMax");
    return v;
}

// A dated, scripted dialogue of the data: its day and hour, its program and start node, its end.
std::shared_ptr<Types::NpcScript> Script(const Json::Value& j, const std::string& where) {
    // Day, time, node and program must be present, and at() throws without them. Conversations
    // that have no date are read through here as well, with zeros put in by FigureTemplate.
    auto script = std::make_shared<Types::NpcScript>();
    script->day = Json::ToInt32(j.at("day"), where + ", field day");
    script->timeToVisit = Json::ToFloat(j.at("time"), where + ", field time");
    auto event = std::make_shared<CastRecords::DialogueEventTemplate>();
    event->startingNode = j.at("node").get<std::string>();
    // Leaving out endEvent looks up the name "None", so the enum must keep a value with that name
    // or scripts without the field would fail to load.
    event->dialogueEndSpecialEvent = ShopCast::EndEventByName(j.value("endEvent", std::string("None")), where);
    // The event can hold several programs, but the data names one, so the list has a single entry
    // here.
    event->potentialYarnScripts.push_back(YarnProgram::Load(j.at("program").get<std::string>()));
    // Outcomes refer to variables by name alone. Hearts default to 0, and either list may be left
    // out.
    for (const auto& o : j.value("outcomes", Json::Value::array())) {
        auto outcome = std::make_shared<CastRecords::DialogueOutcome>();
        outcome->nodeName = o.at("node").get<std::string>();
        outcome->hearts = Json::ToInt32(o.value("hearts", Json::Value(0)), where + ", outcome " + outcome->nodeName);
        for (const auto& g : o.value("gain", Json::Value::array()))
            outcome->playerGainVariables.push_back(g.get<std::string>());
        for (const auto& l : o.value("loss", Json::Value::array()))
            outcome->playerLossVariables.push_back(l.get<std::string>());
        event->outcomes.push_back(outcome);
    }
    // The variables are read after the outcomes, so names can be checked only once this loop is
    // done. Moving the check above it would refuse outcomes that name a variable.
    for (const auto& v : j.value("variables", Json::Value::array()))
        event->dialogueVariables.push_back(Variable(v, where));
    // An outcome names only the variables its event has.
    for (const auto& outcome : event->outcomes)
        for (const auto* names : {&outcome->playerGainVariables, &outcome->playerLossVariables})
            for (const auto& name : *names)
                if (std::none_of(event->dialogueVariables.begin(), event->dialogueVariables.end(),
                                 [&name](const auto& v) { return v->variableName == name; }))
                    throw std::runtime_error(where + ": outcome " + outcome->nodeName + " names no variable " + name);
    script->dialogueEvent = event;
    return script;
}

// The node goes into the message text with "?" as a stand-by, so building the text does not fail
// on a missing node; the required read in Script reports that instead.
std::vector<std::shared_ptr<Types::NpcScript>> Scripts(const Json::Value& list, const std::string& where) {
    std::vector<std::shared_ptr<Types::NpcScript>> scripts;
    for (const auto& j : list) scripts.push_back(Script(j, where + ", node " + j.value("node", std::string("?"))));
    return scripts;
}

// A character's figure template, kept out of the room: its dialogue component, its name for the
// room's lookups, its frames and, for a scheduled character, its schedule.
GameObject* FigureTemplate(GameObject* templates, const NPCUtility::NpcRef& npc, const Json::Value& entry, const std::string& where,
                           const CustomerFigureTemplate* generatedFigure) {
    // The object carries the character's name from the roster, while the name in CustomerElements
    // below may be a different one.
    GameObject* go = GameObject::CreateChild(templates, npc->name);
    auto& dialogue = go->AddComponent<CustomerDialogue>();
    for (const auto& [key, events] :
         {std::pair{"flavourEvents", &dialogue.flavourEvents}, std::pair{"potentialEvents", &dialogue.potentialEvents},
          std::pair{"specificEvents", &dialogue.specificEvents}}) {
        for (const auto& e : entry.value(key, Json::Value::array())) {
            // Script requires a day and a time, which these conversations lack, so a copy of the
            // entry gets zeros for both. Only the dialogueEvent is kept from the result; its
            // shared pointer outlives the temporary script, and the zeros go no further.
            Json::Value dated = e;
            dated["day"] = 0;
            dated["time"] = 0;
            events->push_back(
                Script(dated, where + ", " + key + " " + e.value("node", std::string("?")))->dialogueEvent);
        }
    }
    // The draft night's opening and closing talk.
    for (const auto& [key, events] : {std::pair{"boosterDraftStart", &dialogue.boosterDraftStartEvents},
                                      std::pair{"boosterDraftEnd", &dialogue.boosterDraftEndEvents}}) {
        // Each of these keys holds one conversation as an object, not a list, and a character
        // without it keeps an empty list.
        if (!entry.contains(key)) continue;
        Json::Value dated = entry.at(key);
        dated["day"] = 0;
        dated["time"] = 0;
        events->push_back(Script(dated, where + ", " + key)->dialogueEvent);
    }
    // Runs once the five lists are filled, so a new list of conversations has to be added here
    // too. Scripts of the schedule are not put through this check.
    for (const auto* events : {&dialogue.flavourEvents, &dialogue.potentialEvents, &dialogue.specificEvents,
                               &dialogue.boosterDraftStartEvents, &dialogue.boosterDraftEndEvents})
        for (const auto& event : *events) ShopCast::RefuseEndEventsACharacterCannotRun(*event, where);
    // figureName lets the figure go by another name than the roster's; without it both are the
    // same.
    go->AddComponent<CustomerElements>().npcName = entry.value("figureName", npc->name);
    auto& animation = go->AddComponent<CustomerAnimation>();
    animation.animationStates = npc->animationStates;
    // The component is added only when the data has a schedule, so its presence tells a scheduled
    // figure from the others.
    if (entry.contains("schedule")) go->AddComponent<ScriptedNpcSchedule>().scripts = Scripts(entry.at("schedule"), where);
    auto& mesh = go->AddComponent<engine::MeshRenderer>();
    mesh.mesh = engine::PrimitiveMesh::Quad;
    mesh.material()->unlit = true;
    mesh.material()->SetTexture(engine::Material::kBaseMap, FirstFrame(npc->animationStates, CastRecords::CustomerAnimationType::IdleForward));
    // A named character walks into the shop in a figure like the generated customers' one.
    if (generatedFigure) {
        // The parts are copied field by field from the generated customers' figure. A field added
        // to CustomerFigureTemplate must be added here as well, or named characters will keep its
        // default.
        auto& figure = go->AddComponent<CustomerFigureTemplate>();
        figure.shadow = generatedFigure->shadow;
        figure.talkBubble = generatedFigure->talkBubble;
        figure.reputationStar = generatedFigure->reputationStar;
        figure.heart = generatedFigure->heart;
        figure.highlightRing = generatedFigure->highlightRing;
        figure.emotionIcons = generatedFigure->emotionIcons;
        figure.emotionSounds = generatedFigure->emotionSounds;
        figure.spriteScale = generatedFigure->spriteScale;
        figure.timeToChangeFrame = generatedFigure->timeToChangeFrame;
        figure.canvas = generatedFigure->canvas;
    }
    return go;
}

// Makes one record for each entry, in the order of the list. An entry without a figure still joins
// the roster, with a portrait but no frames and no template.
std::vector<NPCUtility::NpcRef> Characters(GameObject* templates, const Json::Value& list, const std::string& listName,
                                           const CustomerFigureTemplate* generatedFigure) {
    std::vector<NPCUtility::NpcRef> characters;
    for (const auto& entry : list) {
        auto npc = std::make_shared<NPCUtility::NPC>();
        npc->name = entry.at("name").get<std::string>();
        // Leads the messages for this entry, as in "scenes/zedoRoda/cast.json, talkingNpcs, "
        // followed by the character's name.
        const std::string where = std::string(kCastFile) + ".json, " + listName + ", " + npc->name;
        npc->portrait = Picture<engine::Sprite>(entry.at("portrait").get<std::string>());
        // The record's own default offset stays when the field is missing; when present, it needs
        // at least two numbers.
        if (const auto offset = entry.find("portraitOffset"); offset != entry.end())
            npc->portraitOffset = {Json::ToFloat(offset->at(0), where), Json::ToFloat(offset->at(1), where)};
        npc->nHearts = Json::ToInt32(entry.value("nHearts", Json::Value(0)), where + ", field nHearts");
        npc->partyGoer = entry.value("partyGoer", false);
        if (entry.contains("figure")) {
            // The frames must be in the record before FigureTemplate runs, because it copies them
            // to the figure and takes the first idle one as its picture.
            npc->animationStates = ShopCast::FramesFromFolder(entry.at("figure").get<std::string>());
            npc->figureTemplate = FigureTemplate(templates, npc, entry, where, generatedFigure);
        }
        characters.push_back(npc);
    }
    return characters;
}

// Replaces the roster's three lists. The generic template has to be set on the roster beforehand
// if named figures are to share its parts; with none, they are built without a
// CustomerFigureTemplate.
void BuildRoster(GameObject& managerRoot, GameObject* templates) {
    const Json::Value cast = ReadJson(kCastFile);
    auto& roster = Find<NPCUtility>(managerRoot);
    // The shop floor's figure of the generated customers, whose parts the named figures share.
    const CustomerFigureTemplate* generated =
        roster.genericNPCTemplate ? roster.genericNPCTemplate->GetComponent<CustomerFigureTemplate>() : nullptr;
    roster.taskBasedNpcs = Characters(templates, cast.at("taskBasedNpcs"), "taskBasedNpcs", generated);
    // The talking characters share the counter's conversations unless they have their own.
    Json::Value talking = cast.at("talkingNpcs");
    // The test is for the key and not for its contents, so an entry with an empty list of its own
    // keeps it empty and gets no shared conversations. The additions go into a copy, and the list
    // read below must be that copy.
    for (auto& entry : talking) {
        if (!entry.contains("potentialEvents"))
            entry["potentialEvents"] = cast.value("counterConversations", Json::Value::array());
        if (!entry.contains("flavourEvents"))
            entry["flavourEvents"] = cast.value("counterFirstMeeting", Json::Value::array());
        if (!entry.contains("specificEvents"))
            entry["specificEvents"] = cast.value("counterSpecificEvents", Json::Value::array());
    }
    roster.talkingNpcs = Characters(templates, talking, "talkingNpcs", generated);
    roster.scheduledNpcs = Characters(templates, cast.at("scheduledNpcs"), "scheduledNpcs", generated);
    // The generated customers' looks and their shared figure are the shop floor's.
}

// Wires the bird across several managers: his dialogue schedule, shelf, animation, click target,
// waiting dot and bubble, then his human figures and the transformation. His mesh must exist
// before the transformation part, which refers to it and hangs the sparkle under it.
void BuildZeridoda(GameObject& room, GameObject& managerRoot, GameObject& canvas) {
    const Json::Value data = ReadJson(kZeridodaFile);
    const std::string file = std::string(kZeridodaFile) + ".json";
    auto& bird = Find<RodedoveManager>(managerRoot);
    bird.gameObject()->AddComponent<ScriptedNpcSchedule>().scripts = Scripts(data.at("schedule"), file + ", schedule");
    bird.rodedoveDialogueSchedule = bird.gameObject()->GetComponent<ScriptedNpcSchedule>();

    // The bird on his shelf on the far wall, with his frames, his bop and his click target. No
    // walking path runs behind the shelf, so no visitor seems to walk through him.
    const Json::Value& b = data.at("bird");
    const Vector3 perch = ReadVector3(b.at("position"), file + ", bird position");
    const float size = Json::ToFloat(b.at("size"), file + ", bird size");
    // The perch is taken as the middle of the picture. With a size of 1 the shelf's centre lies
    // 0.52 below it and its top 0.495 below, just over the picture's lower edge at 0.5. The shelf
    // also sits 0.05 further along z, behind the bird.
    SceneParts::Box(&room, "ZeridodaShelf", perch - Vector3(0, size * 0.5f + 0.02f, -0.05f), {0.6f, 0.05f, 0.3f},
                    engine::Color(0.45f, 0.30f, 0.18f));
    std::vector<RodedoveAnimator::RodedoveAnimationState> states;
    for (const auto& s : b.at("states")) {
        RodedoveAnimator::RodedoveAnimationState state;
        const std::string type = s.at("type").get<std::string>();
        bool known = false;
        // The bound is the number of animation types tried, 0 to 3. A further type would be
        // refused as unknown until this is raised.
        for (int t = 0; t < 4; ++t)
            if (RodedoveAnimator::TypeName(static_cast<RodedoveAnimator::RodedoveAnimationType>(t)) == type) {
                state.type = static_cast<RodedoveAnimator::RodedoveAnimationType>(t);
                known = true;
            }
        if (!known) throw std::runtime_error(file + ": the bird has no animation type " + type);
        state.timeToChangeFrame = Json::ToFloat(s.at("timeToChangeFrame"), file + ", bird " + type);
        for (const auto& f : s.at("frames")) state.frames.push_back(Picture<engine::Texture2D>(f.get<std::string>()));
        states.push_back(std::move(state));
    }
    // Starts on the first frame of the first state in the file, so the order of the states there
    // decides what is shown before the animator takes over.
    GameObject* birdMesh = Standee(&room, "Zeridoda", perch, size, states.empty() || states[0].frames.empty() ? nullptr : states[0].frames[0]);
    // The bird's picture is square, so the half width that Standee gives is replaced.
    birdMesh->transform()->SetLocalScale({size, size, 1.0f});
    birdMesh->AddComponent<RodedoveAnimator>().animationStates = states;
    birdMesh->AddComponent<BasicScaleAnimate>();
    bird.rodedoveMesh = birdMesh;

    GameObject* collider = GameObject::CreateChild(&room, "ZeridodaCollider");
    collider->transform()->SetLocalPosition(perch);
    collider->transform()->SetLocalScale({size * 0.55f, size * 0.75f, 0.3f});  // his body, not the picture's margin
    collider->SetTag("RoomObject");
    collider->AddComponent<engine::BoxCollider>();
    auto& click = collider->AddComponent<RodedoveCollider>();
    click.worldColliderSelection = true;
    click.isDirectionalSelectable = true;
    // The click target and the manager point at each other, so both have to last as long as the
    // room does.
    click.rodedoveManager = &bird;
    collider->SetActive(false);  // on while a dialogue is ready
    bird.zeridodaCollider = collider;
    Find<ControllerManager>(managerRoot).rodedoveCollider = &click;

    // The dot over him while a dialogue waits; it goes when his dialogue has been had.
    GameObject* dot = GameObject::CreateChild(&room, "ZeridodaDot");
    // With a size of 1 the dot is 0.62 above the middle of the picture, clear of its top edge at
    // 0.5, and slightly in front of it along z.
    dot->transform()->SetLocalPosition(perch + Vector3(0.12f, size * 0.62f, -0.05f));
    dot->transform()->SetLocalScale({0.11f, 0.11f, 0.11f});
    dot->AddComponent<engine::MeshRenderer>().material()->SetColor(engine::Material::kBaseColor, engine::Color(0.98f, 0.72f, 0.18f));
    dot->AddComponent<HighlightDotHandler>().dotMesh = dot;
    dot->SetActive(false);
    // The dot is tied to the dialogue's screen state, so those states must already be in the
    // UIStateManager's list when this runs.
    for (auto& state : Find<UIStateManager>(managerRoot).states)
        if (state.type == UIStateManager::UIStateType::RodedoveDialogueState) {
            state.notificationObject = dot->GetComponent<HighlightDotHandler>();
            state.disableNotificationDot = true;
        }

    // His bubble hangs over him, or over the counter while he is away.
    GameObject* overBird = GameObject::CreateChild(&room, "ZeridodaBubbleSpot");
    overBird->transform()->SetLocalPosition(perch + Vector3(0, size * 0.75f, 0));
    GameObject* overCounter = GameObject::CreateChild(&room, "CounterBubbleSpot");
    overCounter->transform()->SetLocalPosition({2.8f, 2.6f, 1.2f});  // above the heads and the cards held up
    // The manager gets both spots as possible parents for the bubble; the anchor starts out under
    // the one over the bird.
    bird.rodedoveSpeechBubbleParent = overBird->transform();
    bird.counterSpeechBubbleParent = overCounter->transform();
    GameObject* bubbleAnchor = GameObject::CreateChild(overBird, "SpeechBubble");
    auto& bubble = bubbleAnchor->AddComponent<NpcSpeechBubbleHandler>();
    // The label lives on the canvas but is given the anchor's transform, which stands in the room,
    // as the point it belongs to.
    engine::Text& bubbleText = ShopFloorObjects::AnchoredLabel(canvas, "ZeridodaSpeechBubble", bubbleAnchor->transform(),
                                                               {360, 56}, 30, engine::Color(1, 1, 1, 0.92f));
    bubble.text = &bubbleText;
    // The text's parent is taken as the whole bubble, so switching it off hides the text along
    // with what surrounds it. This relies on AnchoredLabel putting the text inside a parent of its
    // own.
    bubble.bubble = bubbleText.transform()->parent()->gameObject();
    bubble.bubble.Get()->SetActive(false);
    bird.zeridodaSpeechBubble = &bubble;

    // The human form behind the counter on weekends, and the figure in the transformation's light.
    const Json::Value& human = data.at("humanAtCounter");
    GameObject* atCounter = Standee(&room, "Human Zeridoda", ReadVector3(human.at("position"), file + ", humanAtCounter"), 1.8f,
                                    Picture<engine::Texture2D>(human.at("figure").get<std::string>()));
    atCounter->SetActive(false);
    Find<ZeridodaHumanManager>(managerRoot).zeridodaAtCounter = atCounter;
    const Json::Value& light = data.at("lightFigure");
    GameObject* naked = Standee(&room, "Naked Zeridoda", ReadVector3(light.at("position"), file + ", lightFigure"), 1.8f,
                                Picture<engine::Texture2D>(light.at("figure").get<std::string>()));
    // The name is fixed in code and not read from the data. The dialogue component beside it is
    // left without conversations here; what this figure says comes from its schedule.
    naked->AddComponent<CustomerElements>().npcName = "Naked Zeridoda";
    naked->AddComponent<CustomerDialogue>();
    naked->AddComponent<ScriptedNpcSchedule>().scripts = Scripts(light.at("schedule"), file + ", lightFigure schedule");
    naked->SetActive(false);
    bird.nakedZeridoda = naked;

    auto& transformation = Find<ZeridodaTransformationManager>(managerRoot);
    transformation.birdMesh = birdMesh;
    std::vector<engine::Keyframe> keys;
    // Each key is a pair in the file, time first and then value, and the pairs reach the curve in
    // the file's order.
    for (const auto& k : data.at("emission")) keys.push_back({Json::ToFloat(k.at(0), file + ", emission"), Json::ToFloat(k.at(1), file + ", emission")});
    transformation.emissionAnimation = engine::AnimationCurve(keys);
    // A child of the bird's mesh, so it follows his place and scale. It starts switched off.
    GameObject* sparkle = GameObject::CreateChild(birdMesh, "Sparkle");
    sparkle->SetActive(false);
    transformation.transformationSparkle = sparkle;
}

// Reads the costumes first, then makes one figure for each post, all dressed in the first costume.
// Costumes and posts are appended to the manager's lists, so running this twice would double them.
void BuildZiver(GameObject& room, GameObject& managerRoot) {
    const Json::Value data = ReadJson(kZiverFile);
    const std::string file = std::string(kZiverFile) + ".json";
    auto& ziver = Find<ZiverManager>(managerRoot);
    for (const auto& c : data.at("costumes")) {
        ZiverManager::ZiverCostume costume;
        costume.animationStates = ShopCast::FramesFromFolder(c.at("frames").get<std::string>());
        costume.atPhoneSprite = Picture<engine::Texture2D>(c.at("atPhone").get<std::string>());
        ziver.costumes.push_back(std::move(costume));
    }
    if (ziver.costumes.empty()) throw std::runtime_error(file + ": Ziver has no costume");
    // A reference into the vector: adding a costume after this point could move the elements and
    // leave it dangling. The check for an empty list has to come before front().
    const ZiverManager::ZiverCostume& worn = ziver.costumes.front();
    for (const auto& post : data.at("posts")) {
        const std::string state = post.at("state").get<std::string>();
        ZiverManager::ZiverStateMapping mapping;
        bool known = false;
        for (auto s : EnumHelper::GetListOfEnumValues<ZiverManager::ZiverState>())
            if (ZiverManager::StateName(s) == state) {
                mapping.state = s;
                known = true;
            }
        if (!known) throw std::runtime_error(file + ": Ziver has no state " + state);
        // A post is animated unless the data says otherwise. A still one gets the costume's phone
        // picture, whatever its state.
        const bool animated = post.value("animated", true);
        GameObject* figure = Standee(&room, "Ziver " + state, ReadVector3(post.at("position"), file + ", post " + state), 1.8f,
                                     animated ? FirstFrame(worn.animationStates, CastRecords::CustomerAnimationType::IdleForward)
                                              : worn.atPhoneSprite);
        if (animated) {
            // The same costume supplies the standee's first picture and these states, so the
            // figure does not change its look when the animation starts.
            auto& animation = figure->AddComponent<CustomerAnimation>();
            animation.animationStates = worn.animationStates;
            animation.startingState = CastRecords::CustomerAnimationType::IdleForward;
            animation.sprite = figure;  // the standee is its own picture
        } else if (mapping.state == ZiverManager::ZiverState::AtPhone) {
            ziver.atPhoneZiverSprite = figure;
        }
        // Posts start hidden unless marked active. If several are marked, all of them show and the
        // last becomes the current figure, so the data should mark one.
        figure->SetActive(post.value("active", false));
        mapping.ziverFigure = figure;
        if (post.value("active", false)) ziver.currentZiverFigure = figure;
        ziver.ziverStates.push_back(mapping);
    }
    ziver.scripts = Scripts(data.at("scripts"), file + ", scripts");
}

}  // namespace

// Gives code outside this file the same script reader the cast uses, with the same checks and
// messages.
std::vector<std::shared_ptr<Types::NpcScript>> ShopCast::ReadScripts(const Json::Value& list,
                                                                     const std::string& where) {
    return Scripts(list, where);
}

// Called for conversations on a character's figure, so an end event the customer code cannot run
// stops the scene from loading instead of turning up in play.
void ShopCast::RefuseEndEventsACharacterCannotRun(const CastRecords::DialogueEventTemplate& event,
                                                  const std::string& where) {
    if (!CustomerDialogue::CustomerCanRunEndEvent(event.dialogueEndSpecialEvent))
        throw std::runtime_error(where + ": the conversation " + event.startingNode + " ends in " +
                                 CastRecords::EnumName(event.dialogueEndSpecialEvent) +
                                 ", which a character's conversation cannot run");
}

// Public because Script and callers elsewhere need the same lookup; the name must match exactly,
// and an unknown one throws.
Events ShopCast::EndEventByName(const std::string& name, const std::string& where) {
    for (auto e : EnumHelper::GetListOfEnumValues<Events>())
        if (CastRecords::EnumName(e) == name) return e;
    throw std::runtime_error(where + ": no dialogue end event is called " + name);
}

// The root must have the roster, both bird managers, the human form's manager, Ziver's manager,
// the controller manager and the UI state manager at or beneath it. The roster's generic customer
// template should be in place before the call, as BuildRoster reads it at once.
void ShopCast::Build(GameObject& room, GameObject& managerRoot, GameObject& canvas) {
    // Comes before the builders because they load pictures from their first entries on.
    engine::RegisterImageImporters();
    // The figure templates stay out of the room; figures are made from them.
    GameObject* templates = GameObject::Create("CastTemplates");
    // Switched off before any figure is made under it, so no template is live in the scene while
    // the roster is being built.
    templates->SetActive(false);
    BuildRoster(managerRoot, templates);
    BuildZeridoda(room, managerRoot, canvas);
    BuildZiver(room, managerRoot);
}
