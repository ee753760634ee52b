// The main menu: the title card and its buttons, the save slots with their texts, the overwrite
// warning, damaged files and failed switches, the comic, the set-order screen and the settings.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/render/Camera.h"
#include "engine/storage/File.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/flow/CreditsManager.h"
#include "game/flow/MainMenuManagers.h"
#include "game/flow/MangaHandler.h"
#include "game/flow/MenuCardAnimator.h"
#include "game/flow/MenuCollider.h"
#include "game/flow/OptionMenuElementHandler.h"
#include "game/flow/ReorderSetsManager.h"
#include "game/flow/SaveSlotManager.h"
#include "game/flow/SetReorderComponentElements.h"
#include "game/flow/VuriVaZuzezToggle.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/PauseMenuButton.h"
#include "scenes/PauseMenuScreen.h"
#include "engine/physics/BoxCollider.h"

namespace {

using SlotState = SaveSlotManager::CurrentSlotState;
using MenuButton = MenuCollider::MenuButtonType;

// Drives the menu in two ways: by real clicks through the camera, and by calling the managers
// directly where the pointer is not what is being tested. Saves are written before Open, so the
// menu finds them when it loads.
struct MainMenuFixture : MenuSceneFixture {
    // The fault hook is shared by all file work, so it is removed even when a test stopped half
    // way, and before the base class tears down.
    void TearDown() override {
        engine::File::SetFaultHookForTests({});
        MenuSceneFixture::TearDown();
    }
    // A saved slot: its day as stored (the day after the one last played), its cards, its bracket.
    static std::shared_ptr<SaveUtility::SaveData> Save(int index, int turn, int cards, const std::string& bracket,
                                                       bool onIsland = false) {
        auto slot = std::make_shared<SaveUtility::SaveData>();
        slot->saveSlotIndex = index;
        slot->gameTurn = turn;
        slot->reputationBracket = bracket;
        for (int i = 0; i < cards; ++i) {
            auto card = std::make_shared<SaveUtility::SavedPhysicalCard>();
            card->cardId = i;
            // Built from slot and card, so no two saved cards share a serial: card 0 of slot 2 is
            // "s2-0".
            card->serialNumber = "s" + std::to_string(index) + "-" + std::to_string(i);
            slot->ownedCards.push_back(card);
        }
        // Nine sets, of which the next line marks 0 to 2 as released; that leaves 3 to 8 still to
        // come.
        slot->setOrder = std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8};
        slot->releasedSetIds = {0, 1, 2};
        // The island state stays null unless it is asked for, so other saves continue in the shop.
        if (onIsland) {
            slot->cardGameIslandSavedState = std::make_shared<SaveUtility::CardGameIslandSavedState>();
            slot->cardGameIslandSavedState->onCardGameIsland = true;
        }
        // Written at once, but the slot is also returned, so a test can change it and save it a
        // second time.
        EXPECT_TRUE(SaveUtility::SaveGame(slot));
        return slot;
    }
    void Open() {
        Load("mainMenu");
        game.Step();
    }
    // Fetched on each call instead of kept, because a reload of the menu replaces the managers.
    // The menu has to be loaded, as the result is dereferenced unchecked.
    SaveSlotManager& Slots() { return *Get<SaveSlotManager>(); }
    MainMenuManagers& Menu() { return *Get<MainMenuManagers>(); }
    // Turns the title card over and waits until its buttons can be clicked.
    void FlipCard() {
        // Starts the turn by a direct call. If the buttons are not ready within the limit, the
        // ASSERT leaves this helper and the test goes on to its own checks.
        engine::GameObject::FindObjectsOfType<MenuCardAnimator>().front()->HandleSelection();
        ASSERT_TRUE(StepUntil([this] { return Menu().MenuReady(); }, 5.0f));
        game.Step(2);
    }
    MenuCollider& Button(MenuButton type) {
        for (const auto& button : Menu().textButtons)
            if (auto* m = button->GetComponent<MenuCollider>(); m->menuButtonType == type) return *m;
        // A reference cannot be null, so a missing button ends the test with an exception.
        throw std::logic_error("no such button");
    }
    // Goes straight to the manager, so it works whether or not the button could be clicked at that
    // moment.
    void Choose(MenuButton type) { Menu().HandleButtonSelection(type); game.Step(); }
    std::vector<std::string> SlotTexts() {
        std::vector<std::string> texts;
        for (const auto& text : Slots().saveSlotTexts) texts.push_back(text->text());
        return texts;
    }
    // One flag for each slot, in slot order. A slot counts when it may take the focus and is not
    // passed over; either field alone would not tell.
    std::vector<bool> Selectable() {
        std::vector<bool> flags;
        for (const auto& slot : Slots().saveSlotColliders) flags.push_back(slot->canBeFocussed && !slot->skipOver);
        return flags;
    }
    std::vector<bool> Toggles() {
        std::vector<bool> flags;
        for (const auto& toggle : Slots().vuriVaZuzezToggles) flags.push_back(toggle->ShowToggle());
        return flags;
    }
    // A click at the screen point of a scene object, as the pointer would make it.
    void ClickOn(const engine::GameObject& object) {
        // Projects the object's position with the main camera, so the object has to be in view
        // with nothing in front of it. The pointer rests there for two steps before the button
        // goes down.
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(object.transform()->position());
        game.input().MoveMouseTo({p.x, p.y});
        game.Step(2);
        game.input().SetMouseButton(0, true);
        game.Step(3);
        game.input().SetMouseButton(0, false);
        game.Step(3);
    }
};

// An account module's side of the menu: it counts the entries chosen.
struct CountingAccountMenu : engine::Component, PauseManager::AccountMenu {
    // Static, because the menu creates the component through a hook and the test holds no pointer
    // to it. The list outlives the scene, so a test has to empty it first.
    static inline std::vector<std::string> chosen;
    void LogOut() override { chosen.push_back("log out"); }
    void DeleteAccount() override { chosen.push_back("delete"); }
    void OpenTerms() override { chosen.push_back("terms"); }
    void OpenPrivacyPolicy() override { chosen.push_back("privacy"); }
};

// Searches inactive buttons as well, so null means that the button was not built at all, not that
// its page is closed.
MwButtons::PauseMenuButton* PauseButton(const std::string& name) {
    for (auto* button : engine::GameObject::FindObjectsOfType<MwButtons::PauseMenuButton>(true))
        if (button->gameObject()->name() == name) return button;
    return nullptr;
}

}  // namespace

TEST_F(MainMenuFixture, TheCardTurnsOverToItsButtonsWhichThenBecomeClickable) {
    Open();
    for (const auto& button : Menu().textButtons)
        EXPECT_FALSE(button->GetComponent<engine::BoxCollider>()->enabled()) << "the buttons wait for the card";
    ClickOn(*engine::GameObject::FindObjectsOfType<MenuCardAnimator>().front()->gameObject());
    // The turn takes time, so the colliders are checked again once the menu reports itself ready.
    ASSERT_TRUE(StepUntil([this] { return Menu().MenuReady(); }, 5.0f));
    for (const auto& button : Menu().textButtons)
        EXPECT_TRUE(button->GetComponent<engine::BoxCollider>()->enabled());
    game.Step(5);
    // A real click this time, which shows that the enabled collider is reached by the pointer.
    ClickOn(*Button(MenuButton::NewGame).gameObject());
    EXPECT_TRUE(Slots().showingSaveSlots);
    EXPECT_EQ(Slots().currentSlotState, SlotState::NewGame);
    for (const auto& button : Menu().textButtons) EXPECT_FALSE(button->activeSelf()) << "the slot list replaces them";
}

TEST_F(MainMenuFixture, WithoutASaveContinueOffersThreeEmptySlotsAndNoToggleEvenWithTheDebugMarker) {
    // Put in place before the menu loads, so it is there if the menu looks for it at its start.
    engine::File::WriteAllText(engine::Application::persistentDataPath() + "/debug.file", "");
    Open();
    EXPECT_FALSE(Button(MenuButton::Continue).noSaveDataBlocker->activeSelf()) << "shown exactly when a save exists";
    FlipCard();
    Choose(MenuButton::Continue);
    EXPECT_EQ(SlotTexts(), (std::vector<std::string>{"Empty", "Empty", "Empty"}));
    EXPECT_EQ(Selectable(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Toggles(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(SceneCommunicatorUtility::vuriVaZuzezUnlocked);
    // The direct call goes past the focus flags checked above, so this shows that the slot manager
    // itself refuses an empty slot.
    Slots().SelectSlot(1);
    game.StepSeconds(0.3f);
    EXPECT_FALSE(Slots().Loading()) << "an empty slot has nothing to continue";

    // Closing the slot screen is not instant; the wait lets it finish before the next menu entry
    // is chosen.
    Slots().CloseSlotScreen();
    game.StepSeconds(0.3f);
    Choose(MenuButton::NewGame);
    EXPECT_EQ(SlotTexts(), (std::vector<std::string>{"NEW GAME", "NEW GAME", "NEW GAME"}));
    EXPECT_EQ(Selectable(), (std::vector<bool>{true, true, true}));
}

TEST_F(MainMenuFixture, ASlotShowsTheDayLastPlayedItsCardsAndReputationAndDay33UnlocksTheToggles) {
    // The stored day is one ahead of the day shown: 5 appears as "Day 4" and the 33 below as "Day
    // 32". The empty bracket of the third slot is shown as "Average".
    Save(0, 5, 3, "Corner Curiosity");
    Save(2, 33, 12, "");
    Open();
    EXPECT_TRUE(Button(MenuButton::Continue).noSaveDataBlocker->activeSelf());
    FlipCard();
    Choose(MenuButton::Continue);
    EXPECT_EQ(SlotTexts(), (std::vector<std::string>{"Day 4<br><br>3 Cards<br><br>Corner Curiosity Reputation", "Empty",
                                                     "Day 32<br><br>12 Cards<br><br>Average Reputation"}));
    EXPECT_EQ(Selectable(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(SceneCommunicatorUtility::vuriVaZuzezUnlocked) << "a slot at day 33 unlocks the mode";
    // Slot 0 is at day 5 and has its toggle too: one slot far enough unlocks the mode for the
    // whole menu. The empty slot gets none.
    EXPECT_EQ(Toggles(), (std::vector<bool>{true, false, true}));

    // The toggle of the slot chosen decides the mode of the game opened.
    auto* toggle = Slots().vuriVaZuzezToggles[2].Get();
    // The tick box is active while its slot has the focus, so the slot is focused before the
    // toggle is ticked.
    Slots().saveSlotColliders[2]->FocusSelf();
    EXPECT_TRUE(toggle->gameObject()->activeSelf()) << "the tick box shows beside its focused slot";
    toggle->Select();
    EXPECT_TRUE(toggle->ToggleChecked());
    Slots().SelectSlot(2);
    // These static values carry the choice into the next scene. They are set as soon as the slot
    // is chosen, before the switch itself, which takes some steps more.
    EXPECT_TRUE(SceneCommunicatorUtility::vuriVaZuzezEnabled);
    EXPECT_TRUE(SceneCommunicatorUtility::continueGame);
    EXPECT_EQ(SceneCommunicatorUtility::currentSaveIndex, 2);
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "zedoRoda"; }, 3.0f));
}

TEST_F(MainMenuFixture, ANewGameOverAUsedSlotAsksFirstWhileAnEmptySlotGoesStraightToTheIntro) {
    Save(1, 9, 2, "Unheard Of");
    Open();
    FlipCard();
    Choose(MenuButton::NewGame);
    // The used slot leads to the warning, and nothing is loaded while it is up.
    Slots().SelectSlot(1);
    EXPECT_TRUE(Slots().ShowingWarningScreen());
    EXPECT_EQ(Slots().warningText->text(), "This slot holds a saved game. A new game here will overwrite it.");
    EXPECT_FALSE(Slots().slotScreenParent->activeSelf());
    EXPECT_FALSE(Slots().Loading());
    // Back returns to the slots.
    game.input().ConnectController();
    // Back on the warning goes one level up to the slot list, not all the way to the menu.
    game.input().SetButton(engine::ActionButton::BackButton, true);
    game.Step(2);
    game.input().SetButton(engine::ActionButton::BackButton, false);
    game.Step(2);
    EXPECT_FALSE(Slots().ShowingWarningScreen());
    EXPECT_TRUE(Slots().slotScreenParent->activeSelf());
    EXPECT_TRUE(Slots().showingSaveSlots);

    Slots().SelectSlot(0);
    EXPECT_FALSE(Slots().ShowingWarningScreen()) << "an empty slot starts at once";
    EXPECT_TRUE(Slots().Loading());
    EXPECT_FALSE(SceneCommunicatorUtility::continueGame);
    EXPECT_EQ(SceneCommunicatorUtility::cutsceneToLoad, SavedRecords::Cutscene::IntroWarlockCompany);
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "cutscene"; }, 3.0f));
    // Reads the file again: the used slot still holds its day 9 although a new game has been
    // started in another slot.
    EXPECT_EQ(SaveUtility::GetStoredSlot(1)->gameTurn, 9) << "nothing is written before the new game's first save";
}

TEST_F(MainMenuFixture, ADamagedOrUnreadableFileShowsItsSlotsDamagedNeverEmptyAndANewGameAsksFirst) {
    for (const bool unreadable : {false, true}) {
        // In the second round this has to come before the hook is set, or the save itself would be
        // refused.
        Save(0, 4, 1, "Unheard Of");
        if (unreadable) {
            // A non-zero result makes the file step fail with that error. Paths other than the
            // save file get 0 and work as usual.
            engine::File::SetFaultHookForTests([](engine::File::Step, const std::string& path) {
                return path.ends_with("save.game") ? EACCES : 0;
            });
        } else {
            engine::File::WriteAllText(SaveUtility::GetFilePath(), "not a save");
        }
        const std::string text = unreadable ? "Save file cannot be read" : "Save file damaged";
        Open();
        FlipCard();
        Choose(MenuButton::Continue);
        // Three copies of the one text: the slots share a single file, so trouble with it shows on
        // all of them.
        EXPECT_EQ(SlotTexts(), (std::vector<std::string>(3, text)));
        EXPECT_EQ(Selectable(), (std::vector<bool>{false, false, false})) << "nothing to continue";
        Slots().CloseSlotScreen();
        game.StepSeconds(0.3f);
        Choose(MenuButton::NewGame);
        EXPECT_EQ(SlotTexts(), (std::vector<std::string>(3, text))) << "not offered as new slots";
        // The slots can be chosen here, unlike under Continue, because a new game is still
        // possible; choosing one leads to the warning first.
        EXPECT_EQ(Selectable(), (std::vector<bool>{true, true, true}));
        Slots().SelectSlot(2);
        EXPECT_TRUE(Slots().ShowingWarningScreen());
        EXPECT_EQ(Slots().warningText->text(),
                  unreadable ? "The save file cannot be read. A game started now cannot be saved until it can."
                             : "The save file is damaged. A new game keeps the old file aside and starts a new one.");
        // The hook goes before the delete, so that neither this nor the next round's save is
        // refused. Deleting the file lets that round start without the damaged one.
        engine::File::SetFaultHookForTests({});
        engine::File::Delete(SaveUtility::GetFilePath());
    }
}

TEST_F(MainMenuFixture, ASwitchThatFailsLetsThePlayerChooseAgainAndSaysWhy) {
    // The failed switch logs this error. The fixture checks logged errors at the end, so an
    // expected one has to be announced.
    loggedErrors.Allow("Scene not found! Address:CardGameIsland");
    Save(0, 12, 4, "Unheard Of", true);  // an island run in progress continues on the island
    Open();
    // With the scene gone from the registry the choice of the slot is accepted, and the failure
    // comes later, during the switch.
    engine::SceneManager::UnregisterScene("cardGameIsland");  // the island cannot be opened this time
    FlipCard();
    Choose(MenuButton::Continue);
    Slots().SelectSlot(0);
    // Loading begins at once; the half second below gives the failure time to come back and undo
    // it.
    EXPECT_TRUE(Slots().Loading());
    EXPECT_TRUE(Slots().loadScreen->activeSelf());
    game.StepSeconds(0.5f);
    EXPECT_EQ(ActiveScene(), "mainMenu");
    EXPECT_FALSE(Slots().Loading());
    EXPECT_FALSE(Slots().loadScreen->activeSelf());
    EXPECT_NE(Slots().statusText->text().find("This game could not be opened."), std::string::npos);
    EXPECT_NE(Slots().statusText->text().find("CardGameIsland"), std::string::npos);
    EXPECT_EQ(Selectable(), (std::vector<bool>{true, false, false}));
    // An empty builder is enough, because the retry is judged by the name of the scene reached.
    engine::SceneManager::RegisterScene("cardGameIsland", [](engine::Scene&) {});
    Slots().SelectSlot(0);
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "cardGameIsland"; }, 3.0f));
}

TEST_F(MainMenuFixture, TheComicTurnsItsPagesWithButtonsAndTheDpadAndOpensOnlyOverThePlainMenu) {
    Open();
    auto* manga = Get<MangaHandler>();
    auto press = [this](engine::ActionButton button) {
        game.input().SetButton(button, true);
        game.Step(2);
        game.input().SetButton(button, false);
        game.Step(2);
    };
    game.input().ConnectController();
    press(engine::ActionButton::AltSelect);
    ASSERT_TRUE(Menu().ViewingManga);
    EXPECT_FALSE(manga->showMangaButton->activeSelf());
    EXPECT_EQ(manga->currentPageIndex, 0);
    EXPECT_FALSE(manga->previousPageButton->activeSelf());
    EXPECT_TRUE(manga->nextPageButton->activeSelf());
    press(engine::ActionButton::DPadLeft);
    EXPECT_EQ(manga->currentPageIndex, 0) << "no page before the first";
    press(engine::ActionButton::DPadRight);
    // The second press to the right goes from page 1 to page 2, the last of the three, where the
    // next button disappears.
    press(engine::ActionButton::DPadRight);
    EXPECT_EQ(manga->currentPageIndex, 2);
    EXPECT_FALSE(manga->nextPageButton->activeSelf());
    press(engine::ActionButton::DPadRight);
    EXPECT_EQ(manga->currentPageIndex, 2) << "no page after the last";
    EXPECT_TRUE(manga->pages[2]->activeSelf());
    EXPECT_FALSE(manga->pages[1]->activeSelf());
    press(engine::ActionButton::BackButton);
    EXPECT_FALSE(Menu().ViewingManga);
    EXPECT_TRUE(manga->showMangaButton->activeSelf());
    // The comic was closed on page 2, so an index of 0 shows that opening sets it back.
    manga->ToggleManga(true);
    EXPECT_EQ(manga->currentPageIndex, 0) << "reopened on its first page";
    manga->ToggleManga(false);

    // One page: neither page button.
    const auto pages = manga->pages;
    // A single page is first and last at once, so both buttons go. The full list was copied before
    // and is put back afterwards.
    manga->pages.resize(1);
    manga->ToggleManga(true);
    EXPECT_FALSE(manga->nextPageButton->activeSelf());
    EXPECT_FALSE(manga->previousPageButton->activeSelf());
    manga->ToggleManga(false);
    manga->pages = pages;

    // Not over the slots, the credits or the settings.
    FlipCard();
    Choose(MenuButton::NewGame);
    press(engine::ActionButton::AltSelect);
    EXPECT_FALSE(Menu().ViewingManga);
    // Each screen is closed, and given time to finish closing, before the next is opened, so each
    // press of AltSelect is tested against one screen alone.
    Slots().CloseSlotScreen();
    game.StepSeconds(0.3f);
    Choose(MenuButton::Credits);
    press(engine::ActionButton::AltSelect);
    EXPECT_FALSE(Menu().ViewingManga);
    Get<CreditsManager>()->ToggleCredits(false);
    game.StepSeconds(0.3f);
    Choose(MenuButton::Settings);
    press(engine::ActionButton::AltSelect);
    EXPECT_FALSE(Menu().ViewingManga);
}

TEST_F(MainMenuFixture, TheSetOrderScreenListsTheSetsToComeMovesThemAndSavesTheOrderWhenClosed) {
    auto slot = Save(1, 15, 2, "Unheard Of");
    // Save has already written the default order; this one replaces it and is saved again. Sets 0
    // to 2 are released and 8 is missing, so the rows should read 5, 3, 4, 6, 7 and then the added
    // 8.
    slot->setOrder = std::vector<std::int32_t>{0, 1, 2, 5, 3, 4, 6, 7};  // set 8 came after this save
    ASSERT_TRUE(SaveUtility::SaveGame(slot));
    Open();
    FlipCard();
    Choose(MenuButton::Settings);
    auto* pause = Get<PauseManager>();
    EXPECT_TRUE(pause->reorderSetsButton->activeSelf());
    // Leaves the settings for the slot list, because the order belongs to a save and a slot has to
    // be chosen first.
    pause->SelectPauseButton(PauseManager::PauseButtonType::ReorderSets);
    EXPECT_FALSE(pause->paused);
    EXPECT_EQ(Slots().currentSlotState, SlotState::ReorderSets);
    EXPECT_EQ(Toggles(), (std::vector<bool>{false, false, false})) << "no toggles for the set order";
    Slots().SelectSlot(1);
    auto* reorder = Get<ReorderSetsManager>();
    ASSERT_TRUE(reorder->reorderingSets);
    // Reads the rows from the scene in the order they are shown: the set ids, and for each row
    // whether it can be moved up and down. Called again after a move, since the rows may have
    // changed.
    const auto rows = [&] {
        std::vector<std::int32_t> ids;
        std::vector<std::pair<bool, bool>> moves;
        for (std::size_t i = 0; i < reorder->setComponentParent->childCount(); ++i) {
            auto* row = reorder->setComponentParent->GetChild(i)->gameObject()->GetComponent<MwButtons::SetReorderComponentElements>();
            ids.push_back(row->Set()->id);
            moves.emplace_back(row->moveUpButton->canBeSelected, row->moveDownButton->canBeSelected);
        }
        return std::make_pair(ids, moves);
    };
    auto [ids, moves] = rows();
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 3, 4, 6, 7, 8})) << "the released sets are not shown; set 8 comes last";
    // The first row can move down but not up, and the last the other way round.
    EXPECT_EQ(moves.front(), std::make_pair(false, true));
    EXPECT_EQ(moves.back(), std::make_pair(true, false));
    EXPECT_EQ(CardLibraryManager::GetReleasedSets().size(), 3u) << "the release state is the slot's";

    auto* three = reorder->setComponentParent->GetChild(1)->gameObject()->GetComponent<MwButtons::SetReorderComponentElements>();
    three->moveUpButton->Select();
    game.Step(3);
    // The list held here still begins with the three released sets, so row 1 is index 4 of the
    // order. Moving set 3 up swaps it with the 5 at index 3.
    EXPECT_EQ(reorder->setOrder, (std::vector<std::int32_t>{0, 1, 2, 3, 5, 4, 6, 7, 8}));
    EXPECT_EQ(rows().first, (std::vector<std::int32_t>{3, 5, 4, 6, 7, 8}));
    const auto* controller = Get<ControllerManager>();
    ASSERT_TRUE(controller->currentDefaultSelectable);
    // The cast is unchecked: it relies on the focus being on a row of this screen, which is what
    // the test expects here.
    EXPECT_EQ(static_cast<MwButtons::SetReorderComponentElements*>(controller->currentDefaultSelectable.Get())->Set()->id, 3)
        << "the focus stays on the moved set";

    game.input().ConnectController();
    game.input().SetButton(engine::ActionButton::BackButton, true);
    game.Step(2);
    game.input().SetButton(engine::ActionButton::BackButton, false);
    game.Step(2);
    // The screen is hidden and the order is in the file as soon as Back is taken, while
    // reorderingSets is checked after the closing time has passed.
    EXPECT_FALSE(reorder->reorderSetParent->activeSelf());
    EXPECT_EQ(SaveUtility::GetStoredSlot(1)->setOrder, (std::vector<std::int32_t>{0, 1, 2, 3, 5, 4, 6, 7, 8}));
    game.StepSeconds(0.3f);
    EXPECT_FALSE(reorder->reorderingSets);
}

TEST_F(MainMenuFixture, ALanguageChangedInTheSettingsReloadsTheMenuInThatLanguage) {
    Open();
    FlipCard();
    Choose(MenuButton::Settings);
    auto* pause = Get<PauseManager>();
    ASSERT_TRUE(pause->paused);
    EXPECT_EQ(pause->CurrentState()->stateType, PauseManager::PauseMenuStateType::Options) << "the settings open on the options";
    pause->SelectPauseButton(PauseManager::PauseButtonType::GameplayOptions);
    game.Step();
    OptionMenuElementHandler* language = nullptr;
    for (auto* element : engine::GameObject::FindObjectsOfType<OptionMenuElementHandler>())
        if (element->optionKey == PlayerOptionsManager::PlayerOption::Language) language = element;
    ASSERT_NE(language, nullptr);
    // One step forward goes from the starting language to French. The change is marked now and the
    // menu reloads once the gameplay page is left.
    language->IncrementValue(true);
    EXPECT_TRUE(pause->needToRestartScene);
    // Turns empty when the menu object is destroyed, which is how the reload is noticed. The
    // active scene has the same name before and after, so its name would not show it.
    const engine::Ref<MainMenuManagers> before(&Menu());
    pause->SelectPauseButton(PauseManager::PauseButtonType::Options);
    ASSERT_TRUE(StepUntil([&] { return !before; }, 1.0f)) << "the menu reloads";
    game.Step(2);
    EXPECT_EQ(ActiveScene(), "mainMenu");
    EXPECT_EQ(LocalisationUtility::GetLanguage(), LocalisationUtility::Language::French);
    EXPECT_EQ(Button(MenuButton::NewGame).text->text(), "Nouvelle partie");
    // Drops the values held in memory, so the next read comes from storage and a language that was
    // not saved would be missing.
    engine::PlayerPrefs::ResetForTests();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Language"), 1) << "stored before the reload";
}

TEST_F(MainMenuFixture, TheMenuItsSlotsTheWarningTheSettingsTheComicAndTheSetOrderAreDrawn) {
    Save(0, 8, 6, "Corner Curiosity");
    Save(2, 34, 21, "Neighbourhood Favourite");
    // Drawing is set up before the menu is opened, so that there is something to photograph.
    Draw();
    Open();
    game.StepSeconds(2.5f);
    Shoot("menu_title_card.png");
    FlipCard();
    game.StepSeconds(1.0f);
    Shoot("menu_buttons.png");
    Choose(MenuButton::Continue);
    game.StepSeconds(0.5f);
    Shoot("menu_slots.png");
    Slots().CloseSlotScreen();
    game.StepSeconds(0.3f);
    Choose(MenuButton::NewGame);
    Slots().SelectSlot(2);
    game.StepSeconds(0.3f);
    Shoot("menu_overwrite_warning.png");
    // Puts the warning away without starting a game, so the tour can go on from the same menu.
    Slots().ToggleWarningUi(false);
    Slots().CloseSlotScreen();
    game.StepSeconds(0.3f);
    Choose(MenuButton::Settings);
    game.StepSeconds(0.3f);
    Shoot("menu_settings.png");
    Get<PauseManager>()->SelectPauseButton(PauseManager::PauseButtonType::GameplayOptions);
    game.StepSeconds(0.3f);
    Shoot("menu_settings_gameplay.png");
    Get<PauseManager>()->SelectPauseButton(PauseManager::PauseButtonType::ReorderSets);
    Slots().SelectSlot(0);
    game.StepSeconds(0.8f);
    Shoot("menu_set_order.png");
    Get<ReorderSetsManager>()->ToggleReorderSetsMenu(false);
    game.StepSeconds(0.3f);
    Get<MangaHandler>()->ToggleManga(true);
    // Turns one page on, so the picture shows a middle page with both page buttons.
    Get<MangaHandler>()->IteratePage(true);
    game.StepSeconds(0.3f);
    Shoot("menu_comic_page.png");
    Get<MangaHandler>()->ToggleManga(false);
    Choose(MenuButton::Credits);
    game.StepSeconds(1.5f);
    Shoot("menu_credits.png");
}

TEST_F(MainMenuFixture, AnAccountModuleAddsItsPageToTheSettingsAndItsEntriesReachIt) {
    Open();
    EXPECT_EQ(PauseButton("QlOptions"), nullptr) << "no account entries without an account module";
    // Set after the first Open, which therefore shows the menu without the module. The second Open
    // below builds it again, this time with the hook adding its component to the managers.
    PauseMenuScreen::SetAccountMenu([](engine::GameObject& managers) { managers.AddComponent<CountingAccountMenu>(); });
    PauseMenuScreen::SetRatePrompt([](engine::GameObject* parent) {
        CountingAccountMenu::chosen.push_back("rate");
        return engine::GameObject::CreateChild(parent, "RatePrompt");
    });
    // A local object whose destructor clears both hooks, so they are gone for later tests even
    // when an ASSERT ends this one early.
    struct Unset {
        ~Unset() {
            PauseMenuScreen::SetAccountMenu(nullptr);
            PauseMenuScreen::SetRatePrompt(nullptr);
        }
    } unset;
    // Empties what an earlier run may have left in the static list, so the comparison at the end
    // sees just the entries chosen here.
    CountingAccountMenu::chosen.clear();
    Draw();
    Open();
    FlipCard();
    Choose(MenuButton::Settings);
    game.StepSeconds(0.3f);
    Shoot("menu_settings_with_account.png");
    ASSERT_NE(PauseButton("QlOptions"), nullptr);
    PauseButton("QlOptions")->HandleSelection();
    game.StepSeconds(0.3f);
    auto* pause = Get<PauseManager>();
    EXPECT_EQ(pause->CurrentState()->stateType, PauseManager::PauseMenuStateType::QlOptions);
    Shoot("menu_settings_account.png");
    for (const char* name : {"LogOut", "DeleteAccount", "TermsConditions", "PrivacyPolicy", "RateGame"}) {
        ASSERT_NE(PauseButton(name), nullptr) << name;
        PauseButton(name)->HandleSelection();
    }
    // The order is that of the names pressed. The first four come through the AccountMenu
    // interface, while "rate" comes from the separate prompt hook.
    EXPECT_EQ(CountingAccountMenu::chosen, (std::vector<std::string>{"log out", "delete", "terms", "privacy", "rate"}));
    // Asks the open page where its back button leads instead of naming the target, so the page's
    // own way back is tested.
    pause->SelectPauseButton(pause->BackButtonType());
    EXPECT_EQ(pause->CurrentState()->stateType, PauseManager::PauseMenuStateType::Options) << "back leads to the options";
}
