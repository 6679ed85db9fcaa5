// Writes a dictionary (with nested dictionaries, arrays and strings) as an
// XML property list in a fixed layout: four spaces per level, one element
// per line, a line feed after each line and the stream flushed after each.
// Values of other kinds leave their key without a value. Text is escaped
// for XML, so the file reads back equal.
//
// `depth` is shared by every write: one file at a time, on one thread.
#pragma once

#include <ostream>
#include <string>

#include "engine/core/Value.h"

class PlistWriter {
public:
    // Replaces the file. Returns false when it cannot be opened or written.
    static bool writeToFile(const engine::Dictionary& dictionary, const std::string& path);
    // The entries of `dictionary`, without its enclosing tags.
    static void writeDictionary(std::ostream& stream, const engine::Dictionary& dictionary);
    // The array with its enclosing tags.
    static void writeArray(std::ostream& stream, const engine::Array& array);

    static std::string escapeText(const std::string& text);

private:
    static void writeLine(std::ostream& stream, const std::string& text);
    static void writeIndentedLine(std::ostream& stream, const std::string& text);

    static int depth;
};
