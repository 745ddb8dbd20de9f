// A small HTTPS server for the tests: it listens on 127.0.0.1 on a free port, serves each connection
// on a thread of its own with the test certificate of tests/certs, answers from a table of paths and
// records every request target it receives.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace netholm::testing {

struct Answer {
    int status = 200;
    std::string body;
    bool announceLength = true;  // false: no Content-Length, the body ends when the connection closes
};

class TestServer {
public:
    TestServer();  // starts listening
    ~TestServer();  // stops and joins every thread
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    unsigned short Port() const { return port_; }
    // Answers `target` (path and query, as the request line has it); an unknown target gets 404.
    void Serve(const std::string& target, Answer answer);
    // Request targets received so far, in order.
    std::vector<std::string> Requests() const;

    static std::string CaFile();  // the PEM file of the CA that signed the server's certificate

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    unsigned short port_ = 0;
};

}  // namespace netholm::testing
