#include "game/ui/ToggleOnMobile.h"

#include "engine/core/GameObject.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/ui/InputManager.h"

void ToggleOnMobile::Start() {
    TimerUtility::AddTimer(0.05f, [self = engine::Ref(this)] {
        if (!self) return;
        ManagerUtility::GetManager<InputManager>()->FollowTouchMode(*self.Get(), [toggle = self.Get()](bool touch) {
            toggle->gameObject()->SetActive(touch == toggle->EnableOnMobile);
        });
    });
}
