// A whole XML document read in memory into a tree of element nodes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct XmlNode {
    std::string name;
    // The text directly inside the element, entity and character references resolved, not
    // trimmed; absent when there is none or only white space.
    std::optional<std::string> value;
    std::vector<XmlNode> children; // child elements in document order

    // The first child element with that name, or null.
    const XmlNode* child(const std::string& childName) const;
};

// The document element, or nothing (logged) when the text is not well-formed XML.
std::optional<XmlNode> parseXml(const std::string& text);

} // namespace platform
