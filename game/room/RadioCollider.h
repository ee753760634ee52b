#pragma once
#include "engine/core/Object.h"
#include "game/ui/WorldCollider.h"

class RadioMusicManager;

// The radio's click target in the room: a click tunes to the next station.
class RadioCollider : public WorldCollider {
public:
    engine::Ref<RadioMusicManager> radioMusicManager;

    void HandleAwake() override;
    void HandleSelection() override;
};
