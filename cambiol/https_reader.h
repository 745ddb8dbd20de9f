// A small HTTPS client for the rates service: one connection to one server, one GET at a time, the
// whole answer read into one text. The server's certificate and host name are always checked; every
// step has a time-out so that a silent server never holds the window.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

// Where the rates service answers.
struct HttpsEndpoint {
    std::string host;    // host name or address, checked against the certificate
    std::string port = "443";
    std::string caFile;  // extra trusted certificates (PEM); empty: the system's trusted ones only
};

class CReadHtmlFile {
public:
    static constexpr std::size_t kMaxUnsizedAnswer = 400000;  // bytes, when no length is announced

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

    const std::string& GetServer() const { return endpoint_.host; }
    const std::string& GetStatus() const { return status_; }
    const std::string& GetPath() const { return path_; }
    // The status number of the last refused request, or the system or TLS error of the last failure.
    int LastError() const { return lastError_; }
    const std::string& LastErrorText() const { return lastErrorText_; }
    // The server name as the cache and the messages show it (host, and ":port" when not 443).
    std::string ServerName() const;

    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

protected:
    std::string path_;

private:
    struct Connection;
    void Fail(int error, const std::string& text);

    HttpsEndpoint endpoint_;
    std::unique_ptr<Connection> connection_;
    bool connectedOnce_ = false;  // a later request may open the connection again
    std::string status_;
    int lastError_ = 0;
    std::string lastErrorText_;
    std::chrono::milliseconds timeout_{std::chrono::seconds(10)};  // per step: resolve, connect, greet, send, read
};
