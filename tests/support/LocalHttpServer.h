// A real HTTP (or HTTPS) server on 127.0.0.1 for tests, on its own thread, stopped with the object.
#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/IHttpClient.h"
#include "tests/support/TestCertificate.h"

class LocalHttpServer {
public:
    LocalHttpServer() : _server(std::make_unique<httplib::Server>()) {}
    // Serves HTTPS with this certificate (which must outlive the server).
    explicit LocalHttpServer(const TestCertificate& certificate)
        : _server(std::make_unique<httplib::SSLServer>(certificate.Cert(), certificate.Key())),
          _scheme("https") {}
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Register routes on server() first, then Start().
    httplib::Server& server() { return *_server; }
    void Start() {
        port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!_thread.joinable())
            return;
        _server->stop();
        _thread.join();
    }
    std::string Url(const std::string& path = "") const {
        return _scheme + "://127.0.0.1:" + std::to_string(port) + path;
    }

    int port = 0;

private:
    std::unique_ptr<httplib::Server> _server;
    std::string _scheme = "http";
    std::thread _thread;
};

// Polls `client` until it has no transfer left or `limit` passes; true when everything finished.
inline bool PollUntilIdle(IHttpClient& client, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return client.PendingCount() == 0;
}
