// An HTTP client for a build without a network: every request fails, at the next poll, with the reason.
#pragma once

#include <string>
#include <vector>

#include "platform/IHttpClient.h"

class OfflineHttpClient final : public IHttpClient {
public:
    explicit OfflineHttpClient(std::string reason) : _reason(std::move(reason)) {}
    using IHttpClient::Get;
    void Get(const std::string& url, const HttpHeaders& headers, Completion done) override;
    void Poll() override;
    std::size_t PendingCount() const override { return _pending.size(); }

private:
    std::string _reason;
    std::vector<Completion> _pending;
};
