#pragma once
#include "game/ui/WorldCollider.h"

// The release party's exit door: shown once the night's conversations have all been started,
// selecting it ends the release night.
class PartyExitDoorCollider : public WorldCollider {
public:
    void HandleSelection() override;
};
