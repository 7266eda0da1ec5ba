// Nests the parser's tokens into elements by the table of empty and optional-end elements.
#pragma once

#include "quillet/html.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace quillet::html {

class TreeBuilder {
  public:
    TreeBuilder();
    void text(const std::string& token);
    void tag(const std::string& token); // with its "<" and, unless cut off, its ">"
    Element finish();

  private:
    void startTag(const std::string& token);
    void endTag(const std::string& token);
    void push(Element* element);
    void pop();

    Element document;
    std::vector<Element*> open;
    // How many elements of each name are open, so a stray end tag costs no search.
    std::unordered_map<std::string, size_t> openCount;
};

// Start-tag parts, exposed for the tests.
std::string startTagName(const std::string& token);
std::string endTagName(const std::string& token);
std::map<std::string, std::string> tagAttributes(const std::string& token);
// Named references of the entity table, decimal and hexadecimal ones; the rest stay as written.
std::string decodeText(const std::string& text);

} // namespace quillet::html
