#pragma once
#include "engine/core/Component.h"

// A bounce of an object's scale (characters, the room's highlight dots). It stands with the UI
// framework, whose highlight dots pulse with it; it is built with the room's animation components.
class BasicScaleAnimate : public engine::Component {
public:
    void StartAnimation();
    void StopAnimation();
    void ResetScale();
};
