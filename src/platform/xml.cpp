/*
 * Turns a document into a tree of named nodes with text values, using a stack of open elements in
 * place of recursion; attributes, comments and processing instructions are skipped.
 */
#include "platform/xml.h"

#include "platform/log.h"

#include <QXmlStreamReader>
#include <vector>

namespace platform {

namespace {

bool onlyWhiteSpace(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

// Searches direct children only and returns the first of several with the same name. The pointer
// goes into `children`, so changing that vector can invalidate it.
const XmlNode* XmlNode::child(const std::string& childName) const {
    for (const XmlNode& c : children) {
        if (c.name == childName) {
            return &c;
        }
    }
    return nullptr;
}

std::optional<XmlNode> parseXml(const std::string& text) {
    // The bytes are not copied; `text` must outlive the reader, as it does here.
    QXmlStreamReader reader(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
    // Prefixes stay part of the name: an element a:b is found as "a:b".
    reader.setNamespaceProcessing(false);
    XmlNode root;
    // The elements open, innermost last (each lives in its parent's children, which only grow
    // once it is closed), with the text directly inside each.
    std::vector<XmlNode*> open;
    std::vector<std::string> texts;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            XmlNode* node = &root;
            if (!open.empty()) {
                open.back()->children.emplace_back();
                node = &open.back()->children.back();
            }
            node->name = reader.qualifiedName().toString().toStdString();
            open.push_back(node);
            texts.emplace_back();
            break;
        }
        case QXmlStreamReader::Characters: // CDATA sections are text too
            if (!open.empty() && (reader.isCDATA() || !reader.isWhitespace())) {
                // Text comes in pieces around child elements: <a>x<b>y</b>z</a> gives a the value
                // "xz" and b the value "y".
                texts.back() += reader.text().toString().toStdString();
            }
            break;
        case QXmlStreamReader::EndElement:
            // Text of white space alone, even from CDATA, leaves the value untouched.
            if (!onlyWhiteSpace(texts.back())) {
                open.back()->value = std::move(texts.back());
            }
            texts.pop_back();
            open.pop_back();
            break;
        default:
            break;
        }
    }
    // An error also ends the loop, so the partly built tree is discarded here.
    if (reader.hasError()) {
        log("ERROR: parseXml: " + reader.errorString().toStdString() + " at line " +
            std::to_string(reader.lineNumber()) + ", column " +
            std::to_string(reader.columnNumber()));
        return std::nullopt;
    }
    return root;
}

} // namespace platform
