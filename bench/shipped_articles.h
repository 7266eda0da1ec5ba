// The shipped articles as the text benchmarks read them: one by its file's name, or all of them.
#pragma once

#include "platform/files.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bench {

// The file's bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A shipped article by its file's name ("3-1.txt"); empty when there is none.
inline std::string shippedArticle(const std::string& name) {
    const auto path =
        platform::pathForFile("content/text/" + name, platform::BaseDirectory::resources);
    return readFile(path.value_or(""));
}

// Every shipped article, day by day (1 to 50) and language by language (0, 1); one that is
// missing is empty.
inline std::vector<std::string> shippedArticles() {
    std::vector<std::string> articles;
    for (int day = 1; day <= 50; ++day) {
        for (int language = 0; language < 2; ++language) {
            articles.push_back(
                shippedArticle(std::to_string(day) + "-" + std::to_string(language) + ".txt"));
        }
    }
    return articles;
}

} // namespace bench
