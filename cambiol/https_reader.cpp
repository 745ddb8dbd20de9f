#include "cambiol/https_reader.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/version.hpp>
#include <openssl/ssl.h>

#include <optional>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr const char* kAgent = "Cours de change mensuels";

}  // namespace

struct CReadHtmlFile::Connection {
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    std::optional<beast::ssl_stream<beast::tcp_stream>> stream;
    beast::flat_buffer buffer;
    std::optional<http::response_parser<http::string_body>> parser;
    bool reusable = false;  // the last answer was read whole and the server keeps the connection

    // Runs the queued operation to its end; the stream's deadline cancels it when it takes too long.
    beast::error_code Run(beast::error_code& result) {
        io.restart();
        io.run();
        return result;
    }
};

CReadHtmlFile::CReadHtmlFile() = default;
CReadHtmlFile::~CReadHtmlFile() {
    CloseRequest();
    connection_.reset();
}

void CReadHtmlFile::Fail(int error, const std::string& text) {
    lastError_ = error;
    lastErrorText_ = text;
}

std::string CReadHtmlFile::ServerName() const {
    return endpoint_.port == "443" ? endpoint_.host : endpoint_.host + ":" + endpoint_.port;
}

bool CReadHtmlFile::Connect(const HttpsEndpoint& endpoint) {
    endpoint_ = endpoint;
    connection_.reset();
    auto connection = std::make_unique<Connection>();
    beast::error_code error;
    try {
        connection->tls.set_verify_mode(asio::ssl::verify_peer);
        connection->tls.set_default_verify_paths();
        if (!endpoint.caFile.empty()) connection->tls.load_verify_file(endpoint.caFile);
    } catch (const beast::system_error& e) {
        Fail(e.code().value(), e.code().message());
        return false;
    }
    connection->stream.emplace(connection->io, connection->tls);
    auto& stream = *connection->stream;
    stream.set_verify_callback(asio::ssl::host_name_verification(endpoint.host));
    // The server name goes with the greeting, so that a server of several names shows the right one.
    if (!SSL_set_tlsext_host_name(stream.native_handle(), endpoint.host.c_str())) {
        Fail(static_cast<int>(::ERR_get_error()), "TLS server name");
        return false;
    }

    tcp::resolver resolver(connection->io);
    tcp::resolver::results_type addresses;
    resolver.async_resolve(endpoint.host, endpoint.port,
                           [&](beast::error_code e, tcp::resolver::results_type r) { error = e, addresses = r; });
    connection->io.run_for(timeout_);
    if (!connection->io.stopped()) {
        resolver.cancel();
        connection->io.run();
        error = asio::error::timed_out;
    }
    if (!error) {
        beast::get_lowest_layer(stream).expires_after(timeout_);
        beast::get_lowest_layer(stream).async_connect(
            addresses, [&](beast::error_code e, const tcp::endpoint&) { error = e; });
        connection->Run(error);
    }
    if (!error) {
        beast::get_lowest_layer(stream).expires_after(timeout_);
        stream.async_handshake(asio::ssl::stream_base::client, [&](beast::error_code e) { error = e; });
        connection->Run(error);
    }
    if (error) {
        Fail(error.value(), error.message());
        return false;
    }
    connection_ = std::move(connection);
    connectedOnce_ = true;
    return true;
}

bool CReadHtmlFile::Get(const std::string& path) {
    path_ = path;
    status_.clear();
    if (!connectedOnce_) {
        Fail(ENOTCONN, "not connected");
        return false;
    }
    // A connection whose last answer was left unread, or that the server closed, is opened afresh.
    if (!connection_ || (connection_->parser && !connection_->reusable))
        if (!Connect(endpoint_)) return false;
    auto& stream = *connection_->stream;
    http::request<http::empty_body> request{http::verb::get, "/" + path, 11};
    request.set(http::field::host, endpoint_.host);
    request.set(http::field::user_agent, kAgent);
    beast::error_code error;
    beast::get_lowest_layer(stream).expires_after(timeout_);
    http::async_write(stream, request, [&](beast::error_code e, std::size_t) { error = e; });
    connection_->Run(error);
    auto& parser = connection_->parser.emplace();
    connection_->reusable = false;
    if (!error) {
        parser.body_limit(boost::none);
        beast::get_lowest_layer(stream).expires_after(timeout_);
        http::async_read_header(stream, connection_->buffer, parser,
                                [&](beast::error_code e, std::size_t) { error = e; });
        connection_->Run(error);
    }
    if (error) {
        Fail(error.value(), error.message());
        connection_.reset();
        return false;
    }
    const unsigned status = parser.get().result_int();
    if (status != 200) {
        status_ = std::to_string(status);
        Fail(static_cast<int>(status), "HTTP " + status_);
        return false;
    }
    return true;
}

bool CReadHtmlFile::ReadAll(std::string& out) {
    out.clear();
    if (!connection_ || !connection_->parser || !connection_->parser->is_header_done()) {
        Fail(ENOTCONN, "no request");
        return false;
    }
    auto& stream = *connection_->stream;
    auto& parser = *connection_->parser;
    const bool sized = parser.content_length().has_value();
    // An answer without a length is read to the end of the connection, up to the limit.
    parser.body_limit(sized ? *parser.content_length() : kMaxUnsizedAnswer);
    beast::error_code error;
    beast::get_lowest_layer(stream).expires_after(timeout_);
    http::async_read(stream, connection_->buffer, parser, [&](beast::error_code e, std::size_t) { error = e; });
    connection_->Run(error);
    if (error) {
        // A cut or a short answer is no answer: it is never taken for the whole.
        Fail(error.value(), error == http::error::body_limit ? "answer too long" : error.message());
        connection_.reset();
        return false;
    }
    out = parser.get().body();
    connection_->reusable = parser.get().keep_alive();
    return true;
}

void CReadHtmlFile::CloseRequest() {
    if (connection_ && connection_->parser && !connection_->reusable) connection_.reset();
}
