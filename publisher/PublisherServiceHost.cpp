/*
 * Provides the account service's address, either from the settings or from a service process
 * started here. Start goes straight to Ready for a named service, and otherwise to Starting or
 * Failed. From Starting, state() polls the process until it announces its address or fails. All of
 * this lives in one static Impl without a lock, and apiBase polls as well, so even asking for the
 * address can change the state.
 */
#include "publisher/PublisherServiceHost.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/LocalServiceProcess.h"

struct PublisherServiceHost::Impl {
    State state = State::NotStarted;
    std::unique_ptr<engine::LocalServiceProcess> process;
    std::string apiBase, failure, dataFolder;
    std::chrono::steady_clock::time_point started;
};

PublisherServiceHost::Impl& PublisherServiceHost::impl() {
    static Impl i;
    return i;
}

void PublisherServiceHost::Start(const PublisherSettings& settings) {
    Impl& i = impl();
    // A second call does nothing, even after a failure: Stop has to bring the state back to
    // NotStarted before another start is possible.
    if (i.state != State::NotStarted) return;
    if (!settings.usesLocalService()) {
        i.apiBase = settings.accountService;
        engine::HttpClient::SetTrustedCaFile(settings.trustedCaFile);
        i.state = State::Ready;
        return;
    }
    std::string program;
    if (const char* env = std::getenv("CARDSHOP_SERVICE_PROGRAM"); env && *env) program = env;
    else program = engine::Application::executableDirectory() + "/cardshop-service";
    i.dataFolder = engine::Application::persistentDataPath() + "/service";
    std::string error;
    // Port 0 lets the system choose a free port, so the address is not known here and has to come
    // from the process's announcement.
    i.process = engine::LocalServiceProcess::Start(
        program, {"--data", i.dataFolder, "--host", "127.0.0.1", "--port", "0"},
        {{"CARDSHOP_CLIENT_ID", settings.clientId},
         {"CARDSHOP_CLIENT_SECRET", settings.clientSecret},
         {"CARDSHOP_ANALYTICS_WRITE_KEY", settings.analyticsWriteKey}},
        error);
    if (!i.process) {
        i.failure = error;
        i.state = State::Failed;
        engine::Log::Warning("The local publisher service did not start: " + error);
        return;
    }
    engine::HttpClient::SetTrustedCaFile(i.dataFolder + "/tls-cert.pem");
    i.started = std::chrono::steady_clock::now();
    i.state = State::Starting;
}

PublisherServiceHost::State PublisherServiceHost::state() {
    Impl& i = impl();
    if (i.state != State::Starting) return i.state;
    // The address is tested before the time limit: a service that announced itself is Ready even
    // if the first poll comes after 20 seconds. Without an announcement, ended output or more than
    // 15 seconds means Failed. The limit is tested only when someone polls.
    if (std::string address = i.process->announcedAddress(); !address.empty()) {
        i.apiBase = std::move(address);
        i.state = State::Ready;
    } else if (i.process->outputEnded() || std::chrono::steady_clock::now() - i.started > std::chrono::seconds(15)) {
        i.failure = "the local publisher service stopped before it listened";
        i.state = State::Failed;
        engine::Log::Warning(i.failure);
    }
    return i.state;
}

void PublisherServiceHost::Stop() {
    Impl& i = impl();
    i.process.reset();
    // A fresh Impl also forgets the address, the failure and the data folder, and lets Start run
    // again.
    i = Impl{};
}

std::string PublisherServiceHost::apiBase() { return state() == State::Ready ? impl().apiBase : std::string(); }

std::string PublisherServiceHost::dataFolder() { return impl().dataFolder; }

std::string PublisherServiceHost::failure() { return impl().failure; }
