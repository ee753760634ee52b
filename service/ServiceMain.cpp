// The game's publisher service: the account-service API on HTTPS, for the loopback host by
// default. The game starts it at launch and stops it at quit; it can also run on its own.
//
//   cardshop-service --data FOLDER [--host 127.0.0.1] [--port 0] [--country AU]
//                    [--remote-config FILE] [--record]
//
// The client id and secret it accepts come from CARDSHOP_CLIENT_ID and CARDSHOP_CLIENT_SECRET;
// an analytics write key, when batches must carry one, from CARDSHOP_ANALYTICS_WRITE_KEY.
// There is no text-message gateway: for development, CARDSHOP_SERVICE_CODE_FILE names a file that
// receives each one-time code sent (owner-only); without it the codes go nowhere.
// Once serving it prints "listening https://HOST:PORT/" on a line of its own.
#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "service/AccountService.h"
#include "service/ServiceLog.h"

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

int Usage() {
    std::cerr << "usage: cardshop-service --data FOLDER [--host HOST] [--port N] [--country CC] [--remote-config FILE] "
                 "[--record]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    AccountService::Settings settings;
    std::string host = "127.0.0.1";
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--data" && hasValue) settings.dataFolder = argv[++i];
        else if (a == "--host" && hasValue) host = argv[++i];
        else if (a == "--port" && hasValue) {
            const std::string_view v = argv[++i];
            const auto r = std::from_chars(v.data(), v.data() + v.size(), port);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || port < 0 || port > 65535) return Usage();
        } else if (a == "--country" && hasValue) settings.country = argv[++i];
        else if (a == "--remote-config" && hasValue) settings.remoteConfigFile = argv[++i];
        else if (a == "--record") settings.recordRequests = true;
        else return Usage();
    }
    if (settings.dataFolder.empty()) return Usage();
    settings.clientId = Env("CARDSHOP_CLIENT_ID");
    settings.clientSecret = Env("CARDSHOP_CLIENT_SECRET");
    settings.analyticsWriteKey = Env("CARDSHOP_ANALYTICS_WRITE_KEY");
    settings.sentCodesFile = Env("CARDSHOP_SERVICE_CODE_FILE");
    if (settings.clientId.empty() || settings.clientSecret.empty()) {
        std::cerr << "cardshop-service: set CARDSHOP_CLIENT_ID and CARDSHOP_CLIENT_SECRET to the client it serves\n";
        return 2;
    }

    // The stop signals are taken by one thread, which stops the server; every other thread
    // (made after this) keeps them blocked.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    try {
        AccountService service(settings);
        const int bound = service.Bind(host, port);
        if (bound < 0) {
            std::cerr << "cardshop-service: cannot listen on " << host << ":" << port << "\n";
            return 1;
        }
        const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
        service.log().Line("listening https://" + shownHost + ":" + std::to_string(bound) + "/");
        std::thread stopper([&service, stops] {
            int sig = 0;
            sigwait(&stops, &sig);
            service.Stop();
        });
        service.Serve();
        service.log().Line("stopped");
        // Serve also ends without a signal when the server fails: wake the stopper then.
        ::kill(::getpid(), SIGTERM);
        stopper.join();
    } catch (const std::exception& e) {
        std::cerr << "cardshop-service: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
