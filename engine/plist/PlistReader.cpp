// The XML property-list reader: one pass over the whole buffer, building the
// value tree as it goes. Any fault stops the pass with the position of the
// fault; the partly built tree is dropped with the parser.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Utf8.h"
#include "engine/plist/Plist.h"
#include "engine/plist/PlistSyntax.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr std::string_view kWhitespace = " \t\r\n";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Lists ASCII letters, digits and four punctuation marks, so a byte of 0x80 or above ends a name.
constexpr std::array<bool, 256> makeNameCharTable() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' || c == '.';
    return table;
}
constexpr auto kNameChar = makeNameCharTable();
// The cast matters: where char is signed, a byte above 0x7F would index before the table's start.
bool isNameChar(char c) { return kNameChar[static_cast<unsigned char>(c)]; }

// Bytes that end the plain-text fast path: markup, entities, carriage returns
// (normalised to line feeds) and control characters XML does not allow.
constexpr std::array<bool, 256> makeSpecialTable() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = c != '\t' && c != '\n';
    table['<'] = table['&'] = true;
    return table;
}
constexpr auto kSpecial = makeSpecialTable();

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The size test comes first, because std::equal reads as many characters from `b` as `a`
    // holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trim(std::string_view text) {
    auto first = text.find_first_not_of(kWhitespace);
    // Without this return, blank text would pass npos to substr, which throws.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

// The value of each byte in base64: a digit (0–63) or one of these.
enum : uint8_t { kBase64Space = 64, kBase64Padding = 65, kBase64Bad = 66 };

constexpr std::array<uint8_t, 256> makeBase64Table() {
    std::array<uint8_t, 256> table{};
    for (auto& value : table) value = kBase64Bad;
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < digits.size(); ++i) table[static_cast<unsigned char>(digits[i])] = static_cast<uint8_t>(i);
    for (char c : kWhitespace) table[static_cast<unsigned char>(c)] = kBase64Space;
    table['='] = kBase64Padding;
    return table;
}
constexpr auto kBase64 = makeBase64Table();

// For each of the four places in a group, every byte's bits already placed
// in the three output bytes (the first in the low byte), or kNotADigit: the
// bits of a group's four entries OR-ed together are its bytes.
constexpr uint32_t kNotADigit = 0x01000000;
using PlacedDigits = std::array<std::array<uint32_t, 256>, 4>;
// Worked through for "TWFu", whose digits are 19, 22, 5 and 46: the four entries are 0x4C, 0x6001,
// 0x400100 and 0x2E0000. OR-ed together they give 0x6E614D, which from the low byte up is 0x4D,
// 0x61, 0x6E, the text "Man".
constexpr PlacedDigits makePlacedDigits() {
    PlacedDigits placed{};
    for (size_t c = 0; c < 256; ++c) {
        uint32_t v = kBase64[c];
        bool digit = v < 64;
        placed[0][c] = digit ? v << 2 : kNotADigit;
        placed[1][c] = digit ? (v >> 4) | (v & 0xF) << 12 : kNotADigit;
        placed[2][c] = digit ? (v >> 2) << 8 | (v & 0x3) << 22 : kNotADigit;
        placed[3][c] = digit ? v << 16 : kNotADigit;
    }
    return placed;
}
constexpr PlacedDigits kPlacedDigits = makePlacedDigits();

// Decodes whole groups of four digits from `in` while they last; returns how
// many bytes it read. `write` has room for one byte more than it writes.
size_t decodeWholeGroups(const unsigned char* in, size_t size, char*& write) {
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        uint32_t bytes = kPlacedDigits[0][in[i]] | kPlacedDigits[1][in[i + 1]] | kPlacedDigits[2][in[i + 2]] |
                         kPlacedDigits[3][in[i + 3]];
        // Digits fill bits 0 to 23 and kNotADigit is bit 24, so one comparison covers four bytes.
        // The failing group is left unread, for decodeBase64 to take byte by byte.
        if (bytes >= kNotADigit) break;
        if constexpr (std::endian::native == std::endian::little) {
            // Copies four bytes although three count: the fourth is zero and is overwritten by the
            // next group or cut off by the caller's resize.
            std::memcpy(write, &bytes, 4);
        } else {
            write[0] = static_cast<char>(bytes);
            write[1] = static_cast<char>(bytes >> 8);
            write[2] = static_cast<char>(bytes >> 16);
        }
        write += 3;
    }
    return i;
}

// Decodes padded base64, ignoring whitespace, onto the end of `out`. Returns
// the offset in `text` of the first fault (a byte that is no digit, padding
// too early, anything but whitespace after the padding, the end inside a
// group), or npos.
size_t decodeBase64(std::string_view text, std::string& out) {
    const size_t base = out.size();
    // Four characters give at most three bytes, and the extra byte is the room decodeWholeGroups
    // needs. For 10 characters this adds 10 / 4 * 3 + 1 = 7 bytes; the resize at the end trims
    // what was not written.
    out.resize(base + text.size() / 4 * 3 + 1);
    char* write = out.data() + base;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    // Holds the digits of the current group, six bits each; `count` counts its digits and padding
    // together.
    uint32_t group = 0;
    int count = 0, padding = 0;
    bool ended = false;  // a padded group ends the data
    size_t i = 0;
    while (i < size) {
        uint8_t value = kBase64[in[i]];
        if (value == kBase64Space) {
            ++i;
            continue;
        }
        // The fast path may start only on a group boundary, since it knows nothing of a partly
        // filled `group`.
        if (count == 0 && !ended && value < 64) {
            // Nearly all of the data, between line breaks.
            size_t decoded = decodeWholeGroups(in + i, size - i, write);
            i += decoded;
            // Nothing decoded means that white space, padding or a bad byte lies within the next
            // four, or that fewer than four remain. The code below then takes this one byte, so
            // the loop moves on or returns.
            if (decoded > 0) continue;
        }
        bool isPadding = value == kBase64Padding;
        // Padding needs two digits before it in the group, as one digit holds just six bits, and
        // no digit may follow it. On this return `out` keeps its enlarged size, so a caller that
        // goes on must clear it.
        if (ended || value == kBase64Bad || (isPadding ? count < 2 : padding > 0)) return i;
        if (isPadding) ++padding;
        else group = group << 6 | value;
        ++i;
        if (++count < 4) continue;
        // Padding put no bits in `group`, so the digits are moved up to where a full group has
        // them. "TQ==" gives 19 << 6 | 16 = 0x4D0, shifted by 12 to 0x4D0000, and one byte, 0x4D,
        // is written.
        group <<= 6 * padding;
        *write++ = static_cast<char>(group >> 16);
        if (padding < 2) *write++ = static_cast<char>(group >> 8);
        if (padding < 1) *write++ = static_cast<char>(group);
        ended = padding > 0;
        group = 0;
        count = 0;
    }
    out.resize(static_cast<size_t>(write - out.data()));
    // A group left open at the end is a fault placed just past the last byte.
    return count == 0 ? std::string_view::npos : size;
}

// Where each piece of an element's text came from in the document.
class TextOrigins {
public:
    // `verbatim`: the piece's bytes are the document's from `documentOffset`
    // on; otherwise the whole piece stands for the markup there.
    void add(size_t textOffset, size_t documentOffset, bool verbatim) {
        // Pieces must arrive in order of text offset, because the lookup is a binary search.
        // readText meets this by passing the current length of its output, which only grows.
        pieces_.push_back({textOffset, documentOffset, verbatim});
    }
    size_t documentOffset(size_t textOffset) const {
        // Finds the last piece that starts at or before the offset. Where an empty run and a
        // reference share an offset, the later one wins, and that is the one that holds the byte.
        auto after = std::upper_bound(pieces_.begin(), pieces_.end(), textOffset,
                                      [](size_t offset, const Piece& piece) { return offset < piece.textOffset; });
        if (after == pieces_.begin()) return 0;
        const Piece& piece = *(after - 1);
        // With a piece at text offset 8 and document offset 120, text offset 10 maps to 122 if the
        // piece is verbatim; if it stands for markup, the answer is 120, the markup's start.
        return piece.documentOffset + (piece.verbatim ? textOffset - piece.textOffset : 0);
    }

private:
    struct Piece {
        size_t textOffset, documentOffset;
        bool verbatim;
    };
    std::vector<Piece> pieces_;
};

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
        // A later call cannot replace the first fault's position and message.
        if (failed_) return {};
        failed_ = true;
        error_.file = std::string(fileName_);
        error_.message = message;
        error_.line = 1;
        size_t lineStart = 0;
        offset = std::min(offset, text_.size());
        // Lines are counted here, from the start of the text, so that parsing itself has to track
        // nothing but `pos_`.
        for (size_t i = 0; i < offset; ++i)
            if (text_[i] == '\n') { ++error_.line; lineStart = i + 1; }
        error_.column = 1;
        // Skips UTF-8 continuation bytes (10xxxxxx), so the column counts characters: a two-byte
        // letter moves it by one.
        for (size_t i = lineStart; i < offset; ++i)
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++error_.column;
        return {};
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The subtraction is unsigned, so it relies on `pos_` never passing the end of the text; a
    // step that moves `pos_` must keep that.
    bool lookingAt(std::string_view s) const { return text_.size() - pos_ >= s.size() && std::memcmp(text_.data() + pos_, s.data(), s.size()) == 0; }
    // The same for a literal, compared without a call.
    template <size_t N>
    bool lookingAt(const char (&s)[N]) const {
        return text_.size() - pos_ >= N - 1 && std::memcmp(text_.data() + pos_, s, N - 1) == 0;
    }
    void skipSpace() { while (!atEnd() && isSpace(text_[pos_])) ++pos_; }

    // Moves past the next `terminator`; fails with `message` when there is none.
    bool skipPast(std::string_view terminator, const char* message) {
        size_t found = text_.find(terminator, pos_);
        if (found == std::string_view::npos) return failAt(text_.size(), message);
        pos_ = found + terminator.size();
        return true;
    }

    // At "<!--" or "<?": the end is searched for after the opening marker,
    // so "<!-->" and "<?>" open a comment or an instruction, not close one.
    bool skipComment() {
        pos_ += std::strlen("<!--");
        return skipPast("-->", "unclosed comment");
    }
    bool skipProcessingInstruction() {
        pos_ += std::strlen("<?");
        return skipPast("?>", "unclosed processing instruction");
    }

    // Skips whitespace, comments and processing instructions between elements.
    bool skipMisc() {
        // On true, `pos_` stands at the end of the text or on the first byte of something else,
        // and the caller has to test which.
        for (;;) {
            skipSpace();
            if (lookingAt("<!--")) {
                if (!skipComment()) return false;
            } else if (lookingAt("<?")) {
                if (!skipProcessingInstruction()) return false;
            } else {
                return true;
            }
        }
    }

    // Quotes are followed so that a '>' or bracket inside a literal does not
    // end the declaration; comments and instructions inside the internal
    // subset are skipped whole, whatever quotes they hold.
    bool skipDoctype() {
        // The declarations are passed over and not stored, so an entity defined in them is still
        // unknown to readReference. A '>' that closes a declaration inside the brackets does not
        // end the DOCTYPE, as `brackets` is then 1.
        pos_ += std::strlen("<!DOCTYPE");
        char quote = 0;
        int brackets = 0;
        while (!atEnd()) {
            char c = text_[pos_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (brackets > 0 && lookingAt("<!--")) {
                if (!skipComment()) return false;
                // The comment is already behind `pos_`, so the step at the loop's end must not
                // run.
                continue;
            } else if (brackets > 0 && lookingAt("<?")) {
                if (!skipProcessingInstruction()) return false;
                continue;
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
            ++pos_;
        }
        return failAt(text_.size(), "unclosed DOCTYPE");
    }

    // Refuses what is not a UTF-8 XML document before reading it as one.
    bool checkEncoding() {
        if (lookingAt("bplist")) return fail("binary property lists are not read, only XML ones");
        // The first two are UTF-16 byte order marks; the other two catch UTF-16 without a mark,
        // where a zero byte stands beside the opening '<'.
        if (lookingAt("\xFE\xFF") || lookingAt("\xFF\xFE") || lookingAt(std::string_view("<\0", 2)) ||
            lookingAt(std::string_view("\0<", 2)))
            return fail("UTF-16 text is not read, only UTF-8");
        // A UTF-8 byte order mark is dropped, so that the XML declaration, if there is one, starts
        // at `pos_`.
        if (lookingAt("\xEF\xBB\xBF")) pos_ += 3;
        // The space test keeps another instruction whose name merely begins with xml, such as
        // xml-stylesheet, from being read as the declaration. The declaration is inspected here
        // but not consumed; skipMisc steps over it later.
        if (!lookingAt("<?xml") || pos_ + 5 >= text_.size() || !isSpace(text_[pos_ + 5])) return true;
        std::string_view declaration = text_.substr(pos_, text_.find("?>", pos_) - pos_);
        size_t name = declaration.find("encoding");
        if (name == std::string_view::npos) return true;
        size_t quote = declaration.find_first_not_of(" \t\r\n=", name + std::strlen("encoding"));
        if (quote == std::string_view::npos || (declaration[quote] != '"' && declaration[quote] != '\'')) return true;
        size_t close = declaration.find(declaration[quote], quote + 1);
        std::string_view encoding = declaration.substr(quote + 1, close - quote - 1);
        if (equalsIgnoringCase(encoding, "UTF-8")) return true;
        // `quote` is an offset within the declaration, so `pos_` is added to point at the first
        // letter of the encoding's name.
        return failAt(pos_ + quote + 1, "encoding \"" + std::string(encoding) + "\" is not read, only UTF-8");
    }

    // --- document

    RefPtr<Ref> parseDocument() {
        if (!checkEncoding() || !skipMisc()) return nullptr;
        if (lookingAt("<!DOCTYPE")) {
            if (!skipDoctype() || !skipMisc()) return nullptr;
        }
        if (atEnd()) return fail("no root element");
        size_t start = pos_;
        Tag tag;
        if (!readStartTag(tag)) return nullptr;
        RefPtr<Ref> root;
        // The plist wrapper is optional: without it the root element itself is read as the value.
        if (tag.name == "plist") {
            if (tag.selfClosing) return failAt(start, "empty plist element");
            if (!skipMisc()) return nullptr;
            if (lookingAt("</")) return fail("empty plist element");
            size_t valueStart = pos_;
            Tag valueTag;
            if (!readStartTag(valueTag)) return nullptr;
            root = parseValue(valueTag, valueStart, 0);
            // A null value means the fault is already recorded, so null is passed up without a new
            // message.
            if (!root || !skipMisc()) return nullptr;
            if (atEnd()) return fail("unexpected end of file, expected </plist>");
            if (text_[pos_] != '<') return fail("text outside an element");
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
        // A view into the document, not a copy, so it stays valid as long as the text being
        // parsed.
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
                // Set but never cleared here, so a caller must pass a fresh Tag; the loops in
                // parseDict and parseArray declare theirs inside the body.
                tag.selfClosing = true;
                return true;
            }
            // Attributes are checked for form and dropped. A successful call takes at least one
            // character, so this loop ends.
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
        // Searching for the same quote that opened the value lets the other kind appear inside it.
        size_t end = text_.find(quote, pos_);
        if (end == std::string_view::npos) return failAt(text_.size(), "unclosed attribute value");
        pos_ = end + 1;
        return true;
    }

    bool readEndTag(std::string_view name) {
        size_t start = pos_;
        // Nearly always "</name>" exactly.
        if (text_.size() - pos_ >= name.size() + 3 && text_[pos_ + 2 + name.size()] == '>' && lookingAt("</") &&
            std::memcmp(text_.data() + pos_ + 2, name.data(), name.size()) == 0) {
            // The 3 counts the two characters that open the closing tag and the one that ends it:
            // for dict, 4 + 3 = 7 bytes.
            pos_ += name.size() + 3;
            return true;
        }
        // The slower path also accepts space before the '>' and finds out which message fits.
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
        // The caller has already read the start tag; `start` is where it began and serves messages
        // alone. Nested values come back here through parseDict and parseArray with `depth` one
        // higher.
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
        // Reached from an array or the root; parseDict itself turns down a key in a value's place.
        if (name == "key") return failAt(start, "key outside a dict");
        return failAt(start, "unknown element <" + std::string(name) + ">");
    }

    RefPtr<Ref> parseDict(const Tag& tag, size_t start, int depth) {
        // The root is depth 0, so 512 nested containers are read and the 513th is refused. This
        // bounds the recursion through parseValue.
        if (depth >= kPlistMaxDepth) return failAt(start, "containers nested too deeply");
        auto dict = makeRef<Dictionary>();
        if (tag.selfClosing) return dict;
        // One string serves all keys of the dict, so its buffer can be used again; it has to be
        // cleared first because readText appends.
        std::string key;
        for (;;) {
            if (!skipMisc()) return nullptr;
            // Leaves at a closing tag of whatever name; readEndTag below checks that it is dict's.
            if (lookingAt("</")) break;
            size_t keyStart = pos_;
            Tag keyTag;
            if (!readStartTag(keyTag)) return nullptr;
            if (keyTag.name != "key") return failAt(keyStart, "expected <key> in a dict, found <" + std::string(keyTag.name) + ">");
            key.clear();
            if (!readText(keyTag, key)) return nullptr;
            // Done after references and CDATA are resolved, as parseScalar does for strings, so
            // keys and strings follow the same rule.
            plistsyntax::repairText(key);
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
        if (kind == PlistKind::Data) return parseData(tag);
        std::string text;
        // Number and date faults are placed here, right after the start tag and before any leading
        // space that trim removes.
        size_t contentStart = pos_;
        if (!readText(tag, text)) return nullptr;
        switch (kind) {
        case PlistKind::String:
            // Strings keep their leading and trailing space, unlike the numbers and dates below.
            plistsyntax::repairText(text);
            return makeRef<String>(std::move(text));
        case PlistKind::Integer:
        case PlistKind::Real:
        case PlistKind::Date: {
            std::string_view trimmed = trim(text);
            if (kind == PlistKind::Integer && !plistsyntax::isInteger(trimmed)) return failAt(contentStart, "invalid integer");
            if (kind == PlistKind::Real && !plistsyntax::isReal(trimmed)) return failAt(contentStart, "invalid real");
            if (kind == PlistKind::Date && !plistsyntax::isDate(trimmed)) return failAt(contentStart, "invalid date");
            return makeScalar(kind, std::string(trimmed));
        }
        case PlistKind::True:
        case PlistKind::False:
            // An opening and closing pair with nothing but space or comments between still counts
            // as empty.
            if (!trim(text).empty()) return failAt(start, "<true/> and <false/> take no content");
            // plistfields::boolean reads "1" as true and "0" as false.
            return makeScalar(kind, kind == PlistKind::True ? "1" : "0");
        case PlistKind::Data:
            break;
        }
        return nullptr;
    }

    // Content that is only base64 and whitespace (all but hand-made files)
    // is decoded straight from the document; anything else is read as text
    // first, and a fault is reported where its byte is in the document.
    RefPtr<Ref> parseData(const Tag& tag) {
        std::string bytes;
        if (!tag.selfClosing) {
            // The content can be decoded in place if the next '<' opens a closing tag. A comment
            // or CDATA section fails that test, and a reference fails in decodeBase64, where '&'
            // is no digit.
            size_t end = text_.find('<', pos_);
            if (end != std::string_view::npos && text_.compare(end, 2, "</") == 0 &&
                decodeBase64(text_.substr(pos_, end - pos_), bytes) == std::string_view::npos) {
                // `pos_` moves only after success, so the other branch still finds the content's
                // start.
                pos_ = end;
                if (!readEndTag(tag.name)) return nullptr;
            } else {
                // Drops what the first attempt may have left, since decodeBase64 appends.
                bytes.clear();
                std::string text;
                TextOrigins origins;
                if (!readText(tag, text, &origins)) return nullptr;
                size_t fault = decodeBase64(text, bytes);
                // readText has already passed the closing tag, so `pos_` is of no use here;
                // `origins` leads back from the text to the document.
                if (fault != std::string_view::npos) return failAt(origins.documentOffset(fault), "invalid base64 data");
            }
        }
        return makeScalar(PlistKind::Data, std::move(bytes));
    }

    RefPtr<Ref> makeScalar(PlistKind kind, std::string text) {
        if (options_.keepKinds) return makeRef<PlistScalar>(kind, std::move(text));
        return makeRef<String>(std::move(text));
    }

    // Reads character data up to the closing tag of `tag` into `out`,
    // resolving references, CDATA and comments. No child elements allowed.
    // `origins`, when given, learns where each piece of `out` came from.
    bool readText(const Tag& tag, std::string& out, TextOrigins* origins = nullptr) {
        if (tag.selfClosing) return true;
        for (;;) {
            size_t runStart = pos_;
            const char* run = text_.data() + pos_;
            const char* end = text_.data() + text_.size();
            while (run != end && !kSpecial[static_cast<unsigned char>(*run)]) ++run;
            pos_ = static_cast<size_t>(run - text_.data());
            // Must come before the append, while out.size() is still the offset at which this run
            // will begin.
            if (origins) origins->add(out.size(), runStart, true);
            out.append(text_.data() + runStart, pos_ - runStart);
            if (atEnd()) return fail("unexpected end of file");
            char c = text_[pos_];
            if (c == '&') {
                if (origins) origins->add(out.size(), pos_, false);
                if (!readReference(out)) return false;
            } else if (c == '\r') {
                // Not verbatim, since the one line feed may stand for two bytes of the document.
                if (origins) origins->add(out.size(), pos_, false);
                out += '\n';
                ++pos_;
                if (!atEnd() && text_[pos_] == '\n') ++pos_;
            } else if (c != '<') {
                return fail("control character in text");
            } else if (lookingAt("</")) {
                return readEndTag(tag.name);
            } else if (lookingAt("<![CDATA[")) {
                pos_ += 9;
                size_t end = text_.find("]]>", pos_);
                if (end == std::string_view::npos) return failAt(text_.size(), "unclosed CDATA section");
                // References are not resolved here, as CDATA requires: an '&' is just a character.
                appendNormalised(out, text_.substr(pos_, end - pos_), pos_, origins);
                pos_ = end + 3;
            } else if (lookingAt("<!--")) {
                // A comment adds nothing, so the text before and after it joins up: ab, a comment,
                // then cd read as abcd.
                if (!skipComment()) return false;
            } else {
                return failAt(pos_, "unexpected element inside <" + std::string(tag.name) + ">");
            }
        }
    }

    // Appends `raw`, found at `offset` in the document, with each carriage
    // return (alone or before a line feed) read as a line feed.
    static void appendNormalised(std::string& out, std::string_view raw, size_t offset, TextOrigins* origins) {
        for (size_t i = 0; i < raw.size();) {
            size_t next = std::min(raw.find('\r', i), raw.size());
            if (origins) origins->add(out.size(), offset + i, true);
            out.append(raw.data() + i, next - i);
            if (next == raw.size()) break;
            // The line feed needs no piece of its own: it comes right after the run, which maps it
            // to the carriage return's offset. "a\r\nb\rc" becomes "a\nb\nc".
            out += '\n';
            i = next + 1;
            if (i < raw.size() && raw[i] == '\n') ++i;
        }
    }

    bool readReference(std::string& out) {
        size_t start = pos_;
        size_t end = text_.find(';', pos_);
        // The limit keeps a stray '&' from pairing with a ';' far off. A reference to U+10FFFF in
        // hexadecimal has its ';' 9 bytes after the '&', within the 12 allowed.
        if (end == std::string_view::npos || end - pos_ > 12) return fail("malformed reference");
        std::string_view name = text_.substr(pos_ + 1, end - pos_ - 1);
        // From here on faults are placed at `start`, as `pos_` is past the reference.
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
        // A lower-case x marks hexadecimal: 65 in decimal and x41 both give U+0041.
        if (!digits.empty() && digits[0] == 'x') {
            base = 16;
            digits.remove_prefix(1);
        }
        uint32_t code = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
        // from_chars stops at the first character that is no digit and reports overflow in
        // `error`, so the end test catches trailing characters and the error test numbers too big
        // for 32 bits.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !plistsyntax::isXmlChar(code))
            return failAt(start, "invalid character reference");
        appendUtf8(out, static_cast<char32_t>(code));
        return true;
    }

    // Neither view owns its text, so both must outlive the parser; the finished tree and the error
    // hold their own strings.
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
    // An empty full path means the file was not found, so it is not passed on to readFile.
    std::optional<std::string> contents = fullPath.empty() ? std::nullopt : FileUtils::shared().readFile(fullPath);
    if (!contents) {
        PlistResult result;
        // Line and column stay 0, as there is no position to give.
        result.error.file = path;
        result.error.message = fullPath.empty() ? "file not found" : "file cannot be read";
        return result;
    }
    // The text lives in `contents` until the parse is done, as the parser only views it.
    return parsePlist(*contents, fullPath, options);
}

RefPtr<Dictionary> readPlistDictionary(const std::string& path) {
    PlistResult result = readPlistFile(path);
    if (!result) {
        log("plist: %s", result.error.describe().c_str());
        return nullptr;
    }
    // A root of another kind, such as an array, makes the cast null, so the caller gets null and a
    // log line that differs from the one for a syntax fault.
    RefPtr<Dictionary> dict(dynamic_cast<Dictionary*>(result.root.get()));
    if (!dict) log("plist: %s: the root is not a dict", path.c_str());
    return dict;
}

}  // namespace engine
