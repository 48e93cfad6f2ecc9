// Asynchronous HTTP GET; completions run on the main thread when the frame loop calls Poll.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct HttpResponse {
    long status = 0;  // HTTP status, 0 when no response arrived
    std::string body;
    std::string
        error;  // network-level failure (refused, time-out, body too large); empty when a response came

    bool IsSuccess() const { return error.empty() && status >= 200 && status < 300; }
    // The text to log for a failed request.
    std::string Describe() const;
};

// Extra request headers as (name, value) pairs, sent in order. An "Accept-Encoding" header also makes the
// client decode the compressed answer it asked for, so callers always see the plain body.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class IHttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    virtual ~IHttpClient() = default;
    void Get(const std::string& url, Completion done) { Get(url, HttpHeaders{}, std::move(done)); }
    virtual void Get(const std::string& url, const HttpHeaders& headers, Completion done) = 0;
    // Advances transfers and runs the completions of those that finished.
    virtual void Poll() = 0;
    virtual std::size_t PendingCount() const = 0;
};

// Scripted responses for tests: a request for a URL without a script fails as a refused connection.
class ScriptedHttpClient final : public IHttpClient {
public:
    using IHttpClient::Get;
    void SetResponse(const std::string& url, HttpResponse response) { _responses[url] = std::move(response); }
    void Get(const std::string& url, const HttpHeaders& headers, Completion done) override;
    void Poll() override;
    std::size_t PendingCount() const override { return _pending.size(); }
    const std::vector<std::string>& RequestedUrls() const { return _requested; }
    // The headers of each request, in the order of RequestedUrls.
    const std::vector<HttpHeaders>& RequestedHeaders() const { return _requestedHeaders; }

private:
    std::map<std::string, HttpResponse> _responses;
    std::vector<std::pair<std::string, Completion>> _pending;
    std::vector<std::string> _requested;
    std::vector<HttpHeaders> _requestedHeaders;
};
