// plist-dump FILE: prints what the property-list reader makes of FILE as JSON.
// plist-dump --plist FILE: prints FILE read and written back by the engine's
// reader and writer (element kinds kept), to check the writer.
//
// Dictionaries become objects with their keys in file order, arrays become
// arrays and every scalar is a JSON string (the reader's text: integers and
// reals as written, true "1", false "0", dates as written, data as its bytes).
// Text is written as UTF-8; a byte that is not part of valid UTF-8 is written
// as the escape \udcXX (XX its value), the "surrogateescape" convention, so
// the output stays valid JSON and loses nothing.
// Exit status: 0 on success, 1 for a file that cannot be read or parsed
// (with "file:line:column: message" on standard error), 2 for bad arguments.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/plist/Plist.h"

namespace {

using namespace engine;

// The length of the valid UTF-8 sequence at `s[i]`, or 0 when there is none.
size_t utf8SequenceLength(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    size_t length;
    uint32_t code;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07; }
    else return 0;
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void writeJsonString(std::string& out, const std::string& text) {
    char escape[8];
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\udc%02x", c);
            out += escape;
            ++i;
            continue;
        }
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20) { std::snprintf(escape, sizeof escape, "\\u%04x", c); out += escape; }
        else out.append(text, i, length);
        i += length;
    }
    out += '"';
}

void newline(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

void writeJson(std::string& out, const Ref* value, int depth) {
    if (auto* dict = dynamic_cast<const Dictionary*>(value)) {
        if (dict->empty()) { out += "{}"; return; }
        out += '{';
        bool first = true;
        for (const auto& [key, item] : *dict) {
            if (!first) out += ',';
            first = false;
            newline(out, depth + 1);
            writeJsonString(out, key);
            out += ": ";
            writeJson(out, item.get(), depth + 1);
        }
        newline(out, depth);
        out += '}';
    } else if (auto* array = dynamic_cast<const Array*>(value)) {
        if (array->empty()) { out += "[]"; return; }
        out += '[';
        bool first = true;
        for (const auto& item : *array) {
            if (!first) out += ',';
            first = false;
            newline(out, depth + 1);
            writeJson(out, item.get(), depth + 1);
        }
        newline(out, depth);
        out += ']';
    } else if (auto* text = dynamic_cast<const String*>(value)) {
        writeJsonString(out, text->str());
    } else {
        out += "null";
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool rewrite = argc == 3 && std::string(argv[1]) == "--plist";
    if (argc != 2 && !rewrite) {
        std::fprintf(stderr, "usage: plist-dump [--plist] FILE\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be opened\n", path);
        return 1;
    }
    std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PlistResult result = parsePlist(document, path, {.keepKinds = rewrite});
    if (!result) {
        std::fprintf(stderr, "%s\n", result.error.describe().c_str());
        return 1;
    }
    std::string out;
    if (rewrite) {
        out = writePlist(result.root.get());
    } else {
        writeJson(out, result.root.get(), 0);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
