#include "faultpost/https_request.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <openssl/x509v3.h>

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
using net::ip::tcp;

namespace {

// What the system allows a step of the exchange before it gives up.
constexpr std::chrono::seconds kStepTimeout{60};
// The answer is a short text; anything beyond this is not a crash-report server speaking.
constexpr std::uint64_t kAnswerLimit = 1024 * 1024;

int TransferError(const beast::error_code& ec) {
    if (ec == beast::error::timeout)
        return kInternetTimeout;
    if (ec.category() == http::make_error_code(http::error::body_limit).category())
        return kInternetInvalidServerResponse;
    return kInternetConnectionAborted;
}

// Why the handshake failed: the certificate's check, or the secure channel itself.
int HandshakeError(SSL* ssl) {
    switch (SSL_get_verify_result(ssl)) {
    case X509_V_OK:
        return kInternetSecurityChannelError;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return kInternetCertificateNameInvalid;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return kInternetCertificateDateInvalid;
    default:
        return kInternetInvalidAuthority;
    }
}

}  // namespace

bool HttpsRequest(const HttpsEndpoint& endpoint, const std::string& path, const std::string& body,
                  std::string& answer, int& status) {
    net::io_context io;
    ssl::context context(ssl::context::tls_client);
    context.set_default_verify_paths();
    beast::error_code ec;
    if (!endpoint.trustFile.empty())
        context.load_verify_file(endpoint.trustFile, ec);
    context.set_verify_mode(ssl::verify_peer);

    beast::ssl_stream<beast::tcp_stream> stream(io, context);
    SSL* ssl = stream.native_handle();
    X509_VERIFY_PARAM* check = SSL_get0_param(ssl);
    beast::error_code notAddress;
    net::ip::make_address(endpoint.host, notAddress);
    if (notAddress) {
        SSL_set_tlsext_host_name(ssl, endpoint.host.c_str());
        X509_VERIFY_PARAM_set1_host(check, endpoint.host.c_str(), endpoint.host.size());
    } else {
        X509_VERIFY_PARAM_set1_ip_asc(check, endpoint.host.c_str());
    }

    tcp::resolver resolver(io);
    const auto addresses = resolver.resolve(endpoint.host, std::to_string(endpoint.port), ec);
    if (ec) {
        status = kInternetNameNotResolved;
        return false;
    }
    beast::tcp_stream& socket = beast::get_lowest_layer(stream);
    socket.expires_after(kStepTimeout);
    socket.connect(addresses, ec);
    if (ec) {
        status = ec == beast::error::timeout ? kInternetTimeout : kInternetCannotConnect;
        return false;
    }
    socket.expires_after(kStepTimeout);
    stream.handshake(ssl::stream_base::client, ec);
    if (ec) {
        status = ec == beast::error::timeout ? kInternetTimeout : HandshakeError(ssl);
        return false;
    }

    http::request<http::string_body> request(body.empty() ? http::verb::get : http::verb::post, path, 11);
    request.set(http::field::host,
                endpoint.port == 443 ? endpoint.host : endpoint.host + ":" + std::to_string(endpoint.port));
    request.set(http::field::user_agent, "Corvant Crash Reporter");
    request.body() = body;
    request.prepare_payload();
    socket.expires_after(kStepTimeout);
    http::write(stream, request, ec);
    if (ec) {
        status = TransferError(ec);
        return false;
    }

    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(kAnswerLimit);
    socket.expires_after(kStepTimeout);
    http::read(stream, buffer, parser, ec);
    if (ec) {
        status = TransferError(ec);
        return false;
    }
    status = static_cast<int>(parser.get().result_int());
    answer = parser.get().body();
    socket.expires_after(std::chrono::seconds(5));
    stream.shutdown(ec);  // the answer is complete; a peer that just drops the line changes nothing
    return true;
}
