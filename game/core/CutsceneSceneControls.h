#pragma once

// What the UI framework needs of the cutscene scene's manager: its pause, which is the scene's
// pause test there. The cutscenes are built on the framework, so their manager implements this
// and the framework finds it through the registry (`ManagerUtility::FindImplementation`).
class CutsceneSceneControls {
public:
    virtual ~CutsceneSceneControls() = default;
    virtual bool CutscenePaused() const = 0;
};
