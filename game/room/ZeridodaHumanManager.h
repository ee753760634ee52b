#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// Zeridoda's human form: whether it is active (after the transformation) and whether he serves
// at the counter today (weekends only), with the figures that show it.
class ZeridodaHumanManager : public engine::Component {
public:
    // The human figure behind the counter.
    engine::Ref<engine::GameObject> zeridodaAtCounter;
    // Saved in the slot.
    bool humanZeridodaActive = false;
    bool humanZeridodaServing = false;

    // In the cutscene scene the beach night shows the form the shop had.
    void Awake() override;

    bool HumanZeridodaActive() const { return humanZeridodaActive; }
    void SetHumanZeridodaActive(bool value) { humanZeridodaActive = value; }
    bool HumanZeridodaServing() const { return humanZeridodaServing; }

    // Serving on Saturdays and Sundays once the human form is active; the counter shows him or
    // Ziver, never both.
    void CheckIfZeridodaServing();
};
