/*
 * Runs release nights: works out the day, picks the set, opens the preview, supplies small talk
 * about the set and tracks the party until the exit door ends it. The next set is found afresh
 * from setOrder and the released flags, while the SetRelease entries are stepped through with a
 * stored index. StartSetReleaseInRoom opens the preview before releasing, because both ask for the
 * next unreleased set. SetDialoguesForParty sets the count that StartPartyDialogue works towards,
 * and EndSetRelease clears the flag that the exit door checks.
 */
#include "game/cards/SetReleaseManagers.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/SetPreviewManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/types/CastTypes.h"
#include "game/core/RandomUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/core/ShopDay.h"
#include "game/core/DaySummary.h"
#include "game/market/CardPriceManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RoomStateManager.h"
#include "game/room/ZiverManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIStateManager.h"

namespace {

// Replaces the first occurrence only; a text without the placeholder, such as a translation that
// dropped it, comes back unchanged.
std::string Filled(std::string text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// The value most of the cards have; on a tie, the one whose first card comes first.
template <class Key, class Of>
Key MostCommon(const std::vector<CardLibraryManager::CardRef>& cards, Of of) {
    // Keeps the keys in first-seen order, which the map can't do: it sorts by key, and for
    // abilities the key is a pointer.
    std::vector<Key> order;
    std::map<Key, int> counts;
    for (const auto& card : cards) {
        const Key key = of(*card);
        if (counts[key]++ == 0) order.push_back(key);
    }
    // Needs at least one card; SetupCurrentSetReleaseMessages rejects an empty set before calling.
    // The strict > below lets an earlier key keep its place on a tie.
    Key best = order.front();
    for (const Key& key : order)
        if (counts[key] > counts[best]) best = key;
    return best;
}

}  // namespace

void SetReleaseManagers::Awake() {
    screenBlackoutManager = ManagerUtility::FindManager<ScreenBlackoutManager>();
}

// Only references still unset are looked up, so ones assigned beforehand are kept.
void SetReleaseManagers::Start() {
    if (!ziverManager) ziverManager = ManagerUtility::FindManager<ZiverManager>();
    if (!roomStateManager) roomStateManager = ManagerUtility::FindManager<RoomStateManager>();
    if (!turnSummaryManager) turnSummaryManager = ManagerUtility::FindImplementation<DaySummary>();
}

std::int32_t SetReleaseManagers::GetNextSetReleaseDay() const {
    const std::int32_t today = ShopDay::Current().currentTurn;
    // Steps from the first release day to the first one not before today: with first day 5 and a
    // gap of 7, day 12 gives 12 and day 13 gives 19. The gap must be above zero, or the loop would
    // not end once the first day has passed.
    std::int32_t day = debugSetRelease && MwUtilities::EnvironmentUtility::IsDebug() ? 1 : firstDayForSetRelease;
    while (day < today) day += daysBetweenSetReleases;
    return day;
}

// On a release day this is the one before it, not today. Before the first release it lies ahead of
// the schedule: first day 5 and gap 7 give -2 on day 3.
std::int32_t SetReleaseManagers::GetPreviousSetReleaseDay() const { return GetNextSetReleaseDay() - daysBetweenSetReleases; }

std::shared_ptr<Types::Set> SetReleaseManagers::GetNextSetToRelease() const {
    // The order of setOrder decides, not that of setList; ids with no matching set are passed
    // over.
    for (const std::int32_t id : setOrder) {
        const auto& sets = CardLibraryManager::setList;
        const auto set = std::find_if(sets.begin(), sets.end(), [id](const auto& s) { return s && s->id == id; });
        if (set != sets.end() && !(*set)->released) return *set;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Types::Set>> SetReleaseManagers::GetNLatestReleasedSets(std::int32_t nSets) const {
    const auto released = CardLibraryManager::GetReleasedSets();
    const auto& sets = CardLibraryManager::setList;
    std::vector<std::shared_ptr<Types::Set>> latest;
    // Walks setOrder from its end, so the latest set comes first. The test compares before
    // decrementing, which keeps the unsigned index from wrapping below zero.
    for (std::size_t i = setOrder.size(); i-- > 0;) {
        const std::int32_t id = setOrder[i];
        if (std::any_of(released.begin(), released.end(), [id](const auto& s) { return s->id == id; })) {
            const auto set = std::find_if(sets.begin(), sets.end(), [id](const auto& s) { return s && s->id == id; });
            if (set != sets.end()) latest.push_back(*set);
        }
        if (static_cast<std::int32_t>(latest.size()) == nSets) break;
    }
    if (!latest.empty()) return latest;
    // With no released set found through setOrder, the last sets of setList stand in, in list
    // order. The clamp keeps the start iterator inside the list.
    const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(nSets, 0, static_cast<std::int32_t>(sets.size())));
    return {sets.end() - static_cast<std::ptrdiff_t>(n), sets.end()};
}

std::shared_ptr<SetReleaseManagers::SetRelease> SetReleaseManagers::GetNextSetRelease() {
    std::shared_ptr<SetRelease> entry;
    if (nextSetReleaseIndex >= 0 && nextSetReleaseIndex < static_cast<std::int32_t>(setReleases.size()))
        entry = setReleases[static_cast<std::size_t>(nextSetReleaseIndex)];
    // A final tournament entry is stepped over: the index moves past it, but this call returns a
    // blank SetRelease instead. The blank also serves once the entries run out, so callers get a
    // non-null result.
    if (entry) {
        ++nextSetReleaseIndex;
        if (!entry->finalTournament) {
            currentSetRelease = entry;
            return entry;
        }
    }
    currentSetRelease = std::make_shared<SetRelease>();
    return currentSetRelease;
}

std::shared_ptr<SetReleaseManagers::SetRelease> SetReleaseManagers::GetFinalTournamentSetRelease() {
    for (std::size_t i = 0; i < setReleases.size(); ++i)
        if (setReleases[i] && setReleases[i]->finalTournament) {
            currentSetRelease = setReleases[i];
            // Later GetNextSetRelease calls carry on after this entry, wherever the index stood
            // before.
            nextSetReleaseIndex = static_cast<std::int32_t>(i) + 1;
            return currentSetRelease;
        }
    throw std::logic_error("Sequence contains no matching element: no set release is the final tournament's");
}

void SetReleaseManagers::ShowExitDoor(bool show) {
    if (engine::GameObject* door = setReleaseExitDoor.Get()) door->SetActive(show);
}

void SetReleaseManagers::SetDialoguesForParty(std::int32_t toSet) {
    dialoguesStarted = 0;
    dialoguesForParty = toSet;
    // With no dialogues the door must open here, because StartPartyDialogue counts up before
    // comparing and would never match zero.
    ShowExitDoor(toSet == 0 && !FinalTournamentTonight());
}

void SetReleaseManagers::SetupCurrentSetReleaseMessages(const std::shared_ptr<Types::Set>& currentSet) {
    currentSetReleaseMessages.clear();
    availableCurrentSetReleaseMessages.clear();
    // Both cards.front() and MostCommon below rely on there being at least one card.
    if (!currentSet || currentSet->cards.empty())
        throw std::invalid_argument("SetupCurrentSetReleaseMessages: the set has no cards");
    std::vector<CardLibraryManager::CardRef> cards;
    for (const std::int32_t id : currentSet->cards) {
        auto card = CardLibraryManager::GetCardById(id);
        if (!card) throw std::invalid_argument("SetupCurrentSetReleaseMessages: no card has id " + std::to_string(id));
        cards.push_back(std::move(card));
    }
    const auto loc = [](const std::string& text) { return LocalisationUtility::GetLocalisation(text); };
    currentSetReleaseMessages.push_back(
        Filled(loc("I love {artist}'s art on this new Set."), "{artist}", cards.front()->LocalisedArtistName()));
    // Cards count together when they share the same ability object. Having no ability is a key
    // too, and if it wins, the placeholder is filled with an empty string.
    const auto ability = MostCommon<Types::CardAbility*>(cards, [](const Types::Card& c) { return c.ability.get(); });
    currentSetReleaseMessages.push_back(Filled(loc("There's lots of Cards with the {ability} Ability in this new Set."),
                                               "{ability}", ability ? ability->LocalisedName() : std::string()));
    const auto colour = MostCommon<Types::CardColour>(cards, [](const Types::Card& c) { return c.colour; });
    currentSetReleaseMessages.push_back(Filled(loc("This Set has more {colour} Coloured Cards than anything else."),
                                               "{colour}", LocalisationUtility::EnumToLocalisedString(colour)));
    std::int32_t power = 0;
    for (const auto& card : cards) power += card->power;
    // Compares the sum over all the cards: nine cards of power 5 make 45 and pass, while a total
    // of exactly 44 gets the line about the name.
    currentSetReleaseMessages.push_back(
        power > 44 ? loc("Looks like this Set has lots of high Power Cards.")
                   : Filled(loc("I think {setName} is a pretty cool name for a set. I wonder what it means..."),
                            "{setName}", currentSet->LocalisedName()));
}

std::string SetReleaseManagers::GetLocalisedMessageForCurrentSetRelease() {
    // Setup empties both lists, so the first request for a new set refills from that set's own
    // messages. If nothing has been set up, the second check returns an empty string.
    if (availableCurrentSetReleaseMessages.empty()) availableCurrentSetReleaseMessages = currentSetReleaseMessages;
    if (availableCurrentSetReleaseMessages.empty()) return {};
    return RandomUtility::PopRandomElementFromList(availableCurrentSetReleaseMessages);
}

void SetReleaseManagers::StartSetReleaseInRoom() {
    ManagerUtility::GetManager<RadioMusicManager>()->ToggleRadioFade(true);
    // The preview opens inside the switch and reads the set before it is released below.
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::SetPreviewState);
    // Still the set the preview shows, as nothing has been released yet. It is held in a local
    // because after ReleaseSet the same query would move on to the following set.
    const auto set = GetNextSetToRelease();
    if (!set) throw std::logic_error("StartSetReleaseInRoom: no set is left to release");
    CardLibraryManager::ReleaseSet(set->id);
    for (const std::int32_t id : set->cards) CardPriceManager::SetStartingCardPrice(id, false, false);
    // Has to come after the state switch, since the preview's OnEnable writes the plain set name
    // into the same text.
    if (SetPreviewManager* preview = setPreviewManager.Get())
        preview->SetTitle(Types::Set::WithoutSymbol(set->LocalisedName()) +
                          LocalisationUtility::GetLocalisation("has been released!", true));
}

void SetReleaseManagers::StartPartyDialogue(const std::shared_ptr<Types::NpcScript>& scriptToStart,
                                            const std::string& primaryCharacterName, BasicScaleAnimate* bounce,
                                            DialogueCameraPositionState camera) {
    ++dialoguesStarted;
    // The door appears when the last planned dialogue starts, not when it ends: with three
    // planned, on the third call. Equality means further dialogues don't show it again.
    if (dialoguesStarted == dialoguesForParty && !FinalTournamentTonight()) ShowExitDoor(true);
    if (ZiverManager* ziver = ziverManager.Get()) {
        switch (camera) {
            case DialogueCameraPositionState::ZeridodaCamera: ziver->SwitchZiverState(ZiverManager::ZiverState::NextToZeridoda); break;
            case DialogueCameraPositionState::PartyGroup2: ziver->SwitchZiverState(ZiverManager::ZiverState::AtPartyGroup2); break;
            case DialogueCameraPositionState::PartyGroup1: ziver->SwitchZiverState(ZiverManager::ZiverState::AtPartyGroup1); break;
            default: break;
        }
    }
    ManagerUtility::GetManager<DialogueRunner>()->StartScript(scriptToStart, primaryCharacterName, bounce, nullptr);
    // A script without a dialogue event leaves the room's earlier value in place.
    if (RoomStateManager* room = roomStateManager.Get())
        if (scriptToStart && scriptToStart->dialogueEvent)
            room->currentSetReleaseDialogueEvent = scriptToStart->dialogueEvent->dialogueEndSpecialEvent;
}

void SetReleaseManagers::EndSetRelease() {
    DaySummary* summary = turnSummaryManager.Get();
    if (!summary) summary = &DaySummary::Current();
    summary->NextSummaryState(true);
    if (ScreenBlackoutManager* blackout = screenBlackoutManager.Get()) {
        // Captured as a Ref and checked again inside the callback, since the room manager may be
        // gone by the time the blackout is halfway.
        const engine::Ref<RoomStateManager> room(roomStateManager.Get() ? roomStateManager.Get()
                                                                         : ManagerUtility::GetManager<RoomStateManager>());
        blackout->AddHalfwayEvent([room] {
            if (RoomStateManager* r = room.Get()) r->ResetRoomForDay();
        });
    }
    // Cleared even without a blackout manager, in which case no room reset is queued here.
    setReleaseOcurring = false;
}
