/*
 * Tests the download of yearly exchange rates: the JSON number and text readers, the merge of one
 * year's answer into the currency tables under each set of flags, the HTTPS reader against a local
 * test server, and the whole download with its answer cache and error messages. The merge tests
 * give MergeYearAnswer a fixed answer and check rates, proposed rates and the result sets. The
 * network tests go through TestServer and count the requests it received for each target, so
 * caching is judged by that count.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cambiol/answer_cache.h"
#include "cambiol/json_reader.h"
#include "cambiol/rates_download.h"
#include "cambiol/tests/rates_server.h"
#include "cambiol/tests/test_env.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"

using cambiol::test::Endpoint;
using cambiol::test::Requests;
using cambiol::test::TestServer;
using cambiol::test::TestEnv;

namespace {

// Month indices 0 to 11 select every month for the merge. The refresh test passes an empty
// selection instead, which records nothing.
const std::vector<std::uint16_t> kAllMonths{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// The server's table is keyed by the full request target, which is the rates path with a leading
// slash. Requests is queried with the same form.
std::string YearTarget(int year) { return "/" + RatesRequestPath(year); }

// Twelve months: January and February published, March not yet, the rest absent from the answer.
const char* kAnswer2024 =
    R"([[{"Code":"USD","Base":1,"Rate":0.9,"Country":"Etats-Unis"},{"Code":"JPY","Base":100,"Rate":0.61}],)"
    R"([{"Code":"USD","Base":1,"Rate":0.8123},{"Code":"EUR","Base":1,"Rate":0.95,"Country":"Zone euro"}],)"
    R"(null])";

// Rates are held as 32-bit millionths read straight from the text. "12.5E2" is 1250, which gives
// 1250000000. "1.2345678" is cut to 1234567, not rounded. 2147.483647 is INT32_MAX, so one
// millionth more is refused. Negatives, non-numbers and a leading zero give nullopt.
TEST(JsonNumbers, BecomeMillionthsWithoutPassingThroughADouble) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::int32_t> millionths;
    } cases[] = {
        {"plain", "0.8123", 812300},       {"one", "1", 1000000},       {"one_point_zero", "1.0", 1000000},
        {"tiny_exponent", "1e-05", 10},    {"seventh_cut", "1.2345678", 1234567}, {"exponent", "12.5E2", 1250000000},
        {"largest", "2147.483647", 2147483647}, {"too_large", "2147.483648", std::nullopt},
        {"negative", "-0.5", std::nullopt}, {"not_a_number", "abc", std::nullopt}, {"leading_zero", "01", std::nullopt},
        {"zero", "0", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonNumberToMillionths(c.text), c.millionths) << c.name;
    // JsonNumberToWhole truncates, so "1.9" gives 1.
    EXPECT_EQ(JsonNumberToWhole("100"), 100);
    EXPECT_EQ(JsonNumberToWhole("1.9"), 1);
}

TEST(JsonAnswer, MalformedTextsGiveNothing) {
    // Empty or blank text, a trailing comma in an array or object, and text after the value all
    // fail to parse.
    for (const char* text : {"", "   ", "[1,]", "{\"a\":1,}", "[1] x"}) EXPECT_FALSE(JsonParse(text)) << text;
    EXPECT_TRUE(JsonParse("[]"));
    // The parsed value of "[null]" is a container whose first entry holds a JSON null.
    EXPECT_TRUE(JsonIsNull(JsonParse("[null]")->begin()->second));
}

// SetRate takes 1-based months while the rates array is 0-based, so month 1 here is rates[0]. USD
// has an empty January and a typed February of 1.2, and JPY has a January line with unit 0.
CCurrencyTableSet TableWithLines() {
    CCurrencyTableSet tables;
    tables.SetRate("USD", 2024, 1, {0, 1}, 0);           // no rate yet
    tables.SetRate("USD", 2024, 2, {1200000, 1}, 0);     // 1.2 typed by the user
    tables.SetCountry("USD", "USA", 2024);
    tables.SetRate("JPY", 2024, 1, {0, 0}, 0);           // a line with unit 0
    return tables;
}

// With default flags, a month at 0 takes the download. A non-zero month keeps its value and only
// gets the download as its proposed rate.
TEST(DownloadMerge, DialogPathFillsEmptyMonthsKeepsTypedRatesAndNotesUnpublishedMonths) {
    CCurrencyTableSet tables = TableWithLines();
    DownloadResult result;
    MergeYearAnswer(tables, 2024, kAnswer2024, DownloadFlags{}, kAllMonths, result);
    const CCurrencyLine* usd = tables.GetLine("USD", 2024);
    EXPECT_EQ(usd->rates[0], 900000) << "a month at 0 takes the downloaded rate";
    EXPECT_EQ(usd->proposedRates[0], 900000);
    EXPECT_EQ(usd->rates[1], 1200000) << "a typed rate stays without replace";
    EXPECT_EQ(usd->proposedRates[1], 812300);
    EXPECT_EQ(usd->downloaded, 1);
    EXPECT_EQ(usd->country, "USA") << "a country the line has stays";
    EXPECT_EQ(tables.GetLine("JPY", 2024)->unit, 100) << "unit 0 receives the service's base";
    EXPECT_FALSE(tables.CurrencyExists("EUR", 2024)) << "a missing code is skipped without create missing";
    // The third element of the answer is null, so month 3 is recorded as not published. Months
    // missing from the answer are not recorded.
    EXPECT_EQ(result.monthsNotPublished, (std::set<int>{3}));
    // EUR was in the answer but was not placed, so it is absent. Only codes that reached a line
    // are listed.
    EXPECT_EQ(result.providedCodes, (std::set<std::string>{"JPY", "USD"}));
    EXPECT_TRUE(tables.IsModified());
}

// replaceExisting overwrites the typed February rate with 0.8123, and createMissing adds EUR with
// its February rate and the service's country.
TEST(DownloadMerge, ReplaceAndCreateMissing) {
    CCurrencyTableSet tables = TableWithLines();
    DownloadResult result;
    DownloadFlags flags;
    flags.replaceExisting = true;
    flags.createMissing = true;
    MergeYearAnswer(tables, 2024, kAnswer2024, flags, kAllMonths, result);
    EXPECT_EQ(tables.GetLine("USD", 2024)->rates[1], 812300) << "replace overwrites 1.2";
    const CCurrencyLine* eur = tables.GetLine("EUR", 2024);
    ASSERT_NE(eur, nullptr);
    EXPECT_EQ(eur->rates[1], 950000);
    EXPECT_EQ(eur->country, "Zone euro");
}

TEST(DownloadMerge, RefreshOnlyProposesAndAnEmptySelectionRecordsNothing) {
    CCurrencyTableSet tables = TableWithLines();
    DownloadResult result;
    DownloadFlags refresh;
    // keepNonZero leaves the January rate at 0 and fills only proposedRates.
    refresh.keepNonZero = true;
    MergeYearAnswer(tables, 2024, kAnswer2024, refresh, kAllMonths, result);
    EXPECT_EQ(tables.GetLine("USD", 2024)->rates[0], 0);
    EXPECT_EQ(tables.GetLine("USD", 2024)->proposedRates[0], 900000);

    DownloadResult none;
    // An empty month selection merges no month and leaves both result sets empty.
    MergeYearAnswer(tables, 2024, kAnswer2024, DownloadFlags{}, {}, none);
    EXPECT_TRUE(none.monthsNotPublished.empty());
    EXPECT_TRUE(none.providedCodes.empty());
}

// Every entry except CHF is skipped. The skipped ones are a code with a tab, a negative rate, base
// 0, a rate of 99999 whose millionths overflow 32 bits, an entry without a code, and a bare
// number.
TEST(DownloadMerge, ServerTextsThatCannotBePlacedAreSkippedOrCleaned) {
    CCurrencyTableSet tables;
    DownloadResult result;
    DownloadFlags flags;
    flags.createMissing = true;
    const std::string answer =
        "[[{\"Code\":\"US\\tD\",\"Base\":1,\"Rate\":1},{\"Code\":\"GBP\",\"Base\":1,\"Rate\":-1},"
        "{\"Code\":\"SEK\",\"Base\":0,\"Rate\":1},{\"Code\":\"NOK\",\"Base\":100,\"Rate\":99999},"
        "{\"Code\":\"CHF\",\"Base\":1,\"Rate\":1,\"Country\":\"Schweiz\\n\\u0001 \xC3\xBC\"},"
        "{\"Base\":1,\"Rate\":1}, 17]]";
    MergeYearAnswer(tables, 2025, answer, flags, kAllMonths, result);
    EXPECT_EQ(tables.GetCurrencyCodes(2025), (std::vector<std::string>{"CHF"}));
    // The newline and the U+0001 character are dropped and the space is kept. The UTF-8 "ü"
    // becomes the single byte 0xFC.
    EXPECT_EQ(tables.GetLine("CHF", 2025)->country, "Schweiz \xFC") << "umlaut in cp1252, no control characters";
    // Each invalid UTF-8 byte becomes '?': here 0xFF and a lone lead byte 0xC3.
    EXPECT_EQ(CountryFromService("a\xFF\xC3"), "a??");
    // Country texts are capped at 254 bytes.
    EXPECT_EQ(CountryFromService(std::string(300, 'x')).size(), 254u);
}

// Year 2025 has no lines, so the merge first takes the lines of the nearest year, 2024. That is
// why JPY exists although the answer lacks it.
TEST(DownloadMerge, NewYearStartsFromTheNearestYearsLines) {
    CCurrencyTableSet tables = TableWithLines();
    DownloadResult result;
    MergeYearAnswer(tables, 2025, "[[{\"Code\":\"USD\",\"Base\":1,\"Rate\":0.5}]]", DownloadFlags{}, kAllMonths,
                    result);
    EXPECT_TRUE(tables.CurrencyExists("JPY", 2025));
    EXPECT_EQ(tables.GetLine("USD", 2025)->rates[0], 500000);
    EXPECT_EQ(tables.GetLine("USD", 2025)->rates[1], 0) << "only the answer's months are set";
}

// The reader keeps one connection for several Get calls. Get fails on a non-200 status, and
// ReadAll fails when the body is incomplete.
TEST(HttpsReader, ReadsAnswersAndRefusesCutOnes) {
    TestEnv env;
    TestServer server;
    server.Serve("/ok", {200, "hello"});
    server.Serve("/unsized", {200, std::string(500000, 'x'), false});
    server.Serve("/short", {200, std::string(1000, 'y'), true, 10});
    CReadHtmlFile reader;
    ASSERT_TRUE(reader.Connect(Endpoint(server))) << reader.LastErrorText();
    std::string body;
    ASSERT_TRUE(reader.Get("ok"));
    ASSERT_TRUE(reader.ReadAll(body));
    EXPECT_EQ(body, "hello");
    EXPECT_FALSE(reader.Get("missing"));
    // LastError gives the HTTP status as a number, and GetStatus gives it as text.
    EXPECT_EQ(reader.LastError(), 404);
    EXPECT_EQ(reader.GetStatus(), "404");
    ASSERT_TRUE(reader.Get("ok")) << "the connection opens again after an unread answer";
    ASSERT_TRUE(reader.ReadAll(body));
    ASSERT_TRUE(reader.Get("unsized"));
    // The unsized answer is 500000 bytes sent without an announced length.
    EXPECT_FALSE(reader.ReadAll(body)) << "an answer cut at the limit is no answer";
    ASSERT_TRUE(reader.Get("short"));
    EXPECT_FALSE(reader.ReadAll(body)) << "a short answer is no answer";
}

TEST(HttpsReader, RefusesAServerItDoesNotTrust) {
    TestEnv env;
    TestServer server;
    HttpsEndpoint endpoint = Endpoint(server);
    // Without the CA file the test server's certificate cannot be verified, so Connect fails.
    endpoint.caFile.clear();
    CReadHtmlFile reader;
    EXPECT_FALSE(reader.Connect(endpoint));
    endpoint = Endpoint(server);
    endpoint.host = "127.0.0.2";  // the certificate does not name this address
    endpoint.port = "1";
    EXPECT_FALSE(reader.Connect(endpoint));
    // After a failed Connect the reader has no connection to send on.
    EXPECT_FALSE(reader.Get("ok")) << "no request without a connection";
}

// The second download within the freshness window is served from the rates cache, so the server
// counts only one request for the year.
TEST(RatesDownload, MergesTheServersYearAndAsksOnceWithinEightHours) {
    TestEnv env;
    TestServer server;
    server.Serve(YearTarget(2024), {200, kAnswer2024});
    CCurrencyTableSet tables = TableWithLines();
    DownloadResult result;
    ASSERT_TRUE(DownloadRates(tables, Endpoint(server), 2024, DownloadFlags{}, kAllMonths, result));
    EXPECT_EQ(tables.GetLine("USD", 2024)->rates[0], 900000);
    EXPECT_EQ(result.monthsNotPublished, (std::set<int>{3}));
    DownloadResult again;
    ASSERT_TRUE(DownloadRates(tables, Endpoint(server), 2024, DownloadFlags{}, kAllMonths, again));
    EXPECT_EQ(Requests(server, YearTarget(2024)), 1);
    EXPECT_FALSE(IsRatesCacheEmpty());
    ClearRatesCache();
    EXPECT_TRUE(IsRatesCacheEmpty());
}

TEST(RatesDownload, CacheFreshnessEndsAtEightHours) {
    TestEnv env;
    TestServer server;
    server.Serve(YearTarget(2023), {200, "[]"});
    CRatesReader first(Endpoint(server));
    ASSERT_TRUE(first.ReadYear(2023));
    CReadHtmlFileCache probe;
    ASSERT_TRUE(probe.Connect(Endpoint(server)));
    ASSERT_TRUE(probe.Open(RatesRequestPath(2023)));
    std::string ignored;
    probe.ReadAll(ignored);
    // The cache file name joins host and port with the request path, in which '/', '?' and '='
    // become '~'.
    const std::string file = probe.GetCacheFileName();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(file.find("127.0.0.1:" + std::to_string(server.Port()) + "~exchange-rates~api-1~monthly~2023~lang~fr.excache"),
              std::string::npos);
    struct Case {
        const char* name;
        long age;
        int requests;
    } cases[] = {{"seven_59", 8 * 3600 - 60, 1}, {"eight_hours", 8 * 3600, 2}, {"future", -60, 3}};
    for (const Case& c : cases) {
        plat::SetLastWriteTime(file, plat::FileTimeFromTime(plat::CurrentTime() - c.age));
        CRatesReader reader(Endpoint(server));
        ASSERT_TRUE(reader.ReadYear(2023)) << c.name;
        EXPECT_EQ(Requests(server, YearTarget(2023)), c.requests) << c.name;
    }
}

// No answer is configured for 2030, so the test server answers 404.
TEST(RatesDownload, NotFoundIsAFailureWithTheMessage) {
    TestEnv env;
    TestServer server;
    CCurrencyTableSet tables = TableWithLines();
    DownloadResult result;
    std::string shown;
    EXPECT_FALSE(DownloadRates(tables, Endpoint(server), 2030, DownloadFlags{}, kAllMonths, result,
                               [&](const std::string& text) { shown = text; }));
    // The message given to the callback names the requested path and ends with the status in
    // brackets.
    EXPECT_NE(shown.find("/exchange-rates/api-1/monthly/2030?lang=fr"), std::string::npos) << shown;
    EXPECT_NE(shown.find("(404)."), std::string::npos) << shown;
    EXPECT_FALSE(tables.CurrencyExists("EUR", 2030));
    EXPECT_TRUE(IsRatesCacheEmpty()) << "a refused answer is never cached";
    EXPECT_TRUE(IsRatesServerReachable(Endpoint(server))) << "404 on the base path still means reachable";
}

// Each endpoint fails before any request is sent. The message must still carry host:port and the
// number expected for that case.
TEST(RatesDownload, AServerNotReachedShowsItsNameAndTheInternetErrorNumber) {
    TestEnv env;
    TestServer server;
    HttpsEndpoint untrusted = Endpoint(server);
    untrusted.caFile.clear();
    HttpsEndpoint closed = Endpoint(server);
    closed.port = std::to_string(plat::net::testing::ClosedPort());
    HttpsEndpoint noPort = Endpoint(server);
    noPort.port = "44x";
    struct Case {
        const char* name;
        HttpsEndpoint endpoint;
        const char* number;
    } cases[] = {{"nothing_listens", closed, "(12029)."},
                 {"port_not_a_number", noPort, "(12029)."},
                 {"certificate_not_trusted", untrusted, "(12045)."}};
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        CCurrencyTableSet tables;
        DownloadResult result;
        EXPECT_FALSE(DownloadRates(tables, c.endpoint, 2024, DownloadFlags{}, kAllMonths, result,
                                   [&](const std::string& text) { shown.push_back(text); }))
            << c.name;
        ASSERT_FALSE(shown.empty()) << c.name;
        EXPECT_NE(shown[0].find("127.0.0.1:" + c.endpoint.port), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find(c.number), std::string::npos) << shown[0];
    }
    // None of the three endpoints produced a request, so the server recorded no target at all.
    EXPECT_TRUE(server.Targets().empty()) << "an untrusted server is never asked";
    EXPECT_TRUE(IsRatesCacheEmpty());
}

}  // namespace
