#pragma once
#include "engine/testing/HeadlessGame.h"

namespace testsupport {

// Steps whole frames until the condition holds or the limit passes; answers the seconds stepped.
template <class F>
float StepUntil(engine::test::HeadlessGame& game, F done, float limit) {
    float t = 0;
    while (!done() && t < limit) {
        game.Step();
        t += game.frameDelta();
    }
    return t;
}

}  // namespace testsupport
