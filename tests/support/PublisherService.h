#pragma once
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/format/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/net/LocalServiceProcess.h"
#include "engine/testing/HeadlessGame.h"

namespace testsupport {

// The game's own publisher service, the real program, on a free loopback port with its data in
// the given folder and a record of every request (digests only) and every analytics event. The
// client it serves is "test-client" with a dummy secret; the game's HTTP client trusts its
// certificate while this object lives.
class PublisherService {
public:
    static constexpr const char* kClientId = "test-client";
    static constexpr const char* kClientSecret = "dummy-secret-for-tests";

    explicit PublisherService(std::string folder, std::vector<std::string> extraArgs = {}) : folder_(std::move(folder)) {
        std::vector<std::string> args{"--data", folder_, "--record"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::string error;
        process_ = engine::LocalServiceProcess::Start(
            CARDSHOP_SERVICE_PROGRAM, args,
            {{"CARDSHOP_CLIENT_ID", kClientId},
             {"CARDSHOP_CLIENT_SECRET", kClientSecret},
             {"CARDSHOP_ANALYTICS_WRITE_KEY", ""},
             {"CARDSHOP_SERVICE_CODE_FILE", sentCodeFile()}},
            error);
        if (!process_) throw std::runtime_error(error);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (process_->announcedAddress().empty()) {
            if (process_->outputEnded() || std::chrono::steady_clock::now() > until)
                throw std::runtime_error("the publisher service did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        base_ = process_->announcedAddress();
        engine::HttpClient::SetTrustedCaFile(certificate());
    }
    ~PublisherService() { engine::HttpClient::SetTrustedCaFile(""); }

    const std::string& base() const { return base_; }
    const std::string& folder() const { return folder_; }
    std::string certificate() const { return folder_ + "/tls-cert.pem"; }
    void Stop() { process_.reset(); }

    std::vector<engine::Json::Value> Requests() const { return Lines("requests.jsonl"); }
    std::vector<engine::Json::Value> Events() const { return Lines("events.jsonl"); }
    // The development file that receives each one-time code the service sends.
    std::string sentCodeFile() const { return folder_ + "/sent-code.txt"; }
    // The last one-time code the service sent, to whichever number.
    std::string LastCode() const {
        std::ifstream in(sentCodeFile());
        std::string code;
        std::getline(in, code);
        return code;
    }

private:
    std::vector<engine::Json::Value> Lines(const char* name) const {
        std::vector<engine::Json::Value> out;
        std::ifstream in(folder_ + "/" + name);
        for (std::string text; std::getline(in, text);)
            if (!text.empty()) out.push_back(engine::Json::Parse(text));
        return out;
    }

    std::string folder_, base_;
    std::unique_ptr<engine::LocalServiceProcess> process_;
};

// Steps the game frame by frame, letting real time pass for the network, until the condition
// holds or the real-time limit passes; answers whether it held.
template <class F>
bool PumpUntil(engine::test::HeadlessGame& game, F done, double seconds = 15.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
