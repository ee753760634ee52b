#include "game/room/CustomerDialogue.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuiltYet.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/dialogue/YarnUtility.h"
#include "game/room/BasicScaleAnimate.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/ZeridodaTransformationManager.h"
#include "game/ui/ScreenBlackoutManager.h"

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

void CustomerDialogue::SetUpCharacterForDialogue(std::shared_ptr<Types::CustomerInStore> customerToSet, DialogueUI* ui) {
    customer = std::move(customerToSet);
    dialogueUi = engine::Ref<DialogueUI>(ui);
}

void CustomerDialogue::LoadEvent(const std::shared_ptr<DialogueEventTemplate>& selectedEventTemplate) {
    if (!selectedEventTemplate) throw std::invalid_argument("CustomerDialogue::LoadEvent needs an event");
    loadedTemplate = selectedEventTemplate;
    const DialogueEventTemplate& t = *selectedEventTemplate;
    auto event = std::make_shared<DialogueEvent>();
    event->dialogueEndSpecialEvent = t.dialogueEndSpecialEvent;
    event->startingNode = t.startingNode;
    event->outcomes = t.outcomes;
    selectedDialogueEvent = event;
    const DialogueTextVariables variables =
        YarnUtility::SolidifyEventVariables(t, *event, *ManagerUtility::GetManager<InventoryManager>());
    if (t.potentialYarnScripts.empty())
        throw std::runtime_error("No Yarn scripts found for event with starting node " + t.startingNode);
    const auto program = RandomUtility::SelectRandomElementFromList(t.potentialYarnScripts);
    NOT_BUILT_YET("CustomerDialogue::CheckForImpossibleOptions");
    if (DialogueUI* ui = dialogueUi.Get()) ui->AnalyseNodes(*program);
    ManagerUtility::GetManager<DialogueRunner>()->Add(program, t.startingNode, &variables, t.script.lock());
}

void CustomerDialogue::StartDialogue() {
    if (!selectedDialogueEvent) throw std::logic_error("CustomerDialogue::StartDialogue: no event was loaded");
    const std::string title = customer && customer->npc ? customer->npc->name : std::string();
    BasicScaleAnimate* bop = nullptr;
    if (engine::GameObject* pivot = spritePivot.Get()) bop = pivot->GetComponentInChildren<BasicScaleAnimate>(true);
    ManagerUtility::GetManager<DialogueRunner>()->StartDialogue(selectedDialogueEvent->startingNode, this, title,
                                                               UIStateManager::UIStateType::DialogueState, nullptr, bop);
}

void CustomerDialogue::StartBoosterStartDraftEvent() {
    if (boosterDraftStartEvents.empty() || !boosterDraftStartEvents.front())
        throw std::logic_error(gameObject()->name() + " has no booster draft opening event");
    LoadEvent(boosterDraftStartEvents.front());
    StartDialogue();
}

void CustomerDialogue::StartBoosterStartEndEvent() {
    if (boosterDraftEndEvents.empty() || !boosterDraftEndEvents.front())
        throw std::logic_error(gameObject()->name() + " has no booster draft closing event");
    LoadEvent(boosterDraftEndEvents.front());
    StartDialogue();
}

void CustomerDialogue::CheckForHeartChange() {
    if (!selectedDialogueEvent || selectedDialogueEvent->outcomes.empty()) return;
    const std::string node = Lower(ManagerUtility::GetManager<DialogueRunner>()->currentNodeName());
    for (const auto& outcome : selectedDialogueEvent->outcomes) {
        if (!outcome || node.find(Lower(outcome->nodeName)) == std::string::npos) continue;
        if (outcome->hearts != 0) ManagerUtility::GetManager<DialogueRunner>()->ModifyHeartsForCurrentNpc(outcome->hearts);
        return;
    }
}

void CustomerDialogue::ResolveDialogueOutcomes(const std::string&) {
    NOT_BUILT_YET("CustomerDialogue::ResolveDialogueOutcomes");
}

void CustomerDialogue::FinishDialogue(const std::string& finalNode) {
    RunEndSpecialEvent(finalNode);
    NOT_BUILT_YET("CustomerDialogue::FinishDialogue (the visitor is served)");
}

void CustomerDialogue::RunEndSpecialEvent(const std::string&) {
    if (!selectedDialogueEvent) return;
    using E = DialogueEndSpecialEvent;
    switch (selectedDialogueEvent->dialogueEndSpecialEvent) {
        case E::TriggerZeridodaNotification:
            ManagerUtility::GetManager<RodedoveManager>()->QueueNextDialogue();
            return;
        case E::ZivuruvFinalBattleEnd:
            ManagerUtility::GetManager<ZeridodaTransformationManager>()->StartZeridodaTransformation();
            return;
        case E::ZivuruvWhiteLight: {
            ManagerUtility::GetManager<ScreenBlackoutManager>()->ResumeBlackout();
            auto* bird = ManagerUtility::GetManager<RodedoveManager>();
            bird->birdInStore = false;
            bird->ToggleBirdForDay();
            ManagerUtility::GetManager<ZeridodaHumanManager>()->SetHumanZeridodaActive(true);
            return;
        }
        case E::None:
        case E::BoosterDraftDialogue:  // the draft night goes on by itself
            return;
        default:
            NOT_BUILT_YET("CustomerDialogue::FinishDialogue (the end events of the customers' dialogue events)");
            return;
    }
}

bool CustomerDialogue::CheckIfOptionImpossible(const std::string&) const {
    NOT_BUILT_YET("CustomerDialogue::CheckIfOptionImpossible");
    return false;
}

CustomerDialogue::TemplateRef CustomerDialogue::EventAt(const std::vector<TemplateRef>& events, std::size_t index,
                                                        const char* what) const {
    if (index < events.size()) return events[index];
    engine::Log::Warning(gameObject()->name() + " has no " + what + " " + std::to_string(index));
    return nullptr;
}
