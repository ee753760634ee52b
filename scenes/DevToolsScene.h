#pragma once

// The developer scene (development builds, `cardshop --dev-tools`): a menu leading to the card
// editor, with its card preview, and the set editor's slots over the shipped catalogue.
class DevToolsScene {
public:
    static void Build();
};
