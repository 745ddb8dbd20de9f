// A small HTTPS client over Boost.Beast and OpenSSL: one GET per TLS connection, the answer's head read
// at once and its body streamed in parts or read whole up to a cap. Certificates are always checked
// against the system's trust store (plus one extra CA file when a setting names it) and against the
// host name; there is no way to turn the checks off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace netholm {

// Every failure of the network, TLS or HTTP layer: no connection, a refused certificate, a time-out, a
// malformed or cut answer, an answer beyond its cap.
class HttpsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HttpsOptions {
    std::string host;             // name or address the certificate must carry
    std::uint16_t port = 443;
    std::string extraCaFile;      // PEM file of a further trusted CA; empty = the system's store only
    std::string userAgent;        // sent as User-Agent
    unsigned timeoutMs = 30000;   // for each step: connect, handshake, each read or write
};

class HttpsConnection;

// One answer: status and head are there when Get returns; the body is read from the stream.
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
    // Reads the rest of the body; throws HttpsError when it holds more than `cap` bytes.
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
    // Opens a checked TLS connection to the host, kept for the next Get. Throws HttpsError.
    void Connect();
    // Sends "GET target" (target begins with '/') and reads the answer's head; the body stays to be
    // read. Uses the connection Connect opened, else opens one. Throws HttpsError.
    std::unique_ptr<HttpsResponse> Get(const std::string& target);

private:
    HttpsOptions options_;
    std::unique_ptr<HttpsConnection> ready_;
};

// Percent-escapes every byte of a query value other than letters, digits and "-._~".
std::string EscapeQueryValue(const std::string& value);

}  // namespace netholm
