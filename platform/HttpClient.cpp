// Scripted HTTP client for tests and the shared response text.
#include <fmt/format.h>

#include "platform/IHttpClient.h"

std::string HttpResponse::Describe() const {
    // An error text wins over the status, which is 0 when no response arrived.
    if (!error.empty())
        return error;
    return fmt::format("HTTP status {}", status);
}

void ScriptedHttpClient::Get(const std::string& url, const HttpHeaders& headers, Completion done) {
    _requested.push_back(url);
    _requestedHeaders.push_back(headers);
    _pending.emplace_back(url, std::move(done));
}

void ScriptedHttpClient::Poll() {
    // Taking the list out first lets a completion call Get: the new request lands in _pending and
    // waits for the next Poll, instead of invalidating this loop's iterators.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [url, done] : pending) {
        auto it = _responses.find(url);
        if (it != _responses.end()) {
            done(it->second);
        } else {
            HttpResponse refused;
            refused.error = "Couldn't connect to server";
            done(refused);
        }
    }
}
