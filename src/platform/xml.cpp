#include "platform/xml.h"

#include "platform/log.h"

#include <QDomDocument>
#include <QDomElement>

namespace platform {

namespace {

bool onlyWhiteSpace(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

XmlNode nodeFrom(const QDomElement& element) {
    XmlNode node;
    node.name = element.tagName().toStdString();
    std::string text;
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isText()) { // CDATA sections are text nodes too
            text += n.toText().data().toStdString();
        } else if (n.isElement()) {
            node.children.push_back(nodeFrom(n.toElement()));
        }
    }
    if (!onlyWhiteSpace(text)) {
        node.value = std::move(text);
    }
    return node;
}

} // namespace

const XmlNode* XmlNode::child(const std::string& childName) const {
    for (const XmlNode& c : children) {
        if (c.name == childName) {
            return &c;
        }
    }
    return nullptr;
}

std::optional<XmlNode> parseXml(const std::string& text) {
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    if (!document.setContent(bytes, &message, &line, &column)) {
        log("ERROR: parseXml: " + message.toStdString() + " at line " + std::to_string(line) +
            ", column " + std::to_string(column));
        return std::nullopt;
    }
    return nodeFrom(document.documentElement());
}

} // namespace platform
