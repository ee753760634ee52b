#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/MarketTypes.h"
#include "game/shop/ReputationManager.h"

class CardBattleAnimator;
class DeckComparisonManager;
class WorldCollider;
namespace engine {
class Text;
}

// Shop tournaments: the booking on the wall calendar and its market event, and the night in the
// room where four contestants play two semi-finals and a final while the player picks each
// round's winner on the deck comparison screen.
class TournamentManager : public engine::Component {
public:
    using NpcRef = std::shared_ptr<CastRecords::NPC>;
    static constexpr std::int32_t nContestantsInTournament = 4;

    engine::Ref<engine::GameObject> viewDecksCollider;
    engine::Ref<DeckComparisonManager> deckComparisonManager;
    engine::Ref<CardBattleAnimator> cardBattleAnimator;
    engine::Ref<engine::Text> contestant1Name, contestant2Name;
    engine::Ref<engine::GameObject> battleBackground;
    engine::Ref<engine::GameObject> contestant1PickText, contestant2PickText;
    engine::Ref<engine::GameObject> contestant1RepText, contestant2RepText;
    engine::Ref<engine::GameObject> vsText;
    // One-shot listeners of the end of the next battle animation.
    engine::Event<> battleEndCallback;

    // The booked tournament; none when none was ever booked.
    std::shared_ptr<Types::Tournament> upcomingTournament;
    std::vector<NpcRef> tournamentContestants;
    std::vector<NpcRef> currentContestants;
    std::vector<engine::Ref<engine::GameObject>> currentContestantObjects;
    std::vector<std::int32_t> tournamentWinners;
    std::map<NpcRef, Types::DeckValue> npcDecks;
    Types::DeckBattleOutcome currentOutcome;
    bool playerCorrectForCurrentPick = false;
    Types::DeckValue winningDeck;
    std::int32_t roundNumber = 1;
    float tempCardPriceBoost = 0.0f;
    float winningDeckPriceBoost = 0.0f;
    float animationYOffset = 200.0f;
    std::vector<engine::Ref<engine::GameObject>> objectsToMoveForBattleAnimation;
    std::vector<engine::Ref<engine::GameObject>> objectsToEnableForBattleAnimation;
    std::vector<engine::Ref<engine::GameObject>> dialogueColliderObjects;
    engine::Ref<engine::GameObject> battleText, startText;
    bool battleTextAnimating = false;
    float battleTextAnimationTimer = 0.0f;
    float battleTextAnimationInterval = 0.7f;
    std::int32_t battleTextState = 0;
    std::int32_t playersPick = 1;
    std::int32_t correctPickRepBonus = 0;
    bool tournamentsUnlocked = false;
    // The bracket named in the tournament lock message: the last of the reputation brackets.
    ReputationManager::ReputationBracket minBracketForTournament;

    void Update() override;

    // Reads the balance values; run before every booking check, booking, night start and end.
    void Initialize();
    // False while a tournament is booked; otherwise whether the player's bracket reaches the last one.
    bool CanCreateTournament();
    // Books the tournament for that turn with those sets; the calendar has taken the fee.
    void CreateNewTournament(std::int32_t turn, const std::vector<std::shared_ptr<Types::Set>>& legalSets);
    // The legal sets' cards in set and card order, without banned cards.
    static std::vector<std::shared_ptr<Types::Card>> LegalCards(const std::vector<std::shared_ptr<Types::Set>>& sets);
    // A tournament is booked for today or later.
    bool UpcomingTournamentBooked() const;
    std::shared_ptr<Types::Tournament> GetUpcomingTournament() const { return upcomingTournament; }
    void SetUpcomingTournament(std::shared_ptr<Types::Tournament> tournament) { upcomingTournament = std::move(tournament); }
    // Developer tools: a tournament tonight with every released set, and no market event.
    void SetupDebugTournament();

    // True on the booked tournament night.
    bool IsTournamentNight(std::int32_t day) const;
    // The booked tournament moves one day later.
    void PostponeTournamentNight();
    // The tournament night in the room: contestants, their decks and the room's staging.
    void StartTournamentInRoom();
    // The host's conversation of the current round.
    void StartNextTournamentDialogue();
    // The host's conversation ended: the round's pairing.
    void TournamentScriptFinished();
    void NextTournamentRound();
    void ViewCompetitorsDecks();
    void SetBattleOutcome(const Types::DeckBattleOutcome& outcome, std::int32_t pick, bool correct);
    void SelectedDeckToWin(bool correct);
    void SetUpRoomForBattleAnimation();
    void FinishBattleAnimation();
    void SetUpForNextRound();
    void EndTournament();

    // The host's node for a round (1 to 4); any other round is refused.
    static std::string DialogueNodeForRound(std::int32_t round);

private:
    void StartBattleTextAnimation();
    void BattleTextStep();
    void ToggleDialogueColliders(bool on);
    void HideMarkers();
};
