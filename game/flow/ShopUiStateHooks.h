#pragma once
#include "engine/core/Component.h"
#include "game/ui/UIStateManager.h"

// The shop's side of a UI state switch: what the state machine of the UI framework asks of the
// subsystems, each answered by the manager it belongs to (the tags, the owned cards, the
// requests, the social feed, the weekly goal, the radio, rush hours, the room's staging). It sits
// with the scene's managers; the state machine finds it when the scene starts.
class ShopUiStateHooks : public engine::Component, public UIStateManager::ShopHooks {
public:
    bool SideMenusBlocked() const override;
    void StartTagOpenCooldown() override;
    void ToggleRushHourEffectsForState(bool toggle) override;
    void ToggleRadioDip(bool toggle) override;
    void TogglePhoneSound(bool toggle) override;
    void ToggleDecorationAndMagazineButtons(bool toggle) override;
    bool RoomOrdinary() const override;
    bool TagsUnlocked() const override;
    bool CollectionUnlocked() const override;
    void CloseOwnedCards() override;
    bool RequestsUnlocked() const override;
    void CloseAcceptedBounties() override;
    void ToggleTwitterButton(bool toggle) override;
    void CloseTwitter() override;
    void ToggleWeeklyGoalUi(bool toggle) override;
};
