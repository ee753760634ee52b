/*
 * Switches between no badge, pips and a number according to the streak, which counts the running
 * goal too; both displays therefore show one less.
 */
#include "game/events/GoalStreakUiHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void GoalStreakUiHandler::RenderStreak(std::int32_t streak) {
    engine::GameObject* small = lessThanParent.Get();
    engine::GameObject* large = moreThanParent.Get();
    const bool pips = streak > 1 && streak <= maxPipStreak;
    const bool count = streak > maxPipStreak;
    if (small) small->SetActive(pips);
    if (large) large->SetActive(count);
    // A streak of 3 lights pips 1 and 2 and hides the rest; a streak of 6 shows "x5".
    if (pips)
        for (std::size_t k = 1; k <= individualStreakObjects.size(); ++k)
            if (engine::GameObject* pip = individualStreakObjects[k - 1].Get())
                pip->SetActive(static_cast<std::int32_t>(k) < streak);
    if (count)
        if (engine::Text* text = countText.Get()) text->SetText("x" + std::to_string(streak - 1));
}
