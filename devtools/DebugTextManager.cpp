/*
 * Shows developer messages by reusing hidden label objects instead of creating one per message.
 * Start fills the pool, Update advances the clock used for the stamps, and SetText reveals a line
 * and sets a timer to hide it, which returns it to the pool.
 */
#include "devtools/DebugTextManager.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/TimerUtility.h"

void DebugTextManager::Start() {
    if (!MwUtilities::EnvironmentUtility::IsDebug() || !debugTextGO || !makeLine) return;
    engine::GameObject* parent = debugTextGO->parent();
    for (int i = 0; i < kPoolSize; ++i) makeLine(parent)->SetActive(false);
    debugTextGO->SetActive(false);
}

void DebugTextManager::Update() {
    if (MwUtilities::EnvironmentUtility::IsDebug()) gameTime += engine::Time::deltaTime();
}

void DebugTextManager::SetText(const std::string& text) {
    if (!MwUtilities::EnvironmentUtility::IsDebug() || !debugTextGO || !debugTextGO->parent()) return;
    const auto& lines = debugTextGO->parent()->children();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        engine::GameObject* line = it->get();
        // An active line is still being shown; being hidden is the only mark that a line is free.
        if (line->activeSelf()) continue;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.2f", static_cast<double>(gameTime));
        if (auto* label = line->GetComponent<engine::Text>()) label->SetText(std::string(stamp) + "  " + text);
        line->SetActive(true);
        // The timer holds a Ref and tests it, since the line may be gone by then.
        TimerUtility::AddTimer(kLineSeconds, [shown = engine::Ref<engine::GameObject>(line)] {
            if (shown) shown->SetActive(false);
        });
        return;
    }
}
