// The HTTPS client against the loopback test server: answers with and without a length, a cut answer,
// status codes, the cap, what a POST sends, time-outs, and the certificate and host-name checks that no option turns
// off, each failure with its kind.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <optional>

#include "platform/net/https_client.h"
#include "platform/net/query_escape.h"
#include "platform/net/tests/test_server.h"

namespace plat::net::testing {
namespace {

// Builds options for a client of `server`. The test CA is the extra trust anchor, so the server's
// certificate passes its checks. `host` is the name the certificate must match. Five seconds bound
// each exchange, so a hanging client fails the test instead of stalling it.
HttpsOptions Trusting(const TestServer& server, const std::string& host = "127.0.0.1")
{
    HttpsOptions options;
    options.host = host;
    options.port = server.Port();
    options.extraCaFile = TestServer::CaFile();
    options.userAgent = "Vedrin test";
    options.timeoutMs = 5000;
    return options;
}

// The kind of the HttpsError that `attempt` throws.
template <typename Attempt>
std::optional<HttpsFailure> FailureOf(Attempt attempt)
{
    try {
        attempt();
    } catch (const HttpsError& error) {
        return error.Failure();
    }
    // Reached only when `attempt` returns normally, so a test that expects a failure compares
    // unequal instead of passing. An exception of any other type is not caught here.
    return std::nullopt;
}

TEST(HttpsClient, ReadsAnswersWithAndWithoutLengthToTheirEnd)
{
    TestServer server;
    const std::string big(70000, 'x');  // well past one read and one TLS record
    server.Serve("/with", {200, big, true});
    server.Serve("/without", {200, big + "end", false});
    HttpsClient client(Trusting(server));
    client.Connect();

    auto with = client.Get("/with");
    EXPECT_EQ(with->Status(), 200);
    ASSERT_TRUE(with->ContentLength());
    EXPECT_EQ(*with->ContentLength(), big.size());
    // The cap 1 << 20 is 1048576, far above 70000, so ReadAll returns the whole body instead of
    // failing.
    EXPECT_EQ(with->ReadAll(1 << 20), big);

    auto without = client.Get("/without");
    EXPECT_EQ(without->Status(), 200);
    EXPECT_FALSE(without->ContentLength());
    EXPECT_EQ(without->ReadAll(1 << 20), big + "end");
    // The server saw both requests, in the order they were sent.
    EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/with", "/without"}));
}

TEST(HttpsClient, ReadInPartsFillsEachPartUntilTheEnd)
{
    TestServer server;
    std::string body;
    // The 5000 bytes cycle through a..z, so a part placed at the wrong offset changes the text.
    for (int i = 0; i < 5000; ++i)
        body += static_cast<char>('a' + i % 26);
    server.Serve("/parts", {200, body, false});
    auto answer = HttpsClient(Trusting(server)).Get("/parts");
    std::string read;
    char part[1000];
    std::vector<std::size_t> sizes;
    while (std::size_t n = answer->Read(part, sizeof part)) {
        sizes.push_back(n);
        read.append(part, n);
    }
    EXPECT_EQ(read, body);
    // Read fills each 1000-byte part before it returns, so 5000 bytes come as exactly five parts
    // of 1000, not in the sizes of TLS records.
    EXPECT_EQ(sizes, (std::vector<std::size_t>(5, 1000)));
    // After the end of the body, Read keeps returning 0.
    EXPECT_EQ(answer->Read(part, sizeof part), 0u);
}

TEST(HttpsClient, AnswerCutBeforeItsLengthFails)
{
    TestServer server;
    Answer cut{200, std::string(5000, 'c'), true};
    // The header announces 5000 bytes, but the server closes the connection after 3000.
    cut.cutAfter = 3000;
    server.Serve("/cut", cut);
    HttpsClient client(Trusting(server));
    // ReadAll reports the short body as InvalidAnswer instead of returning the 3000 bytes.
    EXPECT_EQ(FailureOf([&] { client.Get("/cut")->ReadAll(1 << 20); }), HttpsFailure::InvalidAnswer);
    // Read in parts, the bytes that came arrive before the failure; none is made up.
    auto answer = client.Get("/cut");
    std::string read;
    char part[1000];
    EXPECT_EQ(FailureOf([&] {
                  while (std::size_t n = answer->Read(part, sizeof part))
                      read.append(part, n);
              }),
              HttpsFailure::InvalidAnswer);
    EXPECT_EQ(read, std::string(3000, 'c'));
}

TEST(HttpsClient, StatusOtherThan200IsReportedWithItsBody)
{
    TestServer server;
    server.Serve("/broken", {500, "oops", true});
    HttpsClient client(Trusting(server));
    // No Serve names /missing, so the server's default 404 comes back as a status, not as an
    // HttpsError.
    EXPECT_EQ(client.Get("/missing")->Status(), 404);
    auto broken = client.Get("/broken");
    EXPECT_EQ(broken->Status(), 500);
    EXPECT_EQ(broken->ReadAll(100), "oops");
}

TEST(HttpsClient, AnswerBeyondTheCapFails)
{
    TestServer server;
    server.Serve("/long", {200, std::string(5000, 'a'), false});
    server.Serve("/announced", {200, std::string(5000, 'a'), true});
    HttpsClient client(Trusting(server));
    for (const char* target : {"/long", "/announced"}) {
        SCOPED_TRACE(target);
        // A cap of 4999 is one byte short of the body. The read fails with AnswerTooLong both when
        // the server announces 5000 bytes and when it sends no length.
        EXPECT_EQ(FailureOf([&] { client.Get(target)->ReadAll(4999); }), HttpsFailure::AnswerTooLong);
        // A cap equal to the body size passes, so the cap is inclusive.
        EXPECT_EQ(client.Get(target)->ReadAll(5000).size(), 5000u);
    }
}

TEST(HttpsClient, PostSendsItsBodyAsItStands)
{
    TestServer server;
    server.ServeOthers({200, "900", true});
    // The explicit length 16 keeps the zero byte and everything after it. Without it, the string
    // would stop at the first zero byte.
    const std::string body("PK\x03\x04\0\xFF binary\r\n", 16);
    auto answer = HttpsClient(Trusting(server)).Post("/submit.php?O=Linux&M=0", body);
    EXPECT_EQ(answer->Status(), 200);
    EXPECT_EQ(answer->ReadAll(100), "900");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/submit.php?O=Linux&M=0");
    EXPECT_EQ(requests[0].userAgent, "Vedrin test");
    // The client adds no Content-Type header of its own to a POST.
    EXPECT_FALSE(requests[0].hasContentType);
    // The body arrives byte for byte, with its zero byte and its CR LF unchanged.
    EXPECT_EQ(requests[0].body, body);
}

TEST(HttpsClient, RefusesAServerItCannotCheck)
{
    struct Case {
        const char* name;
        TestCertificate certificate;
        const char* host;
        bool trustTestCa;
        HttpsFailure failure;
    } cases[] = {
        {"test CA not trusted", TestCertificate::Trusted, "127.0.0.1", false, HttpsFailure::UntrustedCertificate},
        {"self-signed", TestCertificate::Stranger, "127.0.0.1", true, HttpsFailure::UntrustedCertificate},
        {"certificate for another name", TestCertificate::OtherName, "127.0.0.1", true, HttpsFailure::CertificateName},
        {"certificate for the address, name asked for", TestCertificate::Trusted, "localhost", true,
         HttpsFailure::CertificateName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh server that shows that case's certificate.
        TestServer server(c.certificate);
        server.ServeOthers({200, "hello", true});
        HttpsOptions options = Trusting(server, c.host);
        if (!c.trustTestCa)
            options.extraCaFile.clear();
        EXPECT_EQ(FailureOf([&] { HttpsClient(options).Get("/"); }), c.failure);
        // The server records a request only after a successful handshake, so an empty record shows
        // that the client sent nothing over a connection it had refused.
        EXPECT_TRUE(server.Requests().empty());
    }
}

TEST(HttpsClient, UnreadableCaFileIsRefusedBeforeConnecting)
{
    HttpsOptions options;
    options.host = "127.0.0.1";
    options.port = ClosedPort();
    // The CA file does not exist, and nothing listens on the port. A connection attempt would fail
    // with CannotConnect, so getting UntrustedCertificate shows the CA file is checked before any
    // connection.
    options.extraCaFile = TestServer::CaFile() + ".missing";
    EXPECT_EQ(FailureOf([&] { HttpsClient(options).Connect(); }), HttpsFailure::UntrustedCertificate);
}

TEST(HttpsClient, NoServerListeningFails)
{
    HttpsOptions options;
    {
        TestServer server;
        // The server is destroyed at the end of this block, so nothing listens on its port by the
        // time Connect runs.
        options = Trusting(server);
    }
    EXPECT_EQ(FailureOf([&] { HttpsClient(options).Connect(); }), HttpsFailure::CannotConnect);
}

TEST(HttpsClient, SilentServerTimesOut)
{
    // The system accepts the connection into the backlog; nobody ever answers the handshake.
    boost::asio::io_context io;
    // The acceptor listens but never calls accept. Port 0 lets the system pick a free port.
    boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::address_v4::loopback(), 0});
    HttpsOptions options;
    options.host = "127.0.0.1";
    options.port = silent.local_endpoint().port();
    // 200 ms keeps the test short. The handshake waits for a reply that never comes.
    options.timeoutMs = 200;
    EXPECT_EQ(FailureOf([&] { HttpsClient(options).Connect(); }), HttpsFailure::Timeout);
}

TEST(HttpsClient, QueryValuesAreEscaped)
{
    EXPECT_EQ(EscapeQueryValue("tools/remote v2.exe"), "tools%2Fremote%20v2.exe");
    EXPECT_EQ(EscapeQueryValue("a&f=b#c"), "a%26f%3Db%23c");
    EXPECT_EQ(EscapeQueryValue("Plain-1.0_~"), "Plain-1.0_~");
    EXPECT_EQ(EscapeQueryValue("\xE9"), "%E9");
}

}  // namespace
}  // namespace plat::net::testing
