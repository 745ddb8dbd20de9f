// HTTPS over Beast: each step runs as an asynchronous operation on a private io_context so that the
// stream's time-out applies, and the caller waits for it; nothing runs in the background. The host is
// checked by OpenSSL itself (SSL_set1_host or the address), so that a refused name reads back as such
// from the verify result.
#include "platform/base/cformat.h"
#include "platform/net/https_client.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>

namespace plat::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

[[noreturn]] void Fail(HttpsFailure failure, const std::string& what, const error_code& ec)
{
    throw HttpsError(failure, what + ": " + ec.message());
}

// A failure while the request is written or the answer read.
HttpsFailure TransferFailure(const error_code& ec)
{
    if (ec == beast::error::timeout)
        return HttpsFailure::Timeout;
    if (ec.category() == http::make_error_code(http::error::bad_version).category())
        return HttpsFailure::InvalidAnswer;
    return HttpsFailure::ConnectionAborted;
}

// Why the handshake failed: the certificate's check, or the secure channel itself.
HttpsFailure HandshakeFailure(const error_code& ec, SSL* ssl)
{
    if (ec == beast::error::timeout)
        return HttpsFailure::Timeout;
    switch (SSL_get_verify_result(ssl)) {
    case X509_V_OK:
        return HttpsFailure::SecureChannel;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return HttpsFailure::CertificateName;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return HttpsFailure::CertificateDate;
    default:
        return HttpsFailure::UntrustedCertificate;
    }
}

// The TLS settings; a stream copies them when it is made, so they are complete before any stream.
ssl::context MakeContext(const HttpsOptions& options)
{
    ssl::context context(ssl::context::tls_client);
    context.set_verify_mode(ssl::verify_peer);
    error_code ec;
    context.set_default_verify_paths(ec);
    if (!options.extraCaFile.empty()) {
        context.load_verify_file(options.extraCaFile, ec);
        if (ec)
            Fail(HttpsFailure::UntrustedCertificate, "cannot read the trusted CA file " + options.extraCaFile, ec);
    }
    return context;
}

// The certificate must be for `host`: a name (also sent as the server name, by which a server picks its
// certificate) or an address, which is never sent as a name.
void CheckHost(SSL* ssl, const std::string& host)
{
    error_code notAddress;
    asio::ip::make_address(host, notAddress);
    bool set;
    if (notAddress) {
        SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        set = SSL_set1_host(ssl, host.c_str()) == 1 && SSL_set_tlsext_host_name(ssl, host.c_str()) == 1;
    } else {
        set = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1;
    }
    if (!set)
        throw HttpsError(HttpsFailure::SecureChannel, "cannot check the certificate for " + host);
}

}  // namespace

// One TLS connection with its parser; lives inside the response once a request was sent.
class HttpsConnection {
public:
    explicit HttpsConnection(const HttpsOptions& options)
        : options_(options), context_(MakeContext(options)), stream_(io_, context_)
    {
        // Room for whole TLS records: each read then brings up to one record, not 512 bytes.
        buffer_.reserve(1 << 16);
        CheckHost(stream_.native_handle(), options.host);

        error_code ec;
        tcp::resolver resolver(io_);
        auto endpoints = resolver.resolve(options.host, plat::FormatC("%d", static_cast<int>(options.port)), ec);
        if (ec)
            Fail(HttpsFailure::NameNotResolved, "cannot resolve " + options.host, ec);
        Arm();
        beast::get_lowest_layer(stream_).async_connect(endpoints, [&](error_code e, const tcp::endpoint&) { ec = e; });
        RunUntilDone();
        if (ec)
            Fail(ec == beast::error::timeout ? HttpsFailure::Timeout : HttpsFailure::CannotConnect,
                 "cannot connect to " + options.host, ec);
        Arm();
        stream_.async_handshake(ssl::stream_base::client, [&](error_code e) { ec = e; });
        RunUntilDone();
        if (ec)
            Fail(HandshakeFailure(ec, stream_.native_handle()), "TLS handshake with " + options.host + " failed", ec);
    }

    // Sends the request and reads the head; answers the status.
    int Send(bool post, const std::string& target, const std::string& body)
    {
        http::request<http::string_body> request{post ? http::verb::post : http::verb::get, target, 11};
        request.set(http::field::host, options_.port == 443 ? options_.host
                                                            : options_.host + ":" + plat::FormatC("%d", static_cast<int>(options_.port)));
        request.set(http::field::user_agent, options_.userAgent);
        request.keep_alive(false);
        if (post) {
            request.body() = body;
            request.prepare_payload();
        }
        error_code ec;
        Arm();
        http::async_write(stream_, request, [&](error_code e, std::size_t) { ec = e; });
        RunUntilDone();
        if (ec)
            Fail(TransferFailure(ec), "cannot send the request", ec);
        parser_.body_limit(boost::none);
        Arm();
        http::async_read_header(stream_, buffer_, parser_, [&](error_code e, std::size_t) { ec = e; });
        RunUntilDone();
        if (ec)
            Fail(TransferFailure(ec), "no valid answer", ec);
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
        auto& body = parser_.get().body();
        body.data = buffer;
        body.size = count;
        while (!parser_.is_done() && body.size > 0) {
            error_code ec;
            Arm();
            http::async_read_some(stream_, buffer_, parser_, [&](error_code e, std::size_t) { ec = e; });
            RunUntilDone();
            if (ec && ec != http::error::need_buffer)
                Fail(TransferFailure(ec), "the answer was cut", ec);
        }
        return count - body.size;
    }

private:
    void Arm() { beast::get_lowest_layer(stream_).expires_after(std::chrono::milliseconds(options_.timeoutMs)); }

    void RunUntilDone()
    {
        io_.restart();
        io_.run();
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
    const std::string tooLong = "the answer is longer than " + plat::FormatC("%zu", static_cast<std::size_t>(cap)) + " bytes";
    if (length_ && *length_ > cap)
        throw HttpsError(HttpsFailure::AnswerTooLong, tooLong);
    std::string text;
    char part[16384];
    while (std::size_t n = Read(part, sizeof part)) {
        if (text.size() + n > cap)
            throw HttpsError(HttpsFailure::AnswerTooLong, tooLong);
        text.append(part, n);
    }
    return text;
}

HttpsClient::HttpsClient(HttpsOptions options) : options_(std::move(options)) {}

HttpsClient::~HttpsClient() = default;

void HttpsClient::Connect() { ready_ = std::make_unique<HttpsConnection>(options_); }

std::unique_ptr<HttpsResponse> HttpsClient::Get(const std::string& target) { return Send(false, target, {}); }

std::unique_ptr<HttpsResponse> HttpsClient::Post(const std::string& target, const std::string& body)
{
    return Send(true, target, body);
}

std::unique_ptr<HttpsResponse> HttpsClient::Send(bool post, const std::string& target, const std::string& body)
{
    std::unique_ptr<HttpsConnection> connection = std::move(ready_);
    if (!connection)
        connection = std::make_unique<HttpsConnection>(options_);
    int status = connection->Send(post, target, body);
    auto length = connection->ContentLength();
    return std::unique_ptr<HttpsResponse>(new HttpsResponse(std::move(connection), status, length));
}

}  // namespace plat::net
