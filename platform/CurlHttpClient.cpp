// HTTP GET on curl's multi interface.
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <strings.h>

#include <cctype>
#include <list>
#include <memory>
#include <string_view>

#include "platform/CurlLibrary.h"

namespace {
// Runs HTTP GET requests without blocking: Get queues a Transfer, and repeated calls of Poll move
// the data and call the completions. A request that cannot be set up waits in the same list with a
// failure text, so its completion also comes from Poll and not from inside Get. The list owns the
// requests while curl holds raw pointers to them, so an entry must stay in place until its easy
// handle is cleaned up. Destroying the client drops pending requests without calling their
// completions.
struct HeaderListFree {
    const CurlLibrary* curl = nullptr;
    void operator()(curl_slist* list) const { curl->slist_free_all(list); }
};

// Curl writes into body and errorText and reads the header list while the transfer runs, so all of
// them live here beside the handle.
struct Transfer {
    CURL* easy = nullptr;
    std::string url;
    bool secure = false;  // asked for over https
    std::string body;
    bool tooLarge = false;
    std::size_t maxBody = 0;
    char errorText[CURL_ERROR_SIZE] = {};
    IHttpClient::Completion done;
    std::unique_ptr<curl_slist, HeaderListFree> headers;
    std::string failure;  // set when the request could not be made at all: reported by the next poll
};

bool IsHeader(const std::string& name, const char* wanted) {
    return strcasecmp(name.c_str(), wanted) == 0;
}

// The size is tested before appending, so body never exceeds maxBody: with a limit of 10 and 8
// bytes held, a chunk of 3 is refused and 8 remain. tooLarge lets Poll tell this abort from other
// write errors.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    t->body.append(data, n);
    return n;
}

bool IsHttps(const std::string& url) {
    constexpr std::string_view SCHEME = "https://";
    if (url.size() < SCHEME.size())
        return false;
    for (std::size_t i = 0; i < SCHEME.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != SCHEME[i])
            return false;
    return true;
}
}  // namespace

struct CurlHttpClient::Impl {
    CurlHttpOptions options;
    const CurlLibrary* curl = nullptr;  // loaded by the first request
    CURLM* multi = nullptr;
    std::list<Transfer> transfers;  // stable addresses for curl's private pointers

    // The library and the multi handle, made on first use; false with `error` set when they cannot be.
    bool Ready(std::string& error) {
        // Each part is made only while it is still null, so a later Get tries again after a
        // failure and otherwise reuses what exists.
        if (!curl)
            curl = CurlLibrary::Load(options.library, error);
        if (curl && !multi && !(multi = curl->multi_init()))
            error = "curl cannot make a multi handle";
        return multi != nullptr;
    }
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : _impl(std::make_unique<Impl>()) {
    _impl->options = std::move(options);
}

CurlHttpClient::~CurlHttpClient() {
    if (!_impl->curl)
        return;
    for (auto& t : _impl->transfers)
        if (t.easy) {
            // Curl wants this order: take the easy handle out of the multi handle, clean it up,
            // and clean up the multi handle last.
            _impl->curl->multi_remove_handle(_impl->multi, t.easy);
            _impl->curl->easy_cleanup(t.easy);
        }
    _impl->transfers.clear();  // their header lists go before the multi handle
    if (_impl->multi)
        _impl->curl->multi_cleanup(_impl->multi);
}

void CurlHttpClient::Get(const std::string& url, const HttpHeaders& headers, Completion done) {
    // Built directly in the list, because the address of t is handed to curl below and must not
    // change.
    Transfer& t = _impl->transfers.emplace_back();
    t.url = url;
    t.done = std::move(done);
    t.maxBody = _impl->options.maxBodyBytes;
    std::string error;
    if (!_impl->Ready(error) || !(t.easy = _impl->curl->easy_init())) {
        // The entry stays in the list with its reason, and the next Poll reports it.
        t.failure =
            "HTTP is not available: " + (error.empty() ? std::string("curl cannot make a handle") : error);
        return;
    }
    const CurlLibrary& c = *_impl->curl;
    // The deleter calls into the loaded library, so it is set here, before the first header is
    // appended.
    t.headers = std::unique_ptr<curl_slist, HeaderListFree>(nullptr, HeaderListFree{&c});
    c.easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
    c.easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    c.easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
    c.easy_setopt(t.easy, CURLOPT_MAXREDIRS, 5L);
    c.easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    t.secure = IsHttps(url);
    // A request begun over https may only be redirected to https; one begun over http may go to
    // either. Poll gives a refused redirect its own message.
    c.easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, t.secure ? "https" : "http,https");
    if (!_impl->options.caFile.empty())
        c.easy_setopt(t.easy, CURLOPT_CAINFO, _impl->options.caFile.c_str());
    // Keeps curl from using signals for timeouts, which would be unsafe in a process with several
    // threads.
    c.easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(t.easy, CURLOPT_TIMEOUT, _impl->options.timeoutSeconds);
    c.easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT, _impl->options.connectTimeoutSeconds);
    // Stops a response whose announced size is too large; OnData catches one that announces no
    // size.
    c.easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_impl->options.maxBodyBytes));
    c.easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, OnData);
    c.easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    c.easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    c.easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    for (const auto& [name, value] : headers) {
        if (IsHeader(name, "Accept-Encoding")) {
            // curl sends it and decodes the answer; a raw header would hand the caller compressed bytes.
            c.easy_setopt(t.easy, CURLOPT_ACCEPT_ENCODING, value.c_str());
            continue;
        }
        const std::string line = name + ": " + value;
        // On failure curl returns null and leaves the list as it was.
        if (curl_slist* grown = c.slist_append(t.headers.get(), line.c_str())) {
            (void)t.headers.release();
            // Appending to a non-empty list returns the same head, so without the release above,
            // reset would free the list that was just extended.
            t.headers.reset(grown);
        }
    }
    if (t.headers)
        c.easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers.get());
    // Only registers the transfer; data moves when Poll calls multi_perform.
    c.multi_add_handle(_impl->multi, t.easy);
}

void CurlHttpClient::Poll() {
    // Requests that could not be made are answered first, as errors, from the frame loop like the rest.
    for (auto it = _impl->transfers.begin(); it != _impl->transfers.end();) {
        if (it->failure.empty()) {
            ++it;
            continue;
        }
        HttpResponse response;
        response.error = std::move(it->failure);
        // Moved out first, because erase destroys the entry. The completion runs last and may call
        // Get, which leaves it valid, as list insertion moves no element.
        auto done = std::move(it->done);
        it = _impl->transfers.erase(it);
        if (done)
            done(response);  // may start new requests, appended behind `it`
    }
    if (!_impl->multi)
        return;
    const CurlLibrary& c = *_impl->curl;
    int running = 0;
    // Does what is possible now and returns without waiting, so requests advance only as long as
    // Poll keeps being called.
    c.multi_perform(_impl->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = c.multi_info_read(_impl->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        Transfer* t = nullptr;
        c.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        HttpResponse response;
        // Tested first, since an abort by OnData would otherwise show up as a general write error.
        if (t->tooLarge || msg->data.result == CURLE_FILESIZE_EXCEEDED) {
            response.error = "response larger than " + std::to_string(_impl->options.maxBodyBytes) + " bytes";
        } else if (t->secure && msg->data.result == CURLE_UNSUPPORTED_PROTOCOL) {
            char* target = nullptr;
            c.easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &target);
            response.error = std::string("redirect from https to a plain address refused") +
                             (target ? std::string(": ") + target : std::string());
        } else if (msg->data.result != CURLE_OK) {
            response.error = t->errorText[0] ? t->errorText : c.easy_strerror(msg->data.result);
        } else {
            // An answer such as 404 also arrives here, with its status and body and an empty
            // error; callers have to check the status themselves.
            c.easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(t->body);
        }
        // msg is no longer valid once its handle is removed, so the result is read before this
        // point.
        c.multi_remove_handle(_impl->multi, t->easy);
        c.easy_cleanup(t->easy);
        auto done = std::move(t->done);
        // Finds the entry by address and destroys it, so t must not be used afterwards; done was
        // moved out for that reason.
        _impl->transfers.remove_if([t](const Transfer& x) { return &x == t; });
        if (done)
            done(response);  // may start new requests
    }
}

// Counts requests whose completion has not been called yet, including those that could not be set
// up. Inside a completion its own request is already gone from the count.
std::size_t CurlHttpClient::PendingCount() const {
    return _impl->transfers.size();
}
