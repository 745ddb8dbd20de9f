// A small HTTPS server on 127.0.0.1 for the download tests: it answers GET requests from a table of
// paths with the test certificate (tests/data), which the client trusts through its CA-file setting.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

#include "cambiol/https_reader.h"

namespace cambiol::test {

// Test files are found under the folder given by the compile-time definition CAMBIOL_TEST_DATA.
inline std::string TestDataPath(const std::string& name) { return std::string(CAMBIOL_TEST_DATA) + "/" + name; }

// The defaults make a complete 200 answer. A cutAt of npos sends the whole body.
struct TestAnswer {
    unsigned status = 200;
    std::string body;
    bool announceLength = true;  // false: no Content-Length, the body ends with the connection
    std::size_t cutAt = std::string::npos;  // send only this many body bytes, then close
};

class HttpsTestServer {
public:
    // Binding to port 0 lets the system choose a free port, which is read back into port_. The
    // accept thread starts last, after the certificate and key are loaded.
    HttpsTestServer() : tls_(boost::asio::ssl::context::tls_server), acceptor_(io_) {
        tls_.use_certificate_chain_file(TestDataPath("test_server.crt"));
        tls_.use_private_key_file(TestDataPath("test_server.key"), boost::asio::ssl::context::pem);
        using tcp = boost::asio::ip::tcp;
        tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(endpoint.protocol());
        acceptor_.set_option(tcp::acceptor::reuse_address(true));
        acceptor_.bind(endpoint);
        acceptor_.listen();
        port_ = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { AcceptLoop(); });
    }
    // Shutdown order matters. The stop flag is set first, and a local connection unblocks accept
    // so the loop can see the flag. Then the accept thread is joined, and only then are workers
    // joined. Workers end when their client closes or when the 2-second receive timeout expires.
    ~HttpsTestServer() {
        stopping_ = true;
        boost::system::error_code ignored;
        {
            // Wakes the blocking accept, which then sees the stop.
            boost::asio::io_context io;
            boost::asio::ip::tcp::socket wake(io);
            wake.connect({boost::asio::ip::make_address("127.0.0.1"), port_}, ignored);
        }
        thread_.join();
        acceptor_.close(ignored);
        for (std::thread& worker : workers_) worker.join();
    }

    // A later call replaces the answer for the same target. The mutex is shared with the worker
    // threads that read answers_.
    void Answer(const std::string& target, TestAnswer answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[target] = std::move(answer);
    }
    // operator[] inserts 0 for a target never requested, so the result is 0.
    int Requests(const std::string& target) {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_[target];
    }
    HttpsEndpoint Endpoint() const {
        return HttpsEndpoint{"127.0.0.1", std::to_string(port_), TestDataPath("test_server.crt")};
    }
    unsigned short Port() const { return port_; }

private:
    void AcceptLoop() {
        while (!stopping_) {
            boost::system::error_code error;
            boost::asio::ip::tcp::socket socket(io_);
            acceptor_.accept(socket, error);
            if (error || stopping_) return;
            // A client that stays silent ends its worker after a while.
            timeval timeout{2, 0};
            ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            // Each accepted connection gets its own worker thread. workers_ is touched only by
            // this thread and, after its join, by the destructor.
            workers_.emplace_back([this, s = std::move(socket)]() mutable { Serve(std::move(s)); });
        }
    }

    // Serves one connection in a loop until a read fails, so a client can send several requests on
    // it. The count rises before the lookup, which means 404 answers are counted too.
    void Serve(boost::asio::ip::tcp::socket socket) {
        namespace http = boost::beast::http;
        boost::beast::ssl_stream<boost::asio::ip::tcp::socket> stream(std::move(socket), tls_);
        boost::system::error_code error;
        stream.handshake(boost::asio::ssl::stream_base::server, error);
        if (error) return;
        boost::beast::flat_buffer buffer;
        for (;;) {
            http::request<http::empty_body> request;
            http::read(stream, buffer, request, error);
            if (error) return;
            const std::string target(request.target());
            TestAnswer answer{404, "not found"};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++requests_[target];
                if (answers_.count(target)) answer = answers_[target];
            }
            // The reason text " X" is arbitrary. Only the status number is meant to matter.
            std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\n";
            if (answer.announceLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
            else head += "Connection: close\r\n";
            head += "\r\n";
            // substr with npos, or with a cutAt beyond the size, sends the whole body.
            const std::string body = answer.body.substr(0, answer.cutAt);
            boost::asio::write(stream, boost::asio::buffer(head + body), error);
            // The connection is closed after an answer with no length or a cut body, so the client
            // sees the end of the stream.
            if (error || !answer.announceLength || answer.cutAt != std::string::npos) {
                stream.shutdown(error);
                return;
            }
        }
    }

    boost::asio::io_context io_;
    boost::asio::ssl::context tls_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::map<std::string, TestAnswer> answers_;
    std::map<std::string, int> requests_;
};

}  // namespace cambiol::test
