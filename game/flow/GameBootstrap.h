#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The first scene's bootstrap: it loads the publisher's login scene, which hands over to the
// logos. A build without the login scene, or one told to skip it, starts at the logos.
class GameBootstrap : public engine::Component {
public:
    // Straight to the logos, past the login (no account service is asked).
    bool skipLogin = false;

    void Start() override;

    // The scene the bootstrap loads: "QlIntro" when it is registered and not skipped, else "logos".
    static const char* FirstSceneKey(bool skipLogin = false);
    // Why the first scene could not be built, once its load is over; empty when it could.
    static const std::string& Failure() { return failure_; }

private:
    engine::Routine LoadFirstScene();
    static inline std::string failure_;
};
