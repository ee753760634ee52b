#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The first scene's bootstrap: it loads the publisher's login scene, which hands over to the
// logos. A build without the login scene starts at the logos.
class GameBootstrap : public engine::Component {
public:
    void Start() override;

    // The scene the bootstrap loads: "QlIntro" when it is registered, else "logos".
    static const char* FirstSceneKey();

private:
    engine::Routine LoadFirstScene();
};
