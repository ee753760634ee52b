#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MainMenuManagers;
class InputManager;
class CreditsManager;
class ReorderSetsManager;
class PauseManager;
class SaveSlotManager;
namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The main menu's short comic: one page at a time with next and previous buttons, opened by its
// button or the controller's alternative select, closed with back.
class MangaHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> visibilityParent;
    engine::Ref<engine::GameObject> showMangaButton;
    // The authored pages in reading order, each a laid-out picture shown in the page frame.
    std::vector<engine::Ref<engine::GameObject>> pages;
    engine::Ref<engine::Image> page;
    engine::Ref<engine::GameObject> nextPageButton;
    engine::Ref<engine::GameObject> previousPageButton;
    std::int32_t currentPageIndex = 0;

    void Start() override;
    void Update() override;

    void ToggleManga(bool toggle);
    void IteratePage(bool next);
    void RenderPage();

private:
    engine::Ref<MainMenuManagers> mainMenuManagers;
    engine::Ref<InputManager> inputManager;
    engine::Ref<CreditsManager> creditsManager;
    engine::Ref<ReorderSetsManager> reorderSetsManager;
    engine::Ref<PauseManager> pauseManager;
    engine::Ref<SaveSlotManager> saveSlotManager;
};
