// The log page: the logger's ring as one HTML table, newest first, with an auto-refresh bar.
#include "libquessa/log_page.h"

#include "libquessa/logger.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <array>

namespace {

// The fixed .bar stays at the top while the table starts 40px lower to clear it. Each message's
// pre scrolls past 80px with a fade at its bottom, and the colour classes match the selectors of
// the level cells.
const char kStyle[] =
    "body {  background-color: black;  font-family: Ubuntu Mono, DejaVu Sans Mono, Consolas, monospace;"
    "  font-size: 10pt;  color: #e5e5e5;}"
    "th {  text-align: left;}"
    "td {  margin: 0;  padding: 0;  white-space: nowrap;  vertical-align: top;  background-color: black;}"
    "table {  margin-top: 40px;  border-collapse: collapse;  border-spacing: 0;}"
    "pre {  margin: 0;  padding: 0;  font-family: Ubuntu Mono, DejaVu Sans Mono, Consolas, monospace;"
    "  overflow-y: auto;  max-height: 80px;  background: linear-gradient(transparent 50px, #444);}"
    "#label {  margin-right: 10px;}"
    "#mod {  min-width: 260px;}"
    "#grey {  background-color: #222;}"
    ".bar {  top: 0;  padding-top: 3px;  padding-bottom: 3px;  position: fixed;  border-bottom: solid 1px #ccc;"
    "  width: 100%;  background-color: black;}"
    ".pad {  padding-right: 4pt;}"
    ".white {  font-weight: bold;  color: white;}"
    ".blue {  font-weight: bold;  color: #00cdcd;}"
    ".green {  font-weight: bold;  color: #00cd00;}"
    ".yellow {  font-weight: bold;  color: #cdcd00;}"
    ".red {  font-weight: bold;  color: #cd0000;}";

// Keeps the auto-refresh state in the URL hash "#autorefresh", so a reload keeps it. When enabled,
// the page scrolls to the top and reloads after 1000 ms, and the last statement restores the state
// from the hash on each load. The stop argument halts a load in progress when a button is pressed.
const char kScript[] =
    "var timer = null; var refresh = null; "
    "function autorefresh (enable, stop) { if (refresh === enable) return; "
    "if (stop === true) window.stop (); refresh = enable; window.scrollTo (0, 0); "
    "window.location = enable ? '#autorefresh' : '#'; "
    "if (enable) { timer = setTimeout (function () { window.scrollTo (0, 0); window.location.reload (true); }, 1000); } "
    "else { clearTimeout (timer); } } "
    "autorefresh (window.location.hash === '#autorefresh', false);";

// Nodes that are the same on every page, built once. levels is indexed by LogLevel 0..3, and each
// row copies its entry.
struct SharedNodes {
    HtmlNode style;
    std::array<HtmlNode, 4> levels;
};

const SharedNodes& sharedNodes() {
    // C++ runs a function-local static's initialiser only once, even when several threads render
    // at the same time.
    static const SharedNodes nodes = [] {
        SharedNodes n;
        n.style = HtmlNode("style");
        n.style.SetText(kStyle);
        const char* const selectors[] = {"td.blue", "td.green", "td.yellow", "td.red"};
        const char* const texts[] = {"Verb", "Info", "Warn", " Err"};
        for (int i = 0; i < 4; ++i) {
            n.levels[i] = HtmlNode(selectors[i]);
            n.levels[i].SetText(texts[i]);
        }
        return n;
    }();
    return nodes;
}

bool isShown(const std::string& module, const std::string& filter) {
    // An empty filter shows every record. Otherwise the module must equal the filter or contain
    // filter + "/" anywhere: with "Sync", the modules "Sync", "Sync/SetLocale" and "App/Sync/Run"
    // show, but "Synchro" does not.
    return filter.empty() || module == filter || module.find(filter + "/") != std::string::npos;
}

HtmlNode cell(const char* selector, const std::string& text) {
    HtmlNode node(selector);
    node.SetText(text);
    return node;
}

}  // namespace

HtmlNode HtmlNode::MakeDeclaration(const std::string& text) {
    HtmlNode node;
    node.m_kind = Declaration;
    node.m_text = text;
    return node;
}

void HtmlNode::SetSelector(const std::string& selector) {
    m_kind = Element;
    // Traced with "div.bar#x": at is 3, so the tag is "div", the part "bar" joins the classes and
    // "x" becomes the id. Several classes are joined by blanks ("td.a.b" gives "a b"), and with
    // several "#" parts the last id wins.
    std::size_t at = selector.find_first_of(".#");
    m_tag = selector.substr(0, at);
    m_class.clear();
    m_id.clear();
    while (at != std::string::npos) {
        const std::size_t next = selector.find_first_of(".#", at + 1);
        const std::string part = selector.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        if (selector[at] == '.')
            m_class += part + " ";
        else
            m_id = part;
        at = next;
    }
    // Drops the blank left after the last class.
    if (!m_class.empty())
        m_class.pop_back();
}

HtmlNode& HtmlNode::SetAttribute(const std::string& name, const std::string& value) {
    // class and id go to their own fields, replacing any that the selector set. They are therefore
    // written before the other attributes, which follow in name order as the map keeps them.
    if (name == "class")
        m_class = value;
    else if (name == "id")
        m_id = value;
    else
        m_attributes[name] = value;
    return *this;
}

HtmlNode& HtmlNode::SetText(const std::string& text) {
    m_text = text;
    return *this;
}

namespace {

// Line feeds vanish; "&" is escaped as well as "<" and ">", so that a message's own "&lt;" shows as
// typed instead of turning into markup.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '\n': break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
}

}  // namespace

std::string HtmlNode::TextToString() const {
    std::string text;
    appendEscaped(text, m_text);
    return text;
}

void HtmlNode::AppendTo(std::string& out) const {
    if (m_kind == Declaration) {
        out.append("<!DOCTYPE ").append(m_text).append(">");
        return;
    }
    out.append("<").append(m_tag);
    if (!m_class.empty())
        out.append(" class=\"").append(m_class).append("\"");
    if (!m_id.empty())
        out.append(" id=\"").append(m_id).append("\"");
    for (const auto& [name, value] : m_attributes)
        out.append(" ").append(name).append("=\"").append(value).append("\"");
    out.append(">");
    // The node's own text comes before its children.
    appendEscaped(out, m_text);
    for (const auto& child : m_children)
        child.AppendTo(out);
    out.append("</").append(m_tag).append(">");
}

std::string HtmlNode::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

HtmlDocument::HtmlDocument()
    : m_declaration(HtmlNode::MakeDeclaration("html")), m_head("head"), m_body("body") {}

std::string HtmlDocument::ToString() const {
    std::string out;
    // The output has the shape "<!DOCTYPE html><html><head>…</head><body>…</body></html>".
    m_declaration.AppendTo(out);
    out += "<html>";
    m_head.AppendTo(out);
    m_body.AppendTo(out);
    out += "</html>";
    return out;
}

std::string Logger::RenderHtml(const std::string& filter) const {
    const SharedNodes& shared = sharedNodes();
    HtmlDocument document;
    document.AddToHead(HtmlNode("meta").SetAttribute("charset", "UTF-8"));
    document.AddToHead(shared.style);
    document.AddToHead(HtmlNode("script").SetText(kScript));

    HtmlNode bar("div.bar");
    bar.AppendChild(HtmlNode("label#label").SetText("Auto-refresh"));
    bar.AppendChild(HtmlNode("button").SetAttribute("onclick", "autorefresh (true, true)").SetText("enable"));
    bar.AppendChild(HtmlNode("button").SetAttribute("onclick", "autorefresh (false, true)").SetText("disable"));
    document.AddToBody(std::move(bar));

    HtmlNode table("table");
    // The third header cell names the module column and carries its width.
    HtmlNode header("tr");
    int column = 0;
    // Seven header cells, one per column of each row: time, "[", module, "]", level, ":" and
    // message.
    for (const char* text : {"Time", "", "Module", "", "", "", "Message"})
        header.AppendChild(column++ == 2 ? cell("th#mod", text) : cell("th", text));
    table.AppendChild(std::move(header));

    // The lock is taken only once the fixed parts are built, and it is held while the ring is
    // read, so Write cannot change the ring during the walk. Reverse order puts the newest record
    // first, since the ring keeps the oldest first.
    std::lock_guard<std::mutex> guard(m_lock);
    int shown = 0;
    for (auto it = m_ring.rbegin(); it != m_ring.rend(); ++it) {
        if (!isShown(it->module, filter))
            continue;
        // shown counts only rows that pass the filter, so the stripes alternate over what is
        // visible: the first row is plain, the second grey.
        HtmlNode row(++shown % 2 == 0 ? "tr#grey" : "tr");
        row.AppendChild(cell("td.pad", boost::posix_time::to_simple_string(it->time)));
        row.AppendChild(cell("td", "["));
        row.AppendChild(cell("td.white", it->module));
        row.AppendChild(cell("td.pad", "]"));
        // A level outside 0..3 has no level cell; an empty cell keeps the columns in line.
        row.AppendChild(static_cast<std::uint32_t>(it->level) <= LogErr ? shared.levels[it->level] : HtmlNode("td"));
        row.AppendChild(cell("td.pad", ":"));
        HtmlNode message("td");
        // The message sits in a pre of its own, which the style limits to 80px in height, with
        // scrolling.
        message.AppendChild(cell("pre", it->message));
        row.AppendChild(std::move(message));
        table.AppendChild(std::move(row));
    }
    document.AddToBody(std::move(table));
    return document.ToString();
}

namespace quessa {

std::string FormatLogPageResponse(const std::string& page) {
    // Content-Length is the byte count of the page, which for UTF-8 text is its size in the string
    // rather than its character count. A page of 1,234 bytes gives "Content-Length: 1234".
    return std::string("HTTP/1.1 200 OK\r\nContent-Type: ") + kLogPageContentType +
           "\r\nContent-Length: " + std::to_string(page.size()) + "\r\n\r\n" + page;
}

}  // namespace quessa
