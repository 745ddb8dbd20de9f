// The HTTPS client against the test server on the loopback: answers with and without a length, status
// codes, the cap, and the certificate and host-name checks that no option turns off.
#include <gtest/gtest.h>

#include "netholm/https_client.h"
#include "netholm/tests/test_server.h"

namespace netholm::testing {
namespace {

HttpsOptions Trusting(const TestServer& server, const std::string& host = "127.0.0.1")
{
    HttpsOptions options;
    options.host = host;
    options.port = server.Port();
    options.extraCaFile = TestServer::CaFile();
    options.userAgent = "Netholm test";
    options.timeoutMs = 5000;
    return options;
}

TEST(HttpsClient, ReadsAnswersWithAndWithoutLengthToTheirEnd)
{
    TestServer server;
    const std::string big(70000, 'x');  // well past one read and past the old 20000-byte cut
    server.Serve("/with", {200, big, true});
    server.Serve("/without", {200, big + "end", false});
    HttpsClient client(Trusting(server));
    client.Connect();

    auto with = client.Get("/with");
    EXPECT_EQ(with->Status(), 200);
    ASSERT_TRUE(with->ContentLength());
    EXPECT_EQ(*with->ContentLength(), big.size());
    EXPECT_EQ(with->ReadAll(1 << 20), big);

    auto without = client.Get("/without");
    EXPECT_EQ(without->Status(), 200);
    EXPECT_FALSE(without->ContentLength());
    EXPECT_EQ(without->ReadAll(1 << 20), big + "end");
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/with", "/without"}));
}

TEST(HttpsClient, StatusOtherThan200IsReportedWithItsBody)
{
    TestServer server;
    server.Serve("/broken", {500, "oops", true});
    HttpsClient client(Trusting(server));
    EXPECT_EQ(client.Get("/missing")->Status(), 404);
    auto broken = client.Get("/broken");
    EXPECT_EQ(broken->Status(), 500);
    EXPECT_EQ(broken->ReadAll(100), "oops");
}

TEST(HttpsClient, AnswerBeyondTheCapFails)
{
    TestServer server;
    server.Serve("/long", {200, std::string(5000, 'a'), false});
    HttpsClient client(Trusting(server));
    EXPECT_THROW(client.Get("/long")->ReadAll(4999), HttpsError);
    EXPECT_EQ(client.Get("/long")->ReadAll(5000).size(), 5000u);
}

TEST(HttpsClient, RefusesAServerItCannotCheck)
{
    TestServer server;
    server.Serve("/", {200, "hello", true});
    // Without the test CA the server's certificate is not trusted.
    HttpsOptions untrusted = Trusting(server);
    untrusted.extraCaFile.clear();
    EXPECT_THROW(HttpsClient(untrusted).Connect(), HttpsError);
    // Trusted CA, but the certificate is for 127.0.0.1, not for the name asked for.
    EXPECT_THROW(HttpsClient(Trusting(server, "localhost")).Connect(), HttpsError);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpsClient, NoServerListeningFails)
{
    HttpsOptions options;
    {
        TestServer server;
        options = Trusting(server);
    }
    EXPECT_THROW(HttpsClient(options).Connect(), HttpsError);
}

TEST(HttpsClient, QueryValuesAreEscaped)
{
    EXPECT_EQ(EscapeQueryValue("tools/remote v2.exe"), "tools%2Fremote%20v2.exe");
    EXPECT_EQ(EscapeQueryValue("a&f=b#c"), "a%26f%3Db%23c");
    EXPECT_EQ(EscapeQueryValue("Plain-1.0_~"), "Plain-1.0_~");
    EXPECT_EQ(EscapeQueryValue("\xE9"), "%E9");
}

}  // namespace
}  // namespace netholm::testing
