/*
 * Runs an HTTPS server on a loopback port for tests, using a certificate made by the openssl tool.
 * The constructor starts a thread that runs Serve and returns once the port is known. Serve
 * handles one connection at a time: a TLS handshake, one request read and recorded under the
 * mutex, then the fixed status and answer. The destructor sets the stop flag and connects once to
 * wake the blocked accept.
 */
#include "faultpost/tests/test_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <stdexcept>

#include "platform/base/process.h"

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
using net::ip::tcp;

namespace faultpost::test {

TestCertificate MakeCertificate(const std::filesystem::path& folder, const std::string& stem, const std::string& name) {
    TestCertificate made{folder / (stem + "-cert.pem"), folder / (stem + "-key.pem")};
    plat::ProcessStart start;
    // The certificate carries `name` as its subject alternative name, with an unencrypted key.
    start.argv = {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                  "-days", "2", "-subj", "/CN=Faultpost test", "-addext", "subjectAltName=" + name,
                  "-keyout", made.keyFile.string(), "-out", made.certFile.string()};
    start.pipeStderr = true;
    plat::Process openssl(start);
    std::string messages;
    // The error output is read until an empty read, so its text can go into the exception.
    for (std::string part; !(part = openssl.ReadStderr(4096)).empty();)
        messages += part;
    if (!openssl.Wait(30000) || openssl.GetExitCode() != 0)
        throw std::runtime_error("openssl could not make the test certificate: " + messages);
    return made;
}

TestHttpsServer::TestHttpsServer(const TestCertificate& certificate, int status, std::string answer)
    : m_certificate(certificate), m_status(status), m_answer(std::move(answer)) {
    m_thread = std::thread([this] { Serve(); });
    std::unique_lock lock(m_mutex);
    // The constructor waits on m_port != 0 under the mutex, so the port is set before construction
    // returns.
    m_ready.wait(lock, [this] { return m_port != 0; });
}

TestHttpsServer::~TestHttpsServer() {
    m_stopping = true;
    // A last connection wakes the accepting thread.
    net::io_context io;
    tcp::socket wake(io);
    beast::error_code ec;
    // The connect's error is ignored. It only needs to make accept return so that Serve sees the
    // stop flag.
    wake.connect({net::ip::address_v4::loopback(), m_port}, ec);
    m_thread.join();
}

std::vector<RecordedRequest> TestHttpsServer::Requests() const {
    std::lock_guard lock(m_mutex);
    // A copy is returned under the lock, since the server thread may still be appending.
    return m_requests;
}

void TestHttpsServer::Serve() {
    net::io_context io;
    ssl::context context(ssl::context::tls_server);
    context.use_certificate_chain_file(m_certificate.certFile.string());
    context.use_private_key_file(m_certificate.keyFile.string(), ssl::context::pem);
    // Port 0 lets the system choose a free port, which is read back next.
    tcp::acceptor acceptor(io, {net::ip::address_v4::loopback(), 0});
    {
        std::lock_guard lock(m_mutex);
        m_port = acceptor.local_endpoint().port();
    }
    m_ready.notify_all();
    while (true) {
        tcp::socket socket(io);
        beast::error_code ec;
        acceptor.accept(socket, ec);
        // The stop flag is checked before the error, so the waking connection is never served.
        if (m_stopping)
            return;
        if (ec)
            continue;
        ssl::stream<tcp::socket> stream(std::move(socket), context);
        stream.handshake(ssl::stream_base::server, ec);
        if (ec)
            continue;  // the client refused the certificate
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(stream, buffer, request, ec);
        if (ec)
            continue;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back({std::string(request.method_string()), std::string(request.target()),
                                  std::string(request[http::field::user_agent]),
                                  request.find(http::field::content_type) != request.end(), request.body()});
        }
        // 11 means HTTP/1.1. prepare_payload then sets the body's length headers.
        http::response<http::string_body> response(static_cast<http::status>(m_status), 11);
        response.body() = m_answer;
        response.prepare_payload();
        http::write(stream, response, ec);
        // Errors from the write and shutdown are ignored, and the loop waits for the next
        // connection.
        stream.shutdown(ec);
    }
}

unsigned short ClosedPort() {
    net::io_context io;
    // The acceptor closes when the function returns, leaving the port it was given with no
    // listener.
    tcp::acceptor probe(io, {net::ip::address_v4::loopback(), 0});
    return probe.local_endpoint().port();
}

}  // namespace faultpost::test
