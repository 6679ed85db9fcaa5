// XML property lists.
//
// Reading: dict becomes Dictionary (keys in file order), array becomes Array,
// and every scalar becomes a String: integers and reals keep their text,
// true is "1", false is "0", dates keep their text, data is decoded base64
// bytes. Entities, numeric character references, comments, CDATA and a
// DOCTYPE are accepted. A malformed document yields an error naming the file,
// line and column, and no tree.
//
// Writing (for the user storage): Dictionary, Array and String, written as
// dict, array and string, escaped so the file reads back equal.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

struct PlistError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    std::string describe() const;  // "file:line:column: message"
};

struct PlistResult {
    RefPtr<Ref> root;  // null on error
    PlistError error;
    explicit operator bool() const { return static_cast<bool>(root); }
};

PlistResult parsePlist(std::string_view document, std::string_view fileName = "<memory>");
// Reads a file by full path or resource name (through FileUtils).
PlistResult readPlistFile(const std::string& path);
// Convenience: the root dictionary of a file, or nullptr (and a log line naming the error).
RefPtr<Dictionary> readPlistDictionary(const std::string& path);

std::string writePlist(const Ref* root);
bool writePlistFile(const Ref* root, const std::string& path);

}  // namespace engine
