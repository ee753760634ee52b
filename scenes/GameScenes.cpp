#include "scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "scenes/ZedoRodaScene.h"

void GameScenes::BuildEmptyScene() {}

void GameScenes::RegisterAll() {
    engine::SceneManager::RegisterScene("EmptyScene", [](engine::Scene&) { BuildEmptyScene(); });
    engine::SceneManager::RegisterScene("zedoRoda", [](engine::Scene&) { ZedoRodaScene::Build(); });
}
