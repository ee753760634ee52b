/*
 * Picks the day's letter, fills the letter screen with it and passes its close actions on when the
 * screen goes. CheckForStartOfTurnLetters replays the choices of earlier days, then SetLetter
 * shows today's letter and the UI switches to the letter state; OnDisable later queues the close
 * actions for the return to the room. Choosing a letter changes the arrival days held in the
 * shared letters, so days have to be worked through in rising order.
 */
#include "game/room/LetterManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/UIStateManager.h"

namespace {

std::string WithLineBreaks(std::string text) {
    // Each three-character mark shrinks to one character, so the search goes on just after the new
    // line break.
    for (std::size_t at = text.find("<n>"); at != std::string::npos; at = text.find("<n>", at + 1)) text.replace(at, 3, "\n");
    return text;
}

}  // namespace

void LetterManager::Start() { Initialize(); }

// Ids are places in the list, so reordering the letters changes which one an id finds. An empty
// key is not looked up.
void LetterManager::Initialize() {
    for (std::size_t i = 0; i < handwrittenLetters.size(); ++i) {
        const auto& letter = handwrittenLetters[i];
        if (!letter) continue;
        letter->SetId(static_cast<std::int32_t>(i));
        if (!letter->letterMessage.empty())
            letter->localisedLetterMessage = LocalisationUtility::GetLocalisation(letter->letterMessage);
        if (!letter->letterSigniature.empty())
            letter->localisedLetterSigniature = LocalisationUtility::GetLocalisation(letter->letterSigniature);
    }
    initialized = true;
}

// Puts letters off by changing their turnToArrive. Asking again for the same day gives the same
// letter, since the others have already moved on.
std::shared_ptr<Types::HandwrittenLetter> LetterManager::ChooseLetterOfTheDay(std::int32_t turn) {
    std::vector<std::shared_ptr<Types::HandwrittenLetter>> due;
    for (const auto& letter : handwrittenLetters)
        if (letter && letter->turnToArrive == turn && letter->arriveAtStartOfTurn) due.push_back(letter);
    if (due.empty()) return nullptr;
    const auto isFan = [](const auto& l) { return l->letterCategory == Types::LetterCategory::DecorationAdoringFan; };
    if (due.size() > 1) {
        // Every fan letter that gives way waits a day (not only the first: none is lost), unless
        // the day has no other letter, when the first fan letter stays.
        std::vector<std::shared_ptr<Types::HandwrittenLetter>> others;
        for (const auto& l : due)
            if (!isFan(l)) others.push_back(l);
        const bool keepFirstFan = others.empty();
        std::vector<std::shared_ptr<Types::HandwrittenLetter>> choice;
        // With fan letter A and ordinary letters B and C due on day 3, A moves to day 4 here and B
        // and C stay in the choice.
        for (const auto& l : due) {
            if (!isFan(l) || (keepFirstFan && choice.empty())) {
                choice.push_back(l);
            } else {
                l->turnToArrive += 1;
            }
        }
        // Taken from the back, so the earliest letter in scene order wins: C moves to day 4 too
        // and B is shown.
        while (choice.size() > 1) {
            choice.back()->turnToArrive += 1;
            choice.pop_back();
        }
        due = choice;
    }
    return due.front();
}

void LetterManager::CheckForStartOfTurnLetters(std::int32_t currentTurn) {
    // Run only for the putting off; the letters returned for past days are dropped. A first check
    // on day 3 replays days 0, 1 and 2.
    for (std::int32_t turn = lastCheckedTurn + 1; turn < currentTurn; ++turn) ChooseLetterOfTheDay(turn);
    // The maximum keeps a call with an earlier day from making later days replay.
    lastCheckedTurn = std::max(lastCheckedTurn, currentTurn);
    const auto letter = ChooseLetterOfTheDay(currentTurn);
    if (!letter) return;
    // The texts and close actions are in place before the screen is switched on.
    SetLetter(letter);
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::LetterState);
}

void LetterManager::SetLetter(const std::shared_ptr<Types::HandwrittenLetter>& letter) {
    if (!letter) return;
    // The texts shown below are the localised ones, which Initialize fills; a letter may be set
    // before Start has run.
    if (!initialized) Initialize();
    if (engine::GameObject* paper = defaultLetterParent.Get()) paper->SetActive(letter->showDefaultLetter);
    if (engine::Text* body = letterBody.Get()) body->SetText(WithLineBreaks(letter->localisedLetterMessage));
    if (engine::Text* signature = letterSigniature.Get()) signature->SetText(letter->localisedLetterSigniature);
    if (!letter->eventsAfterLetterClose.empty()) onCloseLetter = letter->eventsAfterLetterClose;
    // Others are switched off before this letter's objects go on, so an object shared by two
    // letters ends up on. Letters with the same message key are left alone.
    for (const auto& other : handwrittenLetters)
        if (other && other != letter && other->letterMessage != letter->letterMessage)
            for (engine::GameObject* object : other->toEnableForLetter)
                if (object) object->SetActive(false);
    for (engine::GameObject* object : letter->toEnableForLetter)
        if (object) object->SetActive(true);
}

void LetterManager::SetLetter(std::int32_t letterId) {
    // Ids are given out by Initialize, so the search needs it first.
    if (!initialized) Initialize();
    for (const auto& letter : handwrittenLetters)
        if (letter && letter->Id() == letterId) {
            SetLetter(letter);
            return;
        }
    throw std::out_of_range("No handwritten letter has the id " + std::to_string(letterId) + " (the shop has " +
                            std::to_string(handwrittenLetters.size()) + " letters)");
}

void LetterManager::OnDisable() {
    if (!initialized) Initialize();
    if (onCloseLetter.empty()) return;
    auto* states = ManagerUtility::FindManager<UIStateManager>();
    // Without a state manager the actions stay queued for a later close.
    if (!states) return;
    // A copy, because onCloseLetter is emptied before the actions are handed over.
    std::vector<UIStateManager::StateCallback> once;
    for (auto& action : onCloseLetter) once.push_back(action);
    // Queued once: the actions are the shown letter's, and hiding the screen again (a state
    // switch that passes by it) must not run them a second time.
    onCloseLetter.clear();
    states->SetStateChangeCallback(once, UIStateManager::UIStateType::RoomState);
}
