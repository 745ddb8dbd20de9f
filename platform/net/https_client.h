// A small HTTPS client over Boost.Beast and OpenSSL: one request per TLS connection, the answer's head
// read at once and its body streamed in parts or read whole up to a cap. Certificates are always checked
// against the system's trust store (plus one extra CA file when a test setting names it) and against the
// host name; nothing turns the checks off. Every failure is an HttpsError that says which kind it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace plat::net {

// Why an exchange failed, for callers that tell the failures apart.
enum class HttpsFailure {
    NameNotResolved,       // the host name has no address
    CannotConnect,         // nothing accepted the connection
    Timeout,               // one step took longer than HttpsOptions::timeoutMs
    UntrustedCertificate,  // the chain leads to no trusted CA, or the extra CA file cannot be read
    CertificateName,       // the certificate is not for the host asked for
    CertificateDate,       // the certificate has expired or is not valid yet
    SecureChannel,         // the TLS handshake failed for another reason
    ConnectionAborted,     // the connection broke while the request was sent or the answer read
    InvalidAnswer,         // the answer is not well-formed HTTP, or it ended before its announced length
    AnswerTooLong,         // the answer holds more than the caller's cap
};

class HttpsError : public std::runtime_error {
public:
    HttpsError(HttpsFailure failure, const std::string& what) : std::runtime_error(what), failure_(failure) {}
    HttpsFailure Failure() const { return failure_; }

private:
    HttpsFailure failure_;
};

struct HttpsOptions {
    std::string host;            // name or address the certificate must carry
    std::uint16_t port = 443;
    std::string extraCaFile;     // PEM file of a further trusted CA, for a test server; empty = the system's store
    std::string userAgent;       // sent as User-Agent
    unsigned timeoutMs = 30000;  // for each step: connect, handshake, each write or read
};

class HttpsConnection;

// One answer: status and head are there when the request returns; the body is read from the stream.
class HttpsResponse {
public:
    ~HttpsResponse();
    HttpsResponse(const HttpsResponse&) = delete;
    HttpsResponse& operator=(const HttpsResponse&) = delete;

    int Status() const { return status_; }
    // The announced Content-Length; nothing when the answer announces none.
    std::optional<std::uint64_t> ContentLength() const { return length_; }
    // Reads up to `count` bytes of the body; 0 at its end. Throws HttpsError.
    std::size_t Read(char* buffer, std::size_t count);
    // Reads the rest of the body; throws HttpsError (AnswerTooLong) when it holds more than `cap` bytes.
    std::string ReadAll(std::size_t cap);

private:
    friend class HttpsClient;
    HttpsResponse(std::unique_ptr<HttpsConnection> connection, int status, std::optional<std::uint64_t> length);
    std::unique_ptr<HttpsConnection> connection_;
    int status_;
    std::optional<std::uint64_t> length_;
};

class HttpsClient {
public:
    explicit HttpsClient(HttpsOptions options);
    ~HttpsClient();
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;

    const HttpsOptions& Options() const { return options_; }
    // Opens a checked TLS connection to the host, kept for the next request. Throws HttpsError.
    void Connect();
    // Sends "GET target" (target begins with '/') and reads the answer's head; the body stays to be read.
    // Uses the connection Connect opened, else opens one. Throws HttpsError.
    std::unique_ptr<HttpsResponse> Get(const std::string& target);
    // Sends "POST target" with `body` as it stands (a Content-Length, no Content-Type); otherwise as Get.
    std::unique_ptr<HttpsResponse> Post(const std::string& target, const std::string& body);

private:
    std::unique_ptr<HttpsResponse> Send(bool post, const std::string& target, const std::string& body);

    HttpsOptions options_;
    std::unique_ptr<HttpsConnection> ready_;
};

}  // namespace plat::net
