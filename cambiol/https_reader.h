// The rates service's reader over plat_net's HTTPS client: one server, one GET at a time, the whole
// answer read into one text. The server's certificate and host name are always checked; every step has
// a time-out so that a silent server never holds the window. Failures are kept as a number and a text
// for the message that shows them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/https_client.h"

// Where the rates service answers.
struct HttpsEndpoint {
    std::string host;    // host name or address, checked against the certificate
    std::string port = "443";
    std::string caFile;  // extra trusted certificates (PEM); empty: the system's trusted ones only
};

class CReadHtmlFile {
public:
    static constexpr std::size_t kMaxUnsizedAnswer = 400000;  // bytes, when no length is announced
    static constexpr unsigned kStepTimeoutMs = 10000;          // resolve, connect, greet, send, each read

    CReadHtmlFile();
    virtual ~CReadHtmlFile();
    CReadHtmlFile(const CReadHtmlFile&) = delete;
    CReadHtmlFile& operator=(const CReadHtmlFile&) = delete;

    // Opens the TLS connection; false (LastError set) when it fails.
    bool Connect(const HttpsEndpoint& endpoint);
    // Sends a GET for the path ("a/b?c", without the leading "/") and reads the answer's head; true for
    // status 200. Fails without a connection that was opened once. Another status makes LastError that status number.
    bool Get(const std::string& path);
    // Reads the body of the answer of the last Get. False for an answer shorter than announced, or one
    // without a length that passes kMaxUnsizedAnswer.
    virtual bool ReadAll(std::string& out);
    void CloseRequest();

    const std::string& GetStatus() const { return status_; }
    // The status number of the last refused request, or the internet error number of the last failure.
    int LastError() const { return lastError_; }
    const std::string& LastErrorText() const { return lastErrorText_; }
    // The server name as the cache and the messages show it (host, and ":port" when not 443).
    std::string ServerName() const;

protected:
    std::string path_;

private:
    void Fail(int error, const std::string& text);
    void Fail(const plat::net::HttpsError& error);

    HttpsEndpoint endpoint_;
    std::unique_ptr<plat::net::HttpsClient> client_;  // set once a connection was opened
    std::unique_ptr<plat::net::HttpsResponse> response_;
    std::string status_;
    int lastError_ = 0;
    std::string lastErrorText_;
};
