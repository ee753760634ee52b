#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/SceneUtility.h"
#include "qblib/Log/QBLog.h"
#include "qblib/QBSingletonBehaviour.h"

// The process-wide component that runs scene switches; it survives the loads it starts.
class SceneSwitcherBehaviour : public QBSingletonBehaviour<SceneSwitcherBehaviour> {
public:
    static inline QBLog<SceneSwitcherBehaviour> Log;
    // Permission for a held scene to activate; a release given early stays for the next one.
    static inline bool canActivate = false;
    // Raised with the failure's message when a switch cannot load its scene (the old scene stays),
    // so that a screen waiting for the switch can let the player choose again.
    static engine::Event<SceneUtility::Scene, const std::string&>& switchFailed();

    void SwitchScene(SceneUtility::Scene scene, bool canAutoActivate);
    void LetSceneActivate() { canActivate = true; }

private:
    engine::Routine SwitchRoutine(SceneUtility::Scene scene, bool canAutoActivate);
};
