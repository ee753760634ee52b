#pragma once
#include "publisher/PublisherSettings.h"

// The login scene "QlIntro": the publisher's sign-in before the game. Its builder starts the
// publisher service host (the game's own service on loopback unless the settings name another)
// and lays out the views the login controller switches between.
class QlIntroScene {
public:
    static void Build();
    static void Build(const PublisherSettings& settings);
};
