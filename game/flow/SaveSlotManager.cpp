/*
 * Runs the save-slot screen, from reading the save file to handing the chosen slot to the next
 * scene. RenderUi reads the file afresh, fills allSaves and fileState and publishes whether the
 * harder mode is unlocked; SelectSlot relies on those results, so rendering has to come first. The
 * choice travels through the static fields of SceneCommunicatorUtility, which the set-order screen
 * and the scene switch use after this screen is hidden. Once a game is being opened, the loading
 * flag blocks further input until the scene changes or SwitchFailed clears it.
 */
#include "game/flow/SaveSlotManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/ReorderSetsManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneSwitcherBehaviour.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/MainMenuManagers.h"
#include "game/flow/VuriVaZuzezToggle.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"

void SaveSlotManager::Start() {
    input = ManagerUtility::FindManager<InputManager>();
    controllerManager = ManagerUtility::FindManager<ControllerManager>();
    // The listener holds a Ref rather than a bare pointer, so a failure reported after this
    // component is gone finds null and does nothing.
    const engine::Ref<SaveSlotManager> self(this);
    switchFailedListener = SceneSwitcherBehaviour::switchFailed().AddListener(
        [self](SceneUtility::Scene, const std::string& why) {
            if (SaveSlotManager* slots = self.Get()) slots->SwitchFailed(why);
        });
}

void SaveSlotManager::OnDestroy() { SceneSwitcherBehaviour::switchFailed().RemoveListener(switchFailedListener); }

// Null stands for several cases alike: no file read, an index out of range, or a slot that is
// empty. Callers tell an empty slot from an unknown one with FileUntrusted.
std::shared_ptr<SaveUtility::SaveData> SaveSlotManager::Slot(std::int32_t index) const {
    if (!allSaves || !allSaves->saveSlots || index < 0 || index >= static_cast<std::int32_t>(allSaves->saveSlots->size()))
        return nullptr;
    return (*allSaves->saveSlots)[static_cast<std::size_t>(index)];
}

// A missing file is not counted here, so its slots show as empty or as a new game.
bool SaveSlotManager::FileUntrusted() const {
    return fileState == SaveUtility::FileState::Damaged || fileState == SaveUtility::FileState::Unreadable;
}

// The whole sentence is translated before the numbers go in, so a translation has to keep the
// three placeholders exactly as written. The day shown is one less than the turn: gameTurn 5 reads
// "Day 4". An empty reputation bracket is shown as "Average".
std::string SaveSlotManager::SlotText(const SaveUtility::SaveData& slot) {
    std::string text =
        LocalisationUtility::GetLocalisation("Day {DayNumber}<br><br>{CardCount} Cards<br><br>{ReputationLevel} Reputation");
    text = ToTextUtilities::ReplaceAll(text, "{DayNumber}", std::to_string(slot.gameTurn - 1));
    text = ToTextUtilities::ReplaceAll(text, "{CardCount}", std::to_string(slot.ownedCards.size()));
    return ToTextUtilities::ReplaceAll(
        text, "{ReputationLevel}",
        LocalisationUtility::GetLocalisation(slot.reputationBracket.empty() ? std::string("Average") : slot.reputationBracket));
}

// Opening sets showingSaveSlots at once, while closing clears it 0.2 seconds after the screen is
// hidden. Opening also clears the note left by a failed switch and resets the warning, which in
// turn shows the slots and switches the menu buttons off.
void SaveSlotManager::ToggleSaveSlotParentUi(bool on, bool fromReorderingSets) {
    if (engine::GameObject* parent = saveSlotParent.Get()) parent->SetActive(on);
    if (on) {
        showingSaveSlots = true;
        if (engine::Text* status = statusText.Get()) status->SetText("");
        ToggleWarningUi(false);
        RenderUi(fromReorderingSets);
        return;
    }
    const engine::Ref<SaveSlotManager> self(this);
    TimerUtility::AddTimer(0.2f, [self] {
        if (SaveSlotManager* slots = self.Get()) slots->showingSaveSlots = false;
    });
    if (auto* menu = ManagerUtility::FindManager<MainMenuManagers>()) menu->BackToMainMenu();
}

// The warning and the slots replace each other: showing one hides the other.
void SaveSlotManager::ToggleWarningUi(bool on) {
    if (engine::GameObject* warning = warningScreenParent.Get()) warning->SetActive(on);
    showingWarningScreen = on;
    ToggleSlotScreenUi(!on);
}

void SaveSlotManager::ToggleSlotScreenUi(bool on) {
    if (engine::GameObject* slots = slotScreenParent.Get()) slots->SetActive(on);
    if (auto* menu = ManagerUtility::FindManager<MainMenuManagers>()) menu->ToggleMenuButtons(!on);
}

// The menu buttons come back only through the second call, as ToggleSaveSlotParentUi does not
// restore them when it hides the screen.
void SaveSlotManager::CloseSlotScreen() {
    ToggleSaveSlotParentUi(false, false);
    if (auto* menu = ManagerUtility::FindManager<MainMenuManagers>()) menu->ToggleMenuButtons(true);
}

void SaveSlotManager::LateUpdate() {
    if (!showingSaveSlots || loading) return;
    const InputManager* in = input.Get();
    if (!in || !in->GetInput() || !in->GetPressingBack()) return;
    // Back leaves one layer at a time. Returning from the warning renders again with the
    // remembered flag, so the tick boxes stay hidden if the screen was opened for reordering.
    if (showingWarningScreen) {
        ToggleWarningUi(false);
        RenderUi(renderedFromReorderingSets);
    } else {
        CloseSlotScreen();
    }
}

void SaveSlotManager::RenderUi(bool fromReorderingSets) {
    renderedFromReorderingSets = fromReorderingSets;
    const SaveUtility::ReadResult read = SaveUtility::ReadSaveFile();
    fileState = read.state;
    allSaves = read.root;

    bool unlocked = false;
    if (allSaves && allSaves->saveSlots) {
        // The mode counts as unlocked by the file's own flag, by the debug file, or by a slot that
        // has reached firstTurnForKoG. Without a readable root it stays locked, even with the
        // debug file present.
        unlocked = allSaves->vuriVaZuzezUnlocked || MwUtilities::EnvironmentUtility::DebugFilePresent();
        for (const auto& slot : *allSaves->saveSlots)
            if (slot && slot->gameTurn >= VuriVaZuzezManager::firstTurnForKoG) unlocked = true;
    }
    SceneCommunicatorUtility::vuriVaZuzezUnlocked = unlocked;
    const bool showToggles = unlocked && !fromReorderingSets;

    MwButtons::GenericUIButton* firstFocusable = nullptr;
    for (std::size_t i = 0; i < saveSlotTexts.size(); ++i) {
        const auto slot = Slot(static_cast<std::int32_t>(i));
        engine::Text* label = saveSlotTexts[i].Get();
        // The button and tick box lists may be shorter than the text list; the slots beyond their
        // end go without.
        MwButtons::GenericUIButton* area = i < saveSlotColliders.size() ? saveSlotColliders[i].Get() : nullptr;
        VuriVaZuzezToggle* toggle = i < vuriVaZuzezToggles.size() ? vuriVaZuzezToggles[i].Get() : nullptr;
        bool focusable = false;
        std::string text;
        if (slot) {
            text = SlotText(*slot);
            focusable = true;
            if (toggle) toggle->Setup(slot, showToggles);
        } else if (FileUntrusted()) {
            // The file's slots are unknown: never offered as empty, never continued.
            text = LocalisationUtility::GetLocalisation(fileState == SaveUtility::FileState::Damaged
                                                            ? "Save file damaged"
                                                            : "Save file cannot be read");
            // With an unknown file the slot can be chosen only for a new game, where SelectSlot
            // asks first; continuing and reordering need a slot that was read.
            focusable = currentSlotState == CurrentSlotState::NewGame;
            if (toggle) toggle->Setup(nullptr, focusable && showToggles);
        } else if (currentSlotState == CurrentSlotState::NewGame) {
            text = LocalisationUtility::GetLocalisation("NEW GAME");
            focusable = true;
            if (toggle) toggle->Setup(nullptr, showToggles);
        } else {
            text = LocalisationUtility::GetLocalisation("Empty");
            if (toggle) toggle->Setup(nullptr, false);
        }
        if (label) label->SetText(text);
        if (area) {
            area->canBeFocussed = focusable;
            area->canBeSelected = focusable;
            area->skipOver = !focusable;
            if (focusable && !firstFocusable) firstFocusable = area;
        }
    }
    const engine::Ref<MwButtons::GenericUIButton> first(firstFocusable);
    const engine::Ref<ControllerManager> controller = controllerManager;
    // Focus is set 0.01 seconds later, through Refs, since the button or controller may be gone by
    // then. If no slot can be chosen, as when continuing with three empty slots, first is null and
    // the focus is left alone.
    TimerUtility::AddTimer(0.01f, [first, controller] {
        if (first && controller) controller.Get()->SetDefaultFocusForState(first.Get());
    });
}

// The index and the harder-mode choice are stored before the slot is checked, so they change even
// when the choice then does nothing. StartNewGameInSelectedSlot takes no index and depends on them
// after the warning is confirmed.
void SaveSlotManager::SelectSlot(std::int32_t index) {
    if (loading) return;
    SceneCommunicatorUtility::currentSaveIndex = index;
    const VuriVaZuzezToggle* toggle =
        index >= 0 && index < static_cast<std::int32_t>(vuriVaZuzezToggles.size())
            ? vuriVaZuzezToggles[static_cast<std::size_t>(index)].Get()
            : nullptr;
    SceneCommunicatorUtility::vuriVaZuzezEnabled =
        SceneCommunicatorUtility::vuriVaZuzezUnlocked && toggle && toggle->ToggleChecked();
    const auto slot = Slot(index);
    switch (currentSlotState) {
        case CurrentSlotState::ReorderSets:
            if (!slot) return;
            // This screen closes first because closing goes back to the main menu; the set-order
            // screen then opens over that and reads currentSaveIndex.
            CloseSlotScreen();
            if (auto* reorder = ManagerUtility::FindManager<ReorderSetsManager>()) reorder->ToggleReorderSetsMenu(true);
            return;
        case CurrentSlotState::NewGame:
            if (slot || FileUntrusted()) {
                if (engine::Text* warning = warningText.Get())
                    warning->SetText(LocalisationUtility::GetLocalisation(
                        slot ? "This slot holds a saved game. A new game here will overwrite it."
                        : fileState == SaveUtility::FileState::Damaged
                            ? "The save file is damaged. A new game keeps the old file aside and starts a new one."
                            : "The save file cannot be read. A game started now cannot be saved until it can."));
                ToggleWarningUi(true);
            } else {
                StartNewGameInSelectedSlot();
            }
            return;
        case CurrentSlotState::LoadGame: {
            if (!slot) return;
            StartLoading();
            SceneCommunicatorUtility::continueGame = true;
            // The saves are read again, so the scene is picked from the file's present content. A
            // slot that has vanished, or has no island state, leads to ZedoRoda.
            allSaves = SaveUtility::GetSavedData();
            const auto again = Slot(index);
            const bool onIsland = again && again->cardGameIslandSavedState && again->cardGameIslandSavedState->onCardGameIsland;
            TimerUtility::AddTimer(0.1f, [onIsland] {
                SceneUtility::SwitchScene(onIsland ? SceneUtility::Scene::CardGameIsland : SceneUtility::Scene::ZedoRoda,
                                          true);
            });
            return;
        }
    }
}

// Writes nothing to the slot; it only sets what the next scene needs. The target scene is settled
// now and captured by value, so the timer does not touch this component.
void SaveSlotManager::StartNewGameInSelectedSlot() {
    if (loading) return;
    StartLoading();
    SceneCommunicatorUtility::continueGame = false;
    SceneCommunicatorUtility::cutsceneToLoad = SavedRecords::Cutscene::IntroWarlockCompany;
    const bool toIsland = MwUtilities::EnvironmentUtility::goToCgi;
    TimerUtility::AddTimer(0.1f, [toIsland] {
        SceneUtility::SwitchScene(toIsland ? SceneUtility::Scene::CardGameIsland : SceneUtility::Scene::Cutscene, true);
    });
}

void SaveSlotManager::StartLoading() {
    if (engine::GameObject* screen = loadScreen.Get()) screen->SetActive(true);
    loading = true;
}

// The event reports failures of scene switches in general, so one that arrives while this screen
// is not loading is ignored. The slots are read and drawn again, and the reason stays in the note
// line until the screen is next opened.
void SaveSlotManager::SwitchFailed(const std::string& why) {
    if (!loading) return;
    loading = false;
    if (engine::GameObject* screen = loadScreen.Get()) screen->SetActive(false);
    ToggleWarningUi(false);
    RenderUi(renderedFromReorderingSets);
    if (engine::Text* status = statusText.Get())
        status->SetText(LocalisationUtility::GetLocalisation("This game could not be opened.") + "<br>" + why);
}
