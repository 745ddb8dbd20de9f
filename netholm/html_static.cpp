/*
 * Turns a small HTML subset into a flat list of styled pieces and paints them as wrapped lines in
 * a custom control. ParseHtml walks the text once, keeping a stack of open tags, each paired with
 * the style in force before it, so that a closing tag restores that style. SetWindowText stores
 * the parsed pieces. OnPaint lays them into lines and records the rectangle of each drawn link,
 * and the mouse handlers look those rectangles up. Links therefore exist only after a paint, and
 * every click goes through one opener shared by all controls.
 */
#include "netholm/html_static.h"

#include <algorithm>
#include <map>

#include "platform/base/process.h"

namespace netholm {

namespace detail {

namespace {

// FONT SIZE n picks entry n-1, so SIZE=3 gives 12 points; ParseHtml ignores sizes outside 1 to 7.
constexpr int kPointsOfSize[] = {8, 10, 12, 14, 18, 24, 36};  // FONT SIZE 1 to 7
constexpr int kPageDpi = 96;  // the page's sizes are given in points at the dialog's resolution
constexpr ui::Colour kLinkColour = ui::Rgb(0, 102, 204);

// Lower-cases ASCII only; bytes outside A to Z, including those of 0x80 and above, pass unchanged.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool IsHtmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The cp1252 character of an entity name (without '&' and ';'); 0 when unknown.
char EntityChar(const std::string& name)
{
    // Named entities are matched case-sensitively here; only the accented-vowel path below accepts
    // both letter cases.
    static const std::map<std::string, unsigned char> kNamed = {
        {"amp", '&'},    {"lt", '<'},      {"gt", '>'},     {"quot", '"'},   {"nbsp", 0xA0},
        {"bull", 0x95},  {"copy", 0xA9},   {"reg", 0xAE},   {"trade", 0x99}, {"euro", 0x80},
        {"pound", 0xA3}, {"para", 0xB6},   {"iquest", 0xBF}, {"ccedil", 0xE7}, {"Ccedil", 0xC7},
        {"ntilde", 0xF1}, {"Ntilde", 0xD1},
    };
    if (auto it = kNamed.find(name); it != kNamed.end())
        return static_cast<char>(it->second);
    // Takes decimal references only: "#65" gives code 65, while "#x41", "#0" or anything above 255
    // gives 0. The check against 255 comes before the next multiplication, so code stays small and
    // cannot overflow however many digits follow.
    if (name.size() >= 2 && name[0] == '#') {
        int code = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9' || code > 255)
                return 0;
            code = code * 10 + (name[i] - '0');
        }
        return code > 0 && code <= 255 ? static_cast<char>(code) : 0;
    }
    // Accented vowels: the Latin-1 block, which code page 1252 shares.
    static const std::map<std::string, unsigned char> kAccents = {
        {"grave", 0}, {"acute", 1}, {"circ", 2}, {"tilde", 3}, {"uml", 4}};
    static const std::map<char, std::array<unsigned char, 5>> kVowels = {
        {'A', {0xC0, 0xC1, 0xC2, 0xC3, 0xC4}}, {'E', {0xC8, 0xC9, 0xCA, 0, 0xCB}},
        {'I', {0xCC, 0xCD, 0xCE, 0, 0xCF}},    {'O', {0xD2, 0xD3, 0xD4, 0xD5, 0xD6}},
        {'U', {0xD9, 0xDA, 0xDB, 0, 0xDC}}};
    // An accent name is the vowel followed by a key of kAccents, and that key indexes the vowel's
    // row; a zero in the row means the vowel has no such form.
    if (name.size() < 2)
        return 0;
    char letter = name[0];
    bool lower = letter >= 'a' && letter <= 'z';
    auto vowel = kVowels.find(lower ? static_cast<char>(letter - 'a' + 'A') : letter);
    auto accent = kAccents.find(name.substr(1));
    if (vowel == kVowels.end() || accent == kAccents.end() || vowel->second[accent->second] == 0)
        return 0;
    // Lower-case letters take the upper-case row plus 0x20: "eacute" finds row 'E', column 1, and
    // returns that byte plus 0x20.
    return static_cast<char>(vowel->second[accent->second] + (lower ? 0x20 : 0));
}

// Attributes of a tag: name (lower case) to value, quotes removed.
std::map<std::string, std::string> TagAttributes(std::string_view inside)
{
    std::map<std::string, std::string> attributes;
    std::size_t i = 0;
    // Skips the tag name itself before reading the name=value pairs.
    while (i < inside.size() && !IsHtmlBlank(inside[i]))
        ++i;
    while (i < inside.size()) {
        while (i < inside.size() && IsHtmlBlank(inside[i]))
            ++i;
        std::size_t nameStart = i;
        while (i < inside.size() && inside[i] != '=' && !IsHtmlBlank(inside[i]))
            ++i;
        std::string name = Lower(inside.substr(nameStart, i - nameStart));
        while (i < inside.size() && IsHtmlBlank(inside[i]))
            ++i;
        std::string value;
        if (i < inside.size() && inside[i] == '=') {
            ++i;
            while (i < inside.size() && IsHtmlBlank(inside[i]))
                ++i;
            // A quoted value runs to the matching quote, or to the end when the quote is unclosed;
            // setting i past that quote can then put it one past the end, which still ends the
            // loop.
            if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
                char quote = inside[i++];
                std::size_t end = inside.find(quote, i);
                end = end == std::string_view::npos ? inside.size() : end;
                value = std::string(inside.substr(i, end - i));
                i = end + 1;
            } else {
                std::size_t start = i;
                while (i < inside.size() && !IsHtmlBlank(inside[i]))
                    ++i;
                value = std::string(inside.substr(start, i - start));
            }
        }
        // An attribute without '=' is stored with an empty value; a later attribute of the same
        // name overwrites an earlier one.
        if (!name.empty())
            attributes[name] = value;
    }
    return attributes;
}

}  // namespace

// Tries the three forms in turn: exactly '#' with six hex digits, then any text with a comma, then
// a colour name. For "#1A2b3C" the digits build 0x1A2B3C, split into red 0x1A, green 0x2B and blue
// 0x3C. A seven-character text starting with '#' that holds a non-hex digit fails rather than
// falling back to the name table.
bool ParseHtmlColour(std::string_view text, ui::Colour& colour)
{
    std::string value = Lower(text);
    if (value.size() == 7 && value[0] == '#') {
        unsigned rgb = 0;
        for (std::size_t i = 1; i < 7; ++i) {
            char c = value[i];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                return false;
            rgb = rgb * 16 + static_cast<unsigned>(digit);
        }
        colour = ui::Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        return true;
    }
    if (value.find(',') != std::string::npos) {
        int parts[3] = {0, 0, 0};
        int count = 0;
        bool digits = false;
        // Blanks are skipped even inside a number, so "1 2,3,4" reads 12, 3 and 4. A component
        // saturates at 255 ("300" gives 255), and an empty component, a trailing comma or a third
        // comma fails.
        for (char c : value) {
            if (c == ',') {
                if (!digits || ++count > 2)
                    return false;
                digits = false;
            } else if (c >= '0' && c <= '9') {
                parts[count] = std::min(255, parts[count] * 10 + (c - '0'));
                digits = true;
            } else if (!IsHtmlBlank(c)) {
                return false;
            }
        }
        if (count != 2 || !digits)
            return false;
        colour = ui::Rgb(parts[0], parts[1], parts[2]);
        return true;
    }
    return FindNamedColour(value, colour);
}

std::vector<HtmlPiece> ParseHtml(std::string_view html)
{
    std::vector<HtmlPiece> pieces;
    std::vector<std::pair<std::string, HtmlStyle>> open;  // tag name and the style before it
    HtmlStyle style;
    std::string word;
    auto flushWord = [&] {
        if (!word.empty())
            pieces.push_back({HtmlPiece::Kind::Word, word, style});
        word.clear();
    };
    // Blanks collapse: a Blank is added only right after a Word, so leading blanks, runs of blanks
    // and blanks after a break produce nothing.
    auto blank = [&] {
        flushWord();
        if (!pieces.empty() && pieces.back().kind == HtmlPiece::Kind::Word)
            pieces.push_back({HtmlPiece::Kind::Blank, " ", style});
    };
    std::size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '<') {
            std::size_t end = html.find('>', i);
            if (end == std::string_view::npos)
                end = html.size();
            // An unclosed '<' takes the rest of the text as its tag; i then lands one past the
            // end, which ends the loop.
            std::string_view inside = html.substr(i + 1, end - i - 1);
            i = end + 1;
            bool closing = !inside.empty() && inside[0] == '/';
            if (closing)
                inside.remove_prefix(1);
            // The name stops at a blank or '/', so "<br/>" is read as br.
            std::size_t nameEnd = 0;
            while (nameEnd < inside.size() && !IsHtmlBlank(inside[nameEnd]) && inside[nameEnd] != '/')
                ++nameEnd;
            std::string tag = Lower(inside.substr(0, nameEnd));
            // BR and HR act the same whether opening or closing, and they are never pushed on the
            // stack.
            if (tag == "br" || tag == "hr") {
                flushWord();
                pieces.push_back({tag == "br" ? HtmlPiece::Kind::Break : HtmlPiece::Kind::Rule, {}, style});
                continue;
            }
            // Every tag, known or not, ends the current word, so text joined only by a tag becomes
            // two adjacent words with no Blank between them.
            flushWord();
            if (closing) {
                // Finds the innermost open tag of the same name, restores the style saved before
                // it, and drops it together with every tag opened after it, so in "<b><i>x</b>"
                // the closing b also ends the italics. An unmatched closing tag changes nothing.
                auto it = std::find_if(open.rbegin(), open.rend(), [&](const auto& entry) { return entry.first == tag; });
                if (it != open.rend()) {
                    style = it->second;
                    open.erase(std::next(it).base(), open.end());
                }
                // A closing CENTER always ends the line, matched or not, and the break takes the
                // restored style.
                if (tag == "center")
                    pieces.push_back({HtmlPiece::Kind::Break, {}, style});
                continue;
            }
            // Saved with the tag so that its closing tag can undo every change this tag makes.
            HtmlStyle before = style;
            if (tag == "b") {
                style.bold = true;
            } else if (tag == "i") {
                style.italic = true;
            } else if (tag == "u") {
                style.underline = true;
            } else if (tag == "strike") {
                style.strike = true;
            } else if (tag == "big") {
                // BIG has no upper bound, while SMALL, SUB and SUP never go below 6 points; with
                // SUB nested in SUP, the later tag sets the shift.
                style.points += 2;
            } else if (tag == "small") {
                style.points = std::max(6, style.points - 2);
            } else if (tag == "sub" || tag == "sup") {
                style.subSup = tag == "sub" ? -1 : 1;
                style.points = std::max(6, style.points - 2);
            } else if (tag == "code") {
                style.face = "Courier New";
            } else if (tag == "center") {
                // A CENTER starts a new line unless one has just begun; OnPaint takes the centring
                // of a line from its first piece.
                if (!pieces.empty() && pieces.back().kind != HtmlPiece::Kind::Break)
                    pieces.push_back({HtmlPiece::Kind::Break, {}, style});
                style.center = true;
            } else if (tag == "a") {
                // A link without HREF gets an empty target: it is still drawn in the link colour,
                // but OnPaint records no area for it.
                auto attributes = TagAttributes(inside);
                style.href = attributes["href"];
                style.colour = kLinkColour;
                style.underline = true;
            } else if (tag == "font") {
                auto attributes = TagAttributes(inside);
                ui::Colour colour;
                // Each FONT attribute is applied only when it is valid; an invalid colour or size
                // leaves the inherited value.
                if (attributes.count("color") && ParseHtmlColour(attributes["color"], colour))
                    style.colour = colour;
                if (attributes.count("bgcolor") && ParseHtmlColour(attributes["bgcolor"], colour)) {
                    style.hasBackground = true;
                    style.background = colour;
                }
                if (attributes.count("face") && !attributes["face"].empty())
                    style.face = attributes["face"];
                if (attributes.count("size")) {
                    const std::string& size = attributes["size"];
                    if (size.size() == 1 && size[0] >= '1' && size[0] <= '7')
                        style.points = kPointsOfSize[size[0] - '1'];
                }
            } else {
                continue;  // a tag outside the subset is skipped, its text kept
            }
            open.emplace_back(tag, before);
        } else if (c == '&') {
            std::size_t end = html.find(';', i);
            // An entity is looked for only when its ';' lies within eight characters of the '&'.
            // Otherwise, or when the name is unknown, the '&' is kept as text and scanning resumes
            // right after it.
            char entity = end != std::string_view::npos && end - i <= 8
                              ? EntityChar(std::string(html.substr(i + 1, end - i - 1)))
                              : 0;
            if (entity != 0) {
                word += entity;
                i = end + 1;
            } else {
                word += c;
                ++i;
            }
        } else if (IsHtmlBlank(c)) {
            blank();
            ++i;
        } else {
            word += c;
            ++i;
        }
    }
    flushWord();
    return pieces;
}

}  // namespace detail

namespace {

using detail::kPageDpi;

void OpenInBrowser(const std::string& target) { plat::OpenWithShell(target); }

// One opener serves all controls. It is held in a function-local static, set up on first use, so
// SetLinkOpener replaces it for every control.
std::function<void(const std::string&)>& LinkOpener()
{
    static std::function<void(const std::string&)> opener = OpenInBrowser;
    return opener;
}

// Fonts are always built at kPageDpi, so the page's point sizes do not follow the device's
// resolution.
ui::Font FontOf(const detail::HtmlStyle& style, int dpiY)
{
    ui::Font font = ui::Font::FromPointSize(style.face, style.points, dpiY);
    font.weight = style.bold ? 700 : 400;
    font.italic = style.italic;
    font.underline = style.underline;
    return font;
}

}  // namespace

void HtmlStatic::SetWindowText(std::string_view text)
{
    ui::CustomControl::SetWindowText(text);
    // Parsing happens once per text change, and painting reuses the pieces. Old link areas are
    // dropped at once, so a click before the next paint opens nothing.
    pieces_ = detail::ParseHtml(text);
    links_.clear();
    Invalidate();
}

void HtmlStatic::OnPaint(ui::DC& dc)
{
    using detail::HtmlPiece;
    const int width = GetRect().Width();
    const int margin = 2;
    dc.FillSolidRect({0, 0, width, GetRect().Height()}, ui::Rgb(255, 255, 255));
    dc.SetBkMode(ui::TRANSPARENT);
    links_.clear();

    // Lines are laid out first, then drawn, so that centred lines know their width.
    struct Placed {
        const HtmlPiece* piece;
        int x;
        int width;
    };
    std::vector<Placed> line;
    int y = margin;
    auto endLine = [&](bool rule) {
        int height = 0;
        int ascent = 0;
        for (const Placed& placed : line) {
            dc.SelectFont(FontOf(placed.piece->style, kPageDpi));
            ui::TextMetrics metrics = dc.GetTextMetrics();
            height = std::max(height, metrics.height);
            ascent = std::max(ascent, metrics.ascent);
        }
        // An empty line still takes the default font's height, so two BRs in a row leave a blank
        // line.
        if (line.empty()) {
            dc.SelectFont(FontOf(detail::HtmlStyle{}, kPageDpi));
            height = dc.GetTextMetrics().height;
        }
        int used = line.empty() ? 0 : line.back().x + line.back().width - margin;
        // Centring shifts the whole line by half its free space: width 200, margins of 2 and 100
        // pixels used give a shift of (200 - 4 - 100) / 2 = 48. A line wider than the space is not
        // shifted.
        int shift = !line.empty() && line.front().piece->style.center ? std::max(0, (width - 2 * margin - used) / 2) : 0;
        for (const Placed& placed : line) {
            const detail::HtmlStyle& style = placed.piece->style;
            dc.SelectFont(FontOf(style, kPageDpi));
            ui::TextMetrics metrics = dc.GetTextMetrics();
            int x = placed.x + shift;
            // Aligns each piece's baseline to the line's, then moves superscript up and subscript
            // down by a third of the piece's font height.
            int top = y + ascent - metrics.ascent - style.subSup * (metrics.height / 3);
            if (style.hasBackground)
                dc.FillSolidRect({x, top, x + placed.width, top + metrics.height}, style.background);
            dc.SetTextColor(style.colour);
            dc.TextOut(x, top, placed.piece->text);
            // Strike-through is a one-pixel bar in the text colour, two thirds of the ascent below
            // the top.
            if (style.strike)
                dc.FillSolidRect({x, top + metrics.ascent * 2 / 3, x + placed.width, top + metrics.ascent * 2 / 3 + 1},
                                 style.colour);
            // Link areas are recorded as they are drawn, one rectangle per word or blank, so
            // LinkAt reflects only the last paint.
            if (!style.href.empty())
                links_.push_back({{x, top, x + placed.width, top + metrics.height}, style.href});
        }
        y += height;
        if (rule) {
            dc.FillSolidRect({margin, y + 3, width - margin, y + 4}, ui::Rgb(128, 128, 128));
            y += 7;
        }
        line.clear();
    };
    int x = margin;
    for (const HtmlPiece& piece : pieces_) {
        if (piece.kind == HtmlPiece::Kind::Break || piece.kind == HtmlPiece::Kind::Rule) {
            endLine(piece.kind == HtmlPiece::Kind::Rule);
            x = margin;
            continue;
        }
        dc.SelectFont(FontOf(piece.style, kPageDpi));
        int pieceWidth = dc.GetTextExtent(piece.text).cx;
        // A Blank at the start of a line is dropped, so wrapped lines never begin with a space.
        if (piece.kind == HtmlPiece::Kind::Blank) {
            if (!line.empty()) {
                line.push_back({&piece, x, pieceWidth});
                x += pieceWidth;
            }
            continue;
        }
        // A word that would cross the right margin starts a new line, after the trailing blanks of
        // the old line are removed. A word too wide for an empty line is placed anyway and
        // overflows.
        if (x + pieceWidth > width - margin && !line.empty()) {
            while (!line.empty() && line.back().piece->kind == HtmlPiece::Kind::Blank)
                line.pop_back();
            endLine(false);
            x = margin;
        }
        line.push_back({&piece, x, pieceWidth});
        x += pieceWidth;
    }
    // Draws the last line, which has no Break after it.
    endLine(false);
}

std::string HtmlStatic::LinkAt(ui::Point at) const
{
    for (const LinkArea& link : links_)
        if (link.rect.Contains(at))
            return link.href;
    return {};
}

// Over any recorded link area the hand cursor is set; elsewhere cursor 0 is passed.
void HtmlStatic::OnMouseMove(ui::Point at) { SetCursorId(LinkAt(at).empty() ? 0 : ui::IDC_HAND); }

// Does nothing; links are followed on button release, in OnLButtonUp.
void HtmlStatic::OnLButtonDown(ui::Point) {}

void HtmlStatic::OnLButtonUp(ui::Point at)
{
    std::string target = LinkAt(at);
    // An empty target, from a point off every link, fails this test, so a click outside links does
    // nothing.
    if (IsOpenableLink(target))
        LinkOpener()(target);
}

void HtmlStatic::SetLinkOpener(std::function<void(const std::string&)> opener)
{
    // An empty function restores the default browser opener instead of leaving a null one, which
    // would throw when called.
    LinkOpener() = opener ? std::move(opener) : OpenInBrowser;
}

bool HtmlStatic::IsOpenableLink(std::string_view target)
{
    std::string lower = detail::Lower(target.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace netholm
