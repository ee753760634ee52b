/*
 * Runs the transformation as a chain of timed callbacks. StartZeridodaTransformation arms the
 * glow, Update plays it along the emission curve, and when the curve has run out a white blackout
 * takes over: its halfway event starts the first conversation and its end event the second. Both
 * conversations go through StartFigureScript, and the dialogue canvas's drawing order is saved in
 * the first and put back in the second.
 */
#include "game/room/ZeridodaTransformationManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/ManagerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/ui/BasicScaleAnimate.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/shop/CustomerElements.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIStateManager.h"

void ZeridodaTransformationManager::StartZeridodaTransformation() {
    spriteEmitting = true;
    // Cleared first so that a bird without a mesh renderer does not leave an earlier run's
    // material in use. Update then skips the glow, but its timer still leads to the blackout.
    birdSprite = nullptr;
    if (engine::GameObject* bird = birdMesh.Get())
        if (auto* mesh = bird->GetComponent<engine::MeshRenderer>()) birdSprite = mesh->material();
    emissionTimer = 0.0f;
    emissionTimerMax = emissionAnimation.LastKeyTime();
    if (engine::GameObject* sparkle = transformationSparkle.Get()) sparkle->SetActive(true);
}

void ZeridodaTransformationManager::Update() {
    if (!spriteEmitting) return;
    emissionTimer += engine::Time::deltaTime();
    const float v = emissionAnimation.Evaluate(emissionTimer);
    if (birdSprite) birdSprite->SetColor("_EmissionColor", engine::Color(v, v, v, v));
    if (emissionTimer < emissionTimerMax) return;
    // Cleared before the blackout starts, so the next Update returns at the top and one
    // transformation starts one blackout.
    spriteEmitting = false;
    auto* blackout = ManagerUtility::GetManager<ScreenBlackoutManager>();
    blackout->StartBlackout(engine::Color::white());
    // The callbacks run later, when either object may be gone, so they hold Refs and test them
    // instead of keeping raw pointers.
    engine::Ref<ScreenBlackoutManager> screen(blackout);
    engine::Ref<ZeridodaTransformationManager> self(this);
    blackout->AddHalfwayEvent([screen] {
        if (ScreenBlackoutManager* s = screen.Get()) s->PauseBlackout();
    });
    blackout->AddHalfwayEvent([self] {
        if (ZeridodaTransformationManager* t = self.Get()) t->StartWhiteLightScript();
    });
    blackout->AddEndEvent([self] {
        if (ZeridodaTransformationManager* t = self.Get()) t->StartPostTransformationScript();
    });
}

void ZeridodaTransformationManager::StartFigureScript(const std::string& figureName, const std::string& startNode,
                                                      const std::string& speaker) {
    // The figure, its script and its dialogue component are all checked before LoadEvent, so a
    // missing one throws with no event loaded and no conversation started.
    engine::GameObject* figure = NPCUtility::GetNpcInStoreFromName(figureName);
    if (!figure) throw std::runtime_error("No figure of " + figureName + " stands in the room for the node " + startNode);
    const auto* schedule = figure->GetComponentInChildren<ScriptedNpcSchedule>(true);
    const auto script = schedule ? schedule->GetSpecificScript(startNode) : nullptr;
    if (!script || !script->dialogueEvent)
        throw std::runtime_error("The figure of " + figureName + " has no script starting at the node " + startNode);
    auto* dialogue = figure->GetComponentInChildren<CustomerDialogue>(true);
    if (!dialogue) throw std::runtime_error("The figure of " + figureName + " has no dialogue component");
    dialogue->LoadEvent(script->dialogueEvent);
    // Optional: a figure without CustomerElements speaks with a null animation.
    BasicScaleAnimate* bop = nullptr;
    if (const auto* elements = figure->GetComponent<CustomerElements>()) bop = elements->bopAnimation.Get();
    ManagerUtility::GetManager<DialogueRunner>()->StartScript(script, speaker, bop, dialogue);
}

void ZeridodaTransformationManager::StartWhiteLightScript() {
    if (engine::Canvas* dialogue = dialogueUi.Get()) {
        originalDialogueSortOrder = dialogue->sortingOrder;
        // One above the white canvas keeps the text readable over it: white at 10 puts the
        // dialogue at 11. Without a white canvas the order stays as it was.
        if (const engine::Canvas* white = whiteOutCanvas.Get()) dialogue->sortingOrder = white->sortingOrder + 1;
    }
    ManagerUtility::GetManager<RodedoveManager>()->ToggleNakedZeridoda(true);
    if (engine::GameObject* sparkle = transformationSparkle.Get()) sparkle->SetActive(false);
    // The antagonist speaks under his full name, as the roster has it.
    const auto antagonist = ManagerUtility::GetManager<NPCUtility>()->GetScheduledNPCFromName("Zivuruv");
    StartFigureScript("Zivuruv", kWhiteLightNode, antagonist ? antagonist->name : std::string("Zivuruv"));
}

void ZeridodaTransformationManager::StartPostTransformationScript() {
    // Relies on StartWhiteLightScript having saved the order; called without it, the canvas would
    // get the field's initial 0.
    if (engine::Canvas* dialogue = dialogueUi.Get()) dialogue->sortingOrder = originalDialogueSortOrder;
    StartFigureScript("Naked Zeridoda", kPostTransformationNode, "Zeridoda");
    if (engine::GameObject* parallax = ManagerUtility::GetManager<UIStateManager>()->foregroundParallax.Get()) parallax->SetActive(true);
}
