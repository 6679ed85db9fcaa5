// The fixed-layout property-list writer.
#include "addon/PlistWriter.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Utf8.h"
#include "engine/plist/Plist.h"

// Writes a dictionary tree as XML text, line by line. writeToFile puts down the fixed head, resets
// the shared depth and hands the tree to writeDictionary, which together with writeArray recurses
// through nested values. Both raise depth on entry and lower it on exit, and writeIndentedLine
// turns it into leading spaces. Every key and string passes through escapeText on its way out.
int PlistWriter::depth = 0;

namespace {

constexpr const char* kIndentUnit = "    ";

std::string element(const char* tag, const std::string& text) {
    return std::string("<") + tag + ">" + PlistWriter::escapeText(text) + "</" + tag + ">";
}

}  // namespace

std::string PlistWriter::escapeText(const std::string& text) {
    // Repair comes first, so the escaping works on well-formed UTF-8.
    return engine::escapePlistText(engine::repairUtf8(text));
}

void PlistWriter::writeLine(std::ostream& stream, const std::string& text) {
    stream << text << '\n';
    stream.flush();
}

void PlistWriter::writeIndentedLine(std::ostream& stream, const std::string& text) {
    std::string line;
    for (int level = 0; level < depth; ++level) line += kIndentUnit;
    writeLine(stream, line + text);
}

bool PlistWriter::writeToFile(const engine::Dictionary& dictionary, const std::string& path) {
    // Binary mode keeps each '\n' a single byte on platforms that would otherwise expand it.
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    if (!stream) {
        engine::log("PlistWriter: cannot open %s for writing", path.c_str());
        return false;
    }
    writeLine(stream, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    writeLine(stream,
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">");
    writeLine(stream, "<plist version=\"1.0\">");
    writeLine(stream, "<dict>");
    // The outer tags are written without indent; writeDictionary then raises depth to 1, so
    // top-level keys get four spaces.
    depth = 0;
    writeDictionary(stream, dictionary);
    writeLine(stream, "</dict>");
    writeLine(stream, "</plist>");
    // Closing before the check matters: an error in the last write to disk may only show in the
    // stream state after close.
    stream.close();
    if (!stream) {
        engine::log("PlistWriter: writing %s failed", path.c_str());
        return false;
    }
    return true;
}

void PlistWriter::writeDictionary(std::ostream& stream, const engine::Dictionary& dictionary) {
    ++depth;
    for (const auto& [key, value] : dictionary) {
        engine::log("%s", key.c_str());
        // Written before the value's kind is known, so an unsupported value still leaves its key
        // behind.
        writeIndentedLine(stream, element("key", key));
        if (auto* array = dynamic_cast<const engine::Array*>(value.get())) {
            writeArray(stream, *array);
        } else if (auto* text = dynamic_cast<const engine::String*>(value.get())) {
            writeIndentedLine(stream, element("string", text->str()));
        } else if (auto* inner = dynamic_cast<const engine::Dictionary*>(value.get())) {
            writeIndentedLine(stream, "<dict>");
            // The call raises depth itself: a <dict> tag at four spaces has its keys at eight.
            writeDictionary(stream, *inner);
            writeIndentedLine(stream, "</dict>");
        }
    }
    --depth;
}

void PlistWriter::writeArray(std::ostream& stream, const engine::Array& array) {
    // Raised before the tag, unlike for a dictionary: under a top-level key at four spaces,
    // <array> stands at eight, and so do its strings. A nested array goes one level further.
    ++depth;
    writeIndentedLine(stream, "<array>");
    for (const auto& item : array) {
        if (auto* inner = dynamic_cast<const engine::Array*>(item.get())) {
            writeArray(stream, *inner);
        } else if (auto* text = dynamic_cast<const engine::String*>(item.get())) {
            writeIndentedLine(stream, element("string", text->str()));
        } else if (auto* dictionary = dynamic_cast<const engine::Dictionary*>(item.get())) {
            // One extra level sets the dictionary off from the array's own tags: with <array> at
            // eight spaces, <dict> stands at twelve and its keys at sixteen. Items of other kinds
            // write nothing.
            ++depth;
            writeIndentedLine(stream, "<dict>");
            writeDictionary(stream, *dictionary);
            writeIndentedLine(stream, "</dict>");
            --depth;
        }
    }
    writeIndentedLine(stream, "</array>");
    --depth;
}
