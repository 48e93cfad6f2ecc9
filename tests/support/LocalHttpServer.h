// A real HTTP server on 127.0.0.1 for tests, on its own thread, stopped with the object.
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/IHttpClient.h"

class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Register routes on server() first, then Start().
    httplib::Server& server() { return _server; }
    void Start() {
        port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!_thread.joinable())
            return;
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    int port = 0;

private:
    httplib::Server _server;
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
