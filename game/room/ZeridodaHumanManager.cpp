/*
 * Works out from the active flag and today's name who stands at the counter, and switches both
 * figures together. SetHumanZeridodaActive just stores the flag, so CheckIfZeridodaServing has to
 * be called after the flag or the day changes.
 */
#include "game/room/ZeridodaHumanManager.h"

#include "engine/core/GameObject.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/WeekManager.h"
#include "game/room/ZiverManager.h"

void ZeridodaHumanManager::Awake() {
    // In other scenes the flag keeps the value it already has.
    if (SceneUtility::currentScene == SceneUtility::Scene::Cutscene)
        humanZeridodaActive = !SceneCommunicatorUtility::birdForBeachScene;
}

void ZeridodaHumanManager::CheckIfZeridodaServing() {
    const std::string& today = ManagerUtility::GetManager<WeekManager>()->GetToday().name;
    humanZeridodaServing = humanZeridodaActive && (today == "Saturday" || today == "Sunday");
    if (engine::GameObject* counter = zeridodaAtCounter.Get()) counter->SetActive(humanZeridodaServing);
    if (ZiverManager* ziver = ManagerUtility::FindManager<ZiverManager>()) ziver->ToggleZiverAtCounter(!humanZeridodaServing);
}
