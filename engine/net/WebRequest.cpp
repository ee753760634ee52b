#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto request = std::make_shared<WebRequest>();
    request->url = std::move(url);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, const std::string& contentType) {
    auto request = std::make_shared<WebRequest>();
    request->method = "POST";
    request->url = std::move(url);
    request->body = std::move(body);
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    for (auto& [n, v] : headers_)
        if (SameName(n, name)) {
            v = value;
            return;
        }
    headers_.emplace_back(name, value);
}

std::string WebRequest::GetRequestHeader(const std::string& name) const {
    for (const auto& [n, v] : headers_)
        if (SameName(n, name)) return v;
    return {};
}

}  // namespace engine
