#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/MarketTypes.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Handwritten letters, handed over in the morning or sent by post. Its object is the letter
// screen's manager object: the UI state machine switches it on with the letter screen and off
// when the screen closes, and closing runs the shown letter's close actions on the way back to
// the room.
class LetterManager : public engine::Component {
public:
    // The shop's letters, in scene-data order.
    std::vector<std::shared_ptr<Types::HandwrittenLetter>> handwrittenLetters;
    engine::Ref<engine::Text> letterBody;
    engine::Ref<engine::Text> letterSigniature;
    engine::Ref<engine::GameObject> defaultLetterParent;
    bool initialized = false;
    // The close actions of the letter last shown, until the letter screen closes.
    std::vector<std::function<void()>> onCloseLetter;

    void Start() override;
    // The letter screen closes.
    void OnDisable() override;

    // Numbers the letters by their place and fills their texts in the game's language.
    void Initialize();
    // Shows at most one of the letters due at the start of the day.
    void CheckForStartOfTurnLetters(std::int32_t currentTurn);
    void SetLetter(const std::shared_ptr<Types::HandwrittenLetter>& letter);
    // The first letter with that id; an id no letter has is the scene data's error.
    void SetLetter(std::int32_t letterId);

    // The start-of-day choice of a day (the letter to show, or none), putting off the others a
    // day each. Fan letters give way to any other letter due the same day; when all the day's
    // letters are fan letters, the first of them is shown.
    std::shared_ptr<Types::HandwrittenLetter> ChooseLetterOfTheDay(std::int32_t turn);

private:
    // The start-of-day letters' days are scene data, not saved: the days before the first check
    // of this scene replay their choices, so a letter put off before the game was saved is due
    // where it would have been.
    std::int32_t lastCheckedTurn = -1;
};
