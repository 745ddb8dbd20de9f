// The welcome page's HTML subset: styles, colours, entities, and which links a click opens.
#include <gtest/gtest.h>

#include "netholm/html_static.h"
#include "platform/ui/recording_dc.h"

namespace netholm {
namespace {

using detail::HtmlPiece;

// Keeps only the text of word pieces, dropping breaks and rules, so tests can compare the words
// alone.
std::vector<std::string> Words(const std::vector<HtmlPiece>& pieces)
{
    std::vector<std::string> words;
    for (const HtmlPiece& piece : pieces)
        if (piece.kind == HtmlPiece::Kind::Word)
            words.push_back(piece.text);
    return words;
}

TEST(HtmlSubset, StylesOpenAndClose)
{
    auto pieces = detail::ParseHtml("a <B>b <i>c</I></b> <font color=red SIZE=5 face='Arial'>d</font> "
                                    "<code>e</code><center>f</center><unknown>g</unknown>");
    ASSERT_EQ(Words(pieces), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
    // Gives the style of the first piece with that text, or a default style when no piece has it.
    auto word = [&](const char* text) {
        for (const HtmlPiece& piece : pieces)
            if (piece.text == text)
                return piece.style;
        return detail::HtmlStyle{};
    };
    EXPECT_FALSE(word("a").bold);
    EXPECT_TRUE(word("b").bold);
    EXPECT_TRUE(word("c").bold && word("c").italic);
    EXPECT_FALSE(word("d").bold);
    EXPECT_EQ(word("d").colour, ui::Rgb(255, 0, 0));
    // SIZE=5 maps to 18 points and code gives Courier New. The unknown tag changes nothing, and
    // </center> ends the centring before g.
    EXPECT_EQ(word("d").points, 18);
    EXPECT_EQ(word("d").face, "Arial");
    EXPECT_EQ(word("e").face, "Courier New");
    EXPECT_TRUE(word("f").center);
    EXPECT_FALSE(word("g").center);
}

TEST(HtmlSubset, LineBreaksAreBlanksAndEntitiesAreCharacters)
{
    // A line break is a blank between words, while &nbsp; and entities join their neighbours into
    // one word. An unknown entity stays as written.
    auto pieces = detail::ParseHtml("deux\nmots&nbsp;&eacute;t&Eacute; &euro;&amp;&lt;&#233; &bogus; <br>x<HR>");
    EXPECT_EQ(Words(pieces), (std::vector<std::string>{"deux", "mots\xA0\xE9t\xC9", "\x80&<\xE9", "&bogus;", "x"}));
    // The Break from <br> is third from the end, before the word x and the Rule from <HR>.
    EXPECT_EQ(pieces[pieces.size() - 3].kind, HtmlPiece::Kind::Break);
    EXPECT_EQ(pieces.back().kind, HtmlPiece::Kind::Rule);
}

TEST(HtmlSubset, Colours)
{
    struct Case {
        const char* text;
        bool ok;
        ui::Colour colour;
    } cases[] = {
        {"Navy", true, ui::Rgb(0, 0, 128)},     {"lightgoldenrodyellow", true, ui::Rgb(250, 250, 210)},
        {"#FF8000", true, ui::Rgb(255, 128, 0)}, {"10, 20,30", true, ui::Rgb(10, 20, 30)},
        {"#12345", false, 0},                    {"1,2", false, 0},
        {"notacolour", false, 0},
    };
    for (const Case& c : cases) {
        ui::Colour colour = 0;
        // The colour is compared only when parsing succeeds; five hex digits and two numbers are
        // refused.
        EXPECT_EQ(detail::ParseHtmlColour(c.text, colour), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(colour, c.colour) << c.text;
        }
    }
}

TEST(HtmlStaticControl, OnlyWebLinksAreOpened)
{
    std::vector<std::string> opened;
    // The opener is replaced so clicks are recorded instead of opened. It is reset at the end so
    // later tests do not write into this vector.
    HtmlStatic::SetLinkOpener([&](const std::string& target) { opened.push_back(target); });
    HtmlStatic page;
    page.MoveWindow({0, 0, 400, 100});
    page.SetWindowText("<a href=\"https://corvant.example/aide\">aide</a> "
                       "<a href=\"APP:42\">app</a> <a href=\"file:///etc/passwd\">fichier</a> "
                       "<a href=\"HTTP://corvant.example\">web</a>");
    ui::RecordingDC dc;
    // Painting lays out the words, which gives LinkAt the link areas it answers from.
    page.OnPaint(dc);
    // Click the middle of each link as laid out.
    for (int x = 0; x < 400; x += 2) {
        std::string target = page.LinkAt({x, 5});
        // Scans every second pixel on one row and clicks a link unless it is already the last one
        // opened. Only the https and HTTP links reach the opener, whatever the case of their
        // scheme.
        if (!target.empty() && (opened.empty() || opened.back() != target))
            page.OnLButtonUp({x, 5});
    }
    HtmlStatic::SetLinkOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://corvant.example/aide", "HTTP://corvant.example"}));
}

}  // namespace
}  // namespace netholm
