// The words of a script line: trimming, splitting, escapes, numbers and documents file names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli::drive {

std::string trimmed(const std::string& text);
std::vector<std::string> words(const std::string& text);
// Everything after the first `n` words, trimmed.
std::string afterWords(const std::string& text, size_t n);
// A comment starts at a '#' that begins the line or follows a blank.
std::string withoutComment(const std::string& line);
// "\n" in a script text is a line feed and "\\" a backslash; with `keys`, "\b" is the delete key
// too.
std::string unescaped(const std::string& text, bool keys = false);
bool isNumber(const std::string& text);
double number(const std::string& text);
// A documents file name of a script: "documents/NAME" with no ".." or empty part.
std::optional<std::string> documentsName(const std::string& path);
// The text as a JSON string, for messages.
std::string quoted(const std::string& text);

} // namespace cli::drive
