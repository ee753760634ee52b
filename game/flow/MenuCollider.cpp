/*
 * Gives a text button its focus colour and passes its selection to MainMenuManagers. HandleAwake
 * reads the label's colour first, since both focus handlers depend on it. A selection is dropped
 * while another part of the main menu is in front.
 */
#include "game/flow/MenuCollider.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/flow/ReorderSetsManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SaveUtility.h"
#include "game/flow/CreditsManager.h"
#include "game/flow/MainMenuManagers.h"

void MenuCollider::HandleAwake() {
    if (engine::Text* label = text.Get()) {
        defaultText = label->text();
        unfocussedColour = label->color;
        focussedColour = label->color;
        // The focused colour is the label's own at full opacity, so only a label authored partly
        // transparent changes visibly on focus.
        focussedColour.a = 1.0f;
    }
    mainMenuManagers = ManagerUtility::FindManager<MainMenuManagers>();
    // As the menu has always had it: the Continue button's marker shows while a save exists.
    if (menuButtonType == MenuButtonType::Continue)
        if (engine::GameObject* blocker = noSaveDataBlocker.Get()) blocker->SetActive(SaveUtility::SaveExists());
    // On Switch the Quit button removes itself from the menu.
    if (menuButtonType == MenuButtonType::Quit && engine::Application::platform() == engine::RuntimePlatform::Switch)
        gameObject()->SetActive(false);
}

void MenuCollider::HandleFocusStart() {
    if (engine::Text* label = text.Get()) label->color = focussedColour;
}

void MenuCollider::HandleFocusEnd() {
    if (engine::Text* label = text.Get()) label->color = unfocussedColour;
}

void MenuCollider::SetClickable(bool clickable) {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(clickable);
}

void MenuCollider::HandleSelection() {
    MainMenuManagers* menu = mainMenuManagers.Get();
    if (!menu) return;
    // Credits, set reordering and the comic each block the buttons while showing. A manager that
    // is not found does not block.
    if (const auto* credits = ManagerUtility::FindManager<CreditsManager>(); credits && credits->showingCredits) return;
    if (const auto* reorder = ManagerUtility::FindManager<ReorderSetsManager>(); reorder && reorder->reorderingSets)
        return;
    if (menu->ViewingManga) return;
    menu->HandleButtonSelection(menuButtonType);
}
