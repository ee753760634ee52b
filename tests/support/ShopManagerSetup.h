#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "game/core/BalanceUtility.h"
#include "game/events/FailStateManager.h"
#include "game/flow/ShopManagers.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIElementAnimate.h"
#include "support/BalanceEntries.h"
#include "support/ShopFloorSetup.h"

namespace testsupport {

// The shop's manager list under a test's root, with the least scene data those managers need to
// start: the small shop's balance values when the root has no balance object of its own, the
// blackout's fade object and the shop floor's data (brackets, roster, walking graph). Call it
// after adding the managers (and stands) the test configures itself.
inline void AddShopManagers(engine::GameObject& root) {
    if (!root.GetComponentInChildren<BalanceUtility>(true))
        engine::GameObject::CreateChild(&root, "Balance")->AddComponent<BalanceUtility>().cardValues = ShopCardValues();
    ShopManagers::AddMissing(root);
    auto* blackout = root.GetComponentInChildren<ScreenBlackoutManager>(true);
    if (blackout && !blackout->blackoutObject.Get()) {
        engine::GameObject* screen = engine::GameObject::CreateChild(&root, "BlackoutScreen");
        screen->AddComponent<engine::Image>();
        auto& fade = screen->AddComponent<UIElementAnimate>();
        fade.animateColour = true;
        fade.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.3f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
        blackout->blackoutObject = screen;
    }
    // The two rescue calls, before and after the first release day.
    if (auto* failState = root.GetComponentInChildren<FailStateManager>(true); failState && failState->failStateScripts.empty())
        for (float time : {10.5f, 10.5f}) {
            auto script = std::make_shared<Types::NpcScript>();
            script->timeToVisit = time;
            failState->failStateScripts.push_back(std::move(script));
        }
    AddShopFloorData(root);
}

}  // namespace testsupport
