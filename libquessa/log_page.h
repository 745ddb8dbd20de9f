// A small HTML builder for the log page that the local server shows on "/Logs". Texts are escaped
// when written ("&", "<", ">"); line feeds inside a text vanish.
#pragma once

#include <map>
#include <string>
#include <vector>

class HtmlNode {
public:
    enum Kind { Declaration = 0, Element = 1 };

    HtmlNode() = default;
    // "td.pad", "div.bar#x": the tag before the first "." or "#", then classes and the id.
    explicit HtmlNode(const std::string& selector) { SetSelector(selector); }
    static HtmlNode MakeDeclaration(const std::string& text);

    void SetSelector(const std::string& selector);
    HtmlNode& SetAttribute(const std::string& name, const std::string& value);
    HtmlNode& SetText(const std::string& text);
    void AppendChild(HtmlNode node) { m_children.push_back(std::move(node)); }

    std::string ToString() const;
    std::string TextToString() const;
    // Writes the node onto the end of out.
    void AppendTo(std::string& out) const;

private:
    Kind m_kind = Element;
    std::string m_tag;
    std::string m_class;
    std::string m_id;
    std::string m_text;
    std::vector<HtmlNode> m_children;
    std::map<std::string, std::string> m_attributes;
};

class HtmlDocument {
public:
    HtmlDocument();
    void AddToHead(HtmlNode node) { m_head.AppendChild(std::move(node)); }
    void AddToBody(HtmlNode node) { m_body.AppendChild(std::move(node)); }
    std::string ToString() const;

private:
    HtmlNode m_declaration;
    HtmlNode m_head;
    HtmlNode m_body;
};

namespace quessa {

// Content type of the log page for the HTTP answer.
inline constexpr const char* kLogPageContentType = "text/html; charset=UTF-8";

// The whole HTTP answer of the "/Logs" route: status 200, content type, length and the page.
std::string FormatLogPageResponse(const std::string& page);

}  // namespace quessa
