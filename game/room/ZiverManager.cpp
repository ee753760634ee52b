/*
 * Shows one shopkeeper through several figures, dresses them and starts his conversations. The
 * ziverStates table is shared: switching and toggling look a figure up in it through MappingFor
 * and record it in currentZiverFigure, while the costume selection rewrites the animation frames
 * of its entries. An empty table means a scene without him and is accepted there, but a filled
 * table lacking the requested state is an error. StartDialogue does not touch the figures; it
 * builds a new event from a script's template and hands it to the DialogueRunner.
 */
#include "game/room/ZiverManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/dialogue/YarnUtility.h"
#include "game/shop/CustomerAnimation.h"

std::string ZiverManager::StateName(ZiverState state) {
    // The names are indexed by the enum's value, so a new state needs its name at the same
    // position. A value outside the table is printed as its number: 9 gives "9".
    static constexpr std::array<const char*, 8> names = {"AtCounter",      "AtPhone",         "AtPartyGroup1",          "AtPartyGroup2",
                                                         "NextToZeridoda", "AtTableToBattle", "AtTableForBoosterDraft", "AtTableForTournament"};
    const auto i = static_cast<std::size_t>(state);
    return i < names.size() ? names[i] : std::to_string(static_cast<std::int32_t>(state));
}

const ZiverManager::ZiverStateMapping& ZiverManager::MappingFor(ZiverState state) const {
    // An entry whose figure is missing counts as absent, and of two entries for one state the
    // first usable one wins. The returned reference points into ziverStates and must not outlive a
    // change to that vector.
    for (const ZiverStateMapping& mapping : ziverStates)
        if (mapping.state == state && mapping.ziverFigure) return mapping;
    throw std::runtime_error("Ziver has no figure for the state " + StateName(state));
}

void ZiverManager::DisableAllHarries() {
    for (const ZiverStateMapping& mapping : ziverStates)
        if (engine::GameObject* figure = mapping.ziverFigure.Get()) figure->SetActive(false);
}

void ZiverManager::SwitchZiverState(ZiverState state) {
    if (ziverStates.empty()) return;  // a scene without his figures
    // Looked up before anything is hidden, so a missing figure throws while the present one still
    // shows.
    const ZiverStateMapping& mapping = MappingFor(state);
    DisableAllHarries();
    engine::GameObject* figure = mapping.ziverFigure.Get();
    figure->SetActive(true);
    if (auto* animation = figure->GetComponent<CustomerAnimation>()) animation->StartAnimation(animation->startingState);
    currentZiverFigure = figure;
}

void ZiverManager::ToggleZiverAtCounter(bool toggle) {
    if (ziverStates.empty()) return;  // a scene without his figures
    engine::GameObject* figure = MappingFor(ZiverState::AtCounter).ziverFigure.Get();
    figure->SetActive(toggle);
    // Set even when the figure is being hidden, so currentZiverFigure alone does not tell that he
    // is visible. The other figures are left as they are.
    currentZiverFigure = figure;
}

void ZiverManager::SelectZiverCostumeForDay() {
    if (!availableCostumes || availableCostumes->empty()) availableCostumes = costumes;
    // From here on availableCostumes holds a value, so dereferencing it is valid; it is still
    // empty when costumes is.
    if (availableCostumes->empty()) return;  // no costumes: the figures keep their own frames
    const ZiverCostume& costume = availableCostumes->front();
    for (std::size_t c = 0; c < ziverStates.size(); ++c) {
        engine::GameObject* figure = ziverStates[c].ziverFigure.Get();
        auto* animation = figure ? figure->GetComponent<CustomerAnimation>() : nullptr;
        if (!animation) continue;
        for (auto& state : animation->animationStates) {
            // Frames are matched by animation type, not by position, so a costume may list its
            // types in another order or have more than the figure uses.
            const auto worn = std::find_if(costume.animationStates.begin(), costume.animationStates.end(),
                                           [&](const CastRecords::CustomerAnimationState& s) { return s.type == state.type; });
            if (worn == costume.animationStates.end()) {
                // The figure keeps its own frames for that state rather than showing none.
                engine::Log::Error("Ziver's costume has no frames for " + CastRecords::EnumName(state.type) + ", which his figure " +
                                   StateName(ziverStates[c].state) + " uses");
                continue;
            }
            state.frames = worn->frames;
        }
        // A showing figure is restarted with its new frames; a hidden one gets its start from
        // SwitchZiverState when it is next shown.
        if (figure->activeInHierarchy()) animation->StartAnimation(animation->startingState);
    }
    if (engine::GameObject* phone = atPhoneZiverSprite.Get())
        if (auto* mesh = phone->GetComponent<engine::MeshRenderer>()) mesh->material()->SetTexture(engine::Material::kBaseMap, costume.atPhoneSprite);
}

void ZiverManager::StartDialogue(const std::string& startNode) {
    const auto script = std::find_if(scripts.begin(), scripts.end(), [&](const std::shared_ptr<Types::NpcScript>& s) {
        return s && s->dialogueEvent && s->dialogueEvent->startingNode == startNode;
    });
    if (script == scripts.end()) throw std::runtime_error("Ziver has no script starting at the node " + startNode);
    const auto& template_ = *(*script)->dialogueEvent;
    // Just the first Yarn script of the template is played, so that one has to exist.
    if (template_.potentialYarnScripts.empty() || !template_.potentialYarnScripts.front())
        throw std::runtime_error("No Yarn scripts found for event with starting node " + startNode);
    // The variables are settled on a new event that copies the node, end event and outcomes, which
    // keeps this conversation's event apart from the shared template. selectedDialogueEvent keeps
    // it alive after this call.
    auto event = std::make_shared<CastRecords::DialogueEvent>();
    event->startingNode = template_.startingNode;
    event->dialogueEndSpecialEvent = template_.dialogueEndSpecialEvent;
    event->outcomes = template_.outcomes;
    selectedDialogueEvent = event;
    auto* runner = ManagerUtility::GetManager<DialogueRunner>();
    const auto& program = template_.potentialYarnScripts.front();
    if (auto* screen = runner->GetComponent<DialogueUI>()) screen->AnalyseNodes(*program);
    const DialogueTextVariables variables =
        YarnUtility::SolidifyEventVariables(template_, *event, *ManagerUtility::GetManager<InventoryManager>());
    // The program and its variables go to the runner first, because StartDialogue names the node
    // by its string alone.
    runner->Add(program, startNode, &variables, *script);
    runner->StartDialogue(startNode, nullptr, "Ziver", UIStateManager::UIStateType::DialogueState, nullptr, nullptr);
}
