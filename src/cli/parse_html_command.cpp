// lentcal parse-html [FILE|-]: prints the parse tree of a file or of standard input as JSON.
#include "cli/command.h"
#include "quillet/html.h"
#include "quillet/html_json.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

int parseHtml(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: lentcal parse-html [FILE|-]\n");
        return 2;
    }
    std::string bytes;
    const std::string name = argc == 1 ? argv[0] : "-";
    if (!cli::readInput(name, bytes)) {
        std::fprintf(stderr, "lentcal parse-html: cannot read %s: %s\n", name.c_str(),
                     std::strerror(errno));
        return 1;
    }
    std::cout << quillet::html::toJson(quillet::html::parsestr(bytes)) << '\n';
    return 0;
}

} // namespace

LENTCAL_COMMAND(parseHtml, "parse-html", "print the parse tree of an HTML file (or -) as JSON",
                parseHtml);
