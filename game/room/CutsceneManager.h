#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/CutsceneSceneControls.h"
#include "game/core/types/SavedStateTypes.h"

// The cutscene scene's manager. The cutscene values cross scene switches already; the scene is
// built with the cutscenes.
class CutsceneManager : public engine::Component, public CutsceneSceneControls {
public:
    using Cutscene = SavedRecords::Cutscene;

    // The scene's pause test reads it.
    bool paused = false;
    bool CutscenePaused() const override { return paused; }
};
