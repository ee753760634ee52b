#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/SaveUtility.h"
#include "game/ui/GenericUIButton.h"

class InputManager;
class ControllerManager;
class VuriVaZuzezToggle;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The main menu's save-slot screen: three slots with their day, cards and reputation (or "Empty",
// or "NEW GAME"), each with its harder-mode tick box once that mode is unlocked. Choosing a slot
// continues it, starts a new game in it (after a warning when it holds one), or opens the
// set-order screen for it.
//
// A save file that cannot be read or trusted shows its slots as damaged, never as empty, and a
// new game over it asks first. A switch to the chosen game that fails unlocks the screen again
// with the reason.
class SaveSlotManager : public engine::Component {
public:
    enum class CurrentSlotState : std::int32_t { NewGame = 0, LoadGame = 1, ReorderSets = 2 };

    std::vector<engine::Ref<engine::Text>> saveSlotTexts;
    std::vector<engine::Ref<MwButtons::GenericUIButton>> saveSlotColliders;
    std::vector<engine::Ref<VuriVaZuzezToggle>> vuriVaZuzezToggles;
    engine::Ref<engine::GameObject> saveSlotParent;
    engine::Ref<engine::GameObject> slotScreenParent;
    engine::Ref<engine::GameObject> warningScreenParent;
    engine::Ref<engine::GameObject> loadScreen;
    // The warning's text (what a new game here would do) and the screen's note line (why a game
    // could not be opened).
    engine::Ref<engine::Text> warningText;
    engine::Ref<engine::Text> statusText;
    CurrentSlotState currentSlotState = CurrentSlotState::NewGame;
    bool showingSaveSlots = false;
    engine::Ref<InputManager> input;
    engine::Ref<ControllerManager> controllerManager;

    void Start() override;
    void OnDestroy() override;
    // After the frame's updates: back closes the warning, else the screen.
    void LateUpdate() override;

    void ToggleSaveSlotParentUi(bool on, bool fromReorderingSets);
    void ToggleWarningUi(bool on);
    void ToggleSlotScreenUi(bool on);
    void CloseSlotScreen();
    void SlotHovered(std::int32_t index) { currentlyHoveredSlot = index; }
    void RenderUi(bool fromReorderingSets);
    void SelectSlot(std::int32_t index);
    void StartNewGameInSelectedSlot();
    void StartLoading();

    bool Loading() const { return loading; }
    bool ShowingWarningScreen() const { return showingWarningScreen; }
    std::int32_t CurrentlyHoveredSlot() const { return currentlyHoveredSlot; }
    // What the last read of the file found.
    SaveUtility::FileState FileState() const { return fileState; }
    // The slot's text as RenderUi wrote it.
    static std::string SlotText(const SaveUtility::SaveData& slot);

private:
    std::shared_ptr<SaveUtility::SaveData> Slot(std::int32_t index) const;
    bool FileUntrusted() const;
    void SwitchFailed(const std::string& why);

    bool loading = false;
    bool showingWarningScreen = false;
    std::int32_t currentlyHoveredSlot = -1;
    std::shared_ptr<SaveUtility::AllSaves> allSaves;
    SaveUtility::FileState fileState = SaveUtility::FileState::Missing;
    bool renderedFromReorderingSets = false;
    std::uint64_t switchFailedListener = 0;
};
