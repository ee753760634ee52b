#include "engine/net/LoopbackRedirectListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

namespace engine {

namespace {

constexpr std::size_t kMaxRequest = 16 * 1024;
constexpr int kSliceMs = 50;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

void Reply(int fd, const char* status, const std::string& body) {
    const std::string answer = std::string("HTTP/1.1 ") + status +
                               "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
                               "Content-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n" + body;
    std::size_t sent = 0;
    while (sent < answer.size()) {
        const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
}

// The request line's target, read within a second; nothing for a slow or malformed request.
std::optional<std::string> ReadTarget(int fd) {
    std::string request;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    if (request.rfind("GET ", 0) != 0) return std::nullopt;
    const auto end = request.find(' ', 4);
    if (end == std::string::npos) return std::nullopt;
    return request.substr(4, end - 4);
}

}  // namespace

std::map<std::string, std::string> LoopbackRedirectListener::ParseQuery(const std::string& query) {
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    while (start <= query.size()) {
        const auto amp = query.find('&', start);
        const std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            const std::string key = Decode(pair.substr(0, eq));
            // The first value of a key counts: a repeated key cannot replace it.
            out.emplace(key, eq == std::string::npos ? std::string() : Decode(pair.substr(eq + 1)));
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

LoopbackRedirectListener::~LoopbackRedirectListener() { Cancel(); }

bool LoopbackRedirectListener::Start(const std::string& path, double timeoutSeconds, std::string* error) {
    Cancel();
    stop_ = false;
    {
        std::lock_guard lock(mutex_);
        outcome_ = Outcome::Waiting;
        query_.clear();
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (error) *error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        Finish(Outcome::Failed);
        return false;
    }
    port_ = ntohs(address.sin_port);
    path_ = path;
    thread_ = std::thread([this, fd, path, timeoutSeconds] { Run(fd, path, timeoutSeconds); });
    return true;
}

std::string LoopbackRedirectListener::redirectUri() const { return "http://127.0.0.1:" + std::to_string(port_) + path_; }

void LoopbackRedirectListener::Run(int listener, std::string path, double timeoutSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!stop_) {
        if (std::chrono::steady_clock::now() >= until) {
            Finish(Outcome::TimedOut);
            break;
        }
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (fd < 0) continue;
        if (peer.sin_family != AF_INET || peer.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) {
            ::close(fd);
            continue;
        }
        const auto target = ReadTarget(fd);
        const std::string route = target ? target->substr(0, target->find('?')) : std::string();
        if (!target || route != path) {
            // Not the redirect (a browser's icon request, a stray probe): answered and ignored.
            Reply(fd, "404 Not Found", "<!doctype html><title>Not found</title>");
            ::close(fd);
            continue;
        }
        const auto q = target->find('?');
        auto query = ParseQuery(q == std::string::npos ? std::string() : target->substr(q + 1));
        Reply(fd, "200 OK",
              "<!doctype html><meta charset=utf-8><title>Card Shop</title>"
              "<body style=\"font-family:sans-serif;text-align:center;margin-top:15%\">"
              "<h1>You can go back to the game now.</h1><p>This page can be closed.</p></body>");
        ::close(fd);
        {
            std::lock_guard lock(mutex_);
            query_ = std::move(query);
        }
        Finish(Outcome::Called);
        break;
    }
    ::close(listener);
}

void LoopbackRedirectListener::Finish(Outcome outcome) {
    std::lock_guard lock(mutex_);
    if (outcome_ == Outcome::Waiting) outcome_ = outcome;
}

LoopbackRedirectListener::Outcome LoopbackRedirectListener::outcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

std::map<std::string, std::string> LoopbackRedirectListener::query() const {
    std::lock_guard lock(mutex_);
    return query_;
}

void LoopbackRedirectListener::Cancel() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    Finish(Outcome::Cancelled);
}

}  // namespace engine
