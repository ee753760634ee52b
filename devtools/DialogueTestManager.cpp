/*
 * Queues up conversations and plays them through a DialogueRunner, one at a time.
 * CollectShopDialogues fills two queues, characters and single program nodes; StartNextDialogue
 * empties the first before it turns to the second. StartDialogue hands a conversation to the
 * runner, whose dialogueTestFinished hook leads back to DialogueFinished, which starts the next
 * one after a short pause. The position is kept in the index fields, so the lists must not be
 * reordered while the test runs.
 */
#include "devtools/DialogueTestManager.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/dialogue/StringTable.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/core/types/RoomTypes.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/room/ZiverManager.h"
#include "game/core/ManagerUtility.h"
#include "game/shop/CustomerElements.h"

namespace {

using TemplateRef = std::shared_ptr<CastRecords::DialogueEventTemplate>;

// The next event of the list at `index`, advancing it; none when the list is used up.
TemplateRef Next(const std::vector<TemplateRef>& list, std::int32_t& index) {
    // The index moves only when an entry is returned, so a used-up list stays used up: with two
    // events the calls give entries 0 and 1, then none with the index left at 2.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index++)];
}

}  // namespace

std::vector<std::string> DialogueTestManager::MissingLines(const YarnProgram& program, const std::string& languageTag) {
    if (languageTag == engine::dialogue::StringTable::kBaseLanguage || !program.baseLocalisationStringTable) return {};
    const auto base = engine::dialogue::StringTable::FromCsv(program.baseLocalisationStringTable->text(), program.name + ".csv");
    // Stays empty when the program has no table for this language, and then every base line that
    // has text counts as missing. If several tables match, the last one is used.
    std::optional<engine::dialogue::StringTable> translation;
    for (const auto& t : program.localizations)
        if (t.languageName == languageTag && t.text)
            translation = engine::dialogue::StringTable::FromCsv(t.text->text(), languageTag + "/" + program.name + ".csv");
    std::vector<std::string> missing;
    for (const auto& entry : base.Entries()) {
        if (entry.text.empty()) continue;
        const std::string* text = translation ? translation->Find(entry.id) : nullptr;
        if (!text || text->empty()) missing.push_back(program.name + ": " + entry.id);
    }
    return missing;
}

std::vector<std::string> DialogueTestManager::ShippedPrograms(const std::string& dataFolder) {
    std::set<std::string> names;
    std::error_code ec;
    // The error code keeps a folder that can't be opened from throwing; the result is then empty.
    // The set sorts the names, so the order of the test doesn't hang on the order of the
    // directory.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dataFolder) / "dialogue", ec))
        if (entry.path().extension() == ".dlg") names.insert(entry.path().stem().string());
    return {names.begin(), names.end()};
}

void DialogueTestManager::CollectShopDialogues(const std::vector<std::string>& shippedPrograms) {
    // The covered set holds program names and keeps the last loop from listing a program again.
    // The seen set holds program and node, so a script reached twice is queued once while another
    // node of its program still gets its own entry.
    std::set<std::string> covered;
    std::set<std::pair<std::string, std::string>> seen;
    const auto addScript = [&](const Types::NpcScript& script) {
        const auto& event = script.dialogueEvent;
        if (!event || event->potentialYarnScripts.empty() || !event->potentialYarnScripts[0]) return;
        const auto& program = event->potentialYarnScripts[0];
        covered.insert(program->name);
        if (seen.insert({program->name, event->startingNode}).second) allDialogues.push_back({program, event->startingNode});
    };
    if (const auto* roster = ManagerUtility::FindManager<NPCUtility>())
        for (const auto* list : {&roster->taskBasedNpcs, &roster->talkingNpcs, &roster->scheduledNpcs})
            for (const auto& npc : *list) {
                if (!npc->figureTemplate) continue;
                auto* customer = npc->figureTemplate->GetComponent<CustomerDialogue>();
                if (!customer) continue;
                customerDialogues.emplace_back(customer);
                // These events aren't queued here, since StartNextCustomerDialogue reads them from
                // the character itself; only the names of their first programs are noted.
                for (const auto* events : {&customer->potentialEvents, &customer->flavourEvents, &customer->boosterDraftStartEvents,
                                           &customer->boosterDraftEndEvents, &customer->specificEvents})
                    for (const auto& e : *events)
                        if (e && !e->potentialYarnScripts.empty() && e->potentialYarnScripts[0])
                            covered.insert(e->potentialYarnScripts[0]->name);
            }
    // The schedules of the scene that no character carries (the bird's, the phone's), and Ziver's.
    for (const auto* schedule : engine::GameObject::FindObjectsOfType<ScriptedNpcSchedule>(true))
        for (const auto& script : schedule->scripts)
            if (script) addScript(*script);
    if (const auto* ziver = ManagerUtility::FindManager<ZiverManager>())
        for (const auto& script : ziver->scripts)
            if (script) addScript(*script);
    // The programs the managers start by themselves (parties, calls, trades): every node of each.
    for (const auto& name : shippedPrograms) {
        // Coverage is by whole program: one started from a single node above is left out here with
        // all its nodes, while an uncovered one with three nodes adds three entries.
        if (covered.count(name)) continue;
        const auto program = YarnProgram::Load(name);
        const auto parsed = program->GetProgram();
        for (const auto& node : parsed.Nodes()) allDialogues.push_back({program, node.name});
    }
}

void DialogueTestManager::Awake() {
    SceneUtility::SetCurrentScene();
    if (textAccessor) LocalisationUtility::Initialize(textAccessor->localisation);
    if (DialogueUI* screen = dialogueScreen.Get()) screen->SetTextSpeedRegular(-1.0f);
    // The hook is static and captures this object, so OnDestroy has to clear it; otherwise the
    // runner would call into a destroyed test.
    DialogueRunner::dialogueTestFinished = [this] { DialogueFinished(); };
}

void DialogueTestManager::Start() { StartNextDialogue(); }

void DialogueTestManager::OnDestroy() { DialogueRunner::dialogueTestFinished = nullptr; }

void DialogueTestManager::StartNextDialogue() {
    if (static_cast<std::size_t>(lastCustomerDialogueIndex) < customerDialogues.size())
        StartNextCustomerDialogue();
    else
        StartNextTestInstance();
}

// Takes one event per call from the current character, going through the five lists in the order
// below and then the schedule. With two potential events and one flavour event, the first three
// calls play those, and the fourth moves to the schedule or the next character.
void DialogueTestManager::StartNextCustomerDialogue() {
    CustomerDialogue* customer = customerDialogues[static_cast<std::size_t>(lastCustomerDialogueIndex)].Get();
    TemplateRef event;
    if (customer) {
        for (auto [list, index] : {std::pair{&customer->potentialEvents, &lastPotentialEventIndex},
                                   std::pair{&customer->flavourEvents, &lastFlavourEventIndex},
                                   std::pair{&customer->boosterDraftStartEvents, &lastBoosterDraftStartIndex},
                                   std::pair{&customer->boosterDraftEndEvents, &lastBoosterDraftEndIndex},
                                   std::pair{&customer->specificEvents, &lastSpecificEventIndex}})
            if ((event = Next(*list, *index))) break;
        if (!event)
            if (const auto* schedule = customer->GetComponent<ScriptedNpcSchedule>()) {
                // Empty scripts and scripts without an event are stepped over, so the loop ends
                // with an event or with the schedule used up.
                while (!event && static_cast<std::size_t>(lastScriptedEventIndex) < schedule->scripts.size()) {
                    const auto& script = schedule->scripts[static_cast<std::size_t>(lastScriptedEventIndex++)];
                    if (script) event = script->dialogueEvent;
                }
            }
    }
    // An event without a program has nothing to play: the next one is taken.
    if (event && !event->potentialYarnScripts.empty() && event->potentialYarnScripts[0]) {
        const auto* elements = customer->GetComponent<CustomerElements>();
        StartDialogue(event->potentialYarnScripts[0], event->startingNode, elements ? elements->npcName : "");
        return;
    }
    if (event) {
        // Each retry starts past the event just rejected, so the recursion ends once the
        // character's lists run out.
        StartNextCustomerDialogue();
        return;
    }
    // All characters share these indexes; without the reset the next one would begin in the middle
    // of its lists.
    lastPotentialEventIndex = lastFlavourEventIndex = lastBoosterDraftStartIndex = lastBoosterDraftEndIndex =
        lastSpecificEventIndex = lastScriptedEventIndex = 0;
    ++lastCustomerDialogueIndex;
    StartNextDialogue();
}

void DialogueTestManager::StartNextTestInstance() {
    if (static_cast<std::size_t>(lastTestDialogueIndex) < allDialogues.size()) {
        const auto& instance = allDialogues[static_cast<std::size_t>(lastTestDialogueIndex++)];
        StartDialogue(instance.program, instance.startingNode, "");
        return;
    }
    // DialogueTestStarter compares the label with this exact text to know that the test is over,
    // so both must change together.
    if (engine::Text* label = currentFilename.Get()) label->SetText("All dialogues complete!");
    TimerUtility::AddTimer(1.0f, [] { SceneUtility::SwitchScene(SceneUtility::Scene::FlagSelect, true); });
}

void DialogueTestManager::StartDialogue(const std::shared_ptr<YarnProgram>& program, const std::string& startingNode,
                                        const std::string& dialogueTitle) {
    DialogueRunner* dialogueRunner = runner.Get();
    if (!program || !dialogueRunner) return;
    if (engine::Text* label = currentFilename.Get()) label->SetText("Current file:\n" + program->name);
    // A program is checked on its first conversation only, or its missing lines would be listed
    // again for each node played.
    if (std::find(checkedPrograms.begin(), checkedPrograms.end(), program->name) == checkedPrograms.end()) {
        checkedPrograms.push_back(program->name);
        for (auto& line : MissingLines(*program, dialogueRunner->textLanguage)) missingLines.push_back(std::move(line));
    }
    played.push_back(program->name + ": " + startingNode);
    if (DialogueUI* screen = dialogueScreen.Get()) screen->AnalyseNodes(*program);
    const DialogueTextVariables noVariables;
    dialogueRunner->AddScript(program, startingNode, &noVariables);
    dialogueRunner->StartDialogue(startingNode, dialogueTitle, UIStateManager::UIStateType::RoomState);
    if (engine::GameObject* parent = dialogueUiParent.Get()) parent->SetActive(true);
    showingDialogue = true;
}

void DialogueTestManager::DialogueFinished() {
    // A finish signal with no conversation showing is ignored, since a second timer would start
    // another conversation over the one playing.
    if (!showingDialogue) return;
    showingDialogue = false;
    if (engine::GameObject* parent = dialogueUiParent.Get()) parent->SetActive(false);
    // The timer may outlive the test, so it holds a Ref and looks the object up again instead of
    // keeping a plain pointer.
    TimerUtility::AddTimer(0.3f, [self = engine::Ref<DialogueTestManager>(this)] {
        if (DialogueTestManager* live = self.Get()) live->StartNextDialogue();
    });
}
