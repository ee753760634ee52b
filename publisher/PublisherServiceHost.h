#pragma once
#include <memory>
#include <string>

#include "publisher/PublisherSettings.h"

namespace engine {
class LocalServiceProcess;
}

// The game's own publisher service: unless the settings name another service, the program
// "cardshop-service" (beside the game, or CARDSHOP_SERVICE_PROGRAM) is started on the loopback
// host on a free port with its data in the persistent data folder's "service" folder, and the
// certificate it made for itself is trusted by its file. Stopped at quit (Stop, or at exit).
class PublisherServiceHost {
public:
    enum class State { NotStarted, Starting, Ready, Failed };

    // Starts the local service when the settings ask for it; with another service named, only
    // records its address and trust. Further calls do nothing.
    static void Start(const PublisherSettings& settings);
    static void Stop();
    // Polls the starting service; Ready once its address is known.
    static State state();
    // The account service's base address ("https://127.0.0.1:PORT/"), empty until Ready.
    static std::string apiBase();
    static std::string dataFolder();
    static std::string failure();

private:
    struct Impl;
    static Impl& impl();
};
