// The upload against the loopback HTTPS test server: what is posted, how the server's answers are read,
// and that a certificate that does not check out stops the upload.
#include <gtest/gtest.h>

#include <filesystem>

#include "faultpost/pack_and_send.h"
#include "faultpost/zip_archive.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/net/tests/test_server.h"

namespace fs = std::filesystem;
using plat::net::kInternetCannotConnect;
using plat::net::kInternetCertificateNameInvalid;
using plat::net::kInternetInvalidAuthority;
using plat::net::testing::ClosedPort;
using plat::net::testing::TestCertificate;
using plat::net::testing::TestServer;
using quessa::test::TempDir;

namespace {

// Collects what one call of PackAndSendReport leaves behind: its result (1 on success in these
// tests), the status and error text it fills in, and whether "CrashData 1.zip" still sits in the
// crash folder afterwards.
struct UploadRun {
    int result = 0;
    int status = 0;
    std::string error;
    bool archiveKept = false;
};

// A server that shows `certificate` and gives every request the same answer.
struct AnsweringServer : TestServer {
    AnsweringServer(TestCertificate certificate, int status, const std::string& answer) : TestServer(certificate) {
        ServeOthers({status, answer});
    }
};

class Upload : public ::testing::Test {
protected:
    UploadRun Send(unsigned short port) {
        TempDir crash;
        crash.write("CrashData 1.txt", "line 1\r\nline 2\r\n");
        crash.write("CrashData 1.dmp", "CORVANT-CRASH-DUMP 1\n");
        // The test CA signed the trusted certificate and the one made for another name.
        SendPlace place{crash.path(), {"127.0.0.1", port, TestServer::CaFile()}};
        UploadRun run;
        // run.error and run.status are passed in to be filled by the sender; the tests below read
        // both.
        run.result = PackAndSendReport(place, crash.str("CrashData 1.txt"), crash.str("CrashData 1.dmp"), "", 20, 20,
                                       "", "\n\nName: \nMail: \nTel: ", run.error, run.status);
        // The archive is looked for only after the call, so this shows whether the sender removed
        // it or left it.
        run.archiveKept = fs::exists(crash.path() / "CrashData 1.zip");
        return run;
    }
};

// A successful upload makes exactly one request: a POST without Content-Type whose body is the zip
// itself.
TEST_F(Upload, PostsTheArchiveAsRawBodyWithPathQueryAndAgent) {
    AnsweringServer server(TestCertificate::Trusted, 200, "900 OK");
    const UploadRun run = Send(server.Port());
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.error, "");
    EXPECT_FALSE(run.archiveKept);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The query carries the system version text and M=0, so the expected target is built from the
    // same SystemVersionText() the sender uses.
    EXPECT_EQ(requests[0].target, "/crashreports/submitcrash.php?O=" + SystemVersionText() + "&M=0");
    EXPECT_EQ(requests[0].userAgent, "Corvant Crash Reporter");
    EXPECT_FALSE(requests[0].hasContentType);
    // The body is the archive itself.
    TempDir copy;
    const fs::path posted = copy.write("posted.zip", requests[0].body);
    std::vector<std::string> names;
    for (const ZipEntry& entry : ReadBackEntries(posted.string()))
        names.push_back(entry.name);
    // The order is the archive order: both crash files first, then the two entries the sender
    // adds.
    EXPECT_EQ(names, (std::vector<std::string>{"CrashData 1.txt", "CrashData 1.dmp", "body.txt", "Desc_CrashData 1.txt"}));
}

// Success needs status 200 and an answer starting with "900". "900" alone gives 1 with empty
// error, while a longer "900 …" answer still gives 1 but fills the error with "904 URL error". For
// 404 or 500 the error is the status number as text, and "901" or "90" fail with an empty error.
TEST_F(Upload, ServerAnswersDecideTheOutcome) {
    struct Case {
        int status;
        const char* answer;
        int result;
        const char* error;
    } cases[] = {
        {200, "900", 1, ""},
        {200, "900 accepted, thank you very much", 1, "904 URL error"},  // nobody shows it on success
        {404, "not here", 0, "404"},
        {200, "<html><body>Oops</body></html>", 0, "904 URL error"},  // 30 characters
        {200, "901", 0, ""},
        {200, "90", 0, ""},
        {500, "", 0, "500"},
    };
    for (const Case& c : cases) {
        AnsweringServer server(TestCertificate::Trusted, c.status, c.answer);
        const UploadRun run = Send(server.Port());
        EXPECT_EQ(run.result, c.result) << c.status << " " << c.answer;
        EXPECT_EQ(run.error, c.error) << c.status << " " << c.answer;
        // The archive is kept exactly when the upload failed, so it can be sent again.
        EXPECT_EQ(run.archiveKept, c.result == 0) << c.status << " " << c.answer;
        // Every case here reaches the server once, even the failing ones; the failure comes from
        // the answer, not the connection.
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

// When the certificate does not check out, status holds the internet error number, the error is
// that number in decimal, and no request is recorded at all.
TEST_F(Upload, CertificateThatDoesNotCheckOutIsRefusedBeforeAnythingIsPosted) {
    struct Case {
        TestCertificate certificate;
        int status;
    } cases[] = {
        {TestCertificate::Stranger, kInternetInvalidAuthority},
        {TestCertificate::OtherName, kInternetCertificateNameInvalid},
    };
    for (const Case& c : cases) {
        AnsweringServer server(c.certificate, 200, "900");
        const UploadRun run = Send(server.Port());
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.error, std::to_string(c.status));
        EXPECT_TRUE(run.archiveKept);
        EXPECT_TRUE(server.Requests().empty());
    }
}

// A closed port fails at connect; the archive stays for a later try.
TEST_F(Upload, NoServerGivesTheConnectionErrorNumber) {
    const UploadRun run = Send(ClosedPort());
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.error, std::to_string(kInternetCannotConnect));
    EXPECT_TRUE(run.archiveKept);
}

}  // namespace
