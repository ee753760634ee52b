#include "app/JourneyProbes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScriptPlayer.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/UIStateManager.h"
#include "publisher/Controller.h"

namespace {

// A manager of the running scene, or nullptr while none is up (between scenes).
template <typename T>
T* Find() {
    return ManagerUtility::FindManager<T>();
}

template <typename T, typename F>
engine::InputScriptPlayer::Probe From(F read) {
    return [read] {
        T* manager = Find<T>();
        return manager ? read(*manager) : std::string("none");
    };
}

// The login scene's view on screen, by its name in the controller's table.
std::string LoginView() {
    static constexpr const char* kNames[] = {"Loading",       "Login",       "LoginLanding", "LoginEmail",
                                             "LoginPhone",    "LoginOTP",    "CreateLanding", "CreateEmail",
                                             "CreatePhone",   "CreateOTP",   "UpdateGame"};
    const auto all = engine::GameObject::FindObjectsOfType<QLVintaroDemo::Controller>(false);
    if (all.empty() || !all.front()->currentView) return "none";
    for (const auto& [id, view] : all.front()->views)
        if (view == all.front()->currentView) return kNames[static_cast<int>(id)];
    return "none";
}

}  // namespace

void JourneyProbes::AddTo(engine::InputScriptPlayer& player) {
    player.AddProbe("scene", [] {
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : std::string("none");
    });
    player.AddProbe("login", [] { return LoginView(); });
    player.AddProbe("busy", [] {
        const auto all = engine::GameObject::FindObjectsOfType<QLVintaroDemo::Controller>(false);
        return std::string(!all.empty() && all.front()->LoadSignal && all.front()->LoadSignal->activeSelf() ? "yes" : "no");
    });
    player.AddProbe("state", From<UIStateManager>(
                                 [](UIStateManager& m) { return UIStateManager::StateName(m.GetCurrentState()); }));
    player.AddProbe("day", From<GameTurnManager>([](GameTurnManager& m) { return std::to_string(m.CurrentTurn()); }));
    player.AddProbe("turn", From<GameTurnManager>([](GameTurnManager& m) {
                        switch (m.GetTurnState()) {
                            case GameTurnManager::TurnState::Morning:
                                return std::string("Morning");
                            case GameTurnManager::TurnState::OpenShop:
                                return std::string("OpenShop");
                            case GameTurnManager::TurnState::Evening:
                                return std::string("Evening");
                        }
                        return std::string("none");
                    }));
    player.AddProbe("hour",
                    From<GameTurnManager>([](GameTurnManager& m) { return std::to_string(m.GetCurrentTime()); }));
    player.AddProbe("paused", [] { return std::string(GameStateManager::IsPaused() ? "yes" : "no"); });
    player.AddProbe("money", From<InventoryManager>([](InventoryManager& m) { return m.balance.ToString(); }));
    player.AddProbe("reputation",
                    From<ReputationManager>([](ReputationManager& m) { return std::to_string(m.GetReputation()); }));
}
