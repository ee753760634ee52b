// The opening of a match on the card table (the opponent, the drone projecting the areas) and its
// end (the final blow, the slime, the result screens, the reward and the ways out).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/room/CustomerDialogue.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerFigureTemplate.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/GenericUIButton.h"
#include "island/CardGameManager.h"
#include "island/CardGameSounds.h"
#include "island/CardGameTimers.h"
#include "island/CardGameTutorialManager.h"
#include "island/CardGameUiManager.h"
#include "island/CardInHandCollider.h"
#include "island/CardTableParts.h"
#include "island/DroneManager.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"

namespace CardGameIsland {

using namespace TableParts;
using Routine = DroneManager::DroneRoutine;

namespace {

// The first child of the spawn point that is still alive counts as the opponent's figure; dead
// children are passed over. Null means there is no spawn point or nobody is standing on it, and
// the callers here check for that.
engine::GameObject* OpponentModel(const CardGameUiManager::CardGamePlayerUiElements& side) {
    const engine::GameObject* spawn = side.npcSpawnPosition.Get();
    if (!spawn) return nullptr;
    for (const auto& child : spawn->children())
        if (child->IsAlive()) return child.get();
    return nullptr;
}

void ShowArea(const engine::Ref<engine::SpriteRenderer>& area, bool show) { ShowObjectOf(area, show); }

}  // namespace

// ---- The opponent ----

void CardGameUiManager::SetOpponent(const NpcRef& opponent) {
    auto& side = opponentUiElements;
    // The old figure goes before the opponent is checked, so passing null empties the opponent's
    // place at the table but leaves the portraits as they were.
    if (engine::GameObject* spawn = side.npcSpawnPosition.Get())
        for (const auto& child : spawn->children())
            if (child->IsAlive()) engine::Destroy(child.get());
    if (!opponent) return;
    const auto portrait = opponent->GetPortrait(true);
    for (const auto& ref : side.portraitImages)
        if (engine::Image* image = ref.Get()) {
            image->sprite = portrait;
            if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(opponent->cgiPortraitOffset);
        }
    for (const auto& ref : side.finalBlowImages)
        if (engine::Image* image = ref.Get()) {
            image->sprite = portrait;
            // The final blow's offset goes on the image's parent, while the ordinary portraits
            // above are shifted on the image itself.
            if (engine::GameObject* parent = image->gameObject()->parent())
                if (auto* rect = parent->GetComponent<engine::RectTransform>())
                    rect->SetAnchoredPosition(opponent->cgiPortraitOffsetFinalBlow);
        }
    engine::GameObject* spawn = side.npcSpawnPosition.Get();
    const engine::GameObject* figure = opponent->figureTemplate;
    const auto* maker = figure ? figure->GetComponent<CustomerFigureTemplate>() : nullptr;
    // Without a spawn point or a usable figure template the match still has its portraits, which
    // are already set at this point; only the figure is left out.
    if (!spawn || !maker) return;
    engine::GameObject* model = maker->Instantiate(spawn->transform()->position());
    model->transform()->SetParent(spawn->transform(), false);
    // With the spawn point as parent, a zero local position puts the figure exactly on it,
    // whatever position the instantiation or the change of parent gave it.
    model->transform()->SetLocalPosition({0, 0, 0});
    // Only box colliders are switched off; a collider of another kind on the figure would keep
    // working.
    for (auto* box : model->GetComponentsInChildren<engine::BoxCollider>(true)) box->SetEnabled(false);
}

// The dialogue is looked up on each call instead of being stored, so it follows the figure when
// SetOpponent replaces it. Null when there is no figure or the figure carries no dialogue.
CustomerDialogue* CardGameUiManager::OpponentDialogue() {
    engine::GameObject* model = OpponentModel(opponentUiElements);
    return model ? model->GetComponentInChildren<CustomerDialogue>(true) : nullptr;
}

// Both parents follow the one flag. StartNewCardGame sets them apart, playing UI on and finish UI
// off, so calling this with true after it would bring the finish UI back over the running match.
void CardGameUiManager::ToggleGameUi(bool toggle) {
    Show(gameUiParent, toggle);
    Show(gameFinishedParent, toggle);
}

// Hides the four areas that StartIntroDroneRoutines reveals one by one. It belongs before that
// routine: called halfway through, it would hide areas already projected, and the routine shows
// each area only once.
void CardGameUiManager::DisableDropAreas() {
    for (bool player : {true, false}) {
        ShowArea(Side(player).creatureDropArea, false);
        ShowArea(Side(player).supportDropArea, false);
    }
}

// ---- The opening ----

void CardGameUiManager::StartNewCardGame() {
    // The drone's opening waits a tenth of a second, so the resets below are done before its first
    // step.
    AfterSeconds(this, 0.1f, [this] { StartRoutine(StartIntroDroneRoutines()); });
    SetText(trophiesToWinUi, std::to_string(CardGameManager::scoreToWin));
    ToggleFocussableOfAllPlayedCards(true);
    Show(passBattleButton, false);
    Show(gameUiParent, true);
    Show(gameFinishedParent, false);
    // Whatever the last match left over the table goes with it.
    resumingAfterBattle_ = false;
    // ToggleMangoMode flips the mode, so it is called only while the mode is on; an unconditional
    // call would switch it on for a match that starts without it.
    if (inMangoMode) ToggleMangoMode();
    Show(battleInfoDisplayParent, false);
    Show(battleStatusText, false);
    Show(finalBlowParent, false);
    ControllerFocusDefaultCard(2.3f, false);
}

// Each area takes the same steps: fly, wait, flash, show. Counted from the start, the flashes come
// at 2.0, 2.6, 4.0 and 4.7 seconds, the drone leaves at 4.9 and its engine falls silent at 6.4.
// The waits are fixed and do not ask whether the drone has arrived, so a change to its speed or
// waypoints needs new waits here. Without a drone the areas still appear on the same schedule.
engine::Routine CardGameUiManager::StartIntroDroneRoutines() {
    DroneManager* drone = droneManager;
    const auto fly = [drone](Routine routine) {
        if (drone) drone->StartDroneRoutine(routine);
    };
    const auto flash = [drone](float pitch) {
        if (drone) drone->FlashProjection(pitch);
    };
    if (drone) drone->ToggleDroneEngineSfx(true);
    fly(Routine::ProjectPlayerCreatures);
    co_await engine::WaitForSeconds(2.0f);
    flash(1.0f);
    ShowArea(playerUiElements.creatureDropArea, true);
    co_await engine::WaitForSeconds(0.2f);
    // Starting a routine replaces the one under way, so a drone still short of its last waypoint
    // turns off towards the next area from where it is.
    fly(Routine::ProjectPlayerSupports);
    co_await engine::WaitForSeconds(0.4f);
    flash(1.05f);
    ShowArea(playerUiElements.supportDropArea, true);
    co_await engine::WaitForSeconds(0.4f);
    fly(Routine::ProjectOpponentCreatures);
    co_await engine::WaitForSeconds(1.0f);
    flash(1.1f);
    ShowArea(opponentUiElements.creatureDropArea, true);
    co_await engine::WaitForSeconds(0.2f);
    fly(Routine::ProjectOpponentSupports);
    co_await engine::WaitForSeconds(0.5f);
    flash(1.15f);
    ShowArea(opponentUiElements.supportDropArea, true);
    co_await engine::WaitForSeconds(0.2f);
    fly(Routine::FlyAway);
    co_await engine::WaitForSeconds(1.5f);
    if (drone) drone->ToggleDroneEngineSfx(false);
}

// ---- The end ----

void CardGameUiManager::GameFinished(bool playerWins) {
    // The end runs as nested timers. With D for FinalBlowDelay, the table is cleared at D, the
    // trophies are filled in and the slime routine starts at D + 2 seconds, and the outro or the
    // loss screen follows at D + 5. Each step is started by the one before, so lengthening one
    // moves all the later ones.
    ToggleFocussableOfAllPlayedCards(false);
    Show(finalBlowParent, true);
    if (UIElementAnimate* blow = finalBlowAnimation.Get()) {
        blow->ResetState();
        blow->StartAnimation();
    }
    for (bool player : {true, false}) {
        // The winner's portrait is the one shown: with playerWins false, the pass for the player
        // compares true with false and hides it, and the pass for the opponent matches and shows
        // it.
        const bool shown = player == playerWins;
        Show(Side(player).finalBlowPortrait, shown);
        if (shown) RestartAnimation(Side(player).finalBlowPortrait.Get());
    }
    CardGameSounds::Play("CardBattleFinalBlow");

    AfterSeconds(this, FinalBlowDelay, [this, playerWins] {
        Show(finalBlowParent, false);
        // The hand goes with the table: nothing may keep pointing at its cards.
        currentlyFocussedCards.clear();
        currentlyFocussedCard = nullptr;
        lastFocussedCard = nullptr;
        Show(hoverCard, false);
        for (CardInHandCollider* card : HandCards()) engine::Destroy(card->gameObject());
        currentCardHandGoals.clear();
        // The opponent's hand cards are only hidden, whereas the player's are destroyed above.
        for (const auto& card : opponentUiElements.opponentHandCards) Show(card, false);
        if (controllerManager) controllerManager->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
        Show(claimRewardParent, false);
        Show(gameUiParent, false);
        AfterSeconds(this, 2.0f, [this, playerWins] {
            // The trophies are read when this timer fires, not when the match ended, so a score
            // changed in between shows its latest value.
            SetText(finalOpponentTrophies, std::to_string(cardGameManager->GetState(false).trophies));
            SetText(finalPlayerTrophies, std::to_string(cardGameManager->GetState(true).trophies));
            // ShowFinishScreen adds a listener without removing older ones. If the last match's
            // stayed, one press could run two actions, such as "Try Again" from a loss together
            // with "Claim Reward" from a later win.
            if (MwButtons::GenericUIButton* finish = finishGameButton.Get()) finish->selectEvent.RemoveAllListeners();
            UpdatePlayedCardSelectables(false);
            PlaySlimeParticles(playerWins);
            AfterSeconds(this, 3.0f, [this, playerWins] {
                // A win does not open the result screen here: the outro dialogue plays first, and
                // ShowWinningRewardsScreen is the entry that opens it. A loss goes straight to the
                // screen.
                if (playerWins)
                    cardGameManager->PlayOutroDialogue();
                else
                    ShowFinishScreen(false);
            });
        });
    });
}

// Adds one listener to the finish button, chosen by the outcome. The button must come in without
// listeners, which both GameFinished and ShowWinningRewardsScreen see to.
void CardGameUiManager::ShowFinishScreen(bool won) {
    Show(gameResultsParent, true);
    Show(gameFinishedParent, true);
    SetText(battleResultTitle, won ? LocalisationUtility::GetLocalisation("You Win!") : LocalisationUtility::GetLocalisation("You Lost"));
    MwButtons::GenericUIButton* finish = finishGameButton.Get();
    std::string label;
    if (won) {
        label = LocalisationUtility::GetLocalisation("Claim Reward");
        if (finish) finish->selectEvent.AddListener([this] { ShowRewardScreen(); });
    } else if (ManagerUtility::GetManager<CardGameTutorialManager>()->IsFirstBattleOnIsland()) {
        label = LocalisationUtility::GetLocalisation("Try Again (First Game)");
        if (finish) finish->selectEvent.AddListener([this] { cardGameManager->StartNewCardGame(); });
    } else {
        // The flag is raised as soon as the loss screen opens, not when the button is pressed. A
        // loss in the first battle takes the branch above and leaves it alone.
        SceneCommunicatorUtility::triggerIslandLossCutscene = true;
        label = LocalisationUtility::GetLocalisation("Return to Shop");
        if (finish) finish->selectEvent.AddListener([] { ManagerUtility::GetManager<IslandManager>()->ReturnToShop(); });
    }
    SetText(finishGameButtonText, label);
    // A controller player reaches the way on at once.
    if (finish && controllerManager) controllerManager->SetFocusForDirectionalEvents(finish);
}

void CardGameUiManager::PlaySlimeParticles(bool playerWins) {
    const auto* map = ManagerUtility::FindManager<IslandMapManager>();
    // A win in the final battle has no slime and no drone flight, though GameFinished still waits
    // its three seconds before the outro. A loss there slimes the player as usual.
    if (playerWins && map && map->OnFinalBattle()) return;
    if (droneManager) {
        droneManager->StartDroneRoutine(playerWins ? Routine::SlimeOpponent : Routine::SlimePlayer);
        droneManager->ToggleDroneEngineSfx(true);
    }
    AfterSeconds(this, 2.0f, [this, playerWins] {
        // The loser is slimed: playerWins true gives Side(false), the opponent. The slime starts
        // 2.0 seconds in and stops at 2.7, just before GameFinished moves on at 3.0.
        auto& slimed = Side(!playerWins);
        if (engine::ParticleSystem* slime = slimed.slime.Get()) {
            slime->Play();
            // The particle system is held by reference and looked up again after the delay, so one
            // destroyed in the meantime is skipped.
            const engine::Ref<engine::ParticleSystem> ref(slime);
            AfterSeconds(this, 0.7f, [ref] {
                if (engine::ParticleSystem* s = ref.Get()) s->Stop();
            });
        }
        // Only the opponent has a figure at the table, so a slimed player gets the particles
        // without an animation.
        if (playerWins)
            if (engine::GameObject* model = OpponentModel(opponentUiElements))
                if (auto* animation = model->GetComponentInChildren<CustomerAnimation>(true))
                    animation->StartAnimation(CustomerAnimation::AnimationType::Slimed);
        if (droneManager) droneManager->ToggleDroneEngineSfx(false);
        CardGameSounds::Play("Slime");
    });
}

void CardGameUiManager::ShowWinningRewardsScreen() {
    // Clearing first keeps the finish button at one listener even when this screen is opened more
    // than once.
    if (MwButtons::GenericUIButton* finish = finishGameButton.Get()) finish->selectEvent.RemoveAllListeners();
    ShowFinishScreen(true);
}

void CardGameUiManager::ShowRewardScreen() {
    Show(gameResultsParent, false);
    Show(claimRewardParent, true);
    // The rest only moves the controller's focus, so without an active controller showing the
    // panel is enough.
    if (!ControllerActive()) return;
    controllerManager->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
    if (engine::GameObject* rewards = claimRewardParent.Get())
        if (auto* first = rewards->GetComponentInChildren<DirectionalSelectableForController>())
            controllerManager->SetFocusForDirectionalEvents(first);
}

// Pays out one warlock token or one coin, never both: with 2 tokens and 5 coins, true leaves 3 and
// 5, false leaves 2 and 6. Each call pays again, as nothing here remembers an earlier claim.
void CardGameUiManager::ClaimReward(bool warlockToken) {
    auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
    if (warlockToken)
        inventory->SetWarlockTokens(inventory->WarlockTokens() + 1);
    else
        inventory->SetPlayerCoins(inventory->PlayerCoins() + 1);
    Show(claimRewardParent, false);
    Show(gameResultsParent, false);
    const auto* map = ManagerUtility::FindManager<IslandMapManager>();
    // After the final battle the island moves to its rewards state; after any other the player
    // goes back to the map, if there is one.
    if (map && map->OnFinalBattle())
        ManagerUtility::GetManager<IslandManager>()->SwitchState(IslandManager::CardGameIslandState::RewardsScreen, false);
    else if (auto* islandMap = ManagerUtility::FindManager<IslandMapManager>())
        islandMap->ReturnToMap();
}

}  // namespace CardGameIsland
