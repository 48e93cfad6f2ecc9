// Requests of a build without a network fail as a refused connection would, never inside the caller.
#include "platform/OfflineHttpClient.h"

#include "platform/Log.h"

void OfflineHttpClient::Get(const std::string& url, const HttpHeaders&, Completion done) {
    Log::Infof("HTTP GET {} not sent: {}", url, _reason);
    _pending.push_back(std::move(done));
}

void OfflineHttpClient::Poll() {
    auto pending = std::move(_pending);
    _pending.clear();
    HttpResponse failed;
    failed.error = _reason;
    for (auto& done : pending)
        done(failed);
}
