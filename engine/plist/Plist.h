// XML property lists.
//
// Reading: dict becomes Dictionary (keys in file order), array becomes Array,
// and every scalar becomes a String: integers and reals keep their text,
// true is "1", false is "0", dates keep their text, data is decoded base64
// bytes. Entities, numeric character references, comments, CDATA and a
// DOCTYPE are accepted. Integers are decimal or unsigned "0x" hexadecimal,
// dates "YYYY-MM-DDTHH:MM:SSZ" on a real calendar day. Raw text that is not
// UTF-8, U+FFFE and U+FFFF are read as U+FFFD, as the writer writes them
// (files an older writer wrote keep reading). A malformed document yields an
// error naming the file, line and column, and no tree.
//
// Writing (for the user storage): Dictionary, Array and String, written as
// dict, array and string, escaped so the file reads back equal.
//
// Does not: read binary property lists or text in an encoding other than
// UTF-8 (both are refused by name), or check a file against a schema.
#pragma once

#include <cstdint>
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

// The element a scalar was read from, or is to be written as.
enum class PlistKind : uint8_t { String, Integer, Real, True, False, Date, Data };

// A String that remembers its element kind. The reader makes these when asked
// (`PlistReadOptions::keepKinds`); the writer writes them as their kind, so
// typed values survive a round trip.
class PlistScalar : public String {
public:
    PlistScalar(PlistKind kind, std::string text) : String(std::move(text)), kind_(kind) {}
    PlistKind kind() const { return kind_; }

private:
    PlistKind kind_;
};

struct PlistReadOptions {
    bool keepKinds = false;  // scalars other than strings become PlistScalar
};

// Containers deeper than this are rejected, so hostile input cannot exhaust the stack.
inline constexpr int kPlistMaxDepth = 512;

PlistResult parsePlist(std::string_view document, std::string_view fileName = "<memory>", PlistReadOptions options = {});
// Reads a file by full path or resource name (through FileUtils).
PlistResult readPlistFile(const std::string& path, PlistReadOptions options = {});
// Convenience: the root dictionary of a file, or nullptr (and a log line naming the error).
RefPtr<Dictionary> readPlistDictionary(const std::string& path);

// `text` as the content of an XML element: "&", "<" and ">" escaped, a
// carriage return as a character reference, and what XML 1.0 cannot carry
// (control characters, U+FFFE, U+FFFF, bytes that are not UTF-8) as U+FFFD.
std::string escapePlistText(std::string_view text);

// Text is escaped as by escapePlistText; a PlistScalar whose text its
// element cannot hold (an integer "-0x10", a date "garbage") is written as a
// string. Entries whose value is not
// a Dictionary, Array or String are left out (a root of another kind, or
// null, is written as an empty dict).
std::string writePlist(const Ref* root);
// Writes the file in place (not atomically). Returns false when it cannot be written.
bool writePlistFile(const Ref* root, const std::string& path);

}  // namespace engine
