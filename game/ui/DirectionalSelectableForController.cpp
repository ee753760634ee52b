/*
 * Finds which element a controller direction leads to from the current one, and keeps the
 * controller manager and a scroll container informed about this element. Each element stores eight
 * links, so navigation is a walk from node to node along one direction. Being disabled or
 * destroyed reports the loss of focus, and a static query picks the pause source that fits the
 * current scene.
 */
#include "game/ui/DirectionalSelectableForController.h"

#include <algorithm>
#include <vector>

#include "game/core/CutsceneSceneControls.h"
#include "game/core/IslandSceneControls.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/GameStateUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/ScrollContainerLogic.h"

const DirectionalSelectableForController::Link& DirectionalSelectableForController::LinkFor(Direction d) const {
    switch (d) {
        case Direction::Up: return upSelectionObject;
        case Direction::Down: return downSelectionObject;
        case Direction::Left: return leftSelectionObject;
        case Direction::Right: return rightSelectionObject;
        case Direction::RightUp: return rightUpSelectionObject;
        case Direction::RightDown: return rightDownSelectionObject;
        case Direction::LeftDown: return leftDownSelectionObject;
        case Direction::LeftUp: return leftUpSelectionObject;
    }
    // Reached only if d holds none of the eight listed values; it then acts as Up.
    return upSelectionObject;
}

// Follows the same direction past elements marked skipOver and returns the first one that is not,
// or null when the chain ends.
DirectionalSelectableForController* DirectionalSelectableForController::GetDirectionSelectable(Direction d) const {
    DirectionalSelectableForController* node = LinkFor(d).Get();
    // Screens mark hidden elements skipOver at run time, so a row of them may close into a ring.
    std::vector<const DirectionalSelectableForController*> passed;
    while (node && node->skipOver) {
        // With links B to C and C back to B, both skipped, passed holds B and C when B comes up
        // again, so the result is null instead of an endless loop.
        if (std::find(passed.begin(), passed.end(), node) != passed.end()) return nullptr;
        passed.push_back(node);
        node = node->LinkFor(d).Get();
    }
    return node;
}

void DirectionalSelectableForController::SetScrollManager(ScrollContainerLogic* container) {
    scrollManager = container;
}

void DirectionalSelectableForController::CheckForScrollManagerChange() {
    if (ScrollContainerLogic* container = scrollManager.Get())
        container->CheckIfNeedingToScrollForDirectionalSelection(this);
}

ControllerManager* DirectionalSelectableForController::FindControllerManager() {
    return ManagerUtility::FindManager<ControllerManager>();
}

void DirectionalSelectableForController::ForgetControllerFocus() {
    // Elements outside directional navigation are never reported to the manager.
    if (!isDirectionalSelectable) return;
    if (ControllerManager* controller = FindControllerManager()) controller->DirectionSelectableUnfocussed(this, false);
}

void DirectionalSelectableForController::OnDisable() { ForgetControllerFocus(); }

void DirectionalSelectableForController::OnDestroy() { ForgetControllerFocus(); }

bool DirectionalSelectableForController::ScenePaused() {
    if (SceneUtility::currentScene == SceneUtility::Scene::CardGameIsland) {
        // Absent scene controls count as not paused.
        const auto* island = ManagerUtility::FindImplementation<IslandSceneControls>();
        return island && island->IslandPaused();
    }
    if (SceneUtility::currentScene == SceneUtility::Scene::Cutscene) {
        const auto* cutscene = ManagerUtility::FindImplementation<CutsceneSceneControls>();
        return cutscene && cutscene->CutscenePaused();
    }
    return GameStateUtility::IsPaused();
}
