// The XML property-list reader: one pass over the whole buffer, building the
// value tree as it goes. Any fault stops the pass with the position of the
// fault; the partly built tree is dropped with the parser.
#include <array>
#include <charconv>
#include <cstring>

#include "engine/base/Compat.h"
#include "engine/base/Log.h"
#include "engine/core/Utf8.h"
#include "engine/plist/Plist.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr std::string_view kWhitespace = " \t\r\n";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' ||
           c == '.';
}

// Bytes that end the plain-text fast path: markup, entities, carriage returns
// (normalised to line feeds) and control characters XML does not allow.
constexpr std::array<bool, 256> makeSpecialTable() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = c != '\t' && c != '\n';
    table['<'] = table['&'] = true;
    return table;
}
constexpr auto kSpecial = makeSpecialTable();

bool isXmlChar(uint32_t code) {
    if (code < 0x20) return code == 0x9 || code == 0xA || code == 0xD;
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

std::string_view trim(std::string_view text) {
    auto first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

bool isInteger(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) text.remove_prefix(2);
    if (text.empty()) return false;
    for (char c : text)
        if (!(c >= '0' && c <= '9') && !(hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))) return false;
    return true;
}

bool isReal(std::string_view text) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+') return false;
    double value;
    auto [end, error] = engine::fromChars(text.data(), text.data() + text.size(), value);
    return end == text.data() + text.size() && (error == std::errc() || error == std::errc::result_out_of_range);
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Decodes padded base64, ignoring whitespace. Returns false on any other
// fault, digits after the padding among them.
bool decodeBase64(std::string_view text, std::string& out) {
    uint32_t group = 0;
    int count = 0, padding = 0;
    bool ended = false;  // a padded group ends the data
    for (char c : text) {
        if (isSpace(c)) continue;
        if (ended) return false;
        if (c == '=') {
            if (count < 2) return false;
            ++padding;
        } else {
            int digit = base64Digit(c);
            if (digit < 0 || padding > 0) return false;
            group = (group << 6) | static_cast<uint32_t>(digit);
        }
        if (++count < 4) continue;
        group <<= 6 * padding;
        out += static_cast<char>(group >> 16);
        if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(group & 0xFF);
        ended = padding > 0;
        group = 0;
        count = 0;
    }
    return count == 0;
}

// What a failing step returns: false to functions that answer bool, an
// empty value to those that return a value.
struct Failure {
    operator bool() const { return false; }
    template <class T>
    operator RefPtr<T>() const { return nullptr; }
};

class Parser {
public:
    Parser(std::string_view text, std::string_view fileName, PlistReadOptions options)
        : text_(text), fileName_(fileName), options_(options) {}

    PlistResult run() {
        PlistResult result;
        RefPtr<Ref> root = parseDocument();
        if (failed_) {
            result.error = error_;
        } else {
            result.root = std::move(root);
        }
        return result;
    }

private:
    struct Tag {
        std::string_view name;
        bool selfClosing = false;
    };

    // --- errors and position

    Failure fail(const char* message) { return failAt(pos_, message); }
    Failure failAt(size_t offset, const std::string& message) {
        if (failed_) return {};
        failed_ = true;
        error_.file = std::string(fileName_);
        error_.message = message;
        error_.line = 1;
        size_t lineStart = 0;
        offset = std::min(offset, text_.size());
        for (size_t i = 0; i < offset; ++i)
            if (text_[i] == '\n') { ++error_.line; lineStart = i + 1; }
        error_.column = 1;
        for (size_t i = lineStart; i < offset; ++i)
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++error_.column;
        return {};
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    bool lookingAt(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    void skipSpace() { while (!atEnd() && isSpace(text_[pos_])) ++pos_; }

    // Moves past the next `terminator`; fails with `message` when there is none.
    bool skipPast(std::string_view terminator, const char* message) {
        size_t found = text_.find(terminator, pos_);
        if (found == std::string_view::npos) return failAt(text_.size(), message);
        pos_ = found + terminator.size();
        return true;
    }

    // Skips whitespace, comments and processing instructions between elements.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (lookingAt("<!--")) {
                if (!skipPast("-->", "unclosed comment")) return false;
            } else if (lookingAt("<?")) {
                if (!skipPast("?>", "unclosed processing instruction")) return false;
            } else {
                return true;
            }
        }
    }

    bool skipDoctype() {
        pos_ += std::strlen("<!DOCTYPE");
        char quote = 0;
        int brackets = 0;
        for (; !atEnd(); ++pos_) {
            char c = text_[pos_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++pos_;
                return true;
            }
        }
        return failAt(text_.size(), "unclosed DOCTYPE");
    }

    // --- document

    RefPtr<Ref> parseDocument() {
        if (lookingAt("\xEF\xBB\xBF")) pos_ += 3;
        if (!skipMisc()) return nullptr;
        if (lookingAt("<!DOCTYPE")) {
            if (!skipDoctype() || !skipMisc()) return nullptr;
        }
        if (atEnd()) return fail("no root element");
        size_t start = pos_;
        Tag tag;
        if (!readStartTag(tag)) return nullptr;
        RefPtr<Ref> root;
        if (tag.name == "plist") {
            if (tag.selfClosing) return failAt(start, "empty plist element");
            if (!skipMisc()) return nullptr;
            if (lookingAt("</")) return fail("empty plist element");
            size_t valueStart = pos_;
            Tag valueTag;
            if (!readStartTag(valueTag)) return nullptr;
            root = parseValue(valueTag, valueStart, 0);
            if (!root || !skipMisc()) return nullptr;
            if (!lookingAt("</")) return fail("plist element holds more than one value");
            if (!readEndTag("plist")) return nullptr;
        } else {
            root = parseValue(tag, start, 0);
            if (!root) return nullptr;
        }
        if (!skipMisc()) return nullptr;
        if (!atEnd()) return fail("unexpected content after the root element");
        return root;
    }

    // Reads "<name attributes>" or "<name attributes/>" at the current position.
    bool readStartTag(Tag& tag) {
        if (atEnd() || text_[pos_] != '<') return fail(atEnd() ? "unexpected end of file" : "text outside an element");
        ++pos_;
        size_t nameStart = pos_;
        while (!atEnd() && isNameChar(text_[pos_])) ++pos_;
        if (pos_ == nameStart) return fail("expected an element name");
        tag.name = text_.substr(nameStart, pos_ - nameStart);
        for (;;) {
            skipSpace();
            if (atEnd()) return fail("unexpected end of file in a tag");
            char c = text_[pos_];
            if (c == '>') {
                ++pos_;
                return true;
            }
            if (c == '/') {
                if (!lookingAt("/>")) break;
                pos_ += 2;
                tag.selfClosing = true;
                return true;
            }
            if (!skipAttribute()) return false;
        }
        return fail("malformed tag");
    }

    bool skipAttribute() {
        size_t nameStart = pos_;
        while (!atEnd() && isNameChar(text_[pos_])) ++pos_;
        if (pos_ == nameStart) return fail("malformed attribute");
        skipSpace();
        if (atEnd() || text_[pos_] != '=') return fail("expected '=' in an attribute");
        ++pos_;
        skipSpace();
        if (atEnd() || (text_[pos_] != '"' && text_[pos_] != '\'')) return fail("expected a quoted attribute value");
        char quote = text_[pos_++];
        size_t end = text_.find(quote, pos_);
        if (end == std::string_view::npos) return failAt(text_.size(), "unclosed attribute value");
        pos_ = end + 1;
        return true;
    }

    bool readEndTag(std::string_view name) {
        size_t start = pos_;
        if (!lookingAt("</")) return fail(atEnd() ? "unexpected end of file" : "expected a closing tag");
        pos_ += 2;
        size_t nameStart = pos_;
        while (!atEnd() && isNameChar(text_[pos_])) ++pos_;
        std::string_view found = text_.substr(nameStart, pos_ - nameStart);
        skipSpace();
        if (atEnd() || text_[pos_] != '>') return fail("malformed closing tag");
        ++pos_;
        if (found != name) return failAt(start, "closing tag </" + std::string(found) + "> does not match <" + std::string(name) + ">");
        return true;
    }

    // --- values

    RefPtr<Ref> parseValue(const Tag& tag, size_t start, int depth) {
        std::string_view name = tag.name;
        if (name == "dict") return parseDict(tag, start, depth);
        if (name == "array") return parseArray(tag, start, depth);
        if (name == "string") return parseScalar(tag, PlistKind::String);
        if (name == "integer") return parseScalar(tag, PlistKind::Integer, start);
        if (name == "real") return parseScalar(tag, PlistKind::Real, start);
        if (name == "true") return parseScalar(tag, PlistKind::True, start);
        if (name == "false") return parseScalar(tag, PlistKind::False, start);
        if (name == "date") return parseScalar(tag, PlistKind::Date, start);
        if (name == "data") return parseScalar(tag, PlistKind::Data, start);
        if (name == "key") return failAt(start, "key outside a dict");
        return failAt(start, "unknown element <" + std::string(name) + ">");
    }

    RefPtr<Ref> parseDict(const Tag& tag, size_t start, int depth) {
        if (depth >= kPlistMaxDepth) return failAt(start, "containers nested too deeply");
        auto dict = makeRef<Dictionary>();
        if (tag.selfClosing) return dict;
        std::string key;
        for (;;) {
            if (!skipMisc()) return nullptr;
            if (lookingAt("</")) break;
            size_t keyStart = pos_;
            Tag keyTag;
            if (!readStartTag(keyTag)) return nullptr;
            if (keyTag.name != "key") return failAt(keyStart, "expected <key> in a dict, found <" + std::string(keyTag.name) + ">");
            key.clear();
            if (!readText(keyTag, key)) return nullptr;
            if (!skipMisc()) return nullptr;
            if (lookingAt("</")) return fail("key without a value");
            size_t valueStart = pos_;
            Tag valueTag;
            if (!readStartTag(valueTag)) return nullptr;
            if (valueTag.name == "key") return failAt(valueStart, "key without a value");
            RefPtr<Ref> value = parseValue(valueTag, valueStart, depth + 1);
            if (!value) return nullptr;
            dict->set(key, value.get());
        }
        if (!readEndTag("dict")) return nullptr;
        return dict;
    }

    RefPtr<Ref> parseArray(const Tag& tag, size_t start, int depth) {
        if (depth >= kPlistMaxDepth) return failAt(start, "containers nested too deeply");
        auto array = makeRef<Array>();
        if (tag.selfClosing) return array;
        for (;;) {
            if (!skipMisc()) return nullptr;
            if (lookingAt("</")) break;
            size_t valueStart = pos_;
            Tag valueTag;
            if (!readStartTag(valueTag)) return nullptr;
            RefPtr<Ref> value = parseValue(valueTag, valueStart, depth + 1);
            if (!value) return nullptr;
            array->add(value.get());
        }
        if (!readEndTag("array")) return nullptr;
        return array;
    }

    RefPtr<Ref> parseScalar(const Tag& tag, PlistKind kind, size_t start = 0) {
        std::string text;
        size_t contentStart = pos_;
        if (!readText(tag, text)) return nullptr;
        switch (kind) {
        case PlistKind::String:
            return makeRef<String>(std::move(text));
        case PlistKind::Integer:
        case PlistKind::Real: {
            std::string_view number = trim(text);
            bool valid = kind == PlistKind::Integer ? isInteger(number) : isReal(number);
            if (!valid) return failAt(contentStart, kind == PlistKind::Integer ? "invalid integer" : "invalid real");
            return makeScalar(kind, std::string(number));
        }
        case PlistKind::True:
        case PlistKind::False:
            if (!trim(text).empty()) return failAt(start, "<true/> and <false/> take no content");
            return makeScalar(kind, kind == PlistKind::True ? "1" : "0");
        case PlistKind::Date:
            return makeScalar(kind, std::string(trim(text)));
        case PlistKind::Data: {
            std::string bytes;
            if (!decodeBase64(text, bytes)) return failAt(contentStart, "invalid base64 data");
            return makeScalar(kind, std::move(bytes));
        }
        }
        return nullptr;
    }

    RefPtr<Ref> makeScalar(PlistKind kind, std::string text) {
        if (options_.keepKinds) return makeRef<PlistScalar>(kind, std::move(text));
        return makeRef<String>(std::move(text));
    }

    // Reads character data up to the closing tag of `tag` into `out`,
    // resolving references, CDATA and comments. No child elements allowed.
    bool readText(const Tag& tag, std::string& out) {
        if (tag.selfClosing) return true;
        for (;;) {
            size_t runStart = pos_;
            while (!atEnd() && !kSpecial[static_cast<unsigned char>(text_[pos_])]) ++pos_;
            out.append(text_.data() + runStart, pos_ - runStart);
            if (atEnd()) return fail("unexpected end of file");
            char c = text_[pos_];
            if (c == '&') {
                if (!readReference(out)) return false;
            } else if (c == '\r') {
                out += '\n';
                ++pos_;
                if (!atEnd() && text_[pos_] == '\n') ++pos_;
            } else if (c != '<') return fail("control character in text"); else if (lookingAt("</")) {
                return readEndTag(tag.name);
            } else if (lookingAt("<![CDATA[")) {
                pos_ += 9;
                size_t end = text_.find("]]>", pos_);
                if (end == std::string_view::npos) return failAt(text_.size(), "unclosed CDATA section");
                appendNormalised(out, text_.substr(pos_, end - pos_));
                pos_ = end + 3;
            } else if (lookingAt("<!--")) {
                if (!skipPast("-->", "unclosed comment")) return false;
            } else {
                return failAt(pos_, "unexpected element inside <" + std::string(tag.name) + ">");
            }
        }
    }

    static void appendNormalised(std::string& out, std::string_view raw) {
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\r') {
                out += raw[i];
            } else {
                out += '\n';
                if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
            }
        }
    }

    bool readReference(std::string& out) {
        size_t start = pos_;
        size_t end = text_.find(';', pos_);
        if (end == std::string_view::npos || end - pos_ > 12) return fail("malformed reference");
        std::string_view name = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "amp") out += '&';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (!name.empty() && name[0] == '#') return readCharacterReference(name.substr(1), start, out);
        else return failAt(start, "unknown entity &" + std::string(name) + ";");
        return true;
    }

    bool readCharacterReference(std::string_view digits, size_t start, std::string& out) {
        int base = 10;
        if (!digits.empty() && digits[0] == 'x') {
            base = 16;
            digits.remove_prefix(1);
        }
        uint32_t code = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !isXmlChar(code))
            return failAt(start, "invalid character reference");
        appendUtf8(out, static_cast<char32_t>(code));
        return true;
    }

    std::string_view text_;
    std::string_view fileName_;
    PlistReadOptions options_;
    size_t pos_ = 0;
    bool failed_ = false;
    PlistError error_;
};

}  // namespace

std::string PlistError::describe() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

PlistResult parsePlist(std::string_view document, std::string_view fileName, PlistReadOptions options) {
    return Parser(document, fileName, options).run();
}

PlistResult readPlistFile(const std::string& path, PlistReadOptions options) {
    std::string fullPath = FileUtils::shared().fullPath(path);
    std::optional<std::string> contents = fullPath.empty() ? std::nullopt : FileUtils::shared().readFile(fullPath);
    if (!contents) {
        PlistResult result;
        result.error.file = path;
        result.error.message = fullPath.empty() ? "file not found" : "file cannot be read";
        return result;
    }
    return parsePlist(*contents, fullPath, options);
}

RefPtr<Dictionary> readPlistDictionary(const std::string& path) {
    PlistResult result = readPlistFile(path);
    if (!result) {
        log("plist: %s", result.error.describe().c_str());
        return nullptr;
    }
    RefPtr<Dictionary> dict(dynamic_cast<Dictionary*>(result.root.get()));
    if (!dict) log("plist: %s: the root is not a dict", path.c_str());
    return dict;
}

}  // namespace engine
