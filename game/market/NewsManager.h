#pragma once
#include "engine/core/Component.h"

// The social feed and its side tab; built with the market news.
class NewsManager : public engine::Component {
public:
    bool twitterUnlocked = false;
    bool twitterTournamentEventsUnlocked = false;
    bool twitterOpen = false;  // the feed's panel is open

    bool TwitterUnlocked() const { return twitterUnlocked; }
    // Stores the flag; the news tab and its notification follow it.
    void SetTwitterUnlocked(bool value);
    void ToggleTwitterButton(bool toggle);
    void CloseTwitter(bool fromCollider, bool forceClose);
};
