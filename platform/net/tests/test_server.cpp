#include "platform/net/tests/test_server.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <map>
#include <mutex>
#include <thread>

namespace plat::net::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;

namespace {

const std::string kCertFolder = PLAT_NET_TEST_CERTS;

std::string CertificateStem(TestCertificate certificate)
{
    switch (certificate) {
    case TestCertificate::Trusted:
        return kCertFolder + "/server";
    case TestCertificate::OtherName:
        return kCertFolder + "/other-name";
    case TestCertificate::Stranger:
        return kCertFolder + "/stranger";
    }
    return {};
}

}  // namespace

struct TestServer::Impl {
    asio::io_context io;
    ssl::context context{ssl::context::tls_server};
    tcp::acceptor acceptor{io};
    std::thread acceptThread;
    std::vector<std::thread> sessions;
    // Guards answers, others, requests and sessions. The test thread, the accept thread and every
    // session thread touch them.
    mutable std::mutex mutex;
    std::map<std::string, Answer> answers;
    Answer others{404, "not here", true};
    std::vector<RecordedRequest> requests;
    // The destructor sets this before its wake-up connection, so the accept loop returns instead
    // of serving that connection.
    std::atomic<bool> stopping{false};

    void Session(tcp::socket socket)
    {
        beast::error_code ec;
        ssl::stream<tcp::socket> stream(std::move(socket), context);
        // A failed handshake records nothing. The certificate tests rely on this to see that no
        // request got through.
        stream.handshake(ssl::stream_base::server, ec);
        if (ec)
            return;  // the client refused the certificate
        beast::flat_buffer buffer;
        http::request_parser<http::string_body> parser;
        // Lifts the body limit the beast parser applies by default, so a POST body of any size is
        // read whole.
        parser.body_limit(boost::none);
        http::read(stream, buffer, parser, ec);
        if (ec)
            return;
        const auto& request = parser.get();
        Answer answer;
        {
            std::lock_guard lock(mutex);
            std::string target(request.target());
            requests.push_back({std::string(request.method_string()), target,
                                std::string(request[http::field::user_agent]),
                                request.find(http::field::content_type) != request.end(), request.body()});
            auto it = answers.find(target);
            // The answer is copied while the lock is held, so Serve may change the table while
            // this session is still writing.
            answer = it != answers.end() ? it->second : others;
        }
        // beast numbers HTTP/1.1 as 11. keep_alive(false) makes each connection carry one request,
        // and a body sent without a length ends when the connection closes.
        http::response<http::string_body> response{static_cast<http::status>(answer.status), 11};
        response.keep_alive(false);
        response.body() = answer.body;
        if (answer.announceLength)
            response.prepare_payload();
        // At its npos default, cutAfter is never below the body size, so the whole response is
        // written. Otherwise only the header goes out, still announcing the full length if set,
        // followed by cutAfter bytes: for example 3000 of 5000.
        if (answer.cutAfter < answer.body.size()) {
            http::response_serializer<http::string_body> serializer(response);
            http::write_header(stream, serializer, ec);
            asio::write(stream, asio::buffer(answer.body.data(), answer.cutAfter), ec);
        } else {
            http::write(stream, response, ec);
        }
        // Sends the TLS close_notify before the socket closes. The error code is not checked,
        // since the client may already have gone.
        stream.shutdown(ec);
    }
};

TestServer::TestServer(TestCertificate certificate) : impl_(std::make_unique<Impl>())
{
    const std::string stem = CertificateStem(certificate);
    impl_->context.use_certificate_chain_file(stem + ".pem");
    impl_->context.use_private_key_file(stem + ".key", ssl::context::pem);
    tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    port_ = impl_->acceptor.local_endpoint().port();
    // The thread gets the raw Impl pointer. impl_ outlives the thread because the destructor joins
    // it first.
    impl_->acceptThread = std::thread([impl = impl_.get()] {
        for (;;) {
            beast::error_code ec;
            tcp::socket socket(impl->io);
            impl->acceptor.accept(socket, ec);
            // Checked after accept returns, so the destructor's wake-up connection ends the loop
            // instead of starting a session.
            if (impl->stopping || ec)
                return;
            std::lock_guard lock(impl->mutex);
            // Each connection gets its own thread, and the socket moves into it, so a session that
            // blocks holds up no other connection.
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
    // The connect result is not checked. If accept has already failed, the loop has returned
    // anyway.
    wake.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_), ec);
    // The accept thread is joined first. Once it has ended no session can be added, so the loop
    // below joins every one.
    impl_->acceptThread.join();
    for (auto& session : impl_->sessions)
        session.join();
}

void TestServer::Serve(const std::string& target, Answer answer)
{
    std::lock_guard lock(impl_->mutex);
    impl_->answers[target] = std::move(answer);
}

void TestServer::ServeOthers(Answer answer)
{
    std::lock_guard lock(impl_->mutex);
    impl_->others = std::move(answer);
}

std::vector<RecordedRequest> TestServer::Requests() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<std::string> TestServer::Targets() const
{
    std::vector<std::string> targets;
    for (const RecordedRequest& request : Requests())
        targets.push_back(request.target);
    return targets;
}

std::string TestServer::CaFile() { return kCertFolder + "/ca.pem"; }

unsigned short ClosedPort()
{
    asio::io_context io;
    // Binds a free loopback port and reports its number. The acceptor closes when the function
    // returns, leaving nothing listening there.
    tcp::acceptor probe(io, {asio::ip::address_v4::loopback(), 0});
    return probe.local_endpoint().port();
}

}  // namespace plat::net::testing
