// HTTP GET on curl's multi interface, advanced from the frame loop; no threads.
#pragma once

#include <memory>

#include "platform/IHttpClient.h"

struct CurlHttpOptions {
    long timeoutSeconds = 20;
    long connectTimeoutSeconds = 10;
    std::size_t maxBodyBytes = 8u << 20;  // larger answers are abandoned as errors
};

class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    using IHttpClient::Get;
    void Get(const std::string& url, const HttpHeaders& headers, Completion done) override;
    void Poll() override;
    std::size_t PendingCount() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
