// HTTPS GET over Beast: each step runs as an asynchronous operation on a private io_context so that
// the stream's time-out applies, and the caller waits for it; nothing runs in the background.
#include "netholm/https_client.h"

#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>

namespace netholm {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// Every failure leaves through HttpsError, with the step's description followed by the system's
// message for the error code.
[[noreturn]] void Fail(const std::string& what, const error_code& ec)
{
    throw HttpsError(what + ": " + ec.message());
}

// The TLS settings; a stream copies them when it is made, so they are complete before any stream.
ssl::context MakeContext(const HttpsOptions& options)
{
    // Peer verification is required, and a server without a certificate fails the handshake. An
    // extra CA file is added to the system's store, and a file that cannot be read throws at once.
    ssl::context context(ssl::context::tls_client);
    context.set_verify_mode(ssl::verify_peer | ssl::verify_fail_if_no_peer_cert);
    error_code ec;
    context.set_default_verify_paths(ec);
    if (!options.extraCaFile.empty()) {
        context.load_verify_file(options.extraCaFile, ec);
        if (ec)
            Fail("cannot read the trusted CA file " + options.extraCaFile, ec);
    }
    return context;
}

}  // namespace

// One TLS connection with its parser; lives inside the response once a request was sent.
class HttpsConnection {
public:
    // The constructor resolves the host, connects and completes the TLS handshake, so a
    // constructed connection is always ready for Send; any failure throws. Members are built in
    // declaration order: options_, io_, context_, and then stream_, which needs the io_context and
    // the finished TLS context.
    explicit HttpsConnection(const HttpsOptions& options)
        : options_(options), context_(MakeContext(options)), stream_(io_, context_)
    {
        // Room for whole TLS records: each read then brings up to one record, not 512 bytes.
        buffer_.reserve(1 << 16);
        error_code ec;
        // Checks that the certificate carries options.host; the chain itself is checked through
        // the context's verify mode.
        stream_.set_verify_callback(ssl::host_name_verification(options.host));
        // The server picks its certificate by the name it is asked for.
        if (!SSL_set_tlsext_host_name(stream_.native_handle(), options.host.c_str()))
            throw HttpsError("cannot set the TLS server name");

        tcp::resolver resolver(io_);
        auto endpoints = resolver.resolve(options.host, std::to_string(options.port), ec);
        if (ec)
            Fail("cannot resolve " + options.host, ec);
        // Each step re-arms the stream's timer before it starts, so timeoutMs limits every step
        // separately rather than the whole exchange.
        Arm();
        // Handlers only copy the error into ec, which lives on this frame; Run returns only after
        // io_ has run the handler, so the reference is still valid.
        beast::get_lowest_layer(stream_).async_connect(endpoints, [&](error_code e, const tcp::endpoint&) { ec = e; });
        Run("cannot connect to " + options.host, ec);
        Arm();
        stream_.async_handshake(ssl::stream_base::client, [&](error_code e) { ec = e; });
        Run("TLS handshake with " + options.host + " failed", ec);
    }

    // Sends the request and reads the head; answers the status.
    int Send(const std::string& target)
    {
        // Version 11 is HTTP/1.1; keep_alive(false) asks the server to close after this answer,
        // which matches one request per connection.
        http::request<http::empty_body> request{http::verb::get, target, 11};
        request.set(http::field::host, options_.host);
        request.set(http::field::user_agent, options_.userAgent);
        request.keep_alive(false);
        error_code ec;
        Arm();
        http::async_write(stream_, request, [&](error_code e, std::size_t) { ec = e; });
        Run("cannot send the request", ec);
        // Lifts the parser's default body limit; size caps are left to the caller, as ReadAll
        // applies one.
        parser_.body_limit(boost::none);
        Arm();
        http::async_read_header(stream_, buffer_, parser_, [&](error_code e, std::size_t) { ec = e; });
        Run("no valid answer", ec);
        return static_cast<int>(parser_.get().result_int());
    }

    std::optional<std::uint64_t> ContentLength() const
    {
        auto length = parser_.content_length();
        return length ? std::optional<std::uint64_t>(*length) : std::nullopt;
    }

    // Fills the buffer unless the body ends first.
    std::size_t Read(char* buffer, std::size_t count)
    {
        // The buffer body writes straight into the caller's buffer: data and size point at the
        // free space, and the parser lowers size as it fills it.
        auto& body = parser_.get().body();
        body.data = buffer;
        body.size = count;
        while (!parser_.is_done() && body.size > 0) {
            error_code ec;
            Arm();
            http::async_read_some(stream_, buffer_, parser_, [&](error_code e, std::size_t) { ec = e; });
            RunUntilDone();
            // need_buffer only reports that the caller's buffer is full, which ends this read
            // normally.
            if (ec && ec != http::error::need_buffer)
                Fail("the answer was cut", ec);
        }
        // Returns the bytes written by this call; 0 once the parser is done, which ends the loop
        // in ReadAll.
        return count - body.size;
    }

private:
    void Arm() { beast::get_lowest_layer(stream_).expires_after(std::chrono::milliseconds(options_.timeoutMs)); }

    void RunUntilDone()
    {
        // run returns once no work is left and leaves io_ stopped; restart lets the next step run.
        io_.restart();
        io_.run();
    }

    void Run(const std::string& what, error_code& ec)
    {
        RunUntilDone();
        if (ec)
            Fail(what, ec);
    }

    HttpsOptions options_;
    asio::io_context io_;
    ssl::context context_;
    beast::ssl_stream<beast::tcp_stream> stream_;
    beast::flat_buffer buffer_;
    http::response_parser<http::buffer_body> parser_;
};

HttpsResponse::HttpsResponse(std::unique_ptr<HttpsConnection> connection, int status,
                             std::optional<std::uint64_t> length)
    : connection_(std::move(connection)), status_(status), length_(length)
{
}

HttpsResponse::~HttpsResponse() = default;

std::size_t HttpsResponse::Read(char* buffer, std::size_t count) { return connection_->Read(buffer, count); }

std::string HttpsResponse::ReadAll(std::size_t cap)
{
    std::string text;
    char part[16384];
    // The cap is checked before appending: with a cap of 20000, a first part of 16384 bytes
    // passes, and a second part of 5000 bytes makes 21384 and throws.
    while (std::size_t n = Read(part, sizeof part)) {
        if (text.size() + n > cap)
            throw HttpsError("the answer is longer than " + std::to_string(cap) + " bytes");
        text.append(part, n);
    }
    return text;
}

HttpsClient::HttpsClient(HttpsOptions options) : options_(std::move(options)) {}

HttpsClient::~HttpsClient() = default;

void HttpsClient::Connect() { ready_ = std::make_unique<HttpsConnection>(options_); }

std::unique_ptr<HttpsResponse> HttpsClient::Get(const std::string& target)
{
    // A connection opened by Connect serves only the next Get; later calls open a new one, since
    // each connection carries one request.
    std::unique_ptr<HttpsConnection> connection = std::move(ready_);
    if (!connection)
        connection = std::make_unique<HttpsConnection>(options_);
    int status = connection->Send(target);
    auto length = connection->ContentLength();
    // The constructor is private and reachable only through the friend declaration, so make_unique
    // cannot be used here.
    return std::unique_ptr<HttpsResponse>(new HttpsResponse(std::move(connection), status, length));
}

std::string EscapeQueryValue(const std::string& value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    // Bytes are read as unsigned, so bytes above 0x7F also escape as two hex digits; a space
    // becomes %20, so "a b" becomes "a%20b".
    for (unsigned char c : value) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return escaped;
}

}  // namespace netholm
