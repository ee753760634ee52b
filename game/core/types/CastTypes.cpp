/*
 * Turns the cast enums into text and chooses the portrait and displayed name of a character. The
 * EnumName overloads each hand a name table to one shared lookup, which uses the enum's number as
 * an index, so a table has to list its names in the order of the enumerators. GetPortrait works
 * from the current scene and the character's flavour counter on each call and stores nothing, so
 * its answer can change from one call to the next.
 */
#include "game/core/types/CastTypes.h"

#include <array>

#include "game/core/IslandSceneControls.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"

namespace CastRecords {
namespace {
template <std::size_t N, class E>
std::string NameOf(const std::array<const char*, N>& names, E v) {
    // A negative value wraps to a huge index, so the single test against N catches both ends: 7 in
    // a table of five comes back as "7", and -1 as "-1".
    const auto i = static_cast<std::size_t>(v);
    return i < N ? names[i] : std::to_string(static_cast<std::int32_t>(v));
}
}  // namespace

std::string EnumName(DialogueVariableType v) {
    return NameOf(std::array{"Card", "MoneyFixed", "MoneyRangeOfMarketPrice", "ReputationFixed"}, v);
}

// The position in the table is the value: "Mail" sits at index 1 and "UnlockBargainBin" at 32. A
// name added or dropped in the middle would shift the text of all later events.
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

std::string EnumName(CustomerType v) {
    return NameOf(std::array{"Other", "DynamicCustomer", "GeneratedCustomer", "ScheduledNpc", "TaskBasedNpc"}, v);
}

std::string EnumName(CustomerAnimationType v) {
    return NameOf(std::array{"WalkingForward", "WalkingBackward", "IdleForward", "IdleBackward", "Slimed"}, v);
}

std::shared_ptr<engine::Sprite> NPC::GetPortrait(bool forceNoSlime) const {
    // A character without a beach portrait falls through to the choices below, even on the island.
    if (SceneUtility::currentScene == SceneUtility::Scene::CardGameIsland && beachPortrait) {
        const IslandSceneControls* island = ManagerUtility::FindImplementation<IslandSceneControls>();
        const bool lostBattle = island && island->PlayingBattleOutroDialogue();
        // The slimed picture needs a lost battle, a caller that allows it and a picture that
        // exists; otherwise the plain beach portrait is used.
        return !forceNoSlime && lostBattle && slimedBeachPortrait ? slimedBeachPortrait : beachPortrait;
    }
    // With thresholds 10 and 5 in that order, an index of 7 skips the first entry and takes the
    // second.
    if (overridePortraits) {
        // List order decides, not the highest threshold reached.
        for (const OverridePortrait& o : *overridePortraits)
            if (o.minFlavourTextNumber <= lastFlavourTextIndex) return o.portrait;
    }
    return portrait;
}

std::string NPC::GetLocalisedName() const { return LocalisationUtility::GetLocalisation(name); }

}  // namespace CastRecords
