#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/WebRequest.h"

namespace engine {

// Whether the services the game talks to can be reached: what the last finished exchange said.
enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The process's HTTP client (libcurl). Exchanges run on one worker thread and never block the
// frame; each one's outcome is set on the main thread (through the main-thread queue, which the
// loop pumps once a frame), so a routine simply waits until `isDone()`.
//
// What it will send: https to any host with the peer's certificate and host name verified
// against the system's CA store, or against the one CA file set with SetTrustedCaFile; plain
// http only to the loopback host (127.0.0.1, ::1, localhost). Redirects are never followed.
// Anything else is refused as a connection error without touching the network, as is a request
// whose address or headers hold control characters.
class HttpClient {
public:
    static void Send(const std::shared_ptr<WebRequest>& request);

    // Empty: the system's CA store.
    static void SetTrustedCaFile(std::string path);
    static std::string trustedCaFile();

    // Why an address may not be requested, or empty when it may.
    static std::string CheckAddress(const std::string& url);

    static NetworkReachability internetReachability();
    // Sets what the next exchange will revise (tests, and a fresh start).
    static void SetReachability(NetworkReachability reachability);

    // Answers larger than this are a data-processing error.
    static constexpr std::size_t kMaxResponseBytes = 4u << 20;

    // Tests: every exchange's time limit is at most this (nothing: the request's own).
    static void SetTimeoutCapForTests(std::optional<std::chrono::milliseconds> cap);
    // Exchanges started and not yet finished.
    static int inFlight();
    // Stops the worker; exchanges under way end as connection errors that are never delivered.
    static void Shutdown();
};

}  // namespace engine
