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
#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameUiManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/flow/SaveSlotManager.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "engine/audio/AudioMixer.h"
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

// The card table's match: its phase, its battle stage, whose turn, the player's cards.
std::string PhaseName(const CardGameIsland::CardGameManager& game) {
    switch (game.CurrentGameState()) {
        case CardGameIsland::CardGameManager::CardGameState::MainPhase:
            return "Main";
        case CardGameIsland::CardGameManager::CardGameState::Battle:
            return "Battle";
        case CardGameIsland::CardGameManager::CardGameState::EndPhase:
            return "End";
    }
    return "none";
}

void AddTableProbes(engine::InputScriptPlayer& player) {
    using CardGameIsland::CardGameManager;
    player.AddProbe("phase", From<CardGameManager>([](CardGameManager& m) { return PhaseName(m); }));
    player.AddProbe("side", From<CardGameManager>([](CardGameManager& m) {
                        return std::string(m.PlayersTurn() ? "player" : "opponent");
                    }));
    player.AddProbe("stage", From<CardGameIsland::CardBattleManager>([](CardGameIsland::CardBattleManager& m) {
                        return std::to_string(static_cast<int>(m.CurrentBattleState()));
                    }));
    player.AddProbe("hand", From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(true).hand.size()); }));
    player.AddProbe("creatures",
                    From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(true).creatures.size()); }));
    player.AddProbe("supports",
                    From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(true).supports.size()); }));
    player.AddProbe("trophies",
                    From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(true).trophies); }));
    player.AddProbe("opponentTrophies",
                    From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(false).trophies); }));
    player.AddProbe("match", From<CardGameManager>([](CardGameManager& m) {
                        if (!m.GameFinished()) return std::string("playing");
                        return std::string(m.GetState(true).trophies > m.GetState(false).trophies ? "won" : "lost");
                    }));
    player.AddProbe("canAct", From<CardGameIsland::CardGameUiManager>([](CardGameIsland::CardGameUiManager& m) {
                        return std::string(m.PlayerCanInteract() && !m.IsCurrentlyDraggingCard() ? "yes" : "no");
                    }));
}

}  // namespace

void JourneyProbes::AddTo(engine::InputScriptPlayer& player) {
    AddTableProbes(player);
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
    player.AddProbe("scene", [] {
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : std::string("none");
    });
    player.AddProbe("focus", From<ControllerManager>([](ControllerManager& m) {
                        const auto* node = m.CurrentlyFocussedSelectable();
                        return node ? node->gameObject()->name() : std::string("none");
                    }));
    // The software cursor's point, in the window's pixels from its top left (as journeys point).
    player.AddProbe("cursor", From<CursorManager>([](CursorManager& m) {
                        const engine::GameObject* cursor = m.cursorObject.Get();
                        const engine::Vector3 p = cursor ? cursor->transform()->position() : engine::Vector3::zero();
                        return std::to_string(static_cast<int>(p.x)) + "," +
                               std::to_string(static_cast<int>(static_cast<float>(engine::Screen::height()) - p.y));
                    }));
    player.AddProbe("language", [] { return EnumName(LocalisationUtility::GetLanguage()); });
    player.AddProbe("masterVolume", From<PlayerOptionsManager>([](PlayerOptionsManager& m) {
                        return std::to_string(m.GetOption(PlayerOptionsManager::PlayerOption::MasterVolume));
                    }));
    player.AddProbe("masterLevel", [] {
        float level = 0.0f;
        if (!AudioCatalogue::Mixer()->GetFloat("MasterVolume", level)) return std::string("none");
        return level == AudioManager::kSilence ? std::string("silent") : std::to_string(level);
    });
    for (int slot = 1; slot <= 3; ++slot)
        player.AddProbe("slot" + std::to_string(slot), From<SaveSlotManager>([slot](SaveSlotManager& m) {
                            const auto index = static_cast<std::size_t>(slot - 1);
                            const engine::Text* text = index < m.saveSlotTexts.size() ? m.saveSlotTexts[index].Get() : nullptr;
                            return text ? text->text() : std::string("none");
                        }));
    player.AddProbe("reputation",
                    From<ReputationManager>([](ReputationManager& m) { return std::to_string(m.GetReputation()); }));
}
