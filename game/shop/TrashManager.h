#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioManager;
class TrashCollider;

// Pieces of trash in the shop room, cleaned by clicking them. Trash spawning is switched off:
// no piece is enabled during play, so the room shows none.
class TrashManager : public engine::Component {
public:
    engine::Ref<AudioManager> audioManager;
    std::vector<engine::Ref<TrashCollider>> trashColliders;  // scene data
    // Clicks still needed per piece.
    std::map<const TrashCollider*, std::int32_t> trashCollidersClicksLeft;
    bool firstClicksToClean = true;
    std::int32_t minClicksToClean = 1;
    std::int32_t maxClicksToClean = 1;
    static constexpr bool spawnTrash = false;

    // Every piece starts with no clicks left and learns its manager.
    void Start() override;

    // A new game and a new day need nothing of the trash while spawning is off.
    void StartGame() {}
    void SpawnTrash() {}
    void StartNewTurn() {}
    // A count from minClicksToClean up to, not including, maxClicksToClean (the lower bound when
    // the two are equal), from the engine's generator.
    std::int32_t ClicksToClean() const;
    // One click on the piece: it is cleaned when no clicks are left, and always at the first
    // cleaning after the scene starts.
    void TrashClicked(TrashCollider* trash);
    // The counter of a piece being put out: the clicks it needs.
    void SetClicksLeft(const TrashCollider* trash, std::int32_t clicks);
};
