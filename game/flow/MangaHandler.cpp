/*
 * Shows a set of pages one at a time over the main menu and moves through them by controller
 * input. Every change of state ends in RenderPage, which derives the visible page and the two
 * arrow buttons from currentPageIndex. Whether the viewer is open is kept in
 * MainMenuManagers::ViewingManga, which also stops the menu's pause key.
 */
#include "game/flow/MangaHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/flow/CreditsManager.h"
#include "game/flow/MainMenuManagers.h"
#include "game/flow/ReorderSetsManager.h"
#include "game/flow/SaveSlotManager.h"
#include "game/ui/InputManager.h"

void MangaHandler::Start() {
    mainMenuManagers = ManagerUtility::FindManager<MainMenuManagers>();
    inputManager = ManagerUtility::FindManager<InputManager>();
    creditsManager = ManagerUtility::FindManager<CreditsManager>();
    reorderSetsManager = ManagerUtility::FindManager<ReorderSetsManager>();
    pauseManager = ManagerUtility::FindManager<PauseManager>();
    saveSlotManager = ManagerUtility::FindManager<SaveSlotManager>();
}

void MangaHandler::ToggleManga(bool toggle) {
    if (engine::GameObject* button = showMangaButton.Get()) button->SetActive(!toggle);
    if (engine::GameObject* panel = visibilityParent.Get()) panel->SetActive(toggle);
    if (MainMenuManagers* menu = mainMenuManagers.Get()) menu->ViewingManga = toggle;
    // Opening and closing both go back to the first page, so the place reached is not remembered.
    currentPageIndex = 0;
    RenderPage();
}

// Does no range check: the caller must make sure there is a page on that side, as Update does
// through the arrow buttons.
void MangaHandler::IteratePage(bool next) {
    currentPageIndex += next ? 1 : -1;
    RenderPage();
}

void MangaHandler::RenderPage() {
    // The signed count matters when there are no pages: count - 1 is then -1 and both arrows go
    // off, where an unsigned value would wrap round. With three pages, index 2 hides next and
    // keeps previous.
    const auto count = static_cast<std::int32_t>(pages.size());
    if (engine::GameObject* next = nextPageButton.Get()) next->SetActive(currentPageIndex < count - 1);
    if (engine::GameObject* previous = previousPageButton.Get()) previous->SetActive(currentPageIndex > 0);
    for (std::int32_t i = 0; i < count; ++i)
        if (engine::GameObject* picture = pages[static_cast<std::size_t>(i)].Get()) picture->SetActive(i == currentPageIndex);
}

void MangaHandler::Update() {
    const InputManager* input = inputManager.Get();
    const MainMenuManagers* menu = mainMenuManagers.Get();
    if (!input || !input->GetInput() || !menu) return;
    if (menu->ViewingManga) {
        // An arrow's own active state, set by RenderPage, serves as the range check; an arrow that
        // isn't assigned blocks its direction.
        const auto showing = [](const engine::Ref<engine::GameObject>& button) {
            const engine::GameObject* go = button.Get();
            return go && go->activeSelf();
        };
        if (input->GetPressingBack()) ToggleManga(false);
        else if (input->GetDPadLeft() && showing(previousPageButton)) IteratePage(false);
        else if (input->GetDPadRight() && showing(nextPageButton)) IteratePage(true);
        // Leaving here keeps the press that closed the viewer from reaching the opening check
        // below in the same frame.
        return;
    }
    const CreditsManager* credits = creditsManager.Get();
    const ReorderSetsManager* reorder = reorderSetsManager.Get();
    const PauseManager* pause = pauseManager.Get();
    const SaveSlotManager* slots = saveSlotManager.Get();
    if ((credits && credits->showingCredits) || (reorder && reorder->reorderingSets) || (pause && pause->paused) ||
        (slots && slots->showingSaveSlots))
        return;
    if (input->GetPressingAltSelect()) ToggleManga(true);
}
