/*
 * Brings the game up and holds the global gameState that other managers check before they run.
 * Awake prepares text, input and the card library; StartGame then releases the first sets, prices
 * them and starts the other managers. Afterwards Update turns the pause button into switches
 * between Gameplay and Paused, while Loading ignores it.
 */
#include "game/flow/GameStateManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/SceneUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/CardPriceManager.h"
#include "game/room/AudioManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"

void GameStateManager::Awake() {
    SceneUtility::SetCurrentScene();
    // Has to come before the library is generated: it throws when textAccessor is missing, which
    // is dereferenced two lines below.
    BoilerPlate();
    CardLibraryManager::LockAllSets();
    CardLibraryManager::GenerateLibraryFromFile(*textAccessor);
}

void GameStateManager::BoilerPlate() {
    if (!textAccessor) throw std::logic_error("GameStateManager needs the game's text data");
    LocalisationUtility::Initialize(textAccessor->localisation);
    ControlUtility::SetUpInput();
}

void GameStateManager::Start() {
    pauseManager = engine::Ref<PauseManager>(ManagerUtility::GetManager<PauseManager>());
    inputManager = engine::Ref<InputManager>(ManagerUtility::GetManager<InputManager>());
    // In any other scene the game stays unstarted until something calls StartGame.
    if (SceneUtility::currentScene == SceneUtility::Scene::ZedoRoda) StartGame();
}

void GameStateManager::StartGame() {
    AchievementUtility::Initialize();
    // Release comes before pricing because the prices are set for the released ids. It also ends
    // the loading state, so gameState is already Gameplay while the rest of the setup runs.
    ReleaseInitialCards();
    SetInitialCardPrices(CardLibraryManager::GetReleasedCardIds());
    if (auto* screen = startScreen.Get()) screen->SetActive(false);
    ManagerUtility::GetManager<CardBinderManager>()->MapStoreCardsToLibrary();
    ManagerUtility::GetManager<VuriVaZuzezManager>()->CheckForVuriVaZuzezEnabled();
    ManagerUtility::GetManager<ReputationManager>()->Initialize();
    ManagerUtility::GetManager<RadioMusicManager>()->StartRadioMusic();
    ManagerUtility::GetManager<GameTurnManager>()->StartGame();
    FixOwnedCards();
}

void GameStateManager::ReleaseInitialCards() {
    for (std::int32_t setId : {0, 1, 2}) CardLibraryManager::ReleaseSet(setId);
    ToggleLoading(false);
}

void GameStateManager::SetInitialCardPrices(const std::vector<std::int32_t>& cardIds) {
    CardPriceManager::InitializeVariables();
    bool favourInflation = true;
    // A copy: setting a price must not be disturbed by a release changing the list.
    const std::vector<std::int32_t> ids = cardIds;
    for (std::int32_t id : ids) {
        // The flag alternates along the list: ids 4, 7 and 9 would get true, false and true. The
        // order of the released cards therefore affects their starting prices.
        CardPriceManager::SetStartingCardPrice(id, true, favourInflation);
        favourInflation = !favourInflation;
    }
}

void GameStateManager::FixOwnedCards() {
    // The owned-cards panel lays itself out only after it has been opened once.
    const struct {
        float delay;
        bool open;
    } pulses[] = {{0.1f, true}, {0.15f, false}, {0.2f, true}, {0.25f, false}};
    // Opens at 0.1 s, closes at 0.15, opens at 0.2 and closes at 0.25, so the panel ends up
    // closed.
    for (const auto& pulse : pulses) {
        const bool open = pulse.open;
        // The timer fires after this function has returned, so the flag is captured by value and
        // the panel is looked up only then; if there is none, the pulse does nothing.
        TimerUtility::AddTimer(pulse.delay, [open] {
            if (auto* panel = ManagerUtility::FindManager<OwnedCardsUIManager>())
                panel->ToggleOwnedCards(open, false, false, false, true, true);
        });
    }
}

void GameStateManager::Update() {
    InputManager* input = inputManager.Get();
    if (!input || !input->GetPauseButtonDown()) return;
    // The keyboard's Escape is also its back: over an open screen it leaves the screen.
    if (gameState == GameState::Gameplay && input->GetInputType() == InputManager::Dto::InputType::Mouse)
        if (const auto* ui = ManagerUtility::FindManager<UIStateManager>(); ui && ui->BackLeavesCurrentState()) return;
    if (gameState == GameState::Gameplay) TogglePause(true);
    else if (gameState == GameState::Paused) TogglePause(false);
}

void GameStateManager::TogglePause(bool toggle) {
    if (toggle) {
        gameState = GameState::Paused;
        if (auto* cursor = ManagerUtility::FindManager<CursorManager>()) {
            // A card or tag being dragged is let go on pausing, and resuming does not pick it up
            // again.
            cursor->StopDraggingPhysicalCard();
            cursor->StopDraggingTag();
        }
        if (auto* pause = pauseManager.Get()) pause->StartPauseMenu();
    } else {
        gameState = GameState::Gameplay;
        if (auto* pause = pauseManager.Get()) pause->ClosePauseMenu();
    }
    ManagerUtility::GetManager<AudioManager>()->MuteGameSfx(toggle);
    ToggleCurtainAnimation(!toggle);
}

// Turning loading off always leads to Gameplay, whatever the state was before. The input and
// cursor managers are looked up on this same object, and either may be absent.
void GameStateManager::ToggleLoading(bool toggle) {
    gameState = toggle ? GameState::Loading : GameState::Gameplay;
    if (auto* blackout = loadingBlackout.Get()) blackout->SetActive(toggle);
    if (auto* input = GetComponent<InputManager>()) input->ToggleInputEnabled(!toggle);
    if (auto* cursor = GetComponent<CursorManager>()) cursor->ToggleInputEnabled(!toggle);
}

// Writes 1 to the material property while the game runs and 0 while it is paused; missing curtains
// and those without a renderer are skipped.
void GameStateManager::ToggleCurtainAnimation(bool toggle) {
    for (const auto& curtain : curtains) {
        auto* go = curtain.Get();
        if (!go) continue;
        if (auto* renderer = go->GetComponent<engine::Renderer>())
            renderer->material()->SetFloat(curtainAnimationProperty, toggle ? 1.0f : 0.0f);
    }
}
