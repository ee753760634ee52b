#include "game/events/AcceptedBountiesUiManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/ManagerUtility.h"
#include "game/events/AttributeBountyUIHandler.h"
#include "game/events/BountyBoard.h"
#include "game/core/GameStateUtility.h"
#include "game/market/NewsManager.h"
#include "game/room/AudioManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/NotificationCircle.h"
#include "game/ui/UIStateManager.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void Play(const char* sound) {
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound(sound);
}

bool ControllerActive() {
    const auto* controller = ManagerUtility::FindManager<ControllerManager>();
    return controller && controller->controllerActive;
}

}  // namespace

void AcceptedBountiesUiManager::ToggleBounties(bool toggle, bool fromCollider, bool forceClose) {
    if (fromCollider && ControllerActive()) return;
    const auto* board = ManagerUtility::FindManager<BountyBoard>();
    if (!board || !board->RequestsUnlocked()) return;
    if (!forceClose) {
        const auto* ui = ManagerUtility::FindManager<UIStateManager>();
        if (ui && ui->CurrentState().hideRequests) return;
        if (toggle == bountiesOpen) return;
    }
    if (auto* news = ManagerUtility::FindManager<NewsManager>()) news->CloseTwitter(false, true);
    if (fromCollider) cursorInCollider = toggle;
    if (!toggle && bountiesOpen) Play("SideBarClose");
    if (engine::BoxCollider* stand = cardStandToDisableForBounties.Get()) stand->SetEnabled(!toggle);

    if (toggle) {
        if (!bountiesOpen) {
            ToggleHoverOpenSections(false);
            RenderBounties();
            if (engine::GameObject* badge = bountyNotiCircle.Get())
                if (auto* circle = badge->GetComponent<NotificationCircle>()) circle->ToggleNotification(false);
            Play("SideBarOpen");
            SetActive(newsTab, false);
        }
        bountiesOpen = true;
        SetActive(bountiesUI, true);
        if (engine::BoxCollider2D* close = hoverCloseArea.Get()) close->SetEnabled(true);
    } else {
        bountiesOpen = false;
        SetActive(bountiesUI, false);
        if (engine::BoxCollider2D* close = hoverCloseArea.Get()) close->SetEnabled(false);
        ToggleHoverOpenSections(true);
        SetActive(newsTab, board->RequestsUnlocked());
    }
    ToggleNotiCircle(!bountiesOpen);
    if (auto* stands = ManagerUtility::FindManager<CardsForSaleManager>()) stands->SideAnchorStatesChanged();
}

void AcceptedBountiesUiManager::RenderBounties() {
    if (engine::GameObject* section = bountiesScrollingSection.Get()) {
        std::vector<engine::GameObject*> rows;
        for (const auto& child : section->children()) rows.push_back(child.get());
        for (engine::GameObject* row : rows) engine::Destroy(row);
    }
    RenderAttributeBounties();
}

void AcceptedBountiesUiManager::RenderAttributeBounties() {
    engine::GameObject* section = bountiesScrollingSection.Get();
    BountyBoard* board = ManagerUtility::FindManager<BountyBoard>();
    if (!section || !board || !rowTemplate) return;
    for (const auto& request : board->GetAttributeBounties()) {
        engine::GameObject* row = rowTemplate(section);
        if (auto* handler = row ? row->GetComponent<MwButtons::AttributeBountyUIHandler>() : nullptr)
            handler->SetUpAttributeBountyUI(request, board);
    }
}

void AcceptedBountiesUiManager::ToggleHoverOpenSections(bool toggle) {
    for (const auto& section : hoverOpenSections) SetActive(section, toggle);
}

void AcceptedBountiesUiManager::ToggleNotiCircle(bool toggle) { SetActive(bountyNotiCircle, toggle); }

void AcceptedBountiesUiManager::Update() {
    auto* input = ManagerUtility::FindManager<InputManager>();
    auto* ui = ManagerUtility::FindManager<UIStateManager>();
    if (!input || !ui) return;
    if (input->GetRightShoulderDown() && !GameStateUtility::IsPaused() && ui->CanOpenSideMenus()) {
        ToggleBounties(true, false, false);
        triggerPressed = true;
    }
    if (input->GetLeftTriggerDown()) triggerPressed = true;
    if (input->GetRightShoulderUp() && !cursorInCollider) ToggleBounties(false, false, false);
}
