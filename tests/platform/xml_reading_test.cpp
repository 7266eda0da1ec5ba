// The XML reader gives the tree Qt's document model gives for the same text: the shipped
// content and documents that bend the rules (white space between children, CDATA, references,
// comments, processing instructions, namespaces, a document type).
#include "platform/log.h"
#include "platform/xml.h"

#include <QDomDocument>
#include <QDomElement>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

// The document model's view of an element, as the app's reader is to give it.
nlohmann::json domView(const QDomElement& element) {
    std::string text;
    nlohmann::json children = nlohmann::json::array();
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isText()) {
            text += n.toText().data().toStdString();
        } else if (n.isElement()) {
            children.push_back(domView(n.toElement()));
        }
    }
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
    return {{"name", element.tagName().toStdString()},
            {"value", blank ? nlohmann::json() : nlohmann::json(text)},
            {"children", children}};
}

nlohmann::json view(const platform::XmlNode& node) {
    nlohmann::json children = nlohmann::json::array();
    for (const platform::XmlNode& c : node.children) {
        children.push_back(view(c));
    }
    return {{"name", node.name},
            {"value", node.value ? nlohmann::json(*node.value) : nlohmann::json()},
            {"children", children}};
}

// Null when the text is not a well-formed document.
nlohmann::json domTree(const std::string& text) {
    QDomDocument document;
    if (!document.setContent(QByteArray::fromStdString(text))) {
        return nullptr;
    }
    return domView(document.documentElement());
}

nlohmann::json ourTree(const std::string& text) {
    const auto root = platform::parseXml(text);
    return root ? view(*root) : nlohmann::json();
}

} // namespace

TEST(XmlReading, GivesTheDocumentModelsTree) {
    std::ifstream in(std::string(LENTCAL_RESOURCES_DIR) + "/content/content.xml", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(content.size(), 1000u);
    const std::string cases[] = {
        content,
        "<p>a <b>b</b> <i>c</i> d</p>",
        "<p>\n  <b>b</b>\n  <![CDATA[  ]]>\n</p>",
        "<p><![CDATA[x]]> <!-- note --> y<?pi data?>z</p>",
        "<p>&amp;&lt;&gt;&quot;&apos;&#233;&#x1F600;</p>",
        "<a:p xmlns:a=\"urn:x\"><a:b>1</a:b><c xmlns=\"urn:y\">2</c></a:p>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE p>\n<p>t</p>",
        "<p>\r\n line\r\n</p>",
        "<!DOCTYPE p [<!ENTITY e \"v\">]><p>a&e;b</p>",
        "<p>&undeclared;</p>",
        "<p/>",
        "<p>x</p><q/>",
        "<a><b></a>",
        "",
        "not xml",
    };
    platform::setLogEcho(false);
    for (const std::string& text : cases) {
        EXPECT_EQ(ourTree(text), domTree(text)) << text.substr(0, 200);
    }
    platform::setLogEcho(true);
}
