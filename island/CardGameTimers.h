#pragma once
#include <utility>

#include "engine/core/Object.h"
#include "game/core/TimerUtility.h"

namespace CardGameIsland {

// One step of a match, `delay` seconds from now on the global timer list (held while the game is
// paused). The step is dropped when its component is gone by then.
template <class T, class F>
void AfterSeconds(T* owner, float delay, F&& action) {
    TimerUtility::AddTimer(delay, [self = engine::Ref<T>(owner), step = std::forward<F>(action)]() mutable {
        if (self) step();
    });
}

}  // namespace CardGameIsland
