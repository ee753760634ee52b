#pragma once

// What the dialogue runner needs of the island scene when one of its conversations ends. The
// island is built on the game, so its dialogue manager implements this and the runner finds it
// through the registry (`ManagerUtility::FindImplementation`).
class IslandDialogueEnd {
public:
    virtual ~IslandDialogueEnd() = default;
    virtual void IslandDialogueComplete() = 0;
};
