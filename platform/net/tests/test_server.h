// A loopback HTTPS server for the tests of every program that speaks HTTPS: it listens on 127.0.0.1 on a
// free port, serves each connection on a thread of its own with one of the committed test certificates,
// answers from a table of request targets and records every request it receives.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace plat::net::testing {

// The certificate the server shows. The test CA (CaFile) signed Trusted and OtherName.
enum class TestCertificate {
    Trusted,    // for the address 127.0.0.1
    OtherName,  // for the name elsewhere.invalid only
    Stranger,   // for 127.0.0.1, self-signed: no trusted CA vouches for it
};

struct Answer {
    int status = 200;
    std::string body;
    bool announceLength = true;  // false: no Content-Length, the body ends when the connection closes
    std::size_t cutAfter = std::string::npos;  // bytes of the body sent before the server closes the connection
};

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query, as the request line has them
    std::string userAgent;
    bool hasContentType = false;
    std::string body;
};

class TestServer {
public:
    explicit TestServer(TestCertificate certificate = TestCertificate::Trusted);  // starts listening
    ~TestServer();  // stops and joins every thread
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    unsigned short Port() const { return port_; }
    // Answers `target` with `answer`.
    void Serve(const std::string& target, Answer answer);
    // Answers every target that Serve did not name; until then they get 404 "not here".
    void ServeOthers(Answer answer);
    // Requests received so far, in order; Targets gives their targets alone.
    std::vector<RecordedRequest> Requests() const;
    std::vector<std::string> Targets() const;

    static std::string CaFile();  // the PEM file of the test CA

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    unsigned short port_ = 0;
};

// A loopback port on which nothing listens.
unsigned short ClosedPort();

}  // namespace plat::net::testing
