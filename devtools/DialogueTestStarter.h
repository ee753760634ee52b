#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/LocalisationUtility.h"

class DialogueTestManager;

// The dialogue test on the shop's stage: once the shop plays, every conversation of the game in
// turn, in the language chosen, each read and clicked through by the reviewer. From the command
// line the lines missing from that language's translations are printed at the end and the game
// stops; in the dialogue-test scene the test goes back to the language choice.
class DialogueTestStarter final : public engine::Component {
public:
    LocalisationUtility::Language language = LocalisationUtility::Language::English;
    std::string dataFolder;
    bool quitWhenDone = true;
    // Leaves the first morning's screen for the room (the program's walk-in does it otherwise).
    bool walkIn = false;
    // Opens the shop itself, stays across that load and goes once the test's shop is gone (the
    // dialogue-test scene).
    bool openShop = false;

    void Update() override;
    DialogueTestManager* test() const { return test_.Get(); }

private:
    engine::Ref<DialogueTestManager> test_;
    bool started_ = false;
    bool shopRequested_ = false;
    float waited_ = 0.0f;
    bool done_ = false;
};
