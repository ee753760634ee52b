#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/CardTypes.h"

class CustomerDialogue;
class InputManager;
class PauseManager;
class TextAccessor;
class TournamentManager;

// The screen on which two decks are set side by side: their cards fanned out by colour, their
// power and leading ability with its countering relations, and the player's pick of the winner.
// A customer's comparison shows the verdict on the screen; a tournament's hands it to the night.
class DeckComparisonManager : public engine::Component {
public:
    enum class DeckComparisonState : std::int32_t { CustomerEvent = 0, Tournament = 1 };

    // One deck's side of the screen.
    struct DeckSide {
        std::vector<engine::Ref<engine::GameObject>> cardColourSpots;
        engine::Ref<engine::GameObject> name, power, type;
        engine::Ref<engine::GameObject> winningBanner, winningText, explanation, yourPick;
    };

    std::shared_ptr<TextAccessor> textAccessor;
    std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
    // A card figure of the room (carries a world card view); copied for every deck entry.
    ObjectTemplate physicalCardPrefab;
    Types::DeckValue deck1, deck2;
    DeckSide side1, side2;
    bool debuggingState = false;
    engine::Ref<TournamentManager> tournamentManager;
    DeckComparisonState currentState = DeckComparisonState::CustomerEvent;
    float cardSpotDistance = 0.04f;
    bool deckWinnerDecided = false;
    engine::Ref<InputManager> inputManager;
    engine::Ref<PauseManager> pauseManager;
    engine::Ref<CustomerDialogue> customerToReturnTo;
    std::vector<std::string> deckNames;
    bool playerCorrect = false;
    bool localised = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A customer's comparison: two random decks of the legal cards, a clear winner where it can.
    void CreateRandomDecks();
    void SetDecksForComparison(const Types::DeckValue& first, const Types::DeckValue& second, const std::string& firstName,
                               const std::string& secondName);
    // The player's pick, 1 or 2; ignored once the winner is decided.
    void SelectDeckToWin(std::int32_t pick);
    bool GetDeckWinnerDecided() const { return deckWinnerDecided; }
    void SetCustomer(CustomerDialogue* customer);
    void SetState(DeckComparisonState state) { currentState = state; }
    void HandleOutcomeForTournament(bool correct, const Types::DeckBattleOutcome& outcome, std::int32_t pick);

    // The verdict's texts of a customer's comparison.
    static std::string MarginWords(std::int32_t margin);
    static std::string ReasonsText(const Types::DeckValue& winner, const Types::DeckValue& loser);

private:
    void RenderDecks();
    void RenderDeck(const Types::DeckValue& deck, const Types::DeckValue& other, bool first, const DeckSide& side);
    void LayOutCards(const Types::DeckValue& deck, const DeckSide& side);
    void LoadDeckNames();
    TournamentManager* Tournament();
    // The frame of the pick: its press does not also close the screen.
    std::int64_t pickFrame = -1;
};
