#include "game/core/types/CastTypes.h"

#include <array>

#include "game/core/LocalisationUtility.h"

namespace CastRecords {
namespace {
template <std::size_t N, class E>
std::string NameOf(const std::array<const char*, N>& names, E v) {
    const auto i = static_cast<std::size_t>(v);
    return i < N ? names[i] : std::to_string(static_cast<std::int32_t>(v));
}
}  // namespace

std::string EnumName(DialogueVariableType v) {
    return NameOf(std::array{"Card", "MoneyFixed", "MoneyRangeOfMarketPrice", "ReputationFixed"}, v);
}

std::string EnumName(DialogueEndSpecialEvent v) {
    return NameOf(std::array{"None",
                             "Mail",
                             "DeckComparison",
                             "Bounty",
                             "RodedoveTutorialWaitForLaptop",
                             "GoToSeasonReward",
                             "GoToWeeklyGoalSelection",
                             "ZeridodaSellingCardTutorial",
                             "TournamentScript",
                             "EnableNewspaper",
                             "UnlockMagazine",
                             "TriggerZeridodaNotification",
                             "UnlockBorracSo",
                             "ZeridodaLeaveStore",
                             "ZiverBrainConvo",
                             "StartFinalTournament",
                             "ZivuruvFinalBattleStart",
                             "ZivuruvFinalBattleEnd",
                             "ZivuruvWhiteLight",
                             "ZeridodaPostTransformation",
                             "TagTutorialEnd",
                             "BinderTutorial",
                             "GoToTagSelection",
                             "UnlockRequests",
                             "UnlockSetReleases",
                             "UnlockBoosterDraft",
                             "UnlockClearanceSale",
                             "UnlockTournaments",
                             "BoosterDraftDialogue",
                             "TrendingTutorial",
                             "RarireLegendaryCard",
                             "RecieveFailStateCarePackage",
                             "UnlockBargainBin"},
                  v);
}

std::string NPC::GetLocalisedName() const { return LocalisationUtility::GetLocalisation(name); }

}  // namespace CastRecords
