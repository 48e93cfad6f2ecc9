// HTTP GET on curl's multi interface, advanced from the frame loop; no threads.
#pragma once

#include <memory>
#include <string>

#include "platform/IHttpClient.h"

struct CurlHttpOptions {
    long timeoutSeconds = 20;
    long connectTimeoutSeconds = 10;
    std::size_t maxBodyBytes = 8u << 20;  // larger answers are abandoned as errors
    // A certificate file to trust instead of the system's (tests with their own HTTPS server); empty: none.
    std::string caFile;
    // The curl library, loaded by the first request; when it cannot be loaded every request fails with why.
    std::string library = "libcurl.so.4";
};

// An https request follows redirects only to https addresses: a redirect to http is refused as an error, so
// nothing asked for over TLS is ever fetched in the clear.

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
