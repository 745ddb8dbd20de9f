// A local HTTPS server for the upload tests: it listens on 127.0.0.1 with a certificate made for the
// test, records each request and gives one fixed answer. Certificates are made with the openssl
// program into the test's own temporary folder.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace faultpost::test {

// A self-signed certificate and its key; `name` becomes its subject alternative name ("IP:127.0.0.1",
// "DNS:elsewhere.invalid").
struct TestCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
};
TestCertificate MakeCertificate(const std::filesystem::path& folder, const std::string& stem, const std::string& name);

struct RecordedRequest {
    std::string method;
    std::string target;
    std::string userAgent;
    bool hasContentType = false;
    std::string body;
};

class TestHttpsServer {
public:
    TestHttpsServer(const TestCertificate& certificate, int status, std::string answer);
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    unsigned short Port() const { return m_port; }
    std::vector<RecordedRequest> Requests() const;

private:
    void Serve();

    TestCertificate m_certificate;
    int m_status;
    std::string m_answer;
    unsigned short m_port = 0;
    std::condition_variable m_ready;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
    std::thread m_thread;
};

// A loopback port on which nothing listens.
unsigned short ClosedPort();

}  // namespace faultpost::test
