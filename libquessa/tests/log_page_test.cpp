/*
 * Tests the HTML page a Logger renders from its in-memory records, along with the HtmlNode builder
 * and the HTTP response wrapper. RenderHtml takes a module filter and returns a whole document: a
 * head with styles, an auto-refresh bar, and a table. In the table a header row comes first,
 * followed by one row per record, newest first. The fixture sets XDG_DATA_HOME before the Logger
 * member is built, since fields initialise in declaration order.
 */
#include "libquessa/log_page.h"
#include "libquessa/logger.h"
#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class LogPageTest : public ::testing::Test {
protected:
    quessa::test::TempDir dir;
    quessa::test::EnvGuard data{"XDG_DATA_HOME", dir.str().c_str()};
    Logger logger;

    // Counts occurrences, resuming one character past each hit.
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(LogPageTest, EmptyRingGivesHeadBarAndHeaderRow) {
    const std::string page = logger.RenderHtml("");
    // rfind at position 0 checks that the page starts with the doctype and head.
    EXPECT_EQ(page.rfind("<!DOCTYPE html><html><head><meta charset=\"UTF-8\"></meta><style>", 0), 0u);
    // With no records, the table closes right after the header row.
    const std::string tail = "</th></tr></table></body></html>";
    EXPECT_EQ(page.substr(page.size() - tail.size()), tail);
    EXPECT_NE(page.find("<div class=\"bar\"><label id=\"label\">Auto-refresh</label>"
                        "<button onclick=\"autorefresh (true, true)\">enable</button>"),
              std::string::npos);
    EXPECT_NE(page.find("<table><tr><th>Time</th><th></th><th id=\"mod\">Module</th><th></th><th></th><th></th>"
                        "<th>Message</th></tr></table>"),
              std::string::npos);
}

TEST_F(LogPageTest, RowsNewestFirstWithAlternateGrey) {
    // Rows alternate in colour. With three rows only the middle one, two, is grey, so the newest
    // row is not grey.
    logger.Write(LogVerb, "Sync/Attach", "one");
    logger.Write(LogInfo, "Sync/Open", "two");
    logger.Write(LogErr, "Sync", "three");
    const std::string page = logger.RenderHtml("");
    const auto three = page.find("<pre>three</pre>");
    const auto two = page.find("<pre>two</pre>");
    const auto one = page.find("<pre>one</pre>");
    ASSERT_NE(one, std::string::npos);
    EXPECT_LT(three, two);
    EXPECT_LT(two, one);
    EXPECT_EQ(count(page, "<tr id=\"grey\">"), 1);
    EXPECT_LT(page.find("<tr id=\"grey\">"), two);
    EXPECT_GT(page.find("<tr id=\"grey\">"), three);
    // Err gets a leading blank to match the width of the four-letter level names, and each level
    // has its own colour class.
    EXPECT_NE(page.find("<td class=\"red\"> Err</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"blue\">Verb</td>"), std::string::npos);
    // A row is built as bracket, module, padded closing bracket, coloured level, padded colon,
    // then the message in pre.
    EXPECT_NE(page.find("<td>[</td><td class=\"white\">Sync/Open</td><td class=\"pad\">]</td>"
                        "<td class=\"green\">Info</td><td class=\"pad\">:</td><td><pre>two</pre></td>"),
              std::string::npos);
}

TEST_F(LogPageTest, ModuleFilterTable) {
    for (const char* module : {"Sync", "Sync/Attach", "SyncWS/Load", "SyncUI/Reload", "Updater/Deploy"})
        logger.Write(LogWarn, module, std::string("from ") + module);
    struct Case {
        const char* filter;
        int rows;
        const char* shown;
        const char* hidden;
    } cases[] = {
        {"Sync", 2, "from Sync/Attach", "from SyncWS/Load"},
        {"SyncWS", 1, "from SyncWS/Load", "from Sync/Attach"},
        {"", 5, "from SyncUI/Reload", "no such record"},
        {"Pay", 0, "</table>", "from Sync"},
    };
    for (const auto& c : cases) {
        const std::string page = logger.RenderHtml(c.filter);
        // Each message sits in exactly one pre element, so counting pre counts rows.
        EXPECT_EQ(count(page, "<pre>"), c.rows) << c.filter;
        EXPECT_NE(page.find(c.shown), std::string::npos) << c.filter;
        EXPECT_EQ(page.find(c.hidden), std::string::npos) << c.filter;
    }
}

TEST_F(LogPageTest, MessageTextIsEscaped) {
    // The newline is dropped, and angle brackets and ampersands are escaped while quotes stay as
    // they are. Text that was already escaped is escaped again, and the module is escaped too.
    logger.Write(LogWarn, "Sync/<x>", "a<b>\nc & \"q\" &lt;");
    const std::string page = logger.RenderHtml("");
    EXPECT_NE(page.find("<pre>a&lt;b&gt;c &amp; \"q\" &amp;lt;</pre>"), std::string::npos);
    EXPECT_NE(page.find(">Sync/&lt;x&gt;</td>"), std::string::npos);
}

TEST(HtmlBuilder, Selectors) {
    EXPECT_EQ(HtmlNode("td.pad").ToString(), "<td class=\"pad\"></td>");
    // Classes from the dots are joined with a space. Of the two ids, only the last is kept.
    EXPECT_EQ(HtmlNode("div.a.b#x#y").ToString(), "<div class=\"a b\" id=\"y\"></div>");
    EXPECT_EQ(HtmlNode("p").SetAttribute("class", "c").SetAttribute("data", "v").ToString(),
              "<p class=\"c\" data=\"v\"></p>");
}

TEST(LogPageResponse, CarriesContentTypeAndLength) {
    const std::string page = "<!DOCTYPE html><html></html>";
    // Content-Length is the page's byte count, and a blank line separates the headers from the
    // body.
    const std::string answer = quessa::FormatLogPageResponse(page);
    EXPECT_EQ(answer, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Length: " +
                          std::to_string(page.size()) + "\r\n\r\n" + page);
}

}  // namespace
