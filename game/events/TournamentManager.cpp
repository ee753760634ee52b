#include "game/events/TournamentManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/GlobalEventManager.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/CalendarManager.h"
#include "game/flow/GameTurnManager.h"

std::vector<std::shared_ptr<Types::Card>> TournamentManager::LegalCards(const std::vector<std::shared_ptr<Types::Set>>& sets) {
    std::vector<std::shared_ptr<Types::Card>> cards;
    for (const auto& set : sets) {
        if (!set) continue;
        for (std::int32_t id : set->cards)
            if (auto card = CardLibraryManager::GetCardById(id); card && !BanlistUtility::CardIsOnBanlist(card))
                cards.push_back(std::move(card));
    }
    return cards;
}

void TournamentManager::TournamentScriptFinished() { NOT_BUILT_YET("TournamentManager::TournamentScriptFinished"); }

bool TournamentManager::IsTournamentNight(std::int32_t day) const {
    return upcomingTournament && upcomingTournament->turnNumber == day;
}

void TournamentManager::PostponeTournamentNight() {
    if (upcomingTournament) ++upcomingTournament->turnNumber;
}

void TournamentManager::StartTournamentInRoom() { NOT_BUILT_YET("TournamentManager::StartTournamentInRoom"); }

void TournamentManager::StartNextTournamentDialogue() { NOT_BUILT_YET("TournamentManager::StartNextTournamentDialogue"); }
bool TournamentManager::CanCreateTournament() {
    const auto* reputation = ManagerUtility::GetManager<ReputationManager>();
    if (!reputation->reputationBrackets.empty()) minBracketForTournament = reputation->reputationBrackets.back();
    if (UpcomingTournamentBooked()) return false;
    const ReputationManager::ReputationBracket* current = reputation->GetCurrentBracket();
    return current && current->minRep >= minBracketForTournament.minRep;
}

void TournamentManager::CreateNewTournament(std::int32_t turn, const std::vector<std::shared_ptr<Types::Set>>& legalSets) {
    upcomingTournament = std::make_shared<Types::Tournament>();
    upcomingTournament->turnNumber = turn;
    upcomingTournament->legalSets = legalSets;
    const float boost = BalanceUtility::GetFloatValue("tempPriceIncreaseForTournament");
    // The market hears of the tournament: its legal cards rise until the night.
    auto event = std::make_shared<Types::GlobalEvent>();
    event->category = Types::GlobalEventCategory::ShopTournamentCreated;
    event->setsAffected = legalSets;
    event->turnNumber = turn;
    event->priceChanges = GlobalEventManager::GeneratePriceChangesForCards(0, 0.9f * boost, 1.1f * boost, LegalCards(legalSets));
    ManagerUtility::GetManager<ChangeCardPriceManager>()->OngoingEvents().push_back(std::move(event));
    if (CalendarManager* calendar = ManagerUtility::FindManager<CalendarManager>())
        if (engine::GameObject* button = calendar->createTournamentButton.Get()) button->SetActive(true);
    if (CalendarManager* calendar = ManagerUtility::FindManager<CalendarManager>()) calendar->ToggleFullCalendar(true);
}

bool TournamentManager::UpcomingTournamentBooked() const {
    return upcomingTournament && upcomingTournament->turnNumber >= ManagerUtility::GetManager<GameTurnManager>()->currentTurn;
}
