#pragma once
#include "engine/core/Component.h"

// The publisher demo's stand-ins for a game: one sends the game's analytics milestones when its
// scene starts and opens the rate prompt on request, the other forgets the cached account.
namespace QLVintaroDemo {

class GameStub : public engine::Component {
public:
    // Screen GameOnboarding, then the event GameCompleted with an empty "packageName".
    void Start() override;
    void Update() override {}
    void OpenRateUs();
};

class DemoHelpers : public engine::Component {
public:
    void ClearPlayerPrefs();
};

}  // namespace QLVintaroDemo
