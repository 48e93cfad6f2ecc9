// Real HTTP on 127.0.0.1: success, error status, refused connection, time-out, oversized bodies, request
// headers, and no redirect from https to http.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/CurlHttpClient.h"
#include "platform/FileSystem.h"
#include "tests/support/LocalHttpServer.h"

namespace {
// Runs the curl client against in-process HTTP servers, so that status codes, limits, headers and
// redirects are tested over real sockets. The client is asynchronous: a request is queued by Get
// and its callback runs from Poll, and a helper here turns that pair into one blocking call.
// Handlers run on the server's side while the test thread polls, so state they share is either
// atomic or read after the server has stopped. Routes are registered before a server starts.
struct LocalServer : LocalHttpServer {
    LocalServer() {
        server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 64 KiB is four times the 16 KiB body limit the test sets, so the client has to give
            // up partway through.
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // 2.5 seconds outlasts the client's time-out of 1 second, yet is short enough not to
            // hold up the server's shutdown for long.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content("late", "text/plain");
        });
        Start();
    }
};

// Queues the request, then polls every 5 ms until the callback has copied the response out. If no
// answer comes in time, the check on `done` fails with the address, and the caller gets a
// default-constructed response.
HttpResponse Fetch(CurlHttpClient& client, const std::string& url, const HttpHeaders& headers = {}) {
    HttpResponse result;
    bool done = false;
    client.Get(url, headers, [&](const HttpResponse& r) {
        result = r;
        done = true;
    });
    // 20 seconds is far above the 1 second time-out used in the first test, so reaching it means
    // that the callback never came, not that the server was slow.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(done) << url;
    return result;
}
}  // namespace

TEST(CurlHttpClient, ResponsesAndFailures) {
    LocalServer server;
    CurlHttpOptions options;
    options.timeoutSeconds = 1;
    options.maxBodyBytes = 16 * 1024;
    CurlHttpClient client(options);

    auto ok = Fetch(client, server.Url("/ok"));
    EXPECT_TRUE(ok.IsSuccess());
    EXPECT_EQ(ok.body, "hello");

    auto missing = Fetch(client, server.Url("/missing"));
    EXPECT_FALSE(missing.IsSuccess());
    // A 404 is a completed exchange: the status is kept for the caller even though the request
    // does not count as a success.
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.Describe(), "HTTP status 404");

    auto big = Fetch(client, server.Url("/big"));
    EXPECT_FALSE(big.IsSuccess());
    // The part received before the limit was hit must not reach the caller as if it were the whole
    // body.
    EXPECT_TRUE(big.body.empty());
    EXPECT_NE(big.error.find("larger than"), std::string::npos) << big.error;

    auto slow = Fetch(client, server.Url("/slow"));
    EXPECT_FALSE(slow.IsSuccess());
    EXPECT_FALSE(slow.error.empty());

    // The four requests above have been answered, so a count other than zero would mean that a
    // finished request was left in the client's books.
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(CurlHttpClient, RefusedConnectionAndBadScheme) {
    // A port that was free a moment ago and has nobody listening on it.
    int freePort = 0;
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which asks the kernel to pick a free one.
        // getsockname then reads back the choice, and as listen is not called, a connection to
        // that port is refused once the socket is closed.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        freePort = ntohs(addr.sin_port);
        close(fd);
    }
    CurlHttpClient client;
    auto refused = Fetch(client, "http://127.0.0.1:" + std::to_string(freePort) + "/x");
    EXPECT_FALSE(refused.IsSuccess());
    EXPECT_FALSE(refused.error.empty());
    // libcurl itself can read file addresses, so the empty body matters as much as the failure: no
    // local content may come back through an HTTP client.
    auto file = Fetch(client, "file:///etc/passwd");
    EXPECT_FALSE(file.IsSuccess());
    EXPECT_TRUE(file.body.empty());
}

TEST(CurlHttpClient, WithoutTheLibraryEveryRequestFailsOnTheNextPollAndSaysWhy) {
    CurlHttpOptions options;
    options.library = "libcurl-not-installed.so.4";
    CurlHttpClient client(options);
    bool answered = false;
    HttpResponse first;
    // Nothing is expected to listen on port 1 either, so a failure alone would prove little. The
    // check for the library's name in the error tells the missing library from a refused
    // connection.
    client.Get("http://127.0.0.1:1/x", {}, [&](const HttpResponse& r) {
        first = r;
        answered = true;
    });
    EXPECT_FALSE(answered) << "answered from the frame loop, never inside Get";
    // The request is queued although it cannot be sent, so the caller sees the same order of
    // events as with a working library.
    EXPECT_EQ(client.PendingCount(), 1u);
    client.Poll();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(first.IsSuccess());
    EXPECT_NE(first.error.find("libcurl-not-installed.so.4"), std::string::npos) << first.error;
    EXPECT_EQ(client.PendingCount(), 0u);
    // A later request tries again and fails the same way; the client stays usable.
    auto second = Fetch(client, "http://127.0.0.1:1/y");
    EXPECT_NE(second.error.find("HTTP is not available"), std::string::npos) << second.error;
}

TEST(CurlHttpClient, SendsRequestHeadersAndDecodesTheEncodingItAskedFor) {
    LocalHttpServer server;
    httplib::Headers seen;
    const std::string page(4096, 'w');  // long enough for the server to compress it
    server.server().Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
        // Each request overwrites `seen`, so the first check reads the headers of the plain
        // request and the later ones those of the request with headers.
        seen = req.headers;
        res.set_content(page, "text/html");
    });
    server.Start();
    // Held by pointer so that the test can destroy the client before it stops the server.
    auto client = std::make_unique<CurlHttpClient>();

    auto plain = Fetch(*client, server.Url("/page"));
    EXPECT_EQ(plain.body, page);
    EXPECT_EQ(seen.count("Accept-Encoding"), 0u) << "nothing asked for, nothing sent";

    auto asked = Fetch(*client, server.Url("/page"),
                       {{"Accept", "*/*"}, {"Accept-Encoding", "gzip, deflate"}, {"User-Agent", "tool/1"}});
    client.reset();  // its kept-alive connection would hold the server's stop
    server.Stop();   // and the handler's thread is done with `seen`
    ASSERT_TRUE(asked.IsSuccess()) << asked.Describe();
    EXPECT_EQ(asked.body, page) << "a compressed answer reaches the caller decoded";
    const auto header = [&](const char* name) {
        auto it = seen.find(name);
        return it == seen.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(header("Accept"), "*/*");
    EXPECT_EQ(header("Accept-Encoding"), "gzip, deflate");
    EXPECT_EQ(header("User-Agent"), "tool/1");
}

TEST(CurlHttpClient, AnHttpsRequestIsNeverRedirectedToPlainHttp) {
    TempFileSystem files;
    // The folder comes first because the certificate's file goes inside it.
    FileSystem::CreateDirectories(files.DataFolder());
    const TestCertificate certificate(files.DataFolder() / "server.pem");
    // Atomic because the handler counts on the server's thread while the test thread reads.
    std::atomic<int> plainHits{0};
    LocalHttpServer plain;
    plain.server().Get("/ok", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("in the clear", "text/plain");
    });
    plain.server().Get("/to-ok", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(plain.Url("/ok"));
    });
    plain.Start();
    LocalHttpServer secure(certificate);
    secure.server().Get("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    secure.server().Get("/to-http", [&](const httplib::Request&, httplib::Response& res) {
        // The target address is built when the request arrives, by which time the plain server is
        // running.
        res.set_redirect(plain.Url("/ok"));
    });
    secure.server().Get("/to-https", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(secure.Url("/secret"));
    });
    secure.Start();
    CurlHttpOptions options;
    // The test server's certificate is named as the authority, since no public authority signed
    // it.
    options.caFile = certificate.PemPath().string();
    CurlHttpClient client(options);

    // These two fetches are the controls. They show that the certificate is accepted and that a
    // redirect from https to https is followed, so the failure below can only come from the change
    // of scheme.
    const auto direct = Fetch(client, secure.Url("/secret"));
    EXPECT_TRUE(direct.IsSuccess()) << direct.Describe();
    EXPECT_EQ(direct.body, "secret");
    const auto staysSecure = Fetch(client, secure.Url("/to-https"));
    EXPECT_TRUE(staysSecure.IsSuccess()) << staysSecure.Describe();
    EXPECT_EQ(staysSecure.body, "secret");

    const auto downgraded = Fetch(client, secure.Url("/to-http"));
    EXPECT_FALSE(downgraded.IsSuccess());
    EXPECT_TRUE(downgraded.body.empty());
    EXPECT_NE(downgraded.error.find("redirect from https to a plain address refused"), std::string::npos)
        << downgraded.error;
    // This check has to come before the next fetch, which follows a redirect to the same "/ok"
    // handler and raises the count.
    EXPECT_EQ(plainHits, 0) << "the plain address was never asked";

    const auto plainRedirect = Fetch(client, plain.Url("/to-ok"));  // plain to plain is followed as before
    EXPECT_TRUE(plainRedirect.IsSuccess()) << plainRedirect.Describe();
    EXPECT_EQ(plainRedirect.body, "in the clear");
}
