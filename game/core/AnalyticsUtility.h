#pragma once

// The game's analytics events as its rules send them. The event names and their delivery belong
// to the publisher services, which are built on the game: they install a `Reporter`, and until
// one is installed (tests, tools) an event goes nowhere.
class AnalyticsUtility {
public:
    enum class GameEvent { GameOnboarding = 0, GameCompleted = 1 };

    class Reporter {
    public:
        virtual ~Reporter() = default;
        // A screen event, without properties.
        virtual void Screen(GameEvent event) = 0;
        // A tracked event, without properties.
        virtual void Track(GameEvent event) = 0;
    };

    static void Screen(GameEvent event);
    static void Track(GameEvent event);

    // The reporter outlives every scene (a process-wide object); nullptr removes it.
    static void SetReporter(Reporter* reporter);
    static Reporter* GetReporter();
};
