/*
 * Runs the player's one-off legendary ability, from taking up the legendary to carrying out its
 * effect. The texts are put on the table at the start; using the ability spends a token, shows an
 * animation and, after kActivationSeconds, changes the game manager's piles together with the
 * table display. Effects on several cards are spread over timed steps, and the board can change
 * between them, so steps that act on a board card look it up again first.
 */
#include "island/CardGameLegendaryAbilityiesManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/LegendaryCardUiComponent.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameSounds.h"
#include "island/CardGameTable.h"
#include "island/CardGameTimers.h"
#include "island/CardGameTutorialManager.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"

namespace CardGameIsland {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (auto* o = object.Get()) o->SetActive(show);
}

}  // namespace

template <class F>
void CardGameLegendaryAbilityiesManager::At(float delay, F&& step) {
    if (delay <= 0.0f)
        step();
    else
        AfterSeconds(this, delay, std::forward<F>(step));
}

void CardGameLegendaryAbilityiesManager::Start() {
    // Update checks the controller and input pointers for null before using them, while
    // cardGameManager is used unchecked by the methods below.
    controllerManager = ManagerUtility::FindManager<ControllerManager>();
    inputManager = ManagerUtility::FindManager<InputManager>();
    cardGameManager = ManagerUtility::GetManager<CardGameManager>();
    for (auto& mapping : abilityMappings)
        mapping.localisedAbilityDescription = LocalisationUtility::GetLocalisation(mapping.abilityDescription);
    // This must follow the localising loop, because it copies the localised description to the
    // table's text.
    SetCurrentLegendary(SceneCommunicatorUtility::legendaryCardForCgi);
}

void CardGameLegendaryAbilityiesManager::Update() {
    if (!controllerManager || !controllerManager->controllerActive || !inputManager) return;
    if (const auto* island = ManagerUtility::FindManager<IslandManager>(); island && island->paused) return;
    if (!inputManager->GetLeftShoulderDown()) return;
    // One press does one step: the press that opens the confirmation cannot also spend the token.
    if (confirmLegendaryButtonActive)
        UseCurrentLegendaryAbility();
    else if (CanUseAbility())
        ToggleConfirmUseLegendary(true);
}

// Both lookups finish before anything is assigned, so a legendary that lacks a text or a card
// throws and leaves the previous one and its display in place.
void CardGameLegendaryAbilityiesManager::SetCurrentLegendary(Unlock legendary) {
    const LegendaryCardAbilityMapping* mapping = nullptr;
    for (const auto& m : abilityMappings)
        if (m.legendaryType == legendary) {
            mapping = &m;
            break;
        }
    if (!mapping) throw std::runtime_error("The legendary card " + Types::EnumName(legendary) + " has no ability text");
    std::shared_ptr<Types::LegendaryCard> card;
    for (const auto& c : legendaryCards)
        if (c && c->unlockCondition == legendary) {
            card = c;
            break;
        }
    if (!card)
        throw std::runtime_error("The legendary card " + Types::EnumName(legendary) + " is not in the legendary cards");

    currentLegendary = legendary;
    if (auto* text = legendaryDescription.Get()) text->SetText(mapping->LocalisedAbilityDescription());
    if (auto* text = legendaryName.Get()) text->SetText(card->LocalisedName());
    if (auto* display = legendaryUiComponent.Get()) display->SetLegendary(legendary);
    if (auto* display = legendaryAnimationCard.Get()) display->SetLegendary(legendary);
}

// Update asks this before opening the confirmation. It spends nothing, and the token count is
// tested again when the ability is used.
bool CardGameLegendaryAbilityiesManager::CanUseAbility() const {
    const auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
    return inventory->WarlockTokens() >= 1 &&
           cardGameManager->CurrentGameState() == CardGameManager::CardGameState::MainPhase &&
           cardGameManager->PlayersTurn() && cardGameManager->Table().LegendaryButtonShown();
}

// The use button gives way to the confirm and back buttons, and the reverse. The mango button and
// the tutorial message are refreshed last, when the flag and the buttons already have their new
// state.
void CardGameLegendaryAbilityiesManager::ToggleConfirmUseLegendary(bool toggle) {
    confirmLegendaryButtonActive = toggle;
    Show(confirmUseAbilityButton, toggle);
    Show(backButton, toggle);
    if (auto* button = useAbilityButton.Get()) button->gameObject()->SetActive(!toggle);
    cardGameManager->Table().UpdateMangoButtonVisibility();
    ManagerUtility::GetManager<CardGameTutorialManager>()->CheckForMessageUpdate();
}

// Nothing here watches the token count, so this has to be called after each change to it; match
// set-up and spending a token both do so.
void CardGameLegendaryAbilityiesManager::UpdateLegendaryButtonStatus() {
    const bool tokenLeft = ManagerUtility::GetManager<IslandInventoryManager>()->WarlockTokens() >= 1;
    for (const auto& greyOut : useAbilityButtonGreyOut) Show(greyOut, !tokenLeft);
    if (auto* button = useAbilityButton.Get()) button->canBeSelected = tokenLeft;
}

void CardGameLegendaryAbilityiesManager::UseCurrentLegendaryAbility() {
    auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
    // The token is spent here; without one nothing is bought.
    if (inventory->WarlockTokens() < 1) return;
    Show(legendaryAnimationParent, true);
    // The count drops before UpdateLegendaryButtonStatus reads it, so spending the last token (1
    // to 0) greys the button at once.
    inventory->SetWarlockTokens(inventory->WarlockTokens() - 1);
    ToggleConfirmUseLegendary(false);
    UpdateLegendaryButtonStatus();
    CardGameSounds::Play("UseLegendaryAbility");
    // The token is already gone while the animation plays. The effect follows currentLegendary as
    // it stands when the delay ends, not as it stood at the confirmation.
    AfterSeconds(this, kActivationSeconds, [this] {
        Show(legendaryAnimationParent, false);
        CarryOutEffect(currentLegendary);
    });
}

// Each card is found again when its step lands: a card that left the area in the meantime (won
// as a trophy, swept by a board wipe) is skipped, never touched where it lies now.
void CardGameLegendaryAbilityiesManager::DestroyEveryCardOfArea(bool creatures) {
    // The player's cards are struck at 0, 0.4, 0.8 seconds and so on, the opponent's at 0.2, 0.6,
    // 1.0, so the strikes alternate between the sides.
    for (bool player : {true, false}) {
        const auto& side = cardGameManager->GetState(player);
        // The targets are fixed here: a card played into the area after this point is not struck.
        const CardList cards = creatures ? side.creatures : side.supports;
        const float start = player ? 0.0f : 0.2f;
        const float discardAfter = player ? 0.6f : 0.8f;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            At(start + 0.4f * static_cast<float>(i), [this, player, creatures, discardAfter, card = cards[i]] {
                const auto& now = cardGameManager->GetState(player);
                if (!CardPileUtility::Contains(creatures ? now.creatures : now.supports, card)) return;
                cardGameManager->Table().PlaySwordAnimation(card);
                // DiscardFromBoard does nothing for a card that has left the board during this
                // second delay, so the step needs no check of its own.
                AfterSeconds(this, discardAfter, [this, player, card] {
                    cardGameManager->GetState(player).DiscardFromBoard(card, player, cardGameManager->Table());
                });
            });
        }
    }
}

// The parameter card must not refer to the element inside the area: the assignment to the slot
// would turn it into the new card before the later calls use it as the old one. The caller passes
// its own captured copy.
void CardGameLegendaryAbilityiesManager::UpgradeCard(bool player, bool creatures, const CardRef& card) {
    auto& side = cardGameManager->GetState(player);
    auto& area = creatures ? side.creatures : side.supports;
    const auto index = CardPileUtility::IndexOf(area, card);
    if (!index) return;
    // A colour of which no released card exists keeps its card as it is.
    const auto colour = card->card->colour;
    if (CardLibraryManager::GetReleasedCardsByColour(colour).empty()) return;
    const CardRef upgraded =
        CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetMostPowerfulReleasedCardOfColour(colour),
                                                 Types::CardCondition::Mint, engine::Decimal(), false, false, 0);
    // The area, the battle manager and the table are all given the new card, so none of them goes
    // on working with one that is no longer on the board.
    area[*index] = upgraded;
    ManagerUtility::GetManager<CardBattleManager>()->ReplaceCard(card, upgraded);
    cardGameManager->Table().ReplaceCardInPlay(player, card, upgraded);
}

void CardGameLegendaryAbilityiesManager::CarryOutEffect(Unlock legendary) {
    auto& game = *cardGameManager;
    switch (legendary) {
        case Unlock::GivenByPhantomMask:
            DestroyEveryCardOfArea(true);
            break;
        case Unlock::TalkToRarire:
            DestroyEveryCardOfArea(false);
            break;
        case Unlock::FillAllDecorationSlots:
            // Only the draw piles change owner; hands, boards and discards stay where they are.
            // The decks are rebuilt on the table after the swap, so each shows its new owner's
            // list.
            At(0.2f, [this] {
                auto& player = cardGameManager->GetState(true);
                auto& opponent = cardGameManager->GetState(false);
                std::swap(player.deck, opponent.deck);
                cardGameManager->Table().CreateDeck(true, player.deck);
                cardGameManager->Table().CreateDeck(false, opponent.deck);
                for (const auto& animation : {playerDeckAnimation, opponentDeckAnimation})
                    if (auto* a = animation.Get()) a->StartForwardAnimation();
                CardGameSounds::Play("NPCVoice11");
            });
            At(0.4f, [] { CardGameSounds::Play("NPCVoice11", 0.7f); });
            break;
        case Unlock::MakeLotsOfMoney: {
            // The counter runs on across all four areas, keeping the upgrades 0.15 seconds apart:
            // with two creatures and one support on the player's side, the opponent's first
            // creature has k = 3 and changes at 0.45 seconds.
            std::size_t k = 0;
            for (bool player : {true, false})
                for (bool creatures : {true, false}) {
                    const auto& side = game.GetState(player);
                    // The first step has no delay and runs inside this loop. That works because
                    // UpgradeCard overwrites a slot in place and neither grows nor shrinks the
                    // list being walked.
                    for (const auto& card : creatures ? side.creatures : side.supports)
                        At(0.15f * static_cast<float>(k++),
                           [this, player, creatures, card] { UpgradeCard(player, creatures, card); });
                }
            break;
        }
        case Unlock::MakeLotsOfTradesAndHaveAValuableCard: {
            CardGameSounds::Play("TrumpetStampede");
            float at = 1.2f;
            // The five cards arrive at 1.2, 1.4, 1.6, 1.8 and 2.0 seconds. They are newly
            // generated, so the player's deck loses nothing.
            for (const std::int32_t id : kTradedCardIds) {
                At(at, [this, id] {
                    cardGameManager->AddCardToHand(
                        true, CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(id),
                                                                       Types::CardCondition::Mint, engine::Decimal(),
                                                                       false, false, 0));
                });
                at += 0.2f;
            }
            break;
        }
        case Unlock::GenerouslyFillARequest:
            // Negating the amount turns a penalty into an equal bonus and the reverse: -2 becomes
            // 2, and a second use would bring back -2.
            game.SetGameModifier(game.currentModifierAbility, -game.currentModifierAmount, 1.5f);
            break;
    }
}

}  // namespace CardGameIsland
