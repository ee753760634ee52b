#pragma once
#include "engine/core/Object.h"
#include "game/ui/WorldCollider.h"

class RodedoveManager;
class RoomStateManager;
class TournamentManager;

// The bird's click target in the room: on an ordinary day it starts his next dialogue (from the
// room only), on a tournament night the host's next round.
class RodedoveCollider : public WorldCollider {
public:
    engine::Ref<RodedoveManager> rodedoveManager;
    engine::Ref<RoomStateManager> roomStateManager;
    engine::Ref<TournamentManager> tournamentManager;

    void HandleAwake() override;
    void HandleSelection() override;
};
