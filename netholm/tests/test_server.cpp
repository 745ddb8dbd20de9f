/*
 * Runs an HTTPS server on a free loopback port. It answers one request per connection from a table
 * of paths filled by Serve and records each requested path. The constructor loads the certificate
 * and key, binds, and starts an accept thread that gives each connection its own thread. The
 * destructor sets stopping, connects once to wake the blocked accept, and joins every thread. A
 * path missing from the table gets 404.
 */
#include "netholm/tests/test_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace netholm::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;

namespace {
const std::string kCertFolder = NETHOLM_TEST_CERTS;
}

struct TestServer::Impl {
    asio::io_context io;
    ssl::context context{ssl::context::tls_server};
    tcp::acceptor acceptor{io};
    std::thread acceptThread;
    std::vector<std::thread> sessions;
    mutable std::mutex mutex;
    std::map<std::string, Answer> answers;
    std::vector<std::string> requests;
    std::atomic<bool> stopping{false};

    // Handshake, read one request, record its target and look up the answer under the mutex, then
    // write and close; a failed handshake or read ends the session without an answer.
    void Session(tcp::socket socket)
    {
        beast::error_code ec;
        ssl::stream<tcp::socket> stream(std::move(socket), context);
        stream.handshake(ssl::stream_base::server, ec);
        if (ec)
            return;
        beast::flat_buffer buffer;
        http::request<http::empty_body> request;
        http::read(stream, buffer, request, ec);
        if (ec)
            return;
        Answer answer{404, "not here", true};
        {
            std::lock_guard lock(mutex);
            std::string target(request.target());
            requests.push_back(target);
            if (auto it = answers.find(target); it != answers.end())
                answer = it->second;
        }
        // HTTP/1.1 with the connection closed afterwards. Without prepare_payload no
        // Content-Length is sent, so the client must read until the close.
        http::response<http::string_body> response{static_cast<http::status>(answer.status), 11};
        response.keep_alive(false);
        response.body() = answer.body;
        if (answer.announceLength)
            response.prepare_payload();
        http::write(stream, response, ec);
        stream.shutdown(ec);
    }
};

TestServer::TestServer() : impl_(std::make_unique<Impl>())
{
    impl_->context.use_certificate_chain_file(kCertFolder + "/server.pem");
    impl_->context.use_private_key_file(kCertFolder + "/server.key", ssl::context::pem);
    // Port 0 lets the system choose a free port, which is then read back into port_.
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    port_ = impl_->acceptor.local_endpoint().port();
    impl_->acceptThread = std::thread([impl = impl_.get()] {
        for (;;) {
            beast::error_code ec;
            tcp::socket socket(impl->io);
            impl->acceptor.accept(socket, ec);
            // The destructor's wake-up connection arrives after stopping is set, so the loop
            // returns instead of starting a session.
            if (impl->stopping || ec)
                return;
            std::lock_guard lock(impl->mutex);
            impl->sessions.emplace_back([impl, s = std::move(socket)]() mutable { impl->Session(std::move(s)); });
        }
    });
}

TestServer::~TestServer()
{
    impl_->stopping = true;
    beast::error_code ec;
    // A last connection wakes the blocked accept.
    tcp::socket wake(impl_->io);
    wake.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ec);
    impl_->acceptThread.join();
    for (auto& session : impl_->sessions)
        session.join();
}

void TestServer::Serve(const std::string& target, Answer answer)
{
    std::lock_guard lock(impl_->mutex);
    impl_->answers[target] = std::move(answer);
}

std::vector<std::string> TestServer::Requests() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::string TestServer::CaFile() { return kCertFolder + "/ca.pem"; }

}  // namespace netholm::testing
