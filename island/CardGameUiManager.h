#pragma once
#include <cfloat>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/core/ObjectTemplate.h"
#include "island/CardGameTable.h"

class AudioManager;
class BattlingCardElements;
class CardHoverCloneHandler;
class CardImageHandler;
class ControllerManager;
class CursorManager;
class DirectionalSelectableForController;
class InputManager;
class ScreenSizeUtility;
class UIElementAnimate;
class WorldObjectAnimate;
namespace engine {
class BoxCollider;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Sprite;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine
namespace MwButtons {
class GenericUIButton;
}

namespace CardGameIsland {

class CardBattleManager;
class CardGameDropArea;
class CardGameManager;
class CardInHandCollider;
class DroneManager;
class IslandRulesManager;
class PlayingCardHandler;

// The card table of the island card game: both sides' piles and rows of slots, the player's hand
// as a fan of card faces, the opponent's hand, the battle banner, the trophy bars, the arena
// modifier, the match's opening and end screens and the overlay controls. It shows what the rules
// tell it (`CardGameTable`) and turns the player's clicks, drags, touches and controller buttons
// into the rules' operations. The exchange of a battle (its stage, the passes, the support being
// chosen) is the rules' own (`CardBattleManager`); this component presents each stage.
class CardGameUiManager : public engine::Component, public CardGameTable {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // Where a hand card heads while the fan moves.
    struct GoalCardTransform {
        engine::Ref<engine::RectTransform> cardTransform;
        engine::Vector3 goalAnchoredPosition;
        engine::Vector3 startingAnchoredPosition;
        float goalRotation = 0.0f;
        float startingRotation = 0.0f;
    };

    // One side of the table (scene data), and its trophy bar.
    class CardGamePlayerUiElements {
    public:
        // The bar's width at 0 trophies; one count step.
        static constexpr float kEmptyBarWidth = 440.0f;
        static constexpr float kCountStepSeconds = 0.2f;

        ObjectRef deckParent;
        ObjectRef discardParent;
        ObjectRef trophyParent;
        std::vector<engine::Ref<PlayingCardHandler>> creatureCards;
        std::vector<engine::Ref<PlayingCardHandler>> supportCards;
        ObjectRef handUiParent;
        ObjectRef offscreenHandPosition;
        std::vector<ObjectRef> opponentHandCards;
        ObjectRef deckShadow;
        ObjectRef battleWinningIndicator;
        engine::Ref<CardImageHandler> battleCard;
        engine::Ref<BattlingCardElements> battlingCardElements;
        ObjectRef battleBannerAbilityWinningIndicator;
        engine::Ref<engine::Image> battleBannerAbilityIcon;
        ObjectRef battleBannerPowerWinningIndicator;
        engine::Ref<engine::Text> battleBannerPowerAmount;
        engine::Ref<BattlingCardElements> battlingCardElementsFinalAnimation;
        engine::Ref<engine::Text> deckCount;
        ObjectRef finalBlowPortrait;
        std::vector<engine::Ref<engine::Image>> portraitImages;
        std::vector<engine::Ref<engine::Image>> finalBlowImages;
        ObjectRef npcSpawnPosition;
        engine::Ref<engine::SpriteRenderer> creatureDropArea;
        engine::Ref<engine::SpriteRenderer> supportDropArea;
        engine::Ref<engine::ParticleSystem> slime;
        engine::Ref<UIElementAnimate> supportSpeechBubbleParent;
        engine::Ref<CardImageHandler> supportSpeechBubbleCard;
        engine::Ref<engine::Image> supportSpeechBubbleAbility;
        engine::Ref<engine::Text> supportSpeechBubblePower;
        ObjectRef winBattleIndicator;
        ObjectRef turnIndicatorParticlesParent;
        engine::Ref<engine::RectTransform> trophyBar;
        engine::Ref<engine::RectTransform> trophyTextPosition;
        engine::Ref<engine::RectTransform> trophyTextMinPosition;
        ObjectRef trophyDelta;
        // Makes one card object of the piles (a copy of a pile's template card) under a pile.
        ObjectTemplate pileCardTemplate;

        // The trophy bar.
        engine::Vector3 trophyTextMin;
        engine::Vector3 trophyTextMax;
        float trophyBarMaxWidth = 0.0f;
        bool initialized = false;
        float trophyAnimationTimer = 0.0f;
        std::int32_t currentTrophies = 0;
        std::int32_t trophiesAnimatingTowards = 0;
        std::int32_t trophiesAnimatedSoFar = 0;

        void Intialize();
        void SetTrophies(std::int32_t trophyValue);
        void UpdateTrophyBar(std::int32_t trophyValue);
        // The count rises from `totalTrophies` by `deltaAmount` (`owner` paces it).
        void AnimateDeltaTrophies(CardGameUiManager& owner, std::int32_t deltaAmount, std::int32_t totalTrophies);
        // One frame of the count-up.
        void Step(float deltaTime);
    };

    // Scene links: the battle display.
    ObjectRef battleDrawElements;
    ObjectRef battleInfoDisplayParent;
    engine::Ref<BattlingCardElements> battleLoserElementsOpponent;
    engine::Ref<BattlingCardElements> battleLoserElementsPlayer;
    engine::Ref<BattlingCardElements> battleDrawElementsOpponent;
    engine::Ref<BattlingCardElements> battleDrawElementsPlayer;
    ObjectRef battleDrawCardsParent;
    engine::Ref<engine::Text> battleResultTitle;
    ObjectRef battleStatusText;
    ObjectRef battleTiedPromptBox;
    engine::Ref<BattlingCardElements> battleWinnerElements;
    // The arena sprites of the creature areas.
    std::shared_ptr<engine::Sprite> brawnAreaSprite;
    std::shared_ptr<engine::Sprite> beautyAreaSprite;
    std::shared_ptr<engine::Sprite> brainsAreaSprite;
    std::shared_ptr<engine::Sprite> neutralAreaSprite;
    // Controls and overlays.
    ObjectRef cancelButton;
    ObjectTemplate cardInHandTemplate;
    ObjectRef claimRewardParent;
    ObjectRef confirmLegendaryButtonParent;
    engine::Ref<engine::BoxCollider> creatureDropAreaCollider;
    ObjectRef creatureDropAreaHighlight;
    engine::Ref<CardImageHandler> draggingCardObject;
    ObjectRef drawCardsParent;
    ObjectRef drawCardsText;
    engine::Ref<UIElementAnimate> finalBlowAnimation;
    ObjectRef finalBlowParent;
    engine::Ref<engine::Text> finalPlayerTrophies;
    engine::Ref<engine::Text> finalOpponentTrophies;
    engine::Ref<engine::Text> finishGameButtonText;
    engine::Ref<MwButtons::GenericUIButton> finishGameButton;
    ObjectRef firstTurnWinningTip;
    ObjectRef gameFinishedParent;
    ObjectRef gameResultsParent;
    ObjectRef gameUiParent;
    engine::AnimationCurve handAnimationCurve;
    ObjectRef hoverCard;
    engine::Vector3 hoverCardOffsetProportion;
    engine::Ref<CardHoverCloneHandler> hoverCloneHandler;
    ObjectRef interactionGreyOut;
    ObjectRef legendaryButtonParent;
    ObjectRef mangoButtonParent;
    engine::Ref<MwButtons::GenericUIButton> mangoCancelButton;
    ObjectRef mangoConfirmButton;
    std::vector<ObjectRef> mangoCards;
    ObjectRef mangoUiParent;
    engine::Ref<engine::SpriteRenderer> modifierAbilityIcon;
    ObjectRef modifierParent;
    engine::Ref<engine::Text> modifierText;
    engine::Ref<WorldObjectAnimate> modifierUpdateAnimation;
    ObjectRef nextPhaseButton;
    engine::Ref<engine::Text> nextPhaseButtonText;
    CardGamePlayerUiElements opponentUiElements;
    CardGamePlayerUiElements playerUiElements;
    ObjectRef passBattleButton;
    engine::Ref<engine::Text> playerIndicatorText;
    engine::Ref<engine::Text> phaseIndicatorText;
    ObjectRef reshuffleUiIndicator;
    ObjectRef selectSupportTypeParent;
    engine::Ref<engine::Text> selectSupportPowerText;
    engine::Ref<engine::Image> selectSupportAbilityIcon;
    engine::Ref<engine::Image> supportAbilityWithModIcon;
    engine::Ref<engine::Text> supportAbilityWithModText;
    engine::Ref<engine::BoxCollider> supportDropAreaCollider;
    ObjectRef supportDropAreaHighlight;
    engine::Ref<BattlingCardElements> supportPopupElements;
    engine::Ref<UIElementAnimate> triggerFocusAnimation;
    ObjectRef triggerFocusUi;
    engine::Ref<engine::Text> trophiesToWinUi;
    ObjectRef turnIndicatorParent;
    engine::Ref<MwButtons::GenericUIButton> viewRulesButton;
    engine::Ref<UIElementAnimate> rulesButtonAnimate;

    // Run-time state.
    bool droppedCardLastFrame = false;
    CardRef lastDroppedCard;
    bool playerCanInteract = false;
    CursorManager* cursorManager = nullptr;
    // Nothing animates before the first hand layout.
    float currentHandAnimationTimer = FLT_MAX;
    std::vector<GoalCardTransform> currentCardHandGoals;
    engine::Ref<CardInHandCollider> currentlyFocussedCard;
    engine::Ref<CardInHandCollider> lastFocussedCard;
    std::vector<engine::Ref<CardInHandCollider>> currentlyFocussedCards;
    CardRef currentlyDraggingCard;
    InputManager* inputManager = nullptr;
    AudioManager* audioManager = nullptr;
    CardGameManager* cardGameManager = nullptr;
    ControllerManager* controllerManager = nullptr;
    CardBattleManager* cardBattleManager = nullptr;
    IslandRulesManager* rulesManager = nullptr;
    bool inMangoMode = false;
    CardList cardsSelectedForMangoMode;
    engine::Ref<PlayingCardHandler> lastSelectedSupportCard;
    ScreenSizeUtility* screenSizeUtility = nullptr;
    DroneManager* droneManager = nullptr;

    static constexpr float FinalBlowDelay = 3.8f;
    static constexpr const char* battleTiedMessage = "Battle is tied, activate supports!";
    static constexpr const char* opponentWinningMessage = "Opponent is winning, activate matching-colour supports!";
    static constexpr const char* noSupportsMessage = "You have no matching-colour supports to activate";
    // The no-override value of a power or ability sticker.
    static constexpr std::int32_t kNoOverride = INT32_MIN;

    // Finds the managers of the table (the registry is filled before any Awake of the scene).
    void Awake() override;
    void Update() override;

    CardGamePlayerUiElements& Side(bool player) { return player ? playerUiElements : opponentUiElements; }
    const CardGamePlayerUiElements& Side(bool player) const { return player ? playerUiElements : opponentUiElements; }

    // ---- The phase, the turn and who may act ----
    void SwitchCardGameState(CardGameState toSwitch) override;
    void SwitchPlayer(bool playersTurn) override;
    void CheckForPlayerInteraction();
    bool CanProgressToNextPhase() const;
    void UpdateRulesButtonVisibility(bool playersTurn, bool battlePhase, bool veryFirstTurn, bool endPhase);
    bool IsVeryFirstTurnOnIsland() const;
    void SetPhaseNotificationText(const std::string& english);
    bool PlayerCanInteract() const { return playerCanInteract; }
    bool PlayerHandUiActive() const;

    // ---- Battles ----
    CardBattleUiState CurrentBattleState() const;
    // The rules store the stage and hand it back (`BattleStateChanged`), which presents it.
    void SetCurrentBattleState(CardBattleUiState state);
    void CardSelected(PlayingCardHandler& slot);
    void UpdatePlayedCardSelectables(bool forceUnfocus);
    void PlayerPassBattleTurn();
    void SelectSupportAsPower();
    void SelectSupportAsAbility();
    void CancelCurrentAction();
    void ShowBattlePromptMessage(CardBattleResult currentResult) override;

    void BattleStateChanged(CardBattleUiState state) override;
    void BattleStarted() override;
    void ShowAttackMarker(const CardRef& creature, bool player) override;
    void HideAttackMarkers() override;
    void BattleChanged(bool newBattleStarted) override;
    void SupportTypeChoiceOpened(const CardRef& support) override;
    void SupportTypeChoiceClosed() override;
    void SupportAddedToBattle(const CardBattleSupport& support, bool player) override;
    void ToggleCardExhausted(const CardRef& creature, bool exhausted) override;
    void ShowBattleEndStep(BattleEndStep step, CardBattleResult result, bool matchEnded) override;

    // The player's end-of-turn draw, counted out by the rules.
    void ShowEndPhaseDrawCount(std::int32_t count, const CardRef& highlightedCreature) override;
    void HideEndPhaseDrawCount() override;

    // ---- The hand, dragging and Mango ----
    void AddCardToHand(bool player, const CardRef& card) override;
    void RemoveCardFromHand(bool player, const CardRef& card) override;
    void HandCardsChanged();
    void RecalculateCardsInHandGoalPositions();
    void AlignCardsInHand(float deltaTime);
    void SetDirectionalSelectorsForCardsInHand();
    void AddCardToFocus(CardInHandCollider& card);
    void RemoveCardFromFocus(CardInHandCollider& card, bool draggingCardOut);
    void FocusHandCard(CardInHandCollider& card);
    void CheckCurrentHandCardFocus();
    void UpdateHoverHandCardPosition();
    void ToggleHandUi(bool toggle);
    CardInHandCollider* CurrentlyFocussedCard() const;
    void SetCurrentlyFocussedCard(CardInHandCollider* card);
    void CardInHandSelected(CardInHandCollider& card);
    const CardRef& CurrentlyDraggingCard() const { return currentlyDraggingCard; }
    void SetCurrentlyDraggingCard(const CardRef& card);
    bool IsCurrentlyDraggingCard() const { return currentlyDraggingCard != nullptr; }
    void UpdateDropAreaColliders();
    void ToggleDropAreaHover(CardGameDropArea& dropArea, bool creatures, bool toggle);
    void CheckDragFinish();
    void StopDraggingCard() override;
    bool CreatureAreaFocussable() const { return true; }
    bool SupportAreaFocussable() const { return true; }
    // The hand cards in hierarchy order.
    std::vector<CardInHandCollider*> HandCards() const;
    CardGameDropArea* CreatureDropArea() const;
    CardGameDropArea* SupportDropArea() const;

    void PerformMango();
    void ToggleMangoMode();
    void ConfirmMangoAction();
    void CancelMangoMode();
    void LeaveMangoMode() override;
    void UpdateMangoButtonVisibility() override;
    bool InMangoMode() const { return inMangoMode; }
    bool LegendaryButtonShown() const override;

    // ---- Slots and piles ----
    std::vector<PlayingCardHandler*> GetAllPlayedCards() const;
    PlayingCardHandler* GetNextCardObjectToPlayInArea(bool player, bool creatures) const;
    // The first slot in play holding the card, or none.
    PlayingCardHandler* SlotHolding(const CardRef& card) const;
    void PlayCardToCreatures(bool player, const CardRef& card) override;
    void PlayCardToSupports(bool player, const CardRef& card) override;
    void DiscardCardFromBoard(const CardRef& card, bool player) override;
    void AnimateCardsToTrophy(bool playerTrophies, const CardList& cards) override;
    void CreateDeck(bool player, const CardList& deck) override;
    void DrawCards(bool player, const CardList& drawn) override;
    void UpdateDeckCounts();
    void AnimateCardFromHandToDiscard(const CardRef& card, bool player) override;
    void DiscardCardFromHand(const CardRef& card, bool player);
    void ClearDiscard(bool player) override;
    void ClearTrophies(bool player) override;
    void ShowReshuffleIndicator() override;
    void ReplaceCardInPlay(bool player, const CardRef& oldCard, const CardRef& newCard) override;
    void PlaySwordAnimation(const CardRef& card) override;
    void AnimateDiscardedCard(const CardRef& card, CardGamePlayerUiElements& side, const engine::Vector3& startPosition);
    void AnimateTrophyCard(const CardRef& card, CardGamePlayerUiElements& side, const engine::Vector3& startPosition);

    // ---- Banner, support popup, modifier and trophy bars ----
    void UpdateBattleInfoContainer(bool toggle, bool newBattleStarted);
    void ToggleWinningIndicator(const ObjectRef& indicator, bool winning);
    void HideBattleModifier() override;
    void SetBattleModifier(const AbilityRef& ability, std::int32_t amount) override;
    void AnimateBattleModifierSign() override;
    void UpdateTrophyUi(bool player, std::int32_t deltaTrophies);
    void ResetTrophyUi() override;
    // The support-type popup for the player's support (`card`) and battle creature.
    void FillSupportPopup(const CardRef& card);
    // The opponent's announcement of a support it revealed.
    void ShowOpponentSpeechBubble(const CardBattleSupport& support);

    // ---- The match's opening and end ----
    void StartNewCardGame() override;
    void SetOpponent(const NpcRef& opponent) override;
    void ToggleGameUi(bool toggle) override;
    void DisableDropAreas() override;
    void GameFinished(bool playerWins) override;
    CustomerDialogue* OpponentDialogue() override;
    void PlaySlimeParticles(bool playerWins);
    void ShowWinningRewardsScreen();
    void ShowRewardScreen();
    void ClaimReward(bool warlockToken);

    // ---- The controller ----
    void CheckForButtonPresses();
    void CheckForTriggerFocusIcon() override;
    CardInHandCollider* GetCardInHandToFocus() const;
    DirectionalSelectableForController* GetDefaultFieldCardToFocus() const;
    void ControllerFocusDefaultCard(float timeOffset, bool focusField) override;
    void UpdateControllerFocussable();
    void UpdateDirectionalButtonReferences();
    static PlayingCardHandler* GetClosestCardInAdjacentRow(const std::vector<PlayingCardHandler*>& adjacentRow,
                                                           std::int32_t originalIndex);
    void ToggleFocussableOfAllPlayedCards(bool toggle);
    void ReturnToGameFromRules();

    bool ControllerActive() const;
    bool IslandPaused() const;
    bool RulesBookOpen() const;

private:
    engine::Routine StartIntroDroneRoutines();
    void ShowFinishScreen(bool won);
    void ShowAttackMarkerOn(PlayingCardHandler& slot, bool player);
    void SetButtonShown(const ObjectRef& button, bool shown);
    void FocusFirstSlotIn(const std::vector<engine::Ref<PlayingCardHandler>>& row);
    // Focuses the first slot of the row the stage asks the player to pick from, if it asks for one.
    void FocusFirstSlotForStage(CardBattleUiState state);
    void ShowBattleFinalValues();
    void ShowBattleOutcome(CardBattleResult result);
    void ApplyBattleEndPresentation(CardBattleResult result, bool matchEnded);
    void ResumeAfterBattle(CardBattleUiState state);
    std::vector<PlayingCardHandler*> Row(bool player, bool supports) const;
    // The animation of a flying pile card.
    engine::GameObject* MakePileCard(const CardRef& card, CardGamePlayerUiElements& side, engine::GameObject& pile,
                                     const engine::Vector3& startPosition);

    // The next battle stage after a battle's end is a return to stage 0 or 4.
    bool resumingAfterBattle_ = false;
};

}  // namespace CardGameIsland
