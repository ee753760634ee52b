#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace engine {

namespace {

// One exchange as the worker holds it: a copy of what to send, and what came back.
struct Transfer {
    std::shared_ptr<WebRequest> request;  // touched on the main thread only
    std::string method, url, body, caFile;
    std::vector<std::string> headerLines;
    long timeoutMs = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->received.size() + n > HttpClient::kMaxResponseBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->received.append(data, n);
    return n;
}

bool HasControl(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() { Stop(); }

    void Add(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(t));
        }
        curl_multi_wakeup(multi_);
    }

    void Stop() {
        if (!thread_.joinable()) return;
        stopping_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& t : active_) Release(*t);
        active_.clear();
        incoming_.clear();
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
        curl_global_cleanup();
    }

    std::atomic<int> inFlight{0};
    std::atomic<long> timeoutCapMs{0};  // 0: none

private:
    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi_, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }

    void Start(std::unique_ptr<Transfer> t) {
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!t->caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, t->caFile.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        long timeout = t->timeoutMs;
        if (const long cap = timeoutCapMs; cap > 0 && (timeout == 0 || timeout > cap)) timeout = cap;
        if (timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
        if (t->method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        } else if (t->method != "GET") {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t->method.c_str());
        }
        // curl adds "Expect: 100-continue" to larger posts; the answer is awaited whole instead.
        t->headerLines.push_back("Expect:");
        for (const auto& line : t->headerLines) t->headers = curl_slist_append(t->headers, line.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_multi_add_handle(multi_, e);
        active_.push_back(std::move(t));
    }

    void Finish(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        WebRequest::Result result;
        std::string error;
        if (t.tooLarge) {
            result = WebRequest::Result::DataProcessingError;
            error = "The answer is larger than the client takes";
        } else if (code != CURLE_OK) {
            result = WebRequest::Result::ConnectionError;
            error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            status = 0;
        } else if (status >= 300) {
            result = WebRequest::Result::ProtocolError;
            error = "HTTP/1.1 " + std::to_string(status);
        } else {
            result = WebRequest::Result::Success;
        }
        Deliver(t.request, result, status, std::move(t.received), std::move(error));
    }

    void Run() {
        while (!stopping_) {
            std::deque<std::unique_ptr<Transfer>> added;
            {
                std::lock_guard lock(mutex_);
                added.swap(incoming_);
            }
            for (auto& t : added) Start(std::move(t));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* done = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &done);
                const CURLcode code = msg->data.result;
                Finish(*done, code);
                Release(*done);
                std::erase_if(active_, [done](const auto& p) { return p.get() == done; });
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

public:
    static void Deliver(std::shared_ptr<WebRequest> request, WebRequest::Result result, long status, std::string text,
                        std::string error);

private:
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    std::vector<std::unique_ptr<Transfer>> active_;
};

std::mutex gSettingsMutex;
std::string gCaFile;
std::atomic<NetworkReachability> gReachability{NetworkReachability::ReachableViaLocalAreaNetwork};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

void Worker::Deliver(std::shared_ptr<WebRequest> request, WebRequest::Result result, long status, std::string text,
                     std::string error) {
    MainThreadQueue::Main().Post([request = std::move(request), result, status, text = std::move(text),
                                  error = std::move(error)]() mutable {
        request->responseCode = status;
        request->downloadText = std::move(text);
        request->error = std::move(error);
        request->result = result;
        if (result == WebRequest::Result::ConnectionError) gReachability = NetworkReachability::NotReachable;
        else gReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        --TheWorker().inFlight;
    });
}

// The host of an absolute http(s) address, without brackets, in lower case.
bool SplitAddress(const std::string& url, std::string& scheme, std::string& host) {
    const auto sep = url.find("://");
    if (sep == std::string::npos) return false;
    scheme = Lower(url.substr(0, sep));
    std::size_t start = sep + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return false;  // no credentials in addresses
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    host = Lower(host);
    return !host.empty();
}

}  // namespace

std::string HttpClient::CheckAddress(const std::string& url) {
    if (HasControl(url) || url.find(' ') != std::string::npos) return "The address holds spaces or control characters";
    std::string scheme, host;
    if (!SplitAddress(url, scheme, host)) return "Not an absolute http or https address: " + url;
    if (scheme == "https") return {};
    if (scheme == "http" && (host == "127.0.0.1" || host == "::1" || host == "localhost")) return {};
    if (scheme == "http") return "Plain http is only for the loopback host; use https: " + url;
    return "Only http and https addresses are requested: " + url;
}

void HttpClient::Send(const std::shared_ptr<WebRequest>& request) {
    Worker& worker = TheWorker();
    ++worker.inFlight;
    std::string refused = CheckAddress(request->url);
    for (const auto& [name, value] : request->headers())
        if (refused.empty() && (HasControl(name) || HasControl(value) || name.find(':') != std::string::npos || name.empty()))
            refused = "A request header holds a control character or a colon in its name";
    if (!refused.empty()) {
        Worker::Deliver(request, WebRequest::Result::ConnectionError, 0, {}, std::move(refused));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->method = request->method;
    t->url = request->url;
    t->body = request->body;
    t->timeoutMs = request->timeoutSeconds * 1000L;
    t->caFile = trustedCaFile();
    for (const auto& [name, value] : request->headers()) t->headerLines.push_back(name + ": " + value);
    worker.Add(std::move(t));
}

void HttpClient::SetTrustedCaFile(std::string path) {
    std::lock_guard lock(gSettingsMutex);
    gCaFile = std::move(path);
}

std::string HttpClient::trustedCaFile() {
    std::lock_guard lock(gSettingsMutex);
    return gCaFile;
}

NetworkReachability HttpClient::internetReachability() { return gReachability; }

void HttpClient::SetReachability(NetworkReachability reachability) { gReachability = reachability; }

void HttpClient::SetTimeoutCapForTests(std::optional<std::chrono::milliseconds> cap) {
    TheWorker().timeoutCapMs = cap ? static_cast<long>(cap->count()) : 0L;
}

int HttpClient::inFlight() { return TheWorker().inFlight; }

void HttpClient::Shutdown() { TheWorker().Stop(); }

}  // namespace engine
